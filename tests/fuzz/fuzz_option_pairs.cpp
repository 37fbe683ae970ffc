// Fuzzes the pairs form of the options: every list of arguments is either
// refused, exactly when it is not made of "-word value" pairs, or appended as
// options that Tcl parses into exactly the intended words.  Callback values
// are the program's own Tcl and are checked only when they form a script.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "tests/fuzz/tcl_words.h"
#include "tklib/options.h"

namespace {

const char *Callback(std::string_view word) {
    static const std::pair<std::string_view, const char *> kCallbacks[] = {
        {"-rexx", "-command"}, {"-xscrollrexx", "-xscrollcommand"}, {"-yscrollrexx", "-yscrollcommand"}};
    for (const auto &[keyword, option] : kCallbacks)
        if (word.size() <= keyword.size() && keyword.substr(0, word.size()) == word) return option;
    return nullptr;
}

bool BalancedScript(std::string_view script) {
    int depth = 0;
    for (std::size_t i = 0; i < script.size(); ++i) {
        if (script[i] == '\\') return false;
        if (script[i] == '{') ++depth;
        if (script[i] == '}' && --depth < 0) return false;
    }
    return depth == 0;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int *, char ***) {
    std::freopen("/dev/null", "w", stderr);  // refusals are reported there when no package runs
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size) {
    std::vector<std::string> texts(1);  // arguments, separated by 0xff bytes
    for (std::size_t i = 0; i < size && texts.size() < 16; ++i) {
        if (data[i] == 0xff) texts.emplace_back();
        else texts.back() += static_cast<char>(data[i]);
    }
    std::vector<RXSTRING> argv;
    for (std::string &text : texts) argv.push_back({text.size(), text.data()});

    std::vector<std::string> expected;  // the words the options must parse into
    bool pairs = argv.size() % 2 == 0;
    bool checkable = true;
    for (std::size_t i = 0; pairs && i < argv.size(); i += 2) {
        const std::string_view word = ArgumentView(argv[i]);
        const std::string_view value = ArgumentView(argv[i + 1]);
        if (word.empty() || word.front() != '-') {
            pairs = false;
        } else if (const char *callback = Callback(word)) {
            expected.emplace_back(callback);
            expected.push_back("setDolvan " + std::string(value));
            checkable = checkable && BalancedScript(value);
        } else {
            expected.emplace_back(word);
            expected.emplace_back(value);
        }
    }
    std::string options;
    const int result = AppendOptionPairs("TKFUZZ", options, argv.size(), argv.data(), 0);
    if ((result == kOptionsAppended) != pairs) std::abort();
    if (result != kOptionsAppended || !checkable) return 0;
    const auto words = SpiedWords(options);
    if (!words || *words != expected) std::abort();
    return 0;
}
