// Fuzzes the quoting of values: whatever a value holds, the word written for it
// in braces, in double quotes, as a literal word or as a word of a traced
// command is exactly one Tcl word, and, converted into Tcl's form and back,
// exactly the value.
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "tests/fuzz/tcl_words.h"
#include "tklib/options.h"

namespace {

void Check(std::string_view text, void (*append)(std::string &, std::string_view)) {
    std::string word;
    append(word, text);
    const auto words = SpiedWords(word);
    if (!words || words->size() != 1) std::abort();
    if (words->front() != text) std::abort();
}

// The callback script of a value is setDolvan and the value's words, split
// at white space, each exactly as it stands in the value.
void CheckCallbackScript(std::string_view text) {
    std::vector<std::string> expected{"setDolvan"};
    std::string word;
    for (const char c : std::string(text) + ' ') {
        if (c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f') {
            if (!word.empty()) expected.push_back(word);
            word.clear();
        } else {
            word += c;
        }
    }
    const std::string script = CallbackScriptOfWords(text);
    const auto words = SpiedWords(script.substr(script.find(' ') == std::string::npos ? script.size() : script.find(' ')));
    if (!words) std::abort();
    std::vector<std::string> got{"setDolvan"};
    got.insert(got.end(), words->begin(), words->end());
    if (got != expected) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size) {
    std::string_view text(reinterpret_cast<const char *>(data), size);
    text = text.substr(0, text.find('\0'));  // arguments end at a NUL
    Check(text, AppendBraced);
    Check(text, AppendQuoted);
    Check(text, AppendLiteralWord);
    Check(text, AppendWord);
    CheckCallbackScript(text);
    return 0;
}
