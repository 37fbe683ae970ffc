// The package framework: trace line formats, argument checks, results and the
// case-blind comparison.
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <ostream>
#include <string>
#include <vector>

#include "common/rxpack.h"
#include "tests/unit/fake_tcl.h"

namespace {

// A call with arguments lists them below its name, one without gets "()". The omitted argument
// still takes its number and shows as "", and the 100 letters are cut to 59.
TEST(Traces, CallLinesShowNameArgumentsAndCutLongOnes) {
    TraceCapture capture(TRACE_CALLS);
    const std::string longArgument(100, 'a');
    const RXSTRING arguments[] = {Argument(".b"), Argument("-text"), kOmitted, Argument(longArgument)};
    RxEnterFunction("TKBUTTON", 4, arguments);
    RxEnterFunction("TKWAIT", 0, nullptr);
    EXPECT_EQ(capture.Text(), "++\n++ Call TKBUTTON\n++   1: \".b\"\n++   2: \"-text\"\n++   3: \"\"\n"
                              "++   4: \"" + std::string(59, 'a') + "\"\n"
                              "++\n++ Call TKWAIT()\n");
    // The record keeps the name of the function entered last, which the exit lines then use.
    EXPECT_STREQ(capture.record.CurrentFunction, "TKWAIT");
}

// Both results are traced under TKBUTTON, the function last entered, and the number is returned as
// its decimal text. RxLeaveFunction hands its second argument back, so a caller can return it
// directly.
TEST(Traces, ExitAndResultLines) {
    TraceCapture capture(TRACE_CALLS);
    RxEnterFunction("TKBUTTON", 0, nullptr);
    Result text;
    Result number;
    RxReturnString(&text.value, ".b");
    RxReturnNumber(&number.value, -5);
    EXPECT_EQ(RxLeaveFunction("dolvan", 7), 7);
    EXPECT_EQ(capture.Text(), "++\n++ Call TKBUTTON()\n++ Exit TKBUTTON with value \".b\"\n"
                              "++ Exit TKBUTTON with value \"-5\"\n++\n++ Exiting dolvan() with 7\n");
    EXPECT_EQ(number.Text(), "-5");
}

// Call and variable flags together do not switch internal lines on. A null format gives empty
// parentheses, where "%d" with 5 gives "(5)".
TEST(Traces, InternalLinesOnlyWithTheirFlag) {
    TraceCapture quiet(TRACE_CALLS | TRACE_VARIABLES);
    RxTraceInternal("Quiet", "%d", 1);
    EXPECT_EQ(quiet.Text(), "");
    TraceCapture capture(TRACE_INTERNAL);
    RxTraceInternal("RxSetRunFlags", "%d", 5);
    RxTraceInternal("RxGetRunFlags", nullptr);
    EXPECT_EQ(capture.Text(), ">>>> Call RxSetRunFlags(5)\n>>>> Call RxGetRunFlags()\n");
}

// The record's flags are 0, yet both lines appear: errors do not depend on tracing being switched
// on. A null format again leaves the parentheses empty.
TEST(Traces, ErrorLinesWhateverTheFlags) {
    TraceCapture capture(0);
    RxReportError("TKPACK", "*ERROR* Option switches must be specified in pairs: -switch value");
    RxReportError("TKX", nullptr);
    EXPECT_EQ(capture.Text(),
              ">>>> Calling TKPACK(*ERROR* Option switches must be specified in pairs: -switch value)\n"
              ">>>> Calling TKX()\n");
}

TEST(Traces, NothingWithoutAValidRecord) {
    TraceCapture capture(TRACE_CALLS | TRACE_INTERNAL);
    // Without the valid stamp even RxReportError stays silent, though it ignores the flags. The
    // stamp is put back before the capture is read.
    capture.record.ValidStamp = 0;
    RxTraceInternal("X", nullptr);
    RxReportError("X", nullptr);
    RxLeaveFunction("X", 1);
    capture.record.ValidStamp = kValidStamp;
    EXPECT_EQ(capture.Text(), "");
}

TEST(Traces, VariableLineCutsNameAndValueAt48) {
    TraceCapture capture(TRACE_VARIABLES);
    const std::string value(60, 'v');
    // The line is written although the variable cannot be set, so it shows the attempt and not its
    // success. Of the 60 characters 48 remain.
    SetRexxVariable("tkrc", 4, value.c_str(), value.size());  // no REXX program runs: the pool refuses
    EXPECT_EQ(capture.Text(), "*DEBUG* Setting variable \"tkrc\" to \"" + std::string(48, 'v') + "\".\n");
}

// Both limits are inclusive: with 2 to 4 allowed, 2 and 4 pass while 1 and 5 are refused. A
// maximum of 0 means no upper limit, so 99 passes. The message ends in its own newline, which puts
// the closing parenthesis on the next line.
TEST(ArgumentCount, RefusesOutsideTheLimitsWithTwoLines) {
    TraceCapture capture(0);
    EXPECT_EQ(RxCheckArgCount("TKF", 1, 2, 4), 1);
    EXPECT_EQ(RxCheckArgCount("TKF", 5, 2, 4), 1);
    EXPECT_EQ(RxCheckArgCount("TKF", 2, 2, 4), 0);
    EXPECT_EQ(RxCheckArgCount("TKF", 4, 2, 4), 0);
    EXPECT_EQ(RxCheckArgCount("TKF", 99, 2, 0), 0);
    EXPECT_EQ(capture.Text(), ">>>> Calling TKF(*ERROR* Not enough parameters in call to \"TKF\". Minimum 2\n)\n"
                              ">>>> Calling TKF(*ERROR* Too many parameters in call to \"TKF\". Maximum 4\n)\n");
}

// The two lengths sit on either side of the limit: 256 characters still go into the buffer the
// result came with, 257 make strptr point elsewhere. A caller therefore has to read through
// strptr, not the buffer.
TEST(Results, ShortTextsUseTheInterpretersBufferLongOnesGetMemory) {
    const std::string fits(256, 'f');
    const std::string longer(257, 'l');
    Result small;
    Result large;
    EXPECT_EQ(RxReturnString(&small.value, fits.c_str()), 0);
    EXPECT_EQ(RxReturnString(&large.value, longer.c_str()), 0);
    EXPECT_EQ(small.value.strptr, small.buffer);
    EXPECT_EQ(small.Text(), fits);
    EXPECT_NE(large.value.strptr, large.buffer);
    EXPECT_EQ(large.Text(), longer);
}

// No function is entered under this capture, so the exit lines carry the name "dolvan".
TEST(Results, EmptyTextAndReleasedText) {
    TraceCapture capture(TRACE_CALLS);
    Result empty;
    Result released;
    EXPECT_EQ(RxReturnString(&empty.value, ""), 0);
    EXPECT_EQ(empty.value.strlength, 0u);
    // Four bytes hold "own" and its NUL. The text comes from malloc and is not freed here, because
    // the call with true takes it over.
    char *own = static_cast<char *>(std::malloc(4));
    std::strcpy(own, "own");
    EXPECT_EQ(RxReturnStringAndFree(&released.value, own, true), 0);
    EXPECT_EQ(released.Text(), "own");
    EXPECT_EQ(capture.Text(), "++ Exit dolvan with value \"\"\n++ Exit dolvan with value \"own\"\n");
}

// A name of kMaxVariableName characters is already too long. The refusal returns null and leaves
// the destination without a text, so there is nothing to release.
TEST(Variables, NamesTooLongForTheComposedNameAreRefused) {
    RXSTRING destination{0, nullptr};
    const std::string name(kMaxVariableName, 'N');
    EXPECT_EQ(GetRexxVariable(name.c_str(), &destination, 7), nullptr);
    EXPECT_EQ(destination.strptr, nullptr);
}

// The expected value is compared exactly, not just by its sign.
struct CompareCase {
    const char *a;
    const char *b;
    int count;
    int expected;
};

void PrintTo(const CompareCase &compare, std::ostream *out) {
    *out << compare.a << ' ' << compare.b << ' ' << compare.count;
}

class CompareNoCase : public ::testing::TestWithParam<CompareCase> {};

TEST_P(CompareNoCase, IgnoresLetterCaseOverTheCount) {
    EXPECT_EQ(RxCompareNoCase(GetParam().a, GetParam().b, GetParam().count), GetParam().expected);
}

// A count of 6 never reaches the X of "UNLOADX", and a count of 0 or below compares nothing and
// gives 0. '[' and '{' differ by 32, as a letter's two cases do, so the last case fails if folding
// is applied to characters that are not letters.
INSTANTIATE_TEST_SUITE_P(Texts, CompareNoCase,
                         ::testing::Values(CompareCase{"unload", "UNLOAD", 6, 0}, CompareCase{"UnLoAd", "unload", 6, 0},
                                           CompareCase{"UNLOADX", "unload", 6, 0}, CompareCase{"abc", "abd", 3, -1},
                                           CompareCase{"b", "A", 1, 1}, CompareCase{"x", "y", 0, 0},
                                           CompareCase{"x", "y", -3, 0}, CompareCase{"a[", "A{", 2, '[' - '{'}));

// Blanks and tabs are skipped, then one sign is taken, then digits up to the first other
// character: " \t+7x" gives 7 and " 1 2" gives 1. A text without leading digits gives 0, not an
// error.
TEST(Flags, ConversionTakesSignAndLeadingDigits) {
    EXPECT_EQ(RxConvertFlags("2"), 2);
    EXPECT_EQ(RxConvertFlags(" \t+7x"), 7);
    EXPECT_EQ(RxConvertFlags("-3"), -3);
    EXPECT_EQ(RxConvertFlags("abc"), 0);
    EXPECT_EQ(RxConvertFlags(""), 0);
    EXPECT_EQ(RxConvertFlags(" 1 2"), 1);
}

TEST(TraceFile, StandardNamesAndAFileThatDoesNotOpen) {
    TraceCapture capture(0);
    // The name "stdin" selects stdout as the stream, while RxGetTraceFile still returns the name
    // as it was given.
    EXPECT_EQ(RxSetTraceFile("stdin"), 0);
    EXPECT_EQ(capture.record.TraceStream, stdout);
    EXPECT_STREQ(RxGetTraceFile(), "stdin");
    EXPECT_EQ(RxSetTraceFile("stderr"), 0);
    EXPECT_EQ(capture.record.TraceStream, stderr);
    ::testing::internal::CaptureStderr();
    // A file that does not open returns 1 and changes neither the stream nor the name, so tracing
    // goes on to stderr. The message goes to the process's stderr, which is why it is captured
    // here.
    EXPECT_EQ(RxSetTraceFile("/nonexistent/folder/trace"), 1);
    EXPECT_EQ(::testing::internal::GetCapturedStderr(),
              "ERROR: Could not open trace file: /nonexistent/folder/trace for writing\n");
    EXPECT_EQ(capture.record.TraceStream, stderr);
    EXPECT_STREQ(RxGetTraceFile(), "stderr");
}

}  // namespace
