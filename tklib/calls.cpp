// Tcl commands and lists of literal words: TkCall evaluates one command whose
// words are exactly its arguments, TkList builds the Tcl list of its
// arguments, TkListItems splits a Tcl list into a REXX stem, and the stem
// inserts hand a stem's values to a widget's insert command in one call.
// Nothing here builds text for Tcl to parse.
#include <cstdint>
#include <algorithm>
#include <initializer_list>
#include <iterator>
#include <new>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "tklib/builders.h"
#include "tklib/functions.h"
#include "tklib/interp.h"
#include "tklib/options.h"

namespace {

// The commands that make a widget: Tk's, ttk's and the composite widgets'.
constexpr std::string_view kWidgetCommands[] = {
    "button", "canvas", "checkbutton", "entry", "frame", "label", "labelframe", "listbox", "menu",
    "menubutton", "message", "panedwindow", "radiobutton", "scale", "scrollbar", "spinbox", "text",
    "toplevel", "ttk::button", "ttk::checkbutton", "ttk::combobox", "ttk::entry", "ttk::frame",
    "ttk::label", "ttk::labelframe", "ttk::menubutton", "ttk::notebook", "ttk::panedwindow",
    "ttk::progressbar", "ttk::radiobutton", "ttk::scale", "ttk::scrollbar", "ttk::separator",
    "ttk::sizegrip", "ttk::spinbox", "ttk::treeview", "Tree:create", "combobox::combobox",
    "mclistbox::mclistbox", "Rnotebook:create"};

// A widget's subcommands that take options: its words before the first
// option, counted from the path; whether only a menu has it so.
struct OptionSubcommand {
    std::string_view first;
    std::string_view second;  // empty: any word (an item, an entry, a tag)
    std::size_t wordsBeforeOptions;
    bool menuOnly;
};
constexpr OptionSubcommand kOptionSubcommands[] = {
    {"configure", {}, 2, false},    {"itemconfigure", {}, 3, false}, {"entryconfigure", {}, 3, false},
    {"heading", {}, 3, false},      {"tag", "configure", 4, false},  {"add", {}, 3, true},
    {"insert", {}, 4, true},
};

std::string_view WithoutGlobalQualifier(std::string_view name) {
    return name.starts_with("::") ? name.substr(2) : name;
}

bool IsWindowPath(std::string_view word) { return word.starts_with('.'); }

bool IsMenu(std::string_view path) {
    std::string query = "winfo class ";
    AppendWord(query, path);
    return TclEval(TkInterpState.interp, query.c_str()) == 0 && TclResultText(TkInterpState.interp) == "Menu";
}

// Where a command's option pairs begin, when its words hold any: after the
// path of a widget it makes, after the fixed words of a widget's subcommand
// that takes options (a menu's add and insert); else none.
std::optional<std::size_t> OptionPairsStart(const std::vector<std::string_view> &words) {
    if (words.size() < 3) return std::nullopt;
    const std::string_view command = WithoutGlobalQualifier(words[0]);
    if (IsWindowPath(words[1]) && std::ranges::find(kWidgetCommands, command) != std::end(kWidgetCommands))
        return 2;
    if (!IsWindowPath(command)) return std::nullopt;
    for (const OptionSubcommand &subcommand : kOptionSubcommands) {
        if (words[1] != subcommand.first || (!subcommand.second.empty() && words[2] != subcommand.second)) continue;
        if (subcommand.menuOnly && !IsMenu(words[0])) return std::nullopt;
        return subcommand.wordsBeforeOptions;
    }
    return std::nullopt;
}

// The words of a call's arguments, with the callback options translated
// where the command takes options: "-rexx" and a value become "-command" and
// the value's callback script.  scripts holds the scripts the words point into.
void GatherWords(ULONG argc, PRXSTRING argv, std::vector<std::string_view> &words,
                 std::vector<std::string> &scripts) {
    scripts.clear();
    for (ULONG i = 0; i < argc; ++i) words.push_back(ArgumentView(argv[i]));
    bool anyCallback = false;
    for (const std::string_view word : words) anyCallback = anyCallback || CallbackTkOption(word);
    if (!anyCallback) return;
    const std::optional<std::size_t> start = OptionPairsStart(words);
    if (!start) return;
    scripts.reserve(words.size() / 2);  // never moved while words point into them
    for (std::size_t i = *start; i + 1 < words.size(); i += 2) {
        const char *tkOption = CallbackTkOption(words[i]);
        if (!tkOption) continue;
        words[i] = tkOption;
        words[i + 1] = scripts.emplace_back(CallbackScriptOfWords(words[i + 1]));
    }
}

std::vector<std::string_view> callWords;  // kept: a call allocates nothing for them
std::vector<std::string> callScripts;

// Evaluates the arguments as words (after a leading word, if one is given; the
// callback options are translated only without one).
APIRET EvaluateArguments(ULONG argc, PRXSTRING argv, PRXSTRING value, std::string_view leading) {
    std::vector<std::string_view> &words = callWords;
    std::vector<std::string> &scripts = callScripts;
    words.clear();
    if (leading.empty()) {
        GatherWords(argc, argv, words, scripts);
    } else {
        words.push_back(leading);
        for (ULONG i = 0; i < argc; ++i) words.push_back(ArgumentView(argv[i]));
    }
    return static_cast<APIRET>(CompleteTclWords(TkInterpState, words, value));
}

APIRET CallWords(PCSZ name, ULONG argc, PRXSTRING argv, PRXSTRING value, unsigned long minimum,
                 std::string_view leading) {
    if (!EnterTkFunction(name, argc, argv)) return 1;
    ClearPendingStatus(TkInterpState);
    if (RxCheckArgCount(name, argc, minimum, 0) != 0) return 1;
    return EvaluateArguments(argc, argv, value, leading);
}

// The stem argument at position, which must name a stem: false, after the
// refusal's line, when it is empty.
bool StemNamed(PCSZ name, ULONG argc, PRXSTRING argv, ULONG position) {
    const std::string_view stem = position < argc ? ArgumentView(argv[position]) : std::string_view{};
    if (!stem.empty() && stem != ".") return true;
    RxReportError(name, "*ERROR* No stem name in call to \"%s\"\n", name);
    return false;
}

void RefuseStemName(PCSZ name, std::string_view stem) {
    RxReportError(name, "*ERROR* Invalid stem name \"%.*s\" in call to \"%s\"\n", static_cast<int>(stem.size()),
                  stem.data(), name);
}

// The element name stem.tail as the program spells the stem.
std::string ElementName(std::string_view stem, std::string_view tail) {
    std::string element(stem);
    if (element.back() != '.') element += '.';
    return element.append(tail);
}

// Evaluates path, the subcommand's words, index and then stem.1 ... stem.n
// as the words of one command.  A stem whose count is missing or wrong, or
// that lacks an element the count names, inserts nothing and gives -1.
APIRET InsertStem(PCSZ name, ULONG argc, PRXSTRING argv, PRXSTRING value,
                  std::initializer_list<std::string_view> subcommand) {
    if (!EnterTkFunction(name, argc, argv)) return 1;
    ClearPendingStatus(TkInterpState);
    if (RxCheckArgCount(name, argc, 3, 3) != 0 || !StemNamed(name, argc, argv, 2)) return 1;
    const std::string_view stem = ArgumentView(argv[2]);
    StemValues stemValues;
    GetRexxStem(stem, stemValues);
    switch (stemValues.outcome) {
    case StemValues::kRead: break;
    case StemValues::kBadName: RefuseStemName(name, stem); return 1;
    case StemValues::kBadCount:
        return ReturnError(TkInterpState, value, -1,
                           (ElementName(stem, "0") + " is \"" + stemValues.detail + "\", which is no number of elements")
                               .c_str());
    case StemValues::kNoCount:
        return ReturnError(TkInterpState, value, -1,
                           (ElementName(stem, "0") + " must give the number of elements: the stem has a default value")
                               .c_str());
    case StemValues::kUnsetElement:
        return ReturnError(TkInterpState, value, -1, (ElementName(stem, stemValues.detail) + " has no value").c_str());
    }
    std::vector<std::string_view> words;
    words.reserve(subcommand.size() + 2 + stemValues.values.size());
    std::uint64_t fixed = 0;
    words.push_back(ArgumentView(argv[0]));
    for (const std::string_view word : subcommand) {
        fixed |= std::uint64_t{1} << words.size();
        words.push_back(word);
    }
    words.push_back(ArgumentView(argv[1]));
    for (const RXSTRING &element : stemValues.values) words.emplace_back(element.strptr ? element.strptr : "", element.strlength);
    return static_cast<APIRET>(CompleteTclWords(TkInterpState, words, value, fixed));
}

// Sets stem.0 to the count (which also shows that the pool takes the stem's
// name), then stem.1 ... stem.n; false when the pool refused the name.
bool SetStem(std::string_view stem, const std::vector<std::string> &items) {
    const std::string count = std::to_string(items.size());
    const std::string first = ElementName(stem, "0");
    if (SetRexxVariable(first.c_str(), first.size(), count.c_str(), count.size()) != 0) return false;
    for (std::size_t i = 0; i < items.size(); ++i) {
        const std::string element = ElementName(stem, std::to_string(i + 1));
        SetRexxVariable(element.c_str(), element.size(), items[i].data(), items[i].size());
    }
    return true;
}

}  // namespace

