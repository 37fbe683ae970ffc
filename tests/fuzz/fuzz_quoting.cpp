// Fuzzes the quoting of values: whatever a value holds, the word written for it
// in braces, in double quotes, as a literal word or as a word of a traced
// command is exactly one Tcl word, and, converted into Tcl's form and back,
// exactly the value.
#include <cstdint>
#include <cstdlib>
#include <string>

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

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size) {
    std::string_view text(reinterpret_cast<const char *>(data), size);
    text = text.substr(0, text.find('\0'));  // arguments end at a NUL
    Check(text, AppendBraced);
    Check(text, AppendQuoted);
    Check(text, AppendLiteralWord);
    Check(text, AppendWord);
    return 0;
}
