// The call status, the completion step, the widget texts' loading and the
// package control functions, against a recording fake of Tcl.
#include <gtest/gtest.h>

#include <cstring>
#include <ostream>
#include <string>
#include <vector>

#include "tests/unit/fake_tcl.h"
#include "tklib/functions.h"
#include "tklib/interp.h"
#include "tklib/texts.h"

namespace {

using namespace std::string_literals;

// Googletest builds the fixture before SetUp and destroys it after TearDown, so capture's package
// record is in place before the fake goes in and is still there when the fake goes. Each test
// starts from an empty recording, status 0 and an error buffer of size 256, and the buffer sizes
// expected below rest on that start.
class WithFakeTcl : public ::testing::Test {
protected:
    void SetUp() override { tcl = &InstallFakeTcl(); }
    void TearDown() override { UninstallFakeTcl(); }

    // Calls a function as the REXX interpreter does; returns its value.
    std::string Call(RexxFunction function, const char *name, const std::vector<RXSTRING> &arguments,
                     APIRET *returned = nullptr) {
        // The value starts out in the 256-byte buffer. A function with a longer answer puts other
        // memory in its place, which the destructor frees, so Text() must copy the value before
        // this leaves scope.
        Result result;
        const APIRET rc = function(name, static_cast<ULONG>(arguments.size()),
                                   const_cast<RXSTRING *>(arguments.data()), nullptr, &result.value);
        if (returned) *returned = rc;
        // A refused call (nonzero return) is kept apart from a failed Tcl command, which returns 0
        // with the value "-1".
        return rc == 0 ? result.Text() : "(refused)";
    }

