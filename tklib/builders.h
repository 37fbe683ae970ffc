// The eight command shapes of the simple functions.  Each clears a pending
// status, checks its minimum argument count, builds the command from the
// function's Tcl words and its arguments in the command buffer, appends the
// options where its shape has them, and completes the call.
#pragma once

#include <algorithm>
#include <cstdint>
#include <iterator>
#include <string>
#include <string_view>

#include "tklib/interp.h"
#include "tklib/options.h"

// Where a command is built: as its text, or, given words, as its words.  The
// same steps build both, so that the words are those Tcl would parse out of
// the text; a step whose word Tcl would not read back literally clears
// provable, and the command is then built as text.
// What Tcl would substitute in the package's own words, or read as their end.
constexpr ByteSet kSubstitutedInFixed("$[]{}\"\\;#");

// A text of the package's own in a command (every one is written in the
// source), with what it is made of looked at when compiled: whether Tcl would
// substitute in it, and whether it is one word.
struct FixedText {
    std::string_view text;
    bool substituted = false;
    bool oneWord = false;

    // A text written where it is used.
    consteval FixedText(const char *fixed) : FixedText(fixed, 0) {}
    // A text that a template is given, for a constexpr variable (a consteval
    // call there is beyond some compilers).
    static constexpr FixedText Of(const char *fixed) { return FixedText(fixed, 0); }

private:
    constexpr FixedText(const char *fixed, int)
        : text(fixed), substituted(kSubstitutedInFixed.AnyIn(text)), oneWord(!ByteSet(" ").AnyIn(text)) {}
};

struct CommandParts {
    std::string &text;
    CommandWords *words = nullptr;  // null: build the text
    bool provable = true;

    // Words of the package's own, separated by blanks; in words, those that
    // Tcl would substitute in cannot be gathered.  (One word gathered without
    // a call.)
    [[gnu::always_inline]] void Fixed(const FixedText &part) {
        if (words && part.oneWord && !part.substituted) {
            if (!part.text.empty()) words->AddFixed(part.text);
        } else {
            FixedOtherwise(part);
        }
    }
    void FixedOtherwise(const FixedText &part);
    void Blank() {
        if (!words) text += ' ';
    }
    // An argument as it is: no word when empty, one when plain, else not provable.
    [[gnu::always_inline]] void Bare(std::string_view argument) {
        if (!words) text += argument;
        else if (IsBareLiteral(argument)) words->Add(argument);
        else if (!argument.empty()) provable = false;
    }
    // The literal forms: each one word of exactly the argument.
    void Braced(std::string_view argument) {
        if (words) words->Add(argument);
        else AppendBraced(text, argument);
    }
    void Quoted(std::string_view argument) {
        if (words) words->Add(argument);
        else AppendQuoted(text, argument);
    }
    void Literal(std::string_view argument) {
        if (words) words->Add(argument);
        else AppendLiteralWord(text, argument);
    }
    // The same for a call's argument, up to a NUL inside it: gathered as it
    // comes (a bare one holding a NUL is not plain; the others' words end
    // there), built from its text up to there.
    [[gnu::always_inline]] void Bare(const RXSTRING &argument) {
        Bare(words ? RawArgumentView(argument) : ArgumentView(argument));
    }
    [[gnu::always_inline]] void Braced(const RXSTRING &argument) {
        if (words) words->AddArgument(RawArgumentView(argument));
        else AppendBraced(text, ArgumentView(argument));
    }
    [[gnu::always_inline]] void Quoted(const RXSTRING &argument) {
        if (words) words->AddArgument(RawArgumentView(argument));
        else AppendQuoted(text, ArgumentView(argument));
    }
    [[gnu::always_inline]] void Literal(const RXSTRING &argument) {
        if (words) words->AddArgument(RawArgumentView(argument));
        else AppendLiteralWord(text, ArgumentView(argument));
    }
    // "{prefix argument}" as it stands: one word when the braces hold it literally.
    void Script(std::string_view prefix, std::string_view argument) {
        if (!words) {
            ((text += '{') += prefix) += argument;
            text += '}';
        } else if (BracesHoldLiterally(argument)) {
            words->AddScript(prefix, argument);
        } else {
            provable = false;
        }
    }
    // "\"argument\"" as it stands: one word when nothing in it is substituted
    // or ends it.
    void InQuotes(std::string_view argument) {
        if (!words) ((text += '"') += argument) += '"';
        else if (kSubstitutedInQuotes.AnyIn(argument)) provable = false;
        else words->Add(argument);
    }
};

// The option forms a command takes after its fixed part.
enum class OptionForms { Any, Pairs };

