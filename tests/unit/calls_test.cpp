// TkCall, TkList and TkListItems against the recording fake Tcl: the exact
// words that reach Tcl (hostile texts among them, which stay data), the
// callback options, the references of the word objects, the trace of the
// command text, failures and refusals, the list object and the quoted text
// used where Tcl lacks entry points, and the lists handed to Tcl for splitting.
#include <gtest/gtest.h>

#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "tests/unit/fake_tcl.h"
#include "tklib/functions.h"
#include "tklib/interp.h"

namespace {

using Words = std::vector<std::string>;
using Arguments = std::vector<std::optional<std::string>>;
constexpr std::nullopt_t omitted = std::nullopt;

struct WordsCase {
    const char *label;
    RexxFunction function;
    const char *name;
    Arguments arguments;
    Words words;  // as they reach Tcl
};

void PrintTo(const WordsCase &call, std::ostream *out) { *out << call.label; }

class Calls : public ::testing::Test {
protected:
    void SetUp() override { tcl = &InstallFakeTcl(); }
    void TearDown() override { UninstallFakeTcl(); }

    APIRET Call(RexxFunction function, const char *name, const Arguments &arguments) {
        held = arguments;
        std::vector<RXSTRING> argv;
        for (const auto &argument : held) argv.push_back(argument ? Argument(*argument) : kOmitted);
        return function(name, static_cast<ULONG>(argv.size()), argv.data(), nullptr, &result.value);
    }