// TkVar is set with the arguments as braced words.  With one or two of them,
// and no internal trace to show the command, it goes through Tcl's variable
// calls instead, which give the same value, traces, messages and status
// without a command to build and evaluate.
APIRET APIENTRY TkVar(PCSZ name, ULONG argc, PRXSTRING argv, PCSZ, PRXSTRING value) {
    if (!EnterTkFunction(name, argc, argv)) return 1;
    ClearPendingStatus(TkInterpState);
    if (RxCheckArgCount(name, argc, 1, 0) != 0) return 1;
    if (argc > 2 || RxTracing(TRACE_INTERNAL) || !TclReachesVariables())
        return static_cast<APIRET>(RunBracedCommand(TkInterpState, commandBuffer, name, "set", argc, argv, value));
    const std::string_view newValue = argc == 2 ? ArgumentView(argv[1]) : std::string_view();
    std::string_view text;
    if (TclSetOrRead(TkInterpState.interp, ArgumentView(argv[0]), argc == 2 ? &newValue : nullptr, text) != 0)
        return static_cast<APIRET>(ReturnTclError(TkInterpState, value));
    return static_cast<APIRET>(RxReturnCountedString(value, text.data(), text.size()));
}

// A short command without callback options, the common call, is gathered on
// the stack, its arguments as they come.
APIRET APIENTRY TkCall(PCSZ name, ULONG argc, PRXSTRING argv, PCSZ, PRXSTRING value) {
    constexpr ULONG kShortCall = 16;
    if (argc == 0 || argc > kShortCall) return CallWords(name, argc, argv, value, 1, {});
    if (!EnterTkFunction(name, argc, argv)) return 1;
    ClearPendingStatus(TkInterpState);
    alignas(std::string_view) unsigned char storage[kShortCall * sizeof(std::string_view)];  // left unset
    auto *words = reinterpret_cast<std::string_view *>(storage);
    for (ULONG i = 0; i < argc; ++i) {
        const RXSTRING &argument = argv[i];
        const std::string_view &word = *new (&words[i]) std::string_view(RawArgumentView(argument));
        if (CouldBeCallbackOption(word) && CallbackTkOption(ArgumentView(argument)))
            return EvaluateArguments(argc, argv, value, {});
    }
    return static_cast<APIRET>(CompleteTclArguments(TkInterpState, {words, argc}, value));
}

