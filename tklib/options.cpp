// Quoting and the three option forms.
#include "tklib/options.h"

#include <cstdlib>
#include <cstring>
#include <optional>

namespace {

// Both ways the pairs form can fail share this text: a count that is zero or odd, and an option
// word without its leading dash.
constexpr const char *kPairsMessage = "*ERROR* Option switches must be specified in pairs: -switch value";

void AppendBackslashed(std::string &command, std::string_view text) {
    for (const char c : text) {
        switch (c) {
        case '\n': command += "\\n"; break;
        case '\t': command += "\\t"; break;
        case '\r': command += "\\r"; break;
        case '\f': command += "\\f"; break;
        case '\v': command += "\\v"; break;
        case ' ': case ';': case '{': case '}': case '[': case ']': case '$': case '"': case '\\':
            command += '\\';
            command += c;
            break;
        default: command += c; break;
        }
    }
}

// A leading part of the keyword (the whole keyword included) selects it.
bool MatchesKeyword(std::string_view given, std::string_view keyword) {
    return given.size() <= keyword.size() && keyword.substr(0, given.size()) == given;
}

// (Its caller has told most other words apart already: PlainlyNoCallbackWord.)
[[gnu::always_inline]] inline const CallbackOption *CallbackByWord(std::string_view word) {
    // Table order settles a word that begins several options: a lone `-` begins all three and
    // selects `-rexx`, while `-x` can only be `-xscrollrexx`.
    for (const CallbackOption &option : kCallbackOptions)
        if (MatchesKeyword(word, option.word)) return &option;
    return nullptr;
}

// The stem form asks for the whole name; the variable form accepts a leading part, so a variable
// called `x` selects `xscrollrexx`.
const CallbackOption *CallbackByName(std::string_view name, bool wholeName) {
    for (const CallbackOption &option : kCallbackOptions)
        if (wholeName ? name == option.name : MatchesKeyword(name, option.name)) return &option;
    return nullptr;
}

// The opening brace is already at the end of option.text, so only the closing one is added here:
// `-rexx` with `quit now` gives ` -command {setDolvan quit now}`.
void AppendCallback(std::string &text, const CallbackOption &option, std::string_view command) {
    text += option.text;
    text += command;  // the program's own command: its words become setDolvan's arguments
    text += '}';
}

// " -name {value}": the option word of the variable and stem forms.
void AppendNamedOption(std::string &text, std::string_view name, const std::optional<std::string> &value) {
    text += ' ';
    AppendLiteralWord(text, "-" + std::string(name));
    if (value) {
        text += ' ';
        // Going through c_str() ends the value at its first NUL, as ArgumentView does for
        // arguments.
        AppendBraced(text, std::string_view(value->c_str()));
    }
}

// A REXX variable's value (or a stem element's, with an index), if it has one.
std::optional<std::string> FetchVariable(const std::string &name, int index = -1) {
    RXSTRING fetched{0, nullptr};
    if (!GetRexxVariable(name.c_str(), &fetched, index) || !fetched.strptr) return std::nullopt;
    std::string value(fetched.strptr, fetched.strlength);
    // The fetched buffer is ours to free once copied. A value of length zero with a non-null
    // pointer still counts as a value, not as an unset variable.
    std::free(fetched.strptr);
    return value;
}

}  // namespace

// Tcl replaces a backslash-newline even in braces.
bool BracesHoldLiterally(std::string_view text) {
    int depth = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        switch (text[i]) {
        case '\\':
            // A backslash at the end would escape the closing brace that is put after the text.
            if (i + 1 == text.size() || text[i + 1] == '\n') return false;
            // The escaped character is skipped, so `\{` and `\}` do not change the depth.
            ++i;
            break;
        case '{': ++depth; break;
        case '}':
            // A total alone is not enough: `}{` sums to zero, yet its first brace would close the
            // word early.
            if (--depth < 0) return false;
            break;
        default: break;
        }
    }
    return depth == 0;
}

std::string_view LongArgumentView(const RXSTRING &argument) {
    // The search is bounded by strlength, so it needs no terminator. The pointer must not be null,
    // which ArgumentView checks before calling.
    return {argument.strptr, strnlen(argument.strptr, argument.strlength)};
}