    FakeTcl *tcl = nullptr;
    TraceCapture capture{0};
};

// The prefix "Dolvan:-1: Tcl Line: 3: " is 24 characters, so the first message takes 324 and
// outgrows the initial 256. The size becomes 359, the text's 300 characters plus 59. The second
// message, 240 + 24 = 264, fits in what is already there.
TEST_F(WithFakeTcl, ErrorTextGrowsToHoldLongMessages) {
    tcl->errorLine = 3;
    const std::string text300(300, 'r');
    SetIntError(TkInterpState, -1, text300.c_str());
    EXPECT_EQ(TkInterpState.intErrorTextSize, 359u);
    EXPECT_EQ(std::string(TkInterpState.intErrorText), "Dolvan:-1: Tcl Line: 3: " + text300);
    const std::string text240(240, 's');  // fits 256 alone, not with its prefix
    SetIntError(TkInterpState, -1, text240.c_str());
    EXPECT_EQ(std::string(TkInterpState.intErrorText), "Dolvan:-1: Tcl Line: 3: " + text240);
    SetIntError(TkInterpState, 1, "short");
    EXPECT_EQ(TkInterpState.intErrorTextSize, 359u);  // the buffer never shrinks
    EXPECT_EQ(TkInterpState.intErrorCode, 1);
    ClearIntError(TkInterpState);
    EXPECT_EQ(TkInterpState.intErrorCode, 0);
    EXPECT_STREQ(TkInterpState.intErrorText, "");
}

TEST_F(WithFakeTcl, ReturnErrorGivesTheCodeAsValue) {
    Result result;
    EXPECT_EQ(ReturnError(TkInterpState, &result.value, -1, "bad window path name \".x\""), 0u);
    EXPECT_EQ(result.Text(), "-1");
    EXPECT_STREQ(TkInterpState.intErrorText, "Dolvan:-1: Tcl Line: 1: bad window path name \".x\"");
}

// Messages that hold NULs stay whole: in intErrorText, by its length, and in
// TkError's value; the buffer grows by the text's whole length.
TEST_F(WithFakeTcl, ErrorTextsHoldTheirNuls) {
    // The s suffix keeps the characters after a NUL, where a plain literal would end at it. The
    // last two texts are 300 and 240 characters long; the 300 come first and grow the buffer to
    // 359, so the 240 with their prefix (264) need no more room.
    const std::string cases[] = {"a\0b"s, "\0after"s,
                                 "x\0"s + std::string(298, 'y'),                     // longer than the buffer
                                 std::string(200, 'p') + "\0"s + std::string(39, 'q')};  // fits alone, not with its prefix
    for (const std::string &text : cases) {
        SetIntError(TkInterpState, -1, text);
        const std::string message = "Dolvan:-1: Tcl Line: 1: " + text;
        EXPECT_EQ(std::string(IntErrorMessage(TkInterpState)), message) << text.size();
        EXPECT_EQ(Call(TkError, "TKERROR", {}), message) << text.size();
        EXPECT_GE(TkInterpState.intErrorTextSize, message.size()) << text.size();
    }
    EXPECT_EQ(TkInterpState.intErrorTextSize, 359u);  // the room rule, by the 300 characters' length
}

// A failed command's message with a NUL (NUL is C0 80 in Tcl's form) reaches
// TkError, the call trace's error line, the internal trace and strict mode's
// line whole.
TEST_F(WithFakeTcl, FailedCommandsMessageArrivesWhole) {
    capture.record.RunFlags = TRACE_CALLS | TRACE_INTERNAL;
    // The literal is split before b because a hex escape takes every hex digit that follows, and
    // \x80b would be read as one escape.
    tcl->onEval = [this](const std::string &) {
        tcl->result = "a\xC0\x80" "b";
        return 1;
    };
    EXPECT_EQ(Call(TkTcl, "TKTCL", {Argument("error \"a\\0b\"")}), "-1");
    const std::string message = "Dolvan:-1: Tcl Line: 1: a\0b"s;
    EXPECT_EQ(Call(TkError, "TKERROR", {}), message);
    const std::string trace = capture.Text();
    // The first line carries the prefixed message, the SetIntError line the bare text. The last
    // one runs over a line end, which also pins the order: ReturnError traces its arguments before
    // it calls SetIntError.
    const std::string lines[] = {"\n++ Error: " + message + "\n", "SetIntError(Error Number: -1 String: a\0b)\n"s,
                                 ",-1 a\0b)\n>>>> Call SetIntError"s};  // the end of ReturnError's line
    for (const std::string &line : lines) EXPECT_NE(trace.find(line), std::string::npos) << line;
    ::testing::internal::CaptureStderr();
    // It is given just the function's name, so the message comes from the status the failed TkTcl
    // left. The TkError call in between must not have cleared it.
    EXPECT_EQ(RaiseFailedCall("TkTcl"), 1u);
    EXPECT_EQ(::testing::internal::GetCapturedStderr(), "TkTcl: " + message + "\n");
}

TEST_F(WithFakeTcl, CompleteTclCallHandsBackResultOrError) {
    // Any script but "ok" is itself the completion code to return: "3" makes Tcl answer 3.
    tcl->onEval = [this](const std::string &script) {
        tcl->result = script == "ok" ? "fine" : "it failed";
        return script == "ok" ? 0 : std::stoi(script);
    };
    Result fine;
    EXPECT_EQ(CompleteTclCall(TkInterpState, "ok", &fine.value), 0u);
    EXPECT_EQ(fine.Text(), "fine");
    EXPECT_EQ(TkInterpState.intErrorCode, 0);
    // Every nonzero code ends alike, with the value "-1" and the result as the message, so a stray
    // break or return at top level counts as a failure too.
    for (const char *code : {"1", "2", "3", "4"}) {  // error, return, break, continue
        Result failed;
        EXPECT_EQ(CompleteTclCall(TkInterpState, code, &failed.value), 0u);
        EXPECT_EQ(failed.Text(), "-1") << code;
        EXPECT_EQ(TkInterpState.intErrorCode, -1);
        EXPECT_STREQ(TkInterpState.intErrorText, "Dolvan:-1: Tcl Line: 1: it failed");
    }
}

TEST_F(WithFakeTcl, InternalTraceShowsTheExactCommand) {
    capture.record.RunFlags = TRACE_INTERNAL;
    Result result;
    CompleteTclCall(TkInterpState, "button .b -text {OK}", &result.value);
    // rfind from position 0 compares just the start of the trace, leaving later lines free to
    // change.
    EXPECT_EQ(capture.Text().rfind(">>>> Call CompleteTclCall(button .b -text {OK})\n", 0), 0u) << capture.Text();
}

TEST_F(WithFakeTcl, WidgetTextsInTheirOrder) {
    EXPECT_EQ(LoadWidgetLibraries(), 0);
    const std::vector<std::string> order = {kTreeText,       kComboboxText1,  kComboboxText2,
                                            kMCListboxText1, kMCListboxText2, kNotebookText};
    EXPECT_EQ(tcl->scripts, order);
}

TEST_F(WithFakeTcl, AFailingWidgetTextStopsTheLoadingWithItsMessage) {
    tcl->onEval = [this](const std::string &) {
        // The fake records a script before it asks onEval, so the size is already 3 while the
        // third text, kComboboxText2, runs. That one fails, and a size still 3 at the end shows
        // that no later text was tried.
        if (tcl->scripts.size() < 3) return 0;
        tcl->result = "invalid command name \"oops\"";
        tcl->errorLine = 7;
        return 1;
    };
    ::testing::internal::CaptureStderr();
    EXPECT_EQ(LoadWidgetLibraries(), 1);
    EXPECT_EQ(::testing::internal::GetCapturedStderr(),
              "Tk_Eval for Combobox widget failed miserably at line 7: invalid command name \"oops\"\n");
    EXPECT_EQ(tcl->scripts.size(), 3u);
}

TEST_F(WithFakeTcl, TkTclJoinsItsArgumentsWithBlanks) {
    // Six characters, with the NUL second. The script takes this argument up to its NUL, and the
    // omitted one adds an empty word, hence the two blanks in "set b  c".
    const std::string withNul("b\0junk", 6);
    EXPECT_EQ(Call(TkTcl, "TKTCL", {Argument("set"), Argument(withNul), kOmitted, Argument("c")}), "");
    EXPECT_EQ(Call(TkTcl, "TKTCL", {}), "");
    EXPECT_EQ(tcl->scripts, (std::vector<std::string>{"set b  c", ""}));
}

// What the program holds goes to Tcl in Tcl's internal form and comes back as
// it was, NULs included (a UTF-8 locale, Tcl 8's form).
TEST_F(WithFakeTcl, TextCrossesInTclsFormAndBack) {
    // The camera is U+1F4F7, which Tcl 8's form writes as the surrogates D83D DCF7 in three bytes
    // each. The lone byte E9 is not valid UTF-8; it crosses as the surrogate U+DCE9 (DC00 + E9)
    // and so can be turned back into the same byte.
    const std::string name = "Photo \xF0\x9F\x93\xB7 caf\xE9";
    tcl->onEval = [this](const std::string &script) {
        tcl->result = script.substr(4) + "\xC0\x80";
        return 0;
    };
    EXPECT_EQ(Call(TkTcl, "TKTCL", {Argument("set"), Argument(name)}), name + std::string(1, '\0'));
    EXPECT_EQ(tcl->scripts, std::vector<std::string>{"set Photo \xED\xA0\xBD\xED\xB3\xB7 caf\xED\xB3\xA9"});
    tcl->onEval = [this](const std::string &) {
        tcl->result = "k \xED\xA0\xBD\xED\xB3\xB7\xC0\x80\xED\xB3\xA9";
        return 0;
    };
    // The item comes back as a REXX expression: its first word bare, the rest quoted, with the NUL
    // as the hex string '00'x joined between the quoted pieces.
    EXPECT_EQ(Call(TkWait, "TKWAIT", {}), "k \"\xF0\x9F\x93\xB7\"||'00'x||\"\xE9\"");
}

TEST_F(WithFakeTcl, TkWaitRunsTheWaitScriptAndReshapesTheItem) {
    tcl->onEval = [this](const std::string &) {
        tcl->result = "select 12 14";
        return 0;
    };
    EXPECT_EQ(Call(TkWait, "TKWAIT", {Argument("ignored")}), "select \"12 14\"");
    EXPECT_EQ(tcl->scripts, std::vector<std::string>{kWaitScript});
    // A megabyte cannot fit the caller's 256-byte buffer, so TkWait has to return the value in
    // memory of its own, which Result frees.
    const std::string big = "big " + std::string(1 << 20, 'y');
    tcl->onEval = [this, &big](const std::string &) {
        tcl->result = big;
        return 0;
    };
    EXPECT_EQ(Call(TkWait, "TKWAIT", {}), "big \"" + std::string(1 << 20, 'y') + "\"");
}

TEST_F(WithFakeTcl, TkWaitFailureSetsTheStatus) {
    tcl->onEval = [this](const std::string &) {
        tcl->result = "can't read \"dolvancommandcount\": no such variable";
        return 1;
    };
    EXPECT_EQ(Call(TkWait, "TKWAIT", {}), "-1");
    EXPECT_EQ(TkInterpState.intErrorCode, -1);
}

TEST_F(WithFakeTcl, TkErrorKeepsTheStatusOthersClearIt) {
    TkInterpState.intErrorCode = -1;
    std::strcpy(TkInterpState.intErrorText, "Dolvan:-1: Tcl Line: 1: boom");
    // The message is read by its length, so a status set by hand needs the length as well as the
    // text.
    TkInterpState.intErrorTextLength = std::strlen(TkInterpState.intErrorText);
    EXPECT_EQ(Call(TkError, "TKERROR", {}), "Dolvan:-1: Tcl Line: 1: boom");
    EXPECT_EQ(Call(TkError, "TKERROR", {Argument("x")}), "Dolvan:-1: Tcl Line: 1: boom");
    APIRET rc = 0;
    EXPECT_EQ(Call(TkVariable, "TKVARIABLE", {}, &rc), "(refused)");  // cleared before the count check
    EXPECT_EQ(rc, 1u);
    EXPECT_EQ(TkInterpState.intErrorCode, 0);
    EXPECT_EQ(Call(TkError, "TKERROR", {}), "");
}

TEST_F(WithFakeTcl, TkLoadFuncsDoesNothingButAnswer) {
    EXPECT_EQ(Call(TkLoadFuncs, "TKLOADFUNCS", {Argument("a"), Argument("b")}), "0");
    EXPECT_TRUE(tcl->scripts.empty());
}

// The test sets RunFlags to 6 before each call, so a flagsAfter of 6 means the call left them
// alone.
struct VariableCase {
    std::vector<std::string> arguments;
    std::string value;
    int flagsAfter;
};

// Googletest finds this by argument lookup and names the case with it in its output, instead of
// dumping the struct's bytes.
void PrintTo(const VariableCase &variable, std::ostream *out) {
    for (const std::string &argument : variable.arguments) *out << argument << ' ';
}

// WithFakeTcl already derives from Test, so the parameter comes from WithParamInterface;
// TestWithParam would bring in a second Test base.
class TkVariableSettings : public WithFakeTcl, public ::testing::WithParamInterface<VariableCase> {};

TEST_P(TkVariableSettings, SelectsByLeadingPartAndAnswers) {
    capture.record.RunFlags = 6;
    std::vector<RXSTRING> arguments;
    // The loop variable must be a reference: the RXSTRING points into the string's characters, and
    // a copy would be gone before the call.
    for (const std::string &argument : GetParam().arguments) arguments.push_back(Argument(argument));
    EXPECT_EQ(Call(TkVariable, "TKVARIABLE", arguments), GetParam().value);
    EXPECT_EQ(capture.record.RunFlags, GetParam().flagsAfter);
}

// A leading part selects a name, in upper case and no longer than the name. "DEBUG" and "D" begin
// both DEBUG and DEBUGFILE and select DEBUG; "DEBUGF" is the shortest that reaches DEBUGFILE. With
// a second argument the call sets and answers "0", and a known name that cannot be set gets
// another error than an unknown one.
INSTANTIATE_TEST_SUITE_P(
    Settings, TkVariableSettings,
    ::testing::Values(VariableCase{{"VERSION"}, "dolvan 2.0.0 02 Jan 2002", 6},
                      VariableCase{{"VER"}, "dolvan 2.0.0 02 Jan 2002", 6},
                      VariableCase{{"version"}, "ERROR: Invalid variable; version", 6},
                      VariableCase{{"VERSIONS"}, "ERROR: Invalid variable; VERSIONS", 6},
                      VariableCase{{"DEBUG"}, "6", 6}, VariableCase{{"D"}, "6", 6}, VariableCase{{""}, "6", 6},
                      VariableCase{{"DEBUGF"}, "capture", 6}, VariableCase{{"DEBUGFILE"}, "capture", 6},
                      VariableCase{{"DEBUGFILES"}, "ERROR: Invalid variable; DEBUGFILES", 6},
                      VariableCase{{"DEBUG", "2"}, "0", 2}, VariableCase{{"DEBUG", "none"}, "0", 0},
                      VariableCase{{"VERSION", "9"}, "ERROR: Cannot set variable; VERSION", 6},
                      VariableCase{{"NOPE", "9"}, "ERROR: Invalid variable; NOPE", 6}));

// An omitted argument still counts in the argument count, here 2, so reading or setting must
// depend on whether the second one is present.
TEST_F(WithFakeTcl, TkVariableWithOmittedSecondArgumentReads) {
    capture.record.RunFlags = 3;
    EXPECT_EQ(Call(TkVariable, "TKVARIABLE", {Argument("DEBUG"), kOmitted}), "3");
    EXPECT_EQ(capture.record.RunFlags, 3);
}

}  // namespace
