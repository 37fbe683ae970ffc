// The command builders.
#include "tklib/builders.h"

// Fixed comes here when text is being built, or when the part is not a single plain word. In words
// mode the part is split at its blanks, since each word has to be gathered separately.
void CommandParts::FixedOtherwise(const FixedText &part) {
    const std::string_view fixed = part.text;
    if (!words) {
        text += fixed;
    } else if (part.substituted) {
        // GatherCommand then answers kOptionsAsText, and CompleteCommand runs the same steps again
        // to build text.
        provable = false;
    } else {
        std::size_t from = 0;
        // Runs one past the last character so that the final word is closed as well. For "a bc",
        // at 1 gives "a" and at 4, the end, gives "bc".
        for (std::size_t at = 0; at <= fixed.size(); ++at) {
            if (at < fixed.size() && fixed[at] != ' ') continue;
            // The test skips empty stretches, so leading, trailing or doubled blanks add no empty
            // word.
            if (at > from) words->AddFixed(fixed.substr(from, at - from));
            from = at + 1;
        }
    }
}

namespace {

// The steps every builder shares: clear, check, build, append options, complete.
// Fixed builds the fixed part; options start at optionsFrom (none when past the end).
template <typename Fixed>
unsigned long Build(TkInterpStateRecord &state, std::string &text, const char *name, unsigned long minimum,
                    unsigned long argc, const RXSTRING *argv, RXSTRING *value, unsigned long optionsFrom,
                    Fixed fixed) {
    ClearPendingError(state);  // the handler has written the status
    // Must come before the builders' steps, which read argv[0] or argv[1] without a check of their
    // own and rely on the minimum given here.
    if (RxCheckArgCount(name, argc, minimum, 0) != 0) return 1;
    // fixed may run more than once for a call: as objects, again as views after an overflow, and
    // again as text. It must therefore only add parts to the command it is handed and change
    // nothing else.
    return CompleteCommand(state, text, name, argc, argv, value, optionsFrom, OptionForms::Any, fixed);
}

}  // namespace

unsigned long RunCreateCommand(TkInterpStateRecord &state, std::string &text, const char *name, const FixedText &words,
                               unsigned long argc, const RXSTRING *argv, RXSTRING *value) {
    // With a single argument optionsFrom equals argc, so no options are looked for.
    return Build(state, text, name, 1, argc, argv, value, 1, [&](CommandParts &command) __attribute__((always_inline)) {
        command.Fixed(words);
        command.Blank();
        command.Bare(argv[0]);
    });
}

unsigned long RunBracedCommand(TkInterpStateRecord &state, std::string &text, const char *name, const FixedText &words,
                               unsigned long argc, const RXSTRING *argv, RXSTRING *value) {
    // Passing argc as optionsFrom means no argument is taken as an option: a value beginning with
    // "-" stays a plain word.
    return Build(state, text, name, 1, argc, argv, value, argc, [&](CommandParts &command) __attribute__((always_inline)) {
        command.Fixed(words);
        for (unsigned long i = 0; i < argc; ++i) {
            command.Blank();
            command.Braced(argv[i]);
        }
    });
}

unsigned long RunQuotedSubcommand(TkInterpStateRecord &state, std::string &text, const char *name, const FixedText &words,
                                  unsigned long argc, const RXSTRING *argv, RXSTRING *value) {
    return Build(state, text, name, 1, argc, argv, value, argc, [&](CommandParts &command) __attribute__((always_inline)) {
        // The first argument goes in front of the fixed words, and Bare adds no word for it when
        // it is empty.
        command.Bare(argv[0]);
        command.Blank();
        command.Fixed(words);
        for (unsigned long i = 1; i < argc; ++i) {
            command.Blank();
            command.Quoted(argv[i]);
        }
    });
}

unsigned long RunItemSubcommand(TkInterpStateRecord &state, std::string &text, const char *name, const FixedText &words,
                                unsigned long argc, const RXSTRING *argv, RXSTRING *value) {
    // Both leading arguments are read below, hence the minimum of 2, and options can start only at
    // the third.
    return Build(state, text, name, 2, argc, argv, value, 2, [&](CommandParts &command) __attribute__((always_inline)) {
        command.Bare(argv[0]);
        command.Blank();
        command.Fixed(words);
        command.Blank();
        command.Bare(argv[1]);
    });
}

unsigned long RunOptionSubcommand(TkInterpStateRecord &state, std::string &text, const char *name, const FixedText &words,
                                  unsigned long argc, const RXSTRING *argv, RXSTRING *value) {
    return Build(state, text, name, 1, argc, argv, value, 1, [&](CommandParts &command) __attribute__((always_inline)) {
        command.Bare(argv[0]);
        command.Blank();
        command.Fixed(words);
    });
}

// Does not go through Build, as it has no minimum count: with no arguments the command is just the
// fixed words.
unsigned long RunWordsCommand(TkInterpStateRecord &state, std::string &text, const char *name, const FixedText &words,
                              unsigned long argc, const RXSTRING *argv, RXSTRING *value) {
    // Ends at the first argument starting with "-", whatever follows the dash, or at argc when
    // there is none. For ".a .b -side left" it is 2, so two words are written and the pair goes to
    // the option code.
    unsigned long firstOption = 0;
    while (firstOption < argc && !ArgumentView(argv[firstOption]).starts_with('-')) ++firstOption;
    ClearPendingError(state);  // the handler has written the status
    // Pairs makes the text build use AppendOptionPairs where Build's commands use AppendOptions.
    return CompleteCommand(state, text, name, argc, argv, value, firstOption, OptionForms::Pairs,
                           [&](CommandParts &command) __attribute__((always_inline)) {
                               command.Fixed(words);
                               for (unsigned long i = 0; i < firstOption; ++i) {
                                   command.Blank();
                                   command.Bare(argv[i]);
                               }
                           });
}

unsigned long RunTwoArgCommand(TkInterpStateRecord &state, std::string &text, const char *name, const FixedText &words,
                               unsigned long argc, const RXSTRING *argv, RXSTRING *value) {
    return Build(state, text, name, 2, argc, argv, value, 2, [&](CommandParts &command) __attribute__((always_inline)) {
        command.Fixed(words);
        command.Blank();
        command.Bare(argv[0]);
        command.Blank();
        // Bare would put a blank into the text as a word break, turning "my file" into two words;
        // Literal keeps the argument one word in both modes.
        command.Literal(argv[1]);  // a tree node's path: often a file's, with blanks in it
    });
}

unsigned long RunDialogCommand(TkInterpStateRecord &state, std::string &text, const char *name, const FixedText &words,
                               unsigned long argc, const RXSTRING *argv, RXSTRING *value) {
    // Options start at 0, so every argument belongs to them, and the minimum of 1 means there is
    // at least one.
    return Build(state, text, name, 1, argc, argv, value, 0, [&](CommandParts &command) __attribute__((always_inline)) {
        command.Fixed(words);
        // Only the text gets this blank; when words are gathered it does nothing.
        command.Blank();
    });
}