// Gathers the words of a command of parts(CommandParts &) and the options
// from optionsFrom on (none when past the end) into commandWords, for interp
// (null: as views): kOptionsAppended when they are the words Tcl would parse
// out of the command's text, kOptionsAsText when that is not sure, else the
// refusal of the options (reported).  A command given up as objects is
// gathered again as views; one that is not to be evaluated as words holds
// nothing.
template <typename Parts>
int GatherCommand(Tcl_Interp *interp, const char *name, unsigned long argc, const RXSTRING *argv,
                  unsigned long optionsFrom, OptionForms forms, Parts parts) {
    for (;; interp = nullptr) {
        commandWords.Clear(interp);
        CommandParts gathered{commandBuffer, &commandWords};  // the text is not touched while words are gathered
        parts(gathered);
        int rc = gathered.provable ? kOptionsAppended : kOptionsAsText;
        if (rc == kOptionsAppended && optionsFrom < argc) {
            if (forms == OptionForms::Any && !RawArgumentView(argv[optionsFrom]).starts_with('-'))
                rc = kOptionsAsText;
            else
                rc = GatherOptionPairs(name, commandWords, argc, argv, optionsFrom);
        }
        if (rc == kOptionsAppended && commandWords.overflowed) continue;
        if (rc == kOptionsAppended && commandWords.size > kLargestWordsCommand) rc = kOptionsAsText;
        if (rc != kOptionsAppended) commandWords.Abandon();
        return rc;
    }
}

// Builds the same command as words where GatherCommand can, else as text in
// text, and completes it: Tcl evaluates its words or its text.  Returns 1
// when the options are refused.
template <typename Parts>
unsigned long CompleteCommand(TkInterpStateRecord &state, std::string &text, const char *name, unsigned long argc,
                              const RXSTRING *argv, RXSTRING *value, unsigned long optionsFrom, OptionForms forms,
                              Parts parts) {
    if (EvaluatingWords()) {
        const int rc = GatherCommand(state.interp, name, argc, argv, optionsFrom, forms, parts);
        if (rc == kOptionsAppended) return CompleteTclEvaluation(state, commandWords.Evaluate(state.interp), value);
        if (rc != kOptionsAsText) return 1;
    }
    text.clear();
    CommandParts built{text};
    parts(built);
    if (optionsFrom < argc) {
        const int rc = forms == OptionForms::Pairs ? AppendOptionPairs(name, text, argc, argv, optionsFrom)
                                                   : AppendOptions(name, text, argc, argv, optionsFrom);
        if (rc != kOptionsAppended) return 1;
    }
    return CompleteTclCall(state, text.c_str(), value);
}

using Builder = unsigned long (*)(TkInterpStateRecord &state, std::string &text, const char *name, const FixedText &words,
                                  unsigned long argc, const RXSTRING *argv, RXSTRING *value);

// words a0 options(1)
unsigned long RunCreateCommand(TkInterpStateRecord &, std::string &, const char *, const FixedText &, unsigned long,
                               const RXSTRING *, RXSTRING *);
// words {a0} {a1} ...
unsigned long RunBracedCommand(TkInterpStateRecord &, std::string &, const char *, const FixedText &, unsigned long,
                               const RXSTRING *, RXSTRING *);
// a0 words "a1" "a2" ...
unsigned long RunQuotedSubcommand(TkInterpStateRecord &, std::string &, const char *, const FixedText &, unsigned long,
                                  const RXSTRING *, RXSTRING *);
// a0 words a1 options(2)
unsigned long RunItemSubcommand(TkInterpStateRecord &, std::string &, const char *, const FixedText &, unsigned long,
                                const RXSTRING *, RXSTRING *);
// a0 words options(1)
unsigned long RunOptionSubcommand(TkInterpStateRecord &, std::string &, const char *, const FixedText &, unsigned long,
                                  const RXSTRING *, RXSTRING *);
// words a0 a1 ... up to the first argument beginning with "-", then option pairs
unsigned long RunWordsCommand(TkInterpStateRecord &, std::string &, const char *, const FixedText &, unsigned long,
                              const RXSTRING *, RXSTRING *);
// words a0 a1 options(2)
unsigned long RunTwoArgCommand(TkInterpStateRecord &, std::string &, const char *, const FixedText &, unsigned long,
                               const RXSTRING *, RXSTRING *);
// words, a blank, options(0)
unsigned long RunDialogCommand(TkInterpStateRecord &, std::string &, const char *, const FixedText &, unsigned long,
                               const RXSTRING *, RXSTRING *);