    FakeTcl *tcl = nullptr;
    Arguments held;
    Result result;
};

class WordsReachTcl : public Calls, public ::testing::WithParamInterface<WordsCase> {
protected:
    TraceCapture capture{0};
};

TEST_P(WordsReachTcl, AsExactlyTheseWords) {
    const WordsCase &call = GetParam();
    commandBuffer = "untouched";
    ASSERT_EQ(Call(call.function, call.name, call.arguments), 0u);
    EXPECT_EQ(tcl->commands, std::vector<Words>{call.words});
    EXPECT_TRUE(tcl->scripts.empty()) << tcl->scripts.front();
    EXPECT_EQ(commandBuffer, "untouched");  // no command text is built without the internal trace
    EXPECT_EQ(capture.Text(), "");
}

const std::string kNul("nul\0rest", 8);

INSTANTIATE_TEST_SUITE_P(
    Hostile, WordsReachTcl,
    ::testing::Values(
        WordsCase{"brackets", TkCall, "TKCALL", {"set", "x", "[exec touch pwned]"}, {"set", "x", "[exec touch pwned]"}},
        WordsCase{"dollar", TkCall, "TKCALL", {"set", "x", "$env(HOME)"}, {"set", "x", "$env(HOME)"}},
        WordsCase{"braces", TkCall, "TKCALL", {"set", "x", "}", "{", "{*}[x]"}, {"set", "x", "}", "{", "{*}[x]"}},
        WordsCase{"separators", TkCall, "TKCALL", {"set", "x", "a; exec touch pwned", "two\nlines\r\n"},
                  {"set", "x", "a; exec touch pwned", "two\nlines\r\n"}},
        WordsCase{"quotes and backslashes", TkCall, "TKCALL", {"set", "x", "\"open", "\\", "back\\\nslash"},
                  {"set", "x", "\"open", "\\", "back\\\nslash"}},
        WordsCase{"blanks are no separators", TkCall, "TKCALL", {"set x 1"}, {"set x 1"}},
        WordsCase{"a comment sign", TkCall, "TKCALL", {"#set", "x"}, {"#set", "x"}},
        WordsCase{"empty and omitted", TkCall, "TKCALL", {"list", "", omitted, "b"}, {"list", "", "", "b"}},
        WordsCase{"a NUL cuts the word", TkCall, "TKCALL", {"set", "x", kNul}, {"set", "x", "nul"}},
        WordsCase{"a NUL cuts the command's name", TkCall, "TKCALL", {std::string("set\0junk", 8), "x", "1"},
                  {"set", "x", "1"}},
        WordsCase{"a NUL after a callback option", TkCall, "TKCALL",
                  {"button", ".b", std::string("-rexx\0z", 7), "go"}, {"button", ".b", "-command", "setDolvan go"}},
        WordsCase{"bytes not UTF-8 in Tcl's form", TkCall, "TKCALL", {"set", "x", "\xff", "caf\xc3\xa9"},
                  {"set", "x", "\xed\xb3\xbf", "caf\xc3\xa9"}}));

INSTANTIATE_TEST_SUITE_P(
    CallbackOptions, WordsReachTcl,
    ::testing::Values(
        WordsCase{"-rexx", TkCall, "TKCALL", {"button", ".b", "-rexx", "go now", "-text", "Go"},
                  {"button", ".b", "-command", "setDolvan go now", "-text", "Go"}},
        WordsCase{"scroll commands", TkCall, "TKCALL", {"listbox", ".l", "-xscrollrexx", "xs", "-yscrollrexx", "ys"},
                  {"listbox", ".l", "-xscrollcommand", "setDolvan xs", "-yscrollcommand", "setDolvan ys"}},
        WordsCase{"its value is never an option", TkCall, "TKCALL", {"button", ".b", "-rexx", "-rexx"},
                  {"button", ".b", "-command", "setDolvan -rexx"}},
        WordsCase{"nor an option's value", TkCall, "TKCALL", {"::button", ".b", "-text", "-rexx", "-rexx", "go"},
                  {"::button", ".b", "-text", "-rexx", "-command", "setDolvan go"}},
        WordsCase{"configure", TkCall, "TKCALL", {".b", "configure", "-rexx", "go"},
                  {".b", "configure", "-command", "setDolvan go"}},
        WordsCase{"after an item", TkCall, "TKCALL", {".c", "itemconfigure", "-rexx", "-rexx", "go"},
                  {".c", "itemconfigure", "-rexx", "-command", "setDolvan go"}},
        WordsCase{"after a tag", TkCall, "TKCALL", {".t", "tag", "configure", "-rexx", "-yscrollrexx", "go"},
                  {".t", "tag", "configure", "-rexx", "-yscrollcommand", "setDolvan go"}},
        WordsCase{"a ttk widget", TkCall, "TKCALL", {"ttk::button", ".b", "-rexx", "go"},
                  {"ttk::button", ".b", "-command", "setDolvan go"}},
        WordsCase{"the script is a list of the value's words", TkCall, "TKCALL",
                  {"button", ".b", "-rexx", " save {draft\t$x [y]  \\z\n"},
                  {"button", ".b", "-command", "setDolvan save \\{draft {$x} {[y]} {\\z}"}},
        WordsCase{"an empty value", TkCall, "TKCALL", {"button", ".b", "-rexx", ""},
                  {"button", ".b", "-command", "setDolvan"}},
        WordsCase{"data: set", TkCall, "TKCALL", {"set", "-rexx", "go"}, {"set", "-rexx", "go"}},
        WordsCase{"data: lappend", TkCall, "TKCALL", {"lappend", "x", "-rexx", "go"}, {"lappend", "x", "-rexx", "go"}},
        WordsCase{"data: puts", TkCall, "TKCALL", {"puts", "-rexx", "go"}, {"puts", "-rexx", "go"}},
        WordsCase{"data: list", TkCall, "TKCALL", {"list", ".a", "-rexx", "go"}, {"list", ".a", "-rexx", "go"}},
        WordsCase{"data: dict set", TkCall, "TKCALL", {"dict", "set", "d", "-rexx", "go"},
                  {"dict", "set", "d", "-rexx", "go"}},
        WordsCase{"whole words only", TkCall, "TKCALL", {"x", "-r", "a", "-rex", "b", "-Rexx", "c", "-rexxx", "d"},
                  {"x", "-r", "a", "-rex", "b", "-Rexx", "c", "-rexxx", "d"}},
        WordsCase{"no value follows", TkCall, "TKCALL", {"x", "-rexx"}, {"x", "-rexx"}},
        WordsCase{"a list's items are no options", TkList, "TKLIST", {"-rexx", "go", "{", ""},
                  {"::list", "-rexx", "go", "{", ""}},
        WordsCase{"the empty list", TkList, "TKLIST", {}, {"::list"}}));

// Every word object is released once Tcl is done with it (the fake aborts
// when a word is not held during the evaluation); only the object of the
// command's name and the last short word at each first position (once it
// came twice running) are kept, for the next call that repeats them, so
// repeated calls keep no more.
TEST_F(Calls, WordObjectsAreReleasedAndTheCommandNameKept) {
    TraceCapture capture(0);
    ReleaseKeptWords();
    const long before = tcl->liveObjects;
    long live = 0;
    for (int i = 0; i < 10; ++i) {
        Call(TkCall, "TKCALL", {"set", "x", std::to_string(i), "-rexx", "go"});
        Call(TkCall, "TKCALL", {"set", "x", "again"});
        Call(TkList, "TKLIST", {"a", "b c"});
        if (i == 1) live = tcl->liveObjects;  // with the short words kept at their positions
    }
    EXPECT_EQ(tcl->liveObjects, live);
    const std::size_t n = tcl->commandNames.size();
    EXPECT_EQ(tcl->commandNames[n - 2], tcl->commandNames[n - 3]);  // "set" twice: the same object
    EXPECT_NE(tcl->commandNames[n - 1], tcl->commandNames[n - 2]);  // "::list" then
    EXPECT_EQ(tcl->commands.back(), (Words{"::list", "a", "b c"}));
    ReleaseKeptWords();
    EXPECT_EQ(tcl->liveObjects, before);  // nothing kept is left behind
}

// The same through Tcl's counting functions, where TclFreeObj is missing.
TEST_F(Calls, WithoutTclFreeObjTheCountingFunctionsServe) {
    TraceCapture capture(0);
    ReleaseKeptWords();
    TclTkEntryPoints.TclFreeObj = nullptr;
    SettleTclTkEntryPoints();
    const long before = tcl->liveObjects;
    for (int i = 0; i < 3; ++i) Call(TkCall, "TKCALL", {"set", "x", std::to_string(i)});
    EXPECT_EQ(tcl->commands.back(), (Words{"set", "x", "2"}));
    ReleaseKeptWords();
    EXPECT_EQ(tcl->liveObjects, before);
}

// A word kept at its position is compared with the argument as it comes,
// before the argument is cut at a NUL: the same text followed by a NUL and
// more, or by more without a NUL, is not taken for it.
TEST_F(Calls, KeptWordsAreComparedWithTheWholeArgument) {
    TraceCapture capture(0);
    for (int i = 0; i < 3; ++i) Call(TkCall, "TKCALL", {"set", "x", "1"});
    Call(TkCall, "TKCALL", {std::string("set\0z", 5), std::string("x\0", 2), "1"});
    Call(TkCall, "TKCALL", {"setz", "xy", "1"});
    Call(TkCall, "TKCALL", {"set", "x", "1"});
    EXPECT_EQ(tcl->commands, (std::vector<Words>{{"set", "x", "1"},
                                                 {"set", "x", "1"},
                                                 {"set", "x", "1"},
                                                 {"set", "x", "1"},
                                                 {"setz", "xy", "1"},
                                                 {"set", "x", "1"}}));
}

// A word given whole (a stem's value, say) keeps a NUL inside it, at a
// position where a word is kept as well: only the arguments as they come end
// there (in Tcl's form, as two bytes).  (After a word that changes, a
// position is watched again after 64 calls.)
TEST_F(Calls, WholeWordsKeepTheirNul) {
    TraceCapture capture(0);
    const std::string nul("nul\0rest", 8);
    std::vector<std::string> values{"nul"};
    values.insert(values.end(), 64, "v");
    values.insert(values.end(), {nul, "nul", "nul", nul});
    for (const std::string &value : values) {
        const std::string_view words[] = {".lb", "insert", "end", value};
        ASSERT_EQ(TclEvalWords(TkInterpState.interp, words), 0);
        EXPECT_EQ(tcl->commands.back(), (Words{".lb", "insert", "end", value == nul ? "nul\xC0\x80rest" : value}));
    }
}

// A widget's insert takes options only where the widget is a menu: its class
// decides, asked only when a callback option appears.
TEST_F(Calls, InsertTakesCallbackOptionsForAMenuOnly) {
    TraceCapture capture(0);
    tcl->onEval = [this](const std::string &script) {
        tcl->result = script == "winfo class .m" ? "Menu" : "Text";
        return 0;
    };
    ASSERT_EQ(Call(TkCall, "TKCALL", {".t", "insert", "end", "A", "-rexx", "B"}), 0u);
    ASSERT_EQ(Call(TkCall, "TKCALL", {".m", "insert", "1", "command", "-label", "-rexx", "-rexx", "open"}), 0u);
    ASSERT_EQ(Call(TkCall, "TKCALL", {".t", "add", "-rexx", "-rexx", "B"}), 0u);
    ASSERT_EQ(Call(TkCall, "TKCALL", {".m", "add", "command", "-rexx", "save"}), 0u);
    ASSERT_EQ(Call(TkCall, "TKCALL", {".t", "insert", "end", "plain"}), 0u);
    EXPECT_EQ(tcl->commands, (std::vector<Words>{
                                 {".t", "insert", "end", "A", "-rexx", "B"},
                                 {".m", "insert", "1", "command", "-label", "-rexx", "-command", "setDolvan open"},
                                 {".t", "add", "-rexx", "-rexx", "B"},
                                 {".m", "add", "command", "-command", "setDolvan save"},
                                 {".t", "insert", "end", "plain"}}));
    EXPECT_EQ(tcl->scripts, (Words{"winfo class .t", "winfo class .m", "winfo class .t", "winfo class .m"}));
}

TEST_F(Calls, WithoutTclEvalObjvAListOfTheWordsIsEvaluated) {
    TraceCapture capture(0);
    TclTkEntryPoints.Tcl_EvalObjv = nullptr;
    SettleTclTkEntryPoints();
    const long live = tcl->liveObjects;
    ASSERT_EQ(Call(TkCall, "TKCALL", {"button", ".b", "-text", "[exec touch pwned]", "-rexx", "a b"}), 0u);
    EXPECT_EQ(tcl->commands, std::vector<Words>{(Words{"button", ".b", "-text", "[exec touch pwned]", "-command",
                                                       "setDolvan a b"})});
    EXPECT_EQ(tcl->liveObjects, live);
}

TEST_F(Calls, TheInternalTraceShowsTheCommandQuoted) {
    TraceCapture capture(TRACE_INTERNAL);
    ASSERT_EQ(Call(TkCall, "TKCALL", {"set", "x", "a b", "", "{", "[x]", "ok", "#c", "back\\"}), 0u);
    const std::string trace = capture.Text();
    EXPECT_NE(trace.find(">>>> Call CompleteTclWords(set x {a b} {} \\{ {[x]} ok {#c} back\\\\)\n"),
              std::string::npos)
        << trace;
}

// Without the entry points for words, the quoted text is evaluated: the same
// text that the trace shows.
TEST_F(Calls, WithoutWordEntryPointsTheQuotedTextIsEvaluated) {
    TraceCapture capture(TRACE_INTERNAL);
    TclTkEntryPoints.Tcl_EvalObjEx = nullptr;
    TclTkEntryPoints.Tcl_EvalObjv = nullptr;
    SettleTclTkEntryPoints();
    ASSERT_EQ(Call(TkCall, "TKCALL", {"button", ".b", "-text", "}{ [exec touch pwned]", "-rexx", "a b"}), 0u);
    EXPECT_TRUE(tcl->commands.empty());
    const std::string text = "button .b -text \\}\\{\\ \\[exec\\ touch\\ pwned\\] -command {setDolvan a b}";
    EXPECT_EQ(tcl->scripts, Words{text});
    EXPECT_NE(capture.Text().find(">>>> Call CompleteTclWords(" + text + ")\n"), std::string::npos);
}

TEST_F(Calls, AFailedCommandGivesMinusOneAndTheMessage) {
    TraceCapture capture(0);
    tcl->onWords = [this](const Words &) {
        tcl->result = "invalid command name \"nosuch\"";
        return 1;
    };
    ASSERT_EQ(Call(TkCall, "TKCALL", {"nosuch"}), 0u);
    EXPECT_EQ(result.Text(), "-1");
    EXPECT_EQ(TkInterpState.intErrorCode, -1);
    EXPECT_STREQ(TkInterpState.intErrorText, "Dolvan:-1: Tcl Line: 1: invalid command name \"nosuch\"");
    tcl->onWords = [this](const Words &) {
        tcl->result = "fine";
        return 0;
    };
    ASSERT_EQ(Call(TkCall, "TKCALL", {"ok"}), 0u);
    EXPECT_EQ(result.Text(), "fine");
    EXPECT_EQ(TkInterpState.intErrorCode, 0);  // the next call clears the status
}

TEST_F(Calls, ResultsComeBackInTheProgramsEncoding) {
    TraceCapture capture(0);
    tcl->onWords = [this](const Words &) {
        tcl->result = "{a b} \xed\xb3\xbf \xc0\x80";
        return 0;
    };
    ASSERT_EQ(Call(TkList, "TKLIST", {"a b", "\xff", "x"}), 0u);
    EXPECT_EQ(result.Text(), std::string("{a b} \xff \0", 9));
}

TEST_F(Calls, CountsAreChecked) {
    TraceCapture capture(0);
    EXPECT_EQ(Call(TkCall, "TKCALL", {}), 1u);
    EXPECT_EQ(Call(TkListItems, "TKLISTITEMS", {"a"}), 1u);
    EXPECT_EQ(Call(TkListItems, "TKLISTITEMS", {"a", "s.", "x"}), 1u);
    EXPECT_TRUE(tcl->commands.empty());
    EXPECT_TRUE(tcl->lists.empty());
    EXPECT_EQ(capture.Text(),
              ">>>> Calling TKCALL(*ERROR* Not enough parameters in call to \"TKCALL\". Minimum 1\n)\n"
              ">>>> Calling TKLISTITEMS(*ERROR* Not enough parameters in call to \"TKLISTITEMS\". Minimum 2\n)\n"
              ">>>> Calling TKLISTITEMS(*ERROR* Too many parameters in call to \"TKLISTITEMS\". Maximum 2\n)\n");
}

TEST_F(Calls, ABadListGivesMinusOneAndNoStemIsSet) {
    TraceCapture capture(TRACE_INTERNAL);
    tcl->onSplit = [this](const std::string &, Words &) {
        tcl->result = "unmatched open brace in list";
        return 1;
    };
    ASSERT_EQ(Call(TkListItems, "TKLISTITEMS", {"{a \xff", "items"}), 0u);
    EXPECT_EQ(tcl->lists, Words{"{a \xed\xb3\xbf"});  // the list in Tcl's form
    EXPECT_EQ(result.Text(), "-1");
    EXPECT_STREQ(TkInterpState.intErrorText, "Dolvan:-1: Tcl Line: 1: unmatched open brace in list");
    const std::string trace = capture.Text();
    EXPECT_EQ(trace.find("SetRexxVariable(\"ITEMS"), std::string::npos) << trace;
    EXPECT_EQ(trace.find("SetRexxVariable(\"items"), std::string::npos) << trace;
}

TEST_F(Calls, TheStemsNameIsRequired) {
    TraceCapture capture(0);
    EXPECT_EQ(Call(TkListItems, "TKLISTITEMS", {"a b", ""}), 1u);
    EXPECT_EQ(Call(TkListItems, "TKLISTITEMS", {"a b", "."}), 1u);
    EXPECT_EQ(Call(TkListItems, "TKLISTITEMS", {"a b", omitted}), 1u);
    EXPECT_TRUE(tcl->lists.empty());
    const std::string line = ">>>> Calling TKLISTITEMS(*ERROR* No stem name in call to \"TKLISTITEMS\"\n)\n";
    EXPECT_EQ(capture.Text(), line + line + line);
}

// The stem's elements are named with a dot added where the name has none,
// .0 first: a name the variable pool refuses there leaves the stem unset.
TEST_F(Calls, ElementsAreSetUnderTheStemWithItsDot) {
    TraceCapture capture(TRACE_INTERNAL);
    tcl->onSplit = [](const std::string &, Words &elements) {
        elements = {"a b", "\xed\xb3\xbf"};
        return 0;
    };
    Call(TkListItems, "TKLISTITEMS", {"{a b} \xff", "Row"});
    Call(TkListItems, "TKLISTITEMS", {"{a b} \xff", "row."});
    const std::string trace = capture.Text();
    EXPECT_NE(trace.find("SetRexxVariable(\"Row.0\",5,\"2\",1)"), std::string::npos) << trace;
    EXPECT_NE(trace.find("SetRexxVariable(\"row.0\",5,\"2\",1)"), std::string::npos) << trace;
}

}  // namespace
