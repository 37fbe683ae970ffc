// The command builders.
#include "tklib/builders.h"

#include "tklib/options.h"

namespace {

// The steps every builder shares: clear, check, build, append options, complete.
// Fixed builds the fixed part; options start at optionsFrom (none when past the end).
template <typename Fixed>
unsigned long Build(TkInterpStateRecord &state, std::string &text, const char *name, unsigned long minimum,
                    unsigned long argc, const RXSTRING *argv, RXSTRING *value, unsigned long optionsFrom,
                    Fixed fixed) {
    ClearPendingStatus(state);
    if (RxCheckArgCount(name, argc, minimum, 0) != 0) return 1;
    text.clear();
    fixed();
    if (optionsFrom < argc && AppendOptions(name, text, argc, argv, optionsFrom) != kOptionsAppended) return 1;
    return CompleteTclCall(state, text.c_str(), value);
}

void AppendBare(std::string &text, const RXSTRING &argument) { text += ArgumentView(argument); }

}  // namespace

unsigned long RunCreateCommand(TkInterpStateRecord &state, std::string &text, const char *name, const char *words,
                               unsigned long argc, const RXSTRING *argv, RXSTRING *value) {
    return Build(state, text, name, 1, argc, argv, value, 1, [&] {
        (text += words) += ' ';
        AppendBare(text, argv[0]);
    });
}

unsigned long RunBracedCommand(TkInterpStateRecord &state, std::string &text, const char *name, const char *words,
                               unsigned long argc, const RXSTRING *argv, RXSTRING *value) {
    return Build(state, text, name, 1, argc, argv, value, argc, [&] {
        text += words;
        for (unsigned long i = 0; i < argc; ++i) {
            text += ' ';
            AppendBraced(text, ArgumentView(argv[i]));
        }
    });
}

unsigned long RunQuotedSubcommand(TkInterpStateRecord &state, std::string &text, const char *name, const char *words,
                                  unsigned long argc, const RXSTRING *argv, RXSTRING *value) {
    return Build(state, text, name, 1, argc, argv, value, argc, [&] {
        AppendBare(text, argv[0]);
        (text += ' ') += words;
        for (unsigned long i = 1; i < argc; ++i) {
            text += ' ';
            AppendQuoted(text, ArgumentView(argv[i]));
        }
    });
}

unsigned long RunItemSubcommand(TkInterpStateRecord &state, std::string &text, const char *name, const char *words,
                                unsigned long argc, const RXSTRING *argv, RXSTRING *value) {
    return Build(state, text, name, 2, argc, argv, value, 2, [&] {
        AppendBare(text, argv[0]);
        ((text += ' ') += words) += ' ';
        AppendBare(text, argv[1]);
    });
}

unsigned long RunOptionSubcommand(TkInterpStateRecord &state, std::string &text, const char *name, const char *words,
                                  unsigned long argc, const RXSTRING *argv, RXSTRING *value) {
    return Build(state, text, name, 1, argc, argv, value, 1, [&] {
        AppendBare(text, argv[0]);
        (text += ' ') += words;
    });
}

unsigned long RunWordsCommand(TkInterpStateRecord &state, std::string &text, const char *name, const char *words,
                              unsigned long argc, const RXSTRING *argv, RXSTRING *value) {
    unsigned long firstOption = 0;
    while (firstOption < argc && !ArgumentView(argv[firstOption]).starts_with('-')) ++firstOption;
    ClearPendingStatus(state);
    text.assign(words);
    for (unsigned long i = 0; i < firstOption; ++i) {
        text += ' ';
        AppendBare(text, argv[i]);
    }
    if (firstOption < argc && AppendOptionPairs(name, text, argc, argv, firstOption) != kOptionsAppended) return 1;
    return CompleteTclCall(state, text.c_str(), value);
}

unsigned long RunTwoArgCommand(TkInterpStateRecord &state, std::string &text, const char *name, const char *words,
                               unsigned long argc, const RXSTRING *argv, RXSTRING *value) {
    return Build(state, text, name, 2, argc, argv, value, 2, [&] {
        (text += words) += ' ';
        AppendBare(text, argv[0]);
        text += ' ';
        AppendLiteralWord(text, ArgumentView(argv[1]));  // a tree node's path: often a file's, with blanks in it
    });
}

unsigned long RunDialogCommand(TkInterpStateRecord &state, std::string &text, const char *name, const char *words,
                               unsigned long argc, const RXSTRING *argv, RXSTRING *value) {
    return Build(state, text, name, 1, argc, argv, value, 0, [&] { (text += words) += ' '; });
}
