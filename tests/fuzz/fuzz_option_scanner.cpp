// Fuzzes the option scanner: any list of command-line words is scanned to its
// end in a bounded number of steps, and every step is a known letter (with an
// argument exactly for -f), an error, or the end.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "common/getopt.h"

extern "C" int LLVMFuzzerInitialize(int *, char ***) {
    std::freopen("/dev/null", "w", stderr);  // the scanner's complaints
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size) {
    std::vector<std::string> words{"dolvan"};
    std::string word;
    for (std::size_t i = 0; i < size && words.size() < 32; ++i) {
        if (data[i] == 0) {
            words.push_back(word);
            word.clear();
        } else {
            word += static_cast<char>(data[i]);
        }
    }
    words.push_back(word);
    std::vector<char *> argv;
    std::size_t letters = 0;
    for (std::string &w : words) {
        argv.push_back(w.data());
        letters += w.size() + 1;
    }
    const int argc = static_cast<int>(argv.size());
    OptionScanner scanner;
    for (std::size_t steps = 0;; ++steps) {
        if (steps > letters) std::abort();  // every step consumes a letter or a word
        const int letter = ScanOption(scanner, argc, argv.data(), "Dudivh?f:");
        if (scanner.nextIndex < 1 || scanner.nextIndex > argc) std::abort();
        if (letter == kEndOfOptions) break;
        if (letter != '?' && !std::strchr("Dudivhf", letter)) std::abort();
        if ((letter == 'f') != (scanner.optionArgument != nullptr)) std::abort();
    }
    return 0;
}
