// Fuzzes the two ways a command is built: for random parts (the catalogue's
// fixed words, bare, braced, quoted and literal arguments, callback scripts in
// braces, scripts in double quotes) and option pairs,
// the words gathered for evaluation without parsing are exactly the words Tcl
// parses out of the text built from the same steps (the arguments gathered as
// they come ending at a NUL, as Tcl's side ends them); where the words cannot
// be gathered the text is used, and a refusal is the same either way.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "tests/fuzz/tcl_words.h"
#include "tklib/builders.h"

namespace {

constexpr FixedText kFixedWords[] = {
    "set", "font actual", "column cget", "Tree:addnode", "tk_messageBox", "configure",
    "tk_getOpenFile -filetypes $dolvanFileTypes",
};

enum Kind { kFixed, kBare, kBraced, kQuoted, kLiteral, kScript, kInQuotes, kKinds };

// Runs the parts the shape names, each taking the next argument but the fixed ones.
void BuildParts(CommandParts &command, std::string_view shape, const std::vector<RXSTRING> &argv,
                std::size_t &next) {
    for (const char c : shape) {
        const auto byte = static_cast<unsigned char>(c);
        const int kind = byte % kKinds;
        if (kind == kFixed) {
            command.Fixed(kFixedWords[byte / kKinds % std::size(kFixedWords)]);
        } else {
            if (next >= argv.size()) return;
            const RXSTRING &given = argv[next++];
            const std::string_view argument = ArgumentView(given);
            if (kind == kBare) command.Bare(given);
            if (kind == kBraced) command.Braced(given);
            if (kind == kQuoted) command.Quoted(given);
            if (kind == kLiteral) command.Literal(given);
            if (kind == kScript) command.Script(kCallbackScript, argument);
            if (kind == kInQuotes) command.InQuotes(argument);
        }
        command.Blank();
    }
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int *, char ***) {
    std::freopen("/dev/null", "w", stderr);  // refusals are reported there when no package runs
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size) {
    std::vector<std::string> texts(1);  // the shape, then the arguments, separated by 0xff bytes
    for (std::size_t i = 0; i < size && texts.size() < 16; ++i) {
        if (data[i] == 0xff) texts.emplace_back();
        else texts.back() += static_cast<char>(data[i]);
    }
    const std::string shape = texts.front().substr(0, 8);
    std::vector<RXSTRING> argv;
    for (std::size_t i = 1; i < texts.size(); ++i) argv.push_back({texts[i].size(), texts[i].data()});

    std::string text;
    CommandParts built{text};
    std::size_t optionsFrom = 0;  // where the parts leave off
    BuildParts(built, shape, argv, optionsFrom);
    const int textRc =
        optionsFrom < argv.size() ? AppendOptionPairs("TKFUZZ", text, argv.size(), argv.data(), optionsFrom)
                                  : kOptionsAppended;
    const int rc = GatherCommand(nullptr, "TKFUZZ", argv.size(), argv.data(), optionsFrom, OptionForms::Pairs,
                                 [&](CommandParts &command) {
                                     std::size_t next = 0;
                                     BuildParts(command, shape, argv, next);
                                 });
    if (rc == kOptionsRejected && textRc != kOptionsRejected) std::abort();
    if (rc != kOptionsAppended) return 0;
    if (textRc != kOptionsAppended) std::abort();
    std::vector<std::string> words;
    const std::span<const std::string_view> gathered = commandWords.Words();
    for (std::size_t i = 0; i < gathered.size(); ++i) {
        const bool asItCame = i < 64 && (commandWords.arguments >> i & 1);
        words.emplace_back(asItCame ? UpToNul(gathered[i]) : gathered[i]);
    }
    const auto parsed = SpiedWords(text);
    if (!parsed || *parsed != words) {
        std::fprintf(stdout, "text: %s\n", text.c_str());
        std::abort();
    }
    return 0;
}
