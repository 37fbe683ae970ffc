// Tcl commands and lists of literal words: TkCall evaluates one command whose
// words are exactly its arguments, TkList builds the Tcl list of its
// arguments, TkListItems splits a Tcl list into a REXX stem, and the stem
// inserts hand a stem's values to a widget's insert command in one call.
// Nothing here builds text for Tcl to parse.
#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

#include "tklib/functions.h"
#include "tklib/interp.h"
#include "tklib/options.h"

namespace {

// The words of a call's arguments, with the callback options translated:
// "-rexx" and a value become "-command" and "setDolvan value".  scripts holds
// the callback scripts the words point into.
void GatherWords(ULONG argc, PRXSTRING argv, std::vector<std::string_view> &words,
                 std::vector<std::string> &scripts) {
    scripts.clear();
    scripts.reserve(argc);  // never moved while words point into them
    for (ULONG i = 0; i < argc; ++i) {
        const std::string_view word = ArgumentView(argv[i]);
        const char *tkOption = i + 1 < argc ? CallbackTkOption(word) : nullptr;
        if (!tkOption) {
            words.push_back(word);
            continue;
        }
        words.push_back(tkOption);
        scripts.emplace_back(kCallbackScript).append(ArgumentView(argv[++i]));
        words.push_back(scripts.back());
    }
}

// Evaluates the arguments as words (after a leading word, if one is given; the
// callback options are translated only without one), in the frame of every function.
APIRET CallWords(PCSZ name, ULONG argc, PRXSTRING argv, PRXSTRING value, unsigned long minimum,
                 std::string_view leading) {
    if (!EnterTkFunction(name, argc, argv)) return 1;
    ClearPendingStatus(TkInterpState);
    if (RxCheckArgCount(name, argc, minimum, 0) != 0) return 1;
    static std::vector<std::string_view> words;  // kept: a call allocates nothing for them
    static std::vector<std::string> scripts;
    words.clear();
    if (leading.empty()) {
        GatherWords(argc, argv, words, scripts);
    } else {
        words.push_back(leading);
        for (ULONG i = 0; i < argc; ++i) words.push_back(ArgumentView(argv[i]));
    }
    return static_cast<APIRET>(CompleteTclWords(TkInterpState, words, value));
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

APIRET APIENTRY TkCall(PCSZ name, ULONG argc, PRXSTRING argv, PCSZ, PRXSTRING value) {
    return CallWords(name, argc, argv, value, 1, {});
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
        return ReturnError(TkInterpState, value, -1, TclResult(TkInterpState.interp));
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