void AppendBraced(std::string &command, std::string_view text) {
    // Empty text passes the check and becomes `{}`; `a}b` fails it and becomes `a\}b`.
    if (BracesHoldLiterally(text)) {
        command += '{';
        command += text;
        command += '}';
    } else {
        AppendBackslashed(command, text);
    }
}

void AppendQuoted(std::string &command, std::string_view text) {
    // Blanks, line ends and braces may stay inside the quotes: `a {b` gives `"a {b"`, but `$x`
    // gives `{$x}`.
    if (!kSubstitutedInQuotes.AnyIn(text)) {
        command += '"';
        command += text;
        command += '"';
    } else {
        AppendBraced(command, text);
    }
}

// Unlike AppendWord, this leaves a leading `#` bare, so it suits words that do not start a
// command. `a;b` gives `a\;b`.
void AppendLiteralWord(std::string &command, std::string_view word) {
    if (IsPlainWord(word))
        command += word;
    else if (word.empty())
        command += "{}";
    else
        AppendBackslashed(command, word);
}

void AppendWord(std::string &command, std::string_view word) {
    if (IsBareLiteral(word))  // a first word "#..." would begin a comment
        command += word;
    else
        AppendBraced(command, word);
}

namespace {

bool IsWordSeparator(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f'; }

}  // namespace

std::string CallbackScriptOfWords(std::string_view value) {
    // The prefix's final blank is dropped because each word brings its own; a value of nothing but
    // white space gives just `setDolvan`.
    std::string script(kCallbackScript.substr(0, kCallbackScript.size() - 1));
    for (std::size_t at = 0; at < value.size();) {
        if (IsWordSeparator(value[at])) {
            ++at;
            continue;
        }
        std::size_t end = at;
        while (end < value.size() && !IsWordSeparator(value[end])) ++end;
        script += ' ';
        // Each word is quoted separately: `go [x]` gives `setDolvan go {[x]}`.
        AppendWord(script, value.substr(at, end - at));
        at = end;
    }
    return script;
}

const char *CallbackOptionOf(std::string_view word) {
    for (const CallbackOption &option : kCallbackOptions)
        if (word == option.word) return option.tkOption;
    return nullptr;
}

// argv[start] is read before any count is checked, so start must be below argc. The dash is tested
// first, making `-a.` a pair word rather than a stem; an omitted argument falls to the variable
// form.
int AppendOptions(const char *name, std::string &text, unsigned long argc, const RXSTRING *argv, unsigned long start) {
    const std::string_view first = ArgumentView(argv[start]);
    if (!first.empty() && first.front() == '-') return AppendOptionPairs(name, text, argc, argv, start);
    if (!first.empty() && first.back() == '.') return AppendOptionStems(name, text, argc, argv, start);
    return AppendOptionVariables(name, text, argc, argv, start);
}

namespace {

// Checks the pairs from start as the pairs form does, handing each pair on,
// as View gives the arguments (up to a NUL, or as they come):
// out(word, value, callback or null) appends it, or returns false to stop the
// walk with kOptionsAsText.
template <std::string_view (*View)(const RXSTRING &), typename Out>
int WalkOptionPairs(const char *name, unsigned long argc, const RXSTRING *argv, unsigned long start, Out out) {
    // Testing start first also keeps the unsigned subtraction from wrapping.
    if (start >= argc || (argc - start) % 2 != 0) {
        RxReportError(name, "%s", kPairsMessage);
        return kOptionsRejected;
    }
    for (unsigned long i = start; i < argc; i += 2) {
        const std::string_view word = View(argv[i]);
        const std::string_view value = View(argv[i + 1]);
        // Pairs before a bad one have already been handed to out, so on rejection the caller holds
        // a partly built command.
        if (word.empty() || word.front() != '-') {
            RxReportError(name, "%s", kPairsMessage);
            return kOptionsRejected;
        }
        // The quick test spares most words the table search: `-relief` runs past `-rexx` and is
        // dismissed, while `-re` is searched and selects `-rexx`.
        if (!out(word, value, PlainlyNoCallbackWord(word) ? nullptr : CallbackByWord(UpToNul(word))))
            return kOptionsAsText;
    }
    return kOptionsAppended;
}

}  // namespace

int AppendOptionPairs(const char *name, std::string &text, unsigned long argc, const RXSTRING *argv,
                      unsigned long start) {
    return WalkOptionPairs<ArgumentView>(name, argc, argv, start,
                           [&](std::string_view word, std::string_view value, const CallbackOption *callback) {
                               if (callback) {
                                   AppendCallback(text, *callback, value);
                                   return true;
                               }
                               text += ' ';
                               AppendLiteralWord(text, word);
                               text += ' ';
                               AppendBraced(text, value);
                               return true;
                           });
}

void CommandWords::AddLong(std::string_view word) {
    // AddWord raises count only afterwards, so this equality holds just for the first word past
    // the array. assign also discards views left from an earlier command.
    if (count == kShort) all.assign(first.begin(), first.end());
    all.push_back(word);
}

void CommandWords::GiveUpObjects() {
    // made is emptied right after its release so that the same objects cannot be dropped twice.
    made.Release(objects.data());
    made = {};
    tclwords::ReleaseRetired();
    asObjects = false;
}

// The words gathered so far are lost and the current one is not stored, although count runs on, so
// gathering must restart from the first word.
void CommandWords::Overflow() {
    GiveUpObjects();
    overflowed = true;
}

int GatherOptionPairsFrom(const char *name, CommandWords &words, unsigned long argc, const RXSTRING *argv,
                          unsigned long start) {
    return WalkOptionPairs<RawArgumentView>(
        name, argc, argv, start, [&](std::string_view word, std::string_view value, const CallbackOption *callback) {
            if (!callback) {
                words.AddArgument(word);
                words.AddArgument(value);
                return true;
            }
            // Tested before either word of this pair is added, though earlier pairs are already in
            // words. A value such as `say {` stops the walk here.
            if (!BracesHoldLiterally(UpToNul(value))) return false;  // the braces of AppendCallback
            words.Add(callback->tkOption);
            // Prefix and value form a single word, the same text that the braces enclose in the
            // text form.
            words.AddScript(kCallbackScript, value);
            return true;
        });
}

int AppendOptionVariables(const char *, std::string &text, unsigned long argc, const RXSTRING *argv,
                          unsigned long start) {
    for (unsigned long i = start; i < argc; ++i) {
        const std::string variable(ArgumentView(argv[i]));
        if (variable.size() > kMaxOptionVariableName) return kOptionNameTooLong;
        const std::optional<std::string> value = FetchVariable(variable);
        // An unset variable is skipped without an error, so a program may name options it sets
        // only sometimes.
        if (!value) continue;
        if (const CallbackOption *callback = CallbackByName(variable, false))
            AppendCallback(text, *callback, std::string_view(value->c_str()));
        else
            AppendNamedOption(text, variable, value);
    }
    return kOptionsAppended;
}

int AppendOptionStems(const char *, std::string &text, unsigned long argc, const RXSTRING *argv,
                      unsigned long start) {
    const std::string names(ArgumentView(argv[start]));
    // Without a second stem, the options are appended with no values.
    const std::optional<std::string> values =
        start + 1 < argc ? std::optional<std::string>(ArgumentView(argv[start + 1])) : std::nullopt;
    if (names.size() > kMaxOptionVariableName || (values && values->size() > kMaxOptionVariableName))
        return kOptionNameTooLong;
    // A names stem given a default value has every element set: the loop ends at the default.
    const std::optional<std::string> namesDefault = FetchVariable(names);
    for (int i = 1;; ++i) {
        const std::optional<std::string> option = FetchVariable(names, i);
        // Elements are read from 1 until one is unset or equals the default, so an element
        // explicitly set to the default's text also ends the list.
        if (!option || option == namesDefault) break;
        const std::optional<std::string> value = values ? FetchVariable(*values, i) : std::nullopt;
        const std::string_view optionName(option->c_str());
        // A callback whose value element is unset still gets its option, with `setDolvan` and no
        // command after it.
        if (const CallbackOption *callback = CallbackByName(optionName, true))
            AppendCallback(text, *callback, value ? std::string_view(value->c_str()) : std::string_view());
        else
            AppendNamedOption(text, optionName, value);
    }
    return kOptionsAppended;
}
