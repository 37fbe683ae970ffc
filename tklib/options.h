// Appending REXX arguments to a Tcl command: the quoting that keeps every
// value one literal Tcl word, and the translation of Tk options given as
// pairs, as REXX variable names or as two stems, with the callback options
// -rexx, -xscrollrexx and -yscrollrexx turned into queued commands.
#pragma once

#include <algorithm>
#include <array>
#include <cstdint>
#include <deque>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "common/bytes.h"
#include "common/rxpack.h"
#include "tklib/wordobjects.h"

// An argument's text: by its length, up to a NUL inside it; empty when omitted.
// (Short arguments, most of them, are looked through here, without a call.)
std::string_view LongArgumentView(const RXSTRING &argument);
[[gnu::always_inline]] inline std::string_view ArgumentView(const RXSTRING &argument) {
    if (!argument.strptr) return {};
    if (argument.strlength > 16) return LongArgumentView(argument);
    return UpToNul({argument.strptr, argument.strlength});
}

// An argument's text as it comes, which may run on past a NUL inside it: for
// the words gathered for Tcl, which count up to that NUL (TclEvalWords).
[[gnu::always_inline]] inline std::string_view RawArgumentView(const RXSTRING &argument) {
    return argument.strptr ? std::string_view(argument.strptr, argument.strlength) : std::string_view();
}

// A command this large goes as its text, which the package builds (and
// refuses when there is no memory for it) before Tcl copies anything: Tcl
// ends the process when it finds no memory.  Its parsing costs little beside
// the copying.
constexpr std::size_t kLargestWordsCommand = std::size_t{1} << 20;

// A command gathered as its words, to be evaluated without Tcl parsing any
// text.  Gathered for an interpreter where reference counts are kept, each
// word becomes its Tcl object as it comes (tclwords::ObjectOfWord), with no
// second pass over the words; a command too long or too large for that is
// given up (overflowed) and gathered again as views.  Otherwise its words
// are views into the arguments, the package's own texts and the callback
// scripts kept here; fixed marks the package's own words and arguments the
// arguments as they come, as TclEvalWords takes them; size counts their
// bytes.  A short command's views are held in place (where nothing else
// that is written can be them, so a gathering step keeps the rest in
// registers), a longer one's in a vector.  Kept between calls, so a call
// allocates nothing.
struct CommandWords {
    static constexpr std::size_t kShort = tclwords::kShortCommand;
    bool asObjects = false;
    bool overflowed = false;
    std::size_t count = 0;
    std::size_t size = 0;
    std::array<Tcl_Obj *, kShort> objects{};
    tclwords::ShortMade made;
    std::array<std::string_view, kShort> first{};  // the views, while there are no more than kShort
    std::vector<std::string_view> all;             // all the views, once there are more
    std::uint64_t fixed = 0;
    std::uint64_t arguments = 0;
    std::deque<std::string> scripts;  // a deque: never moved while words point into them

    // Starts a command: as objects for interp where reference counts are
    // kept, else (or without an interpreter) as views.
    [[gnu::always_inline]] void Clear(Tcl_Interp *interp) {
        asObjects = interp && tclwords::KeepsReferenceCounts();
        if (asObjects) tclwords::KeepFor(interp);
        overflowed = false;
        count = 0;
        size = 0;
        made = {};
        fixed = 0;
        arguments = 0;
        if (!scripts.empty()) scripts.clear();  // an empty deque's clear still costs a walk
    }
    // The views of a command gathered as views.
    std::span<const std::string_view> Words() const {
        return {count <= kShort ? first.data() : all.data(), count};
    }
    // Evaluates the command gathered for interp; Tcl's completion code.
    [[gnu::always_inline]] int Evaluate(Tcl_Interp *interp) const {
        if (asObjects) return tclwords::EvalObjects(interp, objects.data(), count, made);
        return TclEvalWords(interp, Words(), fixed, arguments);
    }
    // Releases what a command gathered and not evaluated holds.
    void Abandon() {
        if (asObjects) GiveUpObjects();
    }

