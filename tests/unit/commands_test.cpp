// The exact Tcl commands the functions build, recorded by a fake Tcl: every
// command shape, the option pairs, the bindings, timers, canvas items and the
// other hand-built commands, the literal quoting of values, and the calls that
// are refused before anything is evaluated.
#include <gtest/gtest.h>

#include <cstring>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "tests/unit/fake_tcl.h"
#include "tklib/interp.h"

namespace {

using Arguments = std::vector<std::optional<std::string>>;
// Stands for an argument the REXX program left out, which differs from an empty one: CallCase
// passes kOmitted for it and an Argument of the text otherwise. TkMCListboxLabelBind, for example,
// is given one where its script would be, and the command then ends after the event and a blank.
constexpr std::nullopt_t omitted = std::nullopt;

// One call and what must come of it. Both tests of Commands run each case, once with Tcl taking
// text alone and once with words allowed, so the command is written as the text, with its exact
// quoting and blanks. A case without a command must return 1.
struct CommandCase {
    const char *function;
    Arguments arguments;
    std::optional<std::string> command;  // none: the call is refused and nothing evaluated
    // It is compared with the whole trace output, so an empty refusal in a refused case demands
    // that nothing was traced. TkCanvasLine with an odd number of coordinates is such a case.
    std::string refusal = "";            // then: what the trace stream says about it
};

std::string Upper(std::string name) {
    // The cast to unsigned char keeps a byte from 0x80 up from reaching toupper as a negative
    // number, for which its behaviour is undefined.
    for (char &c : name) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return name;
}

// The trace lines of the refusals.
std::string NotInPairs(const char *function) {
    // This message names the function just once, before the bracket, and has no line break before
    // the closing one, unlike the two messages about counts below. The tests compare the whole
    // text, so that difference matters.
    return ">>>> Calling " + Upper(function) +
           "(*ERROR* Option switches must be specified in pairs: -switch value)\n";
}
// The minimum counts the widget or first argument too: TkAdd called with .m alone is refused with
// minimum 2. The line break before the closing bracket belongs to the expected text.
std::string TooFew(const char *function, int minimum) {
    return ">>>> Calling " + Upper(function) + "(*ERROR* Not enough parameters in call to \"" + Upper(function) +
           "\". Minimum " + std::to_string(minimum) + "\n)\n";
}
// The maximum counts each argument of the call, the widget included: TkRaise with .a .b .c is
// refused with maximum 2.
std::string TooMany(const char *function, int maximum) {
    return ">>>> Calling " + Upper(function) + "(*ERROR* Too many parameters in call to \"" + Upper(function) +
           "\". Maximum " + std::to_string(maximum) + "\n)\n";
}

// GoogleTest finds this by the argument's type and uses it to show the parameter when a case
// fails. Several cases share a function name, so the command in the failure message tells them
// apart.
void PrintTo(const CommandCase &call, std::ostream *out) { *out << call.function; }

// Searches the table that the package itself registers its functions from, so the tests reach a
// function by its name and need no declaration of it. The comparison minds upper and lower case,
// an entry without an InternalName ends the table, and a name not found gives nullptr.
RexxFunction Handler(const char *function) {
    for (const RxFunctionEntry *entry = RxFunctionTable; entry->InternalName; ++entry)
        if (std::strcmp(entry->InternalName, function) == 0) return entry->EntryPoint;
    return nullptr;
}

// GoogleTest makes a new object of this for each case. The capture is a member, so it is already
// there when SetUp installs the fake and outlives TearDown; the refusal lines written during the
// call are therefore in it when the test reads them.
class Commands : public ::testing::TestWithParam<CommandCase> {
protected:
    void SetUp() override { tcl = &InstallFakeTcl(); }
    void TearDown() override { UninstallFakeTcl(); }
    FakeTcl *tcl = nullptr;
    TraceCapture capture{0};
};

// Calls the case's function; the fake records what it evaluated.
APIRET CallCase(const CommandCase &call) {
    const RexxFunction handler = Handler(call.function);
    // ASSERT_NE cannot stand here, since it returns without a value and this function returns an
    // APIRET. The check is therefore an EXPECT, and the line after it leaves before a null handler
    // would be called.
    EXPECT_NE(handler, nullptr) << call.function;
    if (!handler) return 1;
    std::vector<RXSTRING> argv;
    for (const auto &argument : call.arguments) argv.push_back(argument ? Argument(*argument) : kOmitted);
    // The result string is dropped with this local. The callers judge a call by its return code,
    // by what the fake recorded and by the trace.
    Result result;
    // The refusal messages repeat the name the function was called by, so TkButton has to go in as
    // TKBUTTON to match what NotInPairs, TooFew and TooMany build.
    const std::string name = Upper(call.function);  // as the REXX interpreter passes it
    return handler(name.c_str(), static_cast<ULONG>(argv.size()), argv.data(), nullptr, &result.value);
}

// Without the entry points of words every command goes to Tcl as its text.
TEST_P(Commands, BuildExactlyThisCommand) {
    const CommandCase &call = GetParam();
    // Both entries for words are cleared before SettleTclTkEntryPoints runs, so that it sees the
    // table as this test needs it, and the call comes after that. With one of the two left in
    // place a command could still go as words, and the check for empty commands below would fail.
    TclTkEntryPoints.Tcl_EvalObjEx = nullptr;
    TclTkEntryPoints.Tcl_EvalObjv = nullptr;
    SettleTclTkEntryPoints();
    const APIRET rc = CallCase(call);
    EXPECT_TRUE(tcl->commands.empty());
    if (call.command) {
        EXPECT_EQ(rc, 0u);
        // Comparing with a vector of one element checks the text and also that exactly one script
        // was evaluated.
        EXPECT_EQ(tcl->scripts, std::vector<std::string>{*call.command});
    } else {
        EXPECT_EQ(rc, 1u);
        // The message calls front() just when the check has failed, which means that there is at
        // least one script to show.
        EXPECT_TRUE(tcl->scripts.empty()) << tcl->scripts.front();
        EXPECT_EQ(capture.Text(), call.refusal);
    }
}

// With them a command goes as the words Tcl would parse out of its text, or,
// where a word might not be literal, as that same text; a refused call
// evaluates nothing and says the same.
TEST_P(Commands, AsWordsTheSameCommand) {
    const CommandCase &call = GetParam();
    // The entry points stay as the fake installed them, so here the function itself chooses
    // between words and text.
    const APIRET rc = CallCase(call);
    if (!call.command) {
        EXPECT_EQ(rc, 1u);
        EXPECT_TRUE(tcl->scripts.empty() && tcl->commands.empty());
        EXPECT_EQ(capture.Text(), call.refusal);
        return;
    }
    EXPECT_EQ(rc, 0u);
    // No recorded words means that the command went as text, which must then be the very text of
    // the case. If nothing at all was evaluated, the comparison still fails, because it expects
    // one script.
    if (tcl->commands.empty()) {
        EXPECT_EQ(tcl->scripts, std::vector<std::string>{*call.command});
        return;
    }
    // A command that went as words must not have been evaluated as text as well, or it would run
    // twice.
    EXPECT_TRUE(tcl->scripts.empty()) << tcl->scripts.front();
    ASSERT_EQ(tcl->commands.size(), 1u);
    // The expected words come from splitting the case's text, so one case serves both tests: font
    // create f1 -family {Courier} must arrive as font, create, f1, -family and Courier. The split
    // has no value where Tcl would substitute something, and the ASSERT then fails, since such a
    // command had to go as text.
    const auto words = TclWordsOf(*call.command);
    ASSERT_TRUE(words) << *call.command << " parses to words";
    EXPECT_EQ(tcl->commands.front(), *words) << *call.command;
}

// Put plainly between braces this would read {x} ; exec rm -rf ~ ; {} and so be three commands:
// its first brace closes the word and its last opens another. The Quoting cases expect backslashes
// before the braces, blanks and semicolons instead, which keep it one word.
const std::string kInjection = "x} ; exec rm -rf ~ ; {";

INSTANTIATE_TEST_SUITE_P(
    Shapes, Commands,
    ::testing::Values(
        CommandCase{"TkButton", {".b", "-text", "OK"}, "button .b -text {OK}"},
        CommandCase{"TkButton", {".b", "-relief", "flat", "-rex", "go", "-yscroll", "y"},
                    "button .b -relief {flat} -command {setDolvan go} -yscrollcommand {setDolvan y}"},
        CommandCase{"TkButton", {".b", "-rexxx", "a", "-xscrollrexxx", "b"}, "button .b -rexxx {a} -xscrollrexxx {b}"},
        CommandCase{"TkButton", {".b"}, "button .b"},
        CommandCase{"TkFontActual", {"courier"}, "font actual {courier}"},
        CommandCase{"TkIndex", {".lb", "end"}, ".lb index \"end\""},
        CommandCase{"TkAdd", {".m", "command", "-label", "Open"}, ".m add command -label {Open}"},
        CommandCase{"TkCanvasPostscript", {".c", "-file", "out.ps"}, ".c postscript -file {out.ps}"},
        CommandCase{"TkPack", {".b", ".c", "-side", "left"}, "pack .b .c -side {left}"},
        CommandCase{"TkTreeNodeConfig", {".t", "/a", "-image", "folder"}, "Tree:nodeconfig .t /a -image {folder}"},
        CommandCase{"TkMessageBox", {"-message", "Hi"}, "tk_messageBox  -message {Hi}"},
        CommandCase{"TkChooseColor", {"-title", "Pick"}, "tk_chooseColor  -title {Pick}"},
        CommandCase{"TkGetOpenFile", {"-title", "Open"}, "tk_getOpenFile -filetypes $dolvanFileTypes  -title {Open}"},
        CommandCase{"TkVar", {"x", "a b"}, "set {x} {a b}"},
        CommandCase{"TkVar", {"x", "[clock seconds]"}, "set {x} {[clock seconds]}"},
        CommandCase{"TkMenuPost", {".m", omitted, "10"}, ".m post \"\" \"10\""},
        CommandCase{"TkPack", {}, "pack"},
        CommandCase{"TkPack", {".b", "opts."}, "pack .b opts."},
        CommandCase{"TkCanvasCanvasx", {".c", "100"}, ".c canvasx \"100\""},
        CommandCase{"TkCanvasCanvasy", {".c", "7"}, ".c canvasy \"7\""},
        CommandCase{"TkFontCreate", {"f1", "-family", "Courier"}, "font create f1 -family {Courier}"},
        CommandCase{"TkFontConfig", {"f1", "-size", "12"}, "font config f1 -size {12}"},
        CommandCase{"TkGridSize", {".f"}, "grid size {.f}"},
        CommandCase{"TkNotebookConfig", {".nb", "-tabs", "A B"}, "Rnotebook:config {.nb} {-tabs} {A B}"},
        CommandCase{"TkNotebookCurrent", {".nb"}, "Rnotebook:current {.nb}"},
        CommandCase{"TkMCListboxSort", {".mc", "size", "decreasing", "integer"},
                    "mclistbox::sort {.mc} {size} {decreasing} {integer}"},
        CommandCase{"TkMCListboxSort", {".mc", "name", omitted, "ascii"}, "mclistbox::sort {.mc} {name} {} {ascii}"},
        CommandCase{"TkMCListboxColumnNearest", {".mc", "40"}, ".mc column nearest \"40\""},
        CommandCase{"TkFocus", {".e"}, "focus {.e}"},
        CommandCase{"TkCanvasFocus", {".c", "3"}, ".c focus \"3\""},
        CommandCase{"TkGrid", {".b", "-row", "1"}, "grid configure .b -row {1}"},
        CommandCase{"TkGridConfig", {".b", "-row", "1"}, "grid configure .b -row {1}"},
        CommandCase{"TkDelete", {".lb", "0", "end"}, ".lb delete \"0\" \"end\""},
        CommandCase{"TkCanvasDelete", {".lb", "0", "end"}, ".lb delete \"0\" \"end\""},
        CommandCase{"TkMenuType", {".m", "1"}, ".m type \"1\""},
        CommandCase{"TkSet", {".s", "0.5"}, ".s set \"0.5\""},
        CommandCase{"TkEvent", {"generate", ".b", "<Enter>"}, "event generate .b <Enter>"},
        CommandCase{"TkTreeAddNode", {".t", "/docs", "-image", "folder"}, "Tree:addnode .t /docs -image {folder}"},
        CommandCase{"TkComboboxListInsert", {".cb", "end", "a", "b c"}, ".cb list insert \"end\" \"a\" \"b c\""}));

INSTANTIATE_TEST_SUITE_P(
    Options, Commands,
    ::testing::Values(
        CommandCase{"TkButton", {".b", "-text", "Quit", "-rexx", "quit"},
                    "button .b -text {Quit} -command {setDolvan quit}"},
        CommandCase{"TkButton", {".b", "-", "go"}, "button .b -command {setDolvan go}"},
        CommandCase{"TkScrollBar", {".s", "-x", "xs"}, "scrollbar .s -xscrollcommand {setDolvan xs}"},
        CommandCase{"TkListBox", {".l", "-yscrollr", "ys 1"}, "listbox .l -yscrollcommand {setDolvan ys 1}"},
        CommandCase{"TkButton", {".b", "-rexxx", "v"}, "button .b -rexxx {v}"},
        CommandCase{"TkButton", {".b", "-Rexx", "v"}, "button .b -Rexx {v}"},
        CommandCase{"TkButton", {".b", "-text", "Hello world"}, "button .b -text {Hello world}"},
        CommandCase{"TkButton", {".b", "-text", ""}, "button .b -text {}"},
        CommandCase{"TkButton", {".b", "-text"}, std::nullopt, NotInPairs("TkButton")},
        CommandCase{"TkPack", {".b", "-side", "left", "-fill"}, std::nullopt, NotInPairs("TkPack")},
        CommandCase{"TkButton", {".b", "-text", "x", "text", "y"}, std::nullopt, NotInPairs("TkButton")},
        CommandCase{"TkButton", {".b", "-text", "x", omitted, "y"}, std::nullopt, NotInPairs("TkButton")},
        CommandCase{"TkFocus", {}, std::nullopt, TooFew("TkFocus", 1)},
        CommandCase{"TkChooseColor", {}, std::nullopt, TooFew("TkChooseColor", 1)},
        CommandCase{"TkGridSize", {".f", "x"}, std::nullopt, TooMany("TkGridSize", 1)},
        CommandCase{"TkMCListboxColumnNearest", {".mc"}, std::nullopt, TooFew("TkMCListboxColumnNearest", 2)},
        CommandCase{"TkNotebookCurrent", {}, std::nullopt, TooFew("TkNotebookCurrent", 1)},
        CommandCase{"TkMCListboxSort", {".mc"}, std::nullopt, TooFew("TkMCListboxSort", 2)},
        CommandCase{"TkMCListboxSort", {".mc", "a", "increasing", "ascii", "x"}, std::nullopt, TooMany("TkMCListboxSort", 4)},
        CommandCase{"TkNotebookCurrent", {".nb", "1"}, std::nullopt, TooMany("TkNotebookCurrent", 1)},
        CommandCase{"TkAdd", {".m"}, std::nullopt, TooFew("TkAdd", 2)},
        CommandCase{"TkTreeNodeCget", {".t", "/a"}, std::nullopt, TooFew("TkTreeNodeCget", 3)},
        CommandCase{"TkTreeNodeCget", {".t", "/a", "-text", "x"}, std::nullopt, TooMany("TkTreeNodeCget", 3)}));

// Values a program did not write arrive as one literal word; ordinary ones are unchanged.
INSTANTIATE_TEST_SUITE_P(
    Quoting, Commands,
    ::testing::Values(
        CommandCase{"TkButton", {".b", "-text", kInjection}, "button .b -text x\\}\\ \\;\\ exec\\ rm\\ -rf\\ ~\\ \\;\\ \\{"},
        CommandCase{"TkButton", {".b", "-text", "{balanced} [x] $y"}, "button .b -text {{balanced} [x] $y}"},
        CommandCase{"TkButton", {".b", "-text", "ends in \\"}, "button .b -text ends\\ in\\ \\\\"},
        CommandCase{"TkButton", {".b", "-text", "a\\\nb"}, "button .b -text a\\\\\\nb"},
        CommandCase{"TkButton", {".b", "-text", "line1\nline2"}, "button .b -text {line1\nline2}"},
        CommandCase{"TkButton", {".b", "-te xt;", "v"}, "button .b -te\\ xt\\; {v}"},
        CommandCase{"TkVar", {"x", "a}"}, "set {x} a\\}"},
        CommandCase{"TkTreeAddNode", {".t", "/my dir"}, "Tree:addnode .t /my\\ dir"},
        CommandCase{"TkTreeNodeConfig", {".t", "/[x]", "-font", "Courier"}, "Tree:nodeconfig .t /\\[x\\] -font {Courier}"},
        CommandCase{"TkMCListboxSort", {".mc", kInjection}, "mclistbox::sort {.mc} x\\}\\ \\;\\ exec\\ rm\\ -rf\\ ~\\ \\;\\ \\{"},
        CommandCase{"TkMCListboxSort", {".mc", "[exit] $x"}, "mclistbox::sort {.mc} {[exit] $x}"},
        CommandCase{"TkTreeNodeCget", {".t", "/my [dir]", "-text"}, "Tree:nodecget {.t} {/my [dir]} {-text}"},
        CommandCase{"TkTreeNodeCget", {".t", "/a}", "-text"}, "Tree:nodecget {.t} /a\\} {-text}"},
        CommandCase{"TkInsert", {".lb", "end", "[clock seconds]"}, ".lb insert \"end\" {[clock seconds]}"},
        CommandCase{"TkInsert", {".lb", "end", "say \"hi\""}, ".lb insert \"end\" {say \"hi\"}"},
        CommandCase{"TkInsert", {".lb", "end", "$x{"}, ".lb insert \"end\" \\$x\\{"},
        CommandCase{"TkInsert", {".lb", "end", "{braces} stay"}, ".lb insert \"end\" \"{braces} stay\""},
        CommandCase{"TkInsert", {".lb", "end", std::string("cut\0here", 8)}, ".lb insert \"end\" \"cut\""}));

// A NUL ends an argument, in every shape, whether its word is gathered or
// the command's text is built: a word left holding a NUL, or what comes after
// it, would be another command.
INSTANTIATE_TEST_SUITE_P(
    Nuls, Commands,
    ::testing::Values(
        CommandCase{"TkButton", {std::string(".b\0 x", 5), "-text", "OK"}, "button .b -text {OK}"},
        CommandCase{"TkButton", {std::string("\0", 1)}, "button "},
        CommandCase{"TkButton", {".b", std::string("-text\0$x", 8), std::string("O\0K", 3)}, "button .b -text {O}"},
        CommandCase{"TkButton", {".b", std::string("-\0x", 3), "go"}, "button .b -command {setDolvan go}"},
        CommandCase{"TkConfig", {".b", "-text", "a", std::string("\0-x", 3), "go"}, std::nullopt, NotInPairs("TkConfig")},
        CommandCase{"TkConfig", {".b", std::string("-rexx\0z", 7), std::string("go\0 }", 5)},
                    ".b configure -command {setDolvan go}"},
        CommandCase{"TkConfig", {".b", std::string("-r\0elief", 8), "go"}, ".b configure -command {setDolvan go}"},
        CommandCase{"TkConfig", {".b", std::string("-xscrollre\0ief", 14), "go"},
                    ".b configure -xscrollcommand {setDolvan go}"},
        CommandCase{"TkCget", {".b", std::string("-text\0$", 7)}, ".b cget \"-text\""},
        CommandCase{"TkPack", {".b", std::string(".c\0 x", 5), "-side", "left"}, "pack .b .c -side {left}"},
        CommandCase{"TkTreeAddNode", {".t", std::string("/a\0b", 4)}, "Tree:addnode .t /a"},
        CommandCase{"TkFontActual", {std::string("cour\0}ier", 9)}, "font actual {cour}"}));

INSTANTIATE_TEST_SUITE_P(
    Bindings, Commands,
    ::testing::Values(
        CommandCase{"TkBind", {".b", "<Button-1>", "*pressed %x %y"}, "bind .b <Button-1> {setDolvan pressed %x %y} "},
        CommandCase{"TkBind", {".b", "<Button-1>", "bell"}, "bind .b <Button-1> \"bell\""},
        CommandCase{"TkBind", {".b", "<Button-1>", ""}, "bind .b <Button-1> \"\""},
        CommandCase{"TkBind", {".b", "<Button-1>", "*"}, "bind .b <Button-1> {setDolvan } "},
        CommandCase{"TkBind", {".b"}, "bind .b"},
        CommandCase{"TkBind", {".b", "<Button-1>"}, "bind .b <Button-1>"},
        CommandCase{"TkCanvasBind", {".c", "node", "<Enter>", "*enter %W"}, ".c bind node <Enter> {setDolvan enter %W} "},
        CommandCase{"TkCanvasBind", {".c", "node"}, ".c bind node"},
        CommandCase{"TkTextTagBind", {".t", "link", "<1>", "*go"}, ".t tag bind link <1> {setDolvan go} "},
        CommandCase{"TkMCListboxLabelBind", {".m", "name", "<1>", "*sortby name"},
                    ".m label bind name <1> {setDolvan sortby name} "},
        CommandCase{"TkMCListboxLabelBind", {".m", "name", "<1>", "bell"}, ".m label bind name <1> bell"},
        CommandCase{"TkMCListboxLabelBind", {".m", "name", "<1>", omitted}, ".m label bind name <1> "},
        CommandCase{"TkAfter", {"500", "tick"}, "after 500 {setDolvan tick}"},
        CommandCase{"TkAfter", {"cancel", "after#3"}, "after cancel after#3"},
        CommandCase{"TkAfter", {"c", "after#3"}, "after cancel after#3"},
        CommandCase{"TkAfter", {"Cancel", "x"}, "after Cancel {setDolvan x}"},
        CommandCase{"TkAfter", {"100", "*x"}, "after 100 {setDolvan *x}"},
        CommandCase{"TkAfter", {"10"}, "after 10"},
        CommandCase{"TkAfter", {}, "after "},
        CommandCase{"TkBind", {}, std::nullopt, TooFew("TkBind", 1)},
        // a last argument "break": the event's other bindings are skipped after the callback
        CommandCase{"TkBind", {".t", "<Control-o>", "*open %K", "break"},
                    "bind .t <Control-o> {dolvan::QueueAndBreak open %K} "},
        CommandCase{"TkBind", {".t", "<Control-o>", "bell", "BREAK"}, "dolvan::BindWithBreak bind .t <Control-o> \"bell\""},
        CommandCase{"TkBind", {".t", "<1>", "set x a\\", "break"}, "dolvan::BindWithBreak bind .t <1> \"set x a\\\""},
        CommandCase{"TkCanvasBind", {".c", "node", "<1>", "bell", "break"},
                    "dolvan::BindWithBreak .c bind node <1> \"bell\""},
        CommandCase{"TkTextTagBind", {".t", "link", "<1>", "bell", "break"},
                    "dolvan::BindWithBreak .t tag bind link <1> \"bell\""},
        CommandCase{"TkBind", {".t", "<Control-o>", "*open", ""}, "bind .t <Control-o> {setDolvan open} "},
        CommandCase{"TkCanvasBind", {".c", "node", "<1>", "*hit", "Break"}, ".c bind node <1> {dolvan::QueueAndBreak hit} "},
        CommandCase{"TkTextTagBind", {".t", "link", "<1>", "*go", "break"}, ".t tag bind link <1> {dolvan::QueueAndBreak go} "},
        CommandCase{"TkBind", {".t", "<1>", "*open", "stop"}, std::nullopt,
                    ">>>> Calling TKBIND(*ERROR* Invalid argument \"stop\" after the callback in call to \"TKBIND\": "
                    "break or nothing\n)\n"},
        CommandCase{"TkBind", {".t", "<1>", "*open", "break", "x"}, std::nullopt, TooMany("TkBind", 4)},
        CommandCase{"TkMCListboxLabelBind", {".m", "name", "<1>", "*sort", "break"}, std::nullopt,
                    TooMany("TkMCListboxLabelBind", 4)},
        CommandCase{"TkMCListboxLabelBind", {".m", "name", "<1>"}, ".m label bind name <1>"},
        CommandCase{"TkMCListboxLabelBind", {".m", "name"}, ".m label bind name"},
        CommandCase{"TkMCListboxLabelBind", {".m"}, std::nullopt, TooFew("TkMCListboxLabelBind", 2)}));

// Lines and polygons take as many coordinates as are given, so the first option has to be told
// from a negative number: -5 and -.5 are still coordinates, -width and -fill end them. An empty
// coordinate leaves just its blank in the text and is not counted: 0 0 10 10, an empty one, 20 20
// makes six, which is even. A rectangle needs the widget and four numbers, hence its minimum of 5.
INSTANTIATE_TEST_SUITE_P(
    CanvasItems, Commands,
    ::testing::Values(
        CommandCase{"TkCanvasRectangle", {".c", "10", "10", "50", "40", "-fill", "red"},
                    ".c create rectangle 10 10 50 40 -fill {red}"},
        CommandCase{"TkCanvasOval", {".c", "-1", "-1", "5", "5"}, ".c create oval -1 -1 5 5"},
        CommandCase{"TkCanvasArc", {".c", "0", "0", "9", "9", "-extent", "90"}, ".c create arc 0 0 9 9 -extent {90}"},
        CommandCase{"TkCanvasText", {".c", "100", "20", "-text", "Hello world"}, ".c create text 100 20 -text {Hello world}"},
        CommandCase{"TkCanvasText", {".c", "10", "10"}, ".c create text 10 10"},
        CommandCase{"TkCanvasBitmap", {".c", "1", "2", "-bitmap", "info"}, ".c create bitmap 1 2 -bitmap {info}"},
        CommandCase{"TkCanvasImage", {".c", "1", "2", "-image", "i1"}, ".c create image 1 2 -image {i1}"},
        CommandCase{"TkCanvasWindow", {".c", "1", "2", "-window", ".c.b"}, ".c create window 1 2 -window {.c.b}"},
        CommandCase{"TkCanvasLine", {".c", "0", "0", "10", "10", "20", "0", "-width", "2"},
                    ".c create line 0 0 10 10 20 0 -width {2}"},
        CommandCase{"TkCanvasLine", {".c", "0", "0", "10", "10"}, ".c create line 0 0 10 10"},
        CommandCase{"TkCanvasLine", {".c", "0", "0", "10", "10", "-5", "5"}, ".c create line 0 0 10 10 -5 5"},
        CommandCase{"TkCanvasLine", {".c", "0", "0", "1", "1", "-.5", "2", "-fill", "red"},
                    ".c create line 0 0 1 1 -.5 2 -fill {red}"},
        CommandCase{"TkCanvasLine", {".c", "0", "0", "10", "10", "", "20", "20"}, ".c create line 0 0 10 10  20 20"},
        CommandCase{"TkCanvasPolygon", {".c", "0", "0", "10", "0", "5", "8", "-fill", "blue"},
                    ".c create polygon 0 0 10 0 5 8 -fill {blue}"},
        CommandCase{"TkCanvasLine", {".c", "0", "0", "10", "10", "20"}, std::nullopt, ""},  // an odd coordinate: no message,
        CommandCase{"TkCanvasRectangle", {".c", "0", "0", "10"}, std::nullopt, TooFew("TkCanvasRectangle", 5)},
        CommandCase{"TkCanvasText", {".c", "1", "2", "-text"}, std::nullopt, NotInPairs("TkCanvasText")}));

// These commands are put together by hand, so odd blanks are part of what is expected: TkConfig
// without arguments gives a blank and configure, and the grid functions leave a blank after the
// index even when no option follows. The index goes in unquoted, so that {0 1} reaches Tcl as a
// list of two rows. TkFontNames ignores its arguments.
INSTANTIATE_TEST_SUITE_P(
    OtherComposites, Commands,
    ::testing::Values(
        CommandCase{"TkConfig", {".b", "-text", "OK"}, ".b configure -text {OK}"},
        CommandCase{"TkConfig", {".b"}, ".b configure"},
        CommandCase{"TkConfig", {}, " configure"},
        CommandCase{"TkFontNames", {"x", "y"}, "font names"},
        CommandCase{"TkGridColumnConfig", {".", "0", "-weight", "1"}, "grid columnconfigure . 0  -weight {1}"},
        CommandCase{"TkGridColumnConfig", {".", "0"}, "grid columnconfigure . 0 "},
        CommandCase{"TkGridRowConfig", {".", "{0 1}", "-minsize", "20"}, "grid rowconfigure . {0 1}  -minsize {20}"},
        CommandCase{"TkRaise", {".w", ".v"}, "raise .w .v"},
        CommandCase{"TkRaise", {".w", ""}, "raise .w "},
        CommandCase{"TkLower", {".w"}, "lower .w"},
        CommandCase{"TkWinfo", {"children", "."}, "winfo children ."},
        CommandCase{"TkGridColumnConfig", {".", "0", "-weight"}, std::nullopt, NotInPairs("TkGridColumnConfig")},
        CommandCase{"TkRaise", {".a", ".b", ".c"}, std::nullopt, TooMany("TkRaise", 2)},
        CommandCase{"TkWinfo", {}, std::nullopt, TooFew("TkWinfo", 1)}));

// Which commands go as words: those whose every word is literal in their text.
struct WordsCase {
    const char *function;
    Arguments arguments;
    std::optional<std::vector<std::string>> words;  // none: the command goes as its text
};

void PrintTo(const WordsCase &call, std::ostream *out) { *out << call.function; }

// Does the same setup as Commands, but for cases that say which way a command must go.
// AsWordsTheSameCommand accepts either way, so a command that silently fell back to text would be
// noticed just here.
class AsWords : public ::testing::TestWithParam<WordsCase> {
protected:
    void SetUp() override { tcl = &InstallFakeTcl(); }
    void TearDown() override { UninstallFakeTcl(); }
    FakeTcl *tcl = nullptr;
    TraceCapture capture{0};
};

TEST_P(AsWords, OnlyWhereEveryWordIsLiteral) {
    const WordsCase &call = GetParam();
    // The empty text merely fills the third member of CommandCase; CallCase reads the function and
    // the arguments alone.
    EXPECT_EQ(CallCase({call.function, call.arguments, ""}), 0u);
    if (call.words) {
        EXPECT_TRUE(tcl->scripts.empty()) << tcl->scripts.front();
        EXPECT_EQ(tcl->commands, std::vector<std::vector<std::string>>{*call.words});
    } else {
        EXPECT_TRUE(tcl->commands.empty());
        // The number of scripts is enough here, because the exact texts are compared by the tests
        // of Commands.
        EXPECT_EQ(tcl->scripts.size(), 1u);
    }
}

using Words = std::vector<std::string>;

INSTANTIATE_TEST_SUITE_P(
    Shapes, AsWords,
    ::testing::Values(
        WordsCase{"TkVar", {"x", "a b"}, Words{"set", "x", "a b"}},
        WordsCase{"TkVar", {"x", "a}"}, Words{"set", "x", "a}"}},
        WordsCase{"TkButton", {".b", "-text", "Quit", "-rexx", "quit {now}"},
                  Words{"button", ".b", "-text", "Quit", "-command", "setDolvan quit {now}"}},
        WordsCase{"TkButton", {".b", "-text", "x", "-rexx", "quit }"}, std::nullopt},
        WordsCase{"TkButton", {".b", "-rexx", "ends in \\"}, std::nullopt},
        WordsCase{"TkButton", {"[exit]", "-text", "x"}, std::nullopt},
        WordsCase{"TkButton", {".b", "opts."}, std::nullopt},
        WordsCase{"TkConfig", {".b", "-text", "Changed 1", "-relief", "groove"},
                  Words{".b", "configure", "-text", "Changed 1", "-relief", "groove"}},
        WordsCase{"TkConfig", {}, Words{"configure"}},
        // past the words held in place: the first move on, a callback and a NUL beyond them
        WordsCase{"TkConfig",
                  {".b", "-a", "1", "-b", "2", "-c", "3", "-d", "4", "-e", "5", "-f", "6", "-g", "7", "-rexx", "go",
                   "-h", std::string("8\0x", 3)},
                  Words{".b", "configure", "-a", "1", "-b", "2", "-c", "3", "-d", "4", "-e", "5", "-f", "6", "-g", "7",
                        "-command", "setDolvan go", "-h", "8"}},
        WordsCase{"TkCget", {".b", "-text"}, Words{".b", "cget", "-text"}},
        WordsCase{"TkFontActual", {"courier", "-size"}, Words{"font", "actual", "courier", "-size"}},
        WordsCase{"TkInsert", {".lb", "end", "$x{"}, Words{".lb", "insert", "end", "$x{"}},
        WordsCase{"TkMenuPost", {".m", omitted, "10"}, Words{".m", "post", "", "10"}},
        WordsCase{"TkPack", {".b", "", ".c", "-side", "left"}, Words{"pack", ".b", ".c", "-side", "left"}},
        WordsCase{"TkPack", {".b .c", "-side", "left"}, std::nullopt},
        WordsCase{"TkPack", {"#b"}, std::nullopt},
        WordsCase{"TkTreeAddNode", {".t", "/my dir"}, Words{"Tree:addnode", ".t", "/my dir"}},
        WordsCase{"TkTreeAddNode", {".t", ""}, Words{"Tree:addnode", ".t", ""}},
        WordsCase{"TkMessageBox", {"-message", "Hi"}, Words{"tk_messageBox", "-message", "Hi"}},
        WordsCase{"TkGetOpenFile", {"-title", "Open"}, std::nullopt},
        WordsCase{"TkBind", {".b", "<1>", "*pressed %x"}, Words{"bind", ".b", "<1>", "setDolvan pressed %x"}},
        WordsCase{"TkBind", {".b", "<1>", "*a}"}, std::nullopt},
        WordsCase{"TkBind", {".b", "<1>", "bell; puts hi"}, Words{"bind", ".b", "<1>", "bell; puts hi"}},
        WordsCase{"TkBind", {".b", "<1>", "puts $x"}, std::nullopt},
        WordsCase{"TkBind", {".b", "<1>", "say \"hi\""}, std::nullopt},
        WordsCase{"TkMCListboxLabelBind", {".m", "name", "<1>", "puts hi"}, std::nullopt},
        WordsCase{"TkBind", {".t", "<1>", "*open %x", "break"}, Words{"bind", ".t", "<1>", "dolvan::QueueAndBreak open %x"}},
        WordsCase{"TkBind", {".t", "<1>", "bell", "break"}, Words{"dolvan::BindWithBreak", "bind", ".t", "<1>", "bell"}},
        WordsCase{"TkBind", {".t", "<1>", "set x a\\", "break"}, std::nullopt},
        WordsCase{"TkAfter", {"500", "tick {now}"}, Words{"after", "500", "setDolvan tick {now}"}},
        WordsCase{"TkAfter", {"cancel", "after#3"}, Words{"after", "cancel", "after#3"}},
        WordsCase{"TkCanvasLine", {".c", "0", "0", "10", "10", "", "20", "20", "-fill", "red"},
                  Words{".c", "create", "line", "0", "0", "10", "10", "20", "20", "-fill", "red"}},
        WordsCase{"TkGridRowConfig", {".", "{0 1}", "-minsize", "20"}, std::nullopt},
        WordsCase{"TkWinfo", {"children", "."}, Words{"winfo", "children", "."}},
        WordsCase{"TkFontNames", {"x"}, Words{"font", "names"}},
        WordsCase{"TkVar", {"x", std::string((1 << 20) - 4, 'a')}, Words{"set", "x", std::string((1 << 20) - 4, 'a')}},
        WordsCase{"TkVar", {"x", std::string((1 << 20) + 1, 'a')}, std::nullopt},
        WordsCase{"TkConfig", {".b", "-text", std::string((1 << 20) - 16, 'a')},
                  Words{".b", "configure", "-text", std::string((1 << 20) - 16, 'a')}},
        WordsCase{"TkConfig", {".b", "-text", std::string((1 << 20) + 1, 'a')}, std::nullopt}));

// The words of a row and the command names are kept as objects between calls,
// and so is the last short word at each of the first positions once it came
// twice running (a value that changes each time is not); the other words are
// freed after each call, so the objects alive stay as many.
TEST(AsWordsKept, RowWordsStayBetweenCalls) {
    // The tests from here on are plain ones without a fixture, so they install the fake themselves
    // and uninstall it as their last step.
    FakeTcl &tcl = InstallFakeTcl();
    TraceCapture capture(0);
    std::vector<long> live;
    // The first three values are short but change each time, and the last two are 40 bytes long.
    // None of them comes twice running, so none may be kept.
    for (const std::string &value : std::vector<std::string>{"1", "2", "3", std::string(40, 'v'), std::string(40, 'w')}) {
        const RXSTRING argv[] = {Argument("x"), Argument(value)};
        Result result;
        // The handler takes a pointer to RXSTRINGs that are not const, hence the cast.
        EXPECT_EQ(Handler("TkVar")("TKVAR", 2, const_cast<RXSTRING *>(argv), nullptr, &result.value), 0u);
        live.push_back(tcl.liveObjects);
    }
    // This is an ASSERT because the next lines index the names; each of the five calls must have
    // recorded one.
    ASSERT_EQ(tcl.commandNames.size(), 5u);
    EXPECT_EQ(tcl.commandNames[0], tcl.commandNames[1]);  // the same object of "set"
    EXPECT_LE(live[1], 2);                                // "set" and "x"; no value changing each time
    // The second call may add an object, since x has then come twice running at its position; the
    // count must not fall.
    EXPECT_LE(live[0], live[1]);
    // From the second call to the fifth the count has to stand still, which makes four equal
    // numbers. The round brackets matter: with braces the vector would hold the two numbers 4 and
    // live[1].
    EXPECT_EQ(std::vector<long>(live.begin() + 1, live.end()), std::vector<long>(4, live[1]))
        << "objects are kept beyond one a position";
    UninstallFakeTcl();
}

// A command whose words were being made as objects and which is then given
// up (its options refused, a word Tcl would not read literally, too many
// words or too many bytes) releases what it made: once the kept words are
// released, no object of such calls is left.
TEST(AsWordsKept, CommandsGivenUpHoldNothing) {
    FakeTcl &tcl = InstallFakeTcl();
    TraceCapture capture(0);
    Arguments many{".b"};
    // Nine pairs after the widget make 19 arguments, and with configure 20 words.
    for (int i = 0; i < 9; ++i) many.insert(many.end(), {"-o" + std::to_string(i), "v"});
    const std::pair<const char *, Arguments> calls[] = {
        {"TkConfig", {".b", "-text", "x", std::string("\0-x", 3), "go"}},
        {"TkButton", {".b", "-text", "x", "-rexx", "quit }"}},
        {"TkConfig", many},
        {"TkConfig", {".b", "-text", "x", "-image", std::string((1 << 20) + 1, 'a')}},
    };
    // The pair is copied, so its arguments can be changed below although the array is const.
    for (auto [function, arguments] : calls) {
        // Words kept from the previous entry are dropped first; otherwise the release after the
        // calls would free them too, and the count would end below its start.
        ReleaseKeptWords();
        const long before = tcl.liveObjects;
        for (int i = 0; i < 3; ++i) {
            arguments[2] = "x" + std::to_string(i);  // a value that changes, made new each time
            // The return code is left aside because it differs by design: the call whose switch is
            // cut to nothing by its NUL is refused, the others are carried out.
            CallCase({function, arguments, ""});
        }
        // Kept words are live objects as well, so they have to go before the counts are compared;
        // what remains above the start would be an object that a given-up command still holds.
        ReleaseKeptWords();
        EXPECT_EQ(tcl.liveObjects, before) << function << ", " << arguments.size() << " arguments";
    }
    // Three runs of the one entry that goes as words. The refused entry evaluates nothing, and the
    // two with the unmatched brace and the oversized value go as scripts.
    EXPECT_EQ(tcl.commands.size(), 3u);  // the long command's, as its words
    UninstallFakeTcl();
}

// With the internal trace on, the command goes as the text the trace shows.
TEST(AsWordsKept, TheInternalTraceShowsTheTextThatIsEvaluated) {
    FakeTcl &tcl = InstallFakeTcl();
    TraceCapture capture(TRACE_INTERNAL);
    const RXSTRING argv[] = {Argument(".b"), Argument("-text"), Argument("OK")};
    Result result;
    EXPECT_EQ(Handler("TkButton")("TKBUTTON", 3, const_cast<RXSTRING *>(argv), nullptr, &result.value), 0u);
    // The entry points for words are in place here, so it is the trace alone that makes the
    // command go as text.
    EXPECT_TRUE(tcl.commands.empty());
    EXPECT_EQ(tcl.scripts, std::vector<std::string>{"button .b -text {OK}"});
    EXPECT_NE(capture.Text().find("CompleteTclCall(button .b -text {OK})"), std::string::npos) << capture.Text();
    UninstallFakeTcl();
}

// TclWordsOf supplies the expected words of AsWordsTheSameCommand, so a mistake in it could hide
// one in the package; this test checks it against words written out by hand.
TEST(FakeTclWords, SplitsTheFormsThePackageWrites) {
    EXPECT_EQ(TclWordsOf("a {b {c} d} \"e f\" g\\ h\\}"), (Words{"a", "b {c} d", "e f", "g h}"}));
    // Two blanks part words just as one does, {} and a pair of double quotes are both an empty
    // word, and a backslash with n outside braces becomes a line break.
    EXPECT_EQ(TclWordsOf("x  {} \"\" a\\nb"), (Words{"x", "", "", "a\nb"}));
    // Inside braces the backslash stays in the word, but the brace behind it does not count as the
    // closing one, so the word has the four characters a, backslash, closing brace and b.
    EXPECT_EQ(TclWordsOf("{a\\}b}"), (Words{"a\\}b"}));
    // From here on there is no list of words to give: a variable, a command in brackets, a second
    // command, a comment, and text right behind a closing brace, which Tcl rejects.
    EXPECT_EQ(TclWordsOf("tk_getOpenFile -filetypes $t"), std::nullopt);
    EXPECT_EQ(TclWordsOf("a [b]"), std::nullopt);
    EXPECT_EQ(TclWordsOf("a; b"), std::nullopt);
    EXPECT_EQ(TclWordsOf("#a"), std::nullopt);
    EXPECT_EQ(TclWordsOf("{a}b"), std::nullopt);
}

TEST(Catalogue, HoldsEveryFunctionInRegistrationOrder) {
    std::vector<std::string> names;
    for (const RxFunctionEntry *entry = RxFunctionTable; entry->InternalName; ++entry) {
        names.emplace_back(entry->InternalName);
        std::string upper = entry->InternalName;
        for (char &c : upper) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
        EXPECT_EQ(upper, entry->ExternalName);
        EXPECT_EQ(entry->RegisterFlag, names.back() == "TkLoadFuncs" ? 0 : 1) << names.back();
    }
    ASSERT_EQ(names.size(), 155u);
    EXPECT_EQ(names.front(), "TkActivate");
    EXPECT_EQ(names[143], "TkComboboxSubwidget");
    EXPECT_EQ(std::vector<std::string>(names.begin() + 144, names.end()), 
              (std::vector<std::string>{"TkCall", "TkList", "TkListItems", "TkTreeSee", "TkInsertStem",
                                        "TkComboboxListInsertStem", "TkStrict", "TkScrollbarAttach",
                                        "TkMCListboxSort", "TkNotebookCurrent", "TkTreeNodeCget"}));
}

TEST(Catalogue, AFailedTclCommandGivesMinusOne) {
    FakeTcl &tcl = InstallFakeTcl();
    TraceCapture capture(0);
    // The fake answers as Tcl does on an error, with a code other than 0 and the message as its
    // result.
    tcl.onWords = [&tcl](const std::vector<std::string> &) {
        tcl.result = "unknown option \"-bogus\"";
        return 1;
    };
    const RXSTRING argv[] = {Argument(".b"), Argument("-bogus"), Argument("1")};
    Result result;
    // The call itself was well formed, so the return code is 0 and REXX raises no error. The
    // program learns of the failure from the result -1, and the message waits in intErrorText; a
    // refused call returns 1 instead.
    EXPECT_EQ(Handler("TkConfig")("TKCONFIG", 3, const_cast<RXSTRING *>(argv), nullptr, &result.value), 0u);
    EXPECT_EQ(result.Text(), "-1");
    EXPECT_STREQ(TkInterpState.intErrorText, "Dolvan:-1: Tcl Line: 1: unknown option \"-bogus\"");
    UninstallFakeTcl();
}

}  // namespace
