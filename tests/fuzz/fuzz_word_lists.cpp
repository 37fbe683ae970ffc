// Fuzzes commands of words and lists: the input, cut at its first NUL and
// split at each byte 0x01 into words, evaluated as the words of "::list"
// without parsing and split again, comes back word for word; and the command
// text written for the trace of those words reads back as the same words.
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include "tests/fuzz/tcl_words.h"
#include "tklib/options.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size) {
    std::string_view input(reinterpret_cast<const char *>(data), size);
    input = input.substr(0, input.find('\0'));  // arguments end at a NUL
    std::vector<std::string> words;
    for (std::size_t start = 0;;) {
        const std::size_t end = input.find('\x01', start);
        words.emplace_back(input.substr(start, end - start));
        if (end == std::string_view::npos) break;
        start = end + 1;
    }
    Tcl_Interp *interp = WordsInterpreter();
    std::vector<std::string_view> command{"::list"};
    command.insert(command.end(), words.begin(), words.end());
    if (TclEvalWords(interp, command) != 0) std::abort();
    const std::string list(TclResultText(interp));
    std::vector<std::string> items;
    if (TclSplitList(interp, list, items) != 0 || items != words) std::abort();
    std::string text;
    for (const std::string &word : words) {
        if (!text.empty()) text += ' ';
        AppendWord(text, word);
    }
    const auto spied = SpiedWords(text);
    if (!spied || *spied != words) std::abort();
    return 0;
}