    // A word of the program's own making; one of the package's own texts,
    // which stays at its address; an argument as it comes (RawArgumentView),
    // whose word ends at a NUL inside it.
    [[gnu::always_inline]] void Add(std::string_view word) { AddWord<false, false>(word); }
    [[gnu::always_inline]] void AddFixed(std::string_view word) { AddWord<true, false>(word); }
    [[gnu::always_inline]] void AddArgument(std::string_view argument) { AddWord<false, true>(argument); }
    // A callback's script: a text of the package's own, then the program's (up to a NUL).
    [[gnu::always_inline]] void AddScript(std::string_view prefix, std::string_view argument) {
        Add(scripts.emplace_back(prefix).append(UpToNul(argument)));
    }

private:
    // As objects, a command of no more than kShort words, none of them
    // larger than its share of kLargestWordsCommand, is never too large;
    // another is given up, and gathered again as views, whose size is counted.
    static constexpr std::size_t kLargestObjectWord = kLargestWordsCommand / kShort;
    template <bool Fixed, bool Argument>
    [[gnu::always_inline]] void AddWord(std::string_view word) {
        if (asObjects && count < kShort && word.size() <= kLargestObjectWord) [[likely]]
            objects[count] = tclwords::ObjectOfWord(count, word, Fixed, Argument, made);
        else
            AddOtherwise<Fixed, Argument>(word);
        ++count;
    }
    // The word as a view; or, as objects, a command given up.
    template <bool Fixed, bool Argument>
    [[gnu::noinline]] void AddOtherwise(std::string_view word) {
        if (asObjects) return Overflow();
        if (count < 64) {
            fixed |= std::uint64_t{Fixed} << count;
            arguments |= std::uint64_t{Argument} << count;
        } else if (Argument) {
            word = UpToNul(word);  // past the marks
        }
        size += word.size();
        if (count < kShort) first[count] = word;
        else AddLong(word);
    }
    // A view past the first kShort (which move to the vector with the first of them).
    void AddLong(std::string_view word);
    // Releases the objects made and the kept ones given up meanwhile, and
    // gathers no more objects; Overflow marks the command for gathering again.
    void GiveUpObjects();
    void Overflow();
};

// Appends text as one Tcl word holding exactly that text: in braces when
// braces hold it literally, else with backslashes before the special characters.
void AppendBraced(std::string &command, std::string_view text);

// Whether braces around text hold it literally: its unescaped braces balance,
// it has no backslash-newline and does not end in a backslash.
bool BracesHoldLiterally(std::string_view text);

// Appends text in double quotes when it holds none of $ [ \ " (so nothing in it
// is substituted), else as AppendBraced does.
void AppendQuoted(std::string &command, std::string_view text);

// Appends a word as it is; a word holding characters special to Tcl (or the
// empty word) becomes one literal word instead, so that it cannot end the command.
void AppendLiteralWord(std::string &command, std::string_view word);

// What ends a plain word or is substituted in it; and the NUL, which ends a
// word that the program gives as it comes.
constexpr ByteSet kWordBreaking = [] {
    ByteSet breaking(" \t\n\r\f\v;{}[]$\"\\");
    breaking.Add('\0');
    return breaking;
}();
inline bool IsPlainWord(std::string_view word) { return !word.empty() && !kWordBreaking.AnyIn(word); }

// Whether an argument appended bare is one literal word: no white space,
// nothing special to Tcl in it, and no "#" first; not empty.
inline bool IsBareLiteral(std::string_view word) { return IsPlainWord(word) && word.front() != '#'; }
// What Tcl substitutes inside double quotes, or where the quotes end.
constexpr ByteSet kSubstitutedInQuotes("$[\\\"");

// Appends a word of a command text that Tcl reads back as exactly that word:
// bare when nothing in it is special to Tcl, else as AppendBraced does.
void AppendWord(std::string &command, std::string_view word);

// The callback options, tried in this order; the first match wins.
struct CallbackOption {
    std::string_view word;  // as given in the pairs form
    std::string_view name;  // as given in the variable and stem forms
    const char *text;       // what stands before the program's command
    const char *tkOption;   // the Tk option it becomes
};
constexpr CallbackOption kCallbackOptions[] = {
    {"-rexx", "rexx", " -command {setDolvan ", "-command"},
    {"-xscrollrexx", "xscrollrexx", " -xscrollcommand {setDolvan ", "-xscrollcommand"},
    {"-yscrollrexx", "yscrollrexx", " -yscrollcommand {setDolvan ", "-yscrollcommand"},
};