APIRET APIENTRY TkList(PCSZ name, ULONG argc, PRXSTRING argv, PCSZ, PRXSTRING value) {
    return CallWords(name, argc, argv, value, 0, "::list");
}

APIRET APIENTRY TkListItems(PCSZ name, ULONG argc, PRXSTRING argv, PCSZ, PRXSTRING value) {
    if (!EnterTkFunction(name, argc, argv)) return 1;
    ClearPendingStatus(TkInterpState);
    if (RxCheckArgCount(name, argc, 2, 2) != 0) return 1;
    if (!StemNamed(name, argc, argv, 1)) return 1;
    const std::string stem(ArgumentView(argv[1]));
    if (!TclSplitsLists()) return ReturnError(TkInterpState, value, -1, "the loaded Tcl cannot split lists");
    std::vector<std::string> items;
    if (TclSplitList(TkInterpState.interp, ArgumentView(argv[0]), items) != 0)
        return ReturnTclError(TkInterpState, value);
    if (!SetStem(stem, items)) {
        RefuseStemName(name, stem);
        return 1;
    }
    return static_cast<APIRET>(RxReturnNumber(value, static_cast<long>(items.size())));
}

APIRET APIENTRY TkInsertStem(PCSZ name, ULONG argc, PRXSTRING argv, PCSZ, PRXSTRING value) {
    return InsertStem(name, argc, argv, value, {"insert"});
}

APIRET APIENTRY TkComboboxListInsertStem(PCSZ name, ULONG argc, PRXSTRING argv, PCSZ, PRXSTRING value) {
    return InsertStem(name, argc, argv, value, {"list", "insert"});
}