// For each character after the dash, the longest callback option that it
// begins (0: none).  A word selects an option as a leading part of it, so this
// tells most other option words apart at once.
constexpr std::array<unsigned char, 256> kCallbackWordSizes = [] {
    std::array<unsigned char, 256> sizes{};
    for (const CallbackOption &option : kCallbackOptions) {
        unsigned char &size = sizes[static_cast<unsigned char>(option.word[1])];
        size = std::max(size, static_cast<unsigned char>(option.word.size()));
    }
    return sizes;
}();
// Whether an option word ("-" first, as it comes) plainly selects no callback
// option: its second character begins none, or it runs on, without a NUL,
// past the longest that it begins.
[[gnu::always_inline]] inline bool PlainlyNoCallbackWord(std::string_view word) {
    if (word.size() < 2 || word[1] == '\0') return false;
    const std::size_t longest = kCallbackWordSizes[static_cast<unsigned char>(word[1])];
    return longest == 0 || (word.size() > longest && HasNoNul(word.data(), longest + 1));
}

// For a word that is exactly one of the callback options of the pairs form
// ("-rexx", "-xscrollrexx", "-yscrollrexx"; no leading part of one): the Tk
// option it stands for ("-command", ...); otherwise null.  The option's value
// is kCallbackScript followed by the program's command.
const char *CallbackOptionOf(std::string_view word);
// Whether a word could be one: most words are no option at all, being
// shorter than the shortest, "-rexx", or without the dash.
inline bool CouldBeCallbackOption(std::string_view word) { return word.size() >= 5 && word[0] == '-'; }
inline const char *CallbackTkOption(std::string_view word) {
    return CouldBeCallbackOption(word) ? CallbackOptionOf(word) : nullptr;
}
constexpr std::string_view kCallbackScript = "setDolvan ";
// The same, for a binding that stops the event's other bindings.
constexpr std::string_view kStoppingCallbackScript = "dolvan::QueueAndBreak ";

// The callback script of a value whose words are text: setDolvan and the
// value's words (split at white space) as a Tcl list, so that nothing in a
// word (braces, brackets, $, backslashes) is read as Tcl syntax when it runs.
std::string CallbackScriptOfWords(std::string_view value);

// Results of the option forms.
constexpr int kOptionsAppended = 0;
constexpr int kOptionsRejected = 1;      // the pairs message has been reported
constexpr int kOptionNameTooLong = 40;   // a variable or stem name over 350 characters
constexpr int kOptionsAsText = 2;        // the words could not be gathered: build the command's text
constexpr std::size_t kMaxOptionVariableName = 350;

// Appends the options from argument start on; the argument there chooses the
// form: "-..." pairs, "name." stems, anything else variable names.
int AppendOptions(const char *name, std::string &text, unsigned long argc, const RXSTRING *argv, unsigned long start);
int AppendOptionPairs(const char *name, std::string &text, unsigned long argc, const RXSTRING *argv,
                      unsigned long start);
int AppendOptionVariables(const char *name, std::string &text, unsigned long argc, const RXSTRING *argv,
                          unsigned long start);
// The words AppendOptionPairs would append, added to words (the arguments as
// they come): the same checks and messages, or kOptionsAsText (nothing
// reported) for a callback whose braces would not hold it literally.
// (The pairs from start on, checked one by one.)
int GatherOptionPairsFrom(const char *name, CommandWords &words, unsigned long argc, const RXSTRING *argv,
                          unsigned long start);
// Without a call while the pairs are even and their words plainly no
// callback option.
[[gnu::always_inline]] inline int GatherOptionPairs(const char *name, CommandWords &words, unsigned long argc,
                                                    const RXSTRING *argv, unsigned long start) {
    if (start >= argc || (argc - start) % 2 != 0) return GatherOptionPairsFrom(name, words, argc, argv, start);
    for (unsigned long i = start; i < argc; i += 2) {
        const std::string_view word = RawArgumentView(argv[i]);
        if (word.empty() || word[0] != '-' || !PlainlyNoCallbackWord(word))
            return GatherOptionPairsFrom(name, words, argc, argv, i);
        words.AddArgument(word);
        words.AddArgument(RawArgumentView(argv[i + 1]));
    }
    return kOptionsAppended;
}
int AppendOptionStems(const char *name, std::string &text, unsigned long argc, const RXSTRING *argv,
                      unsigned long start);
