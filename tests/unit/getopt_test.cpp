// The option scanner: letters, clusters, option arguments, errors and the end
// of the options.
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "common/getopt.h"

namespace {

// Scans the words (the first is the invocation name) to the end and
// describes each step: a letter, a letter with its argument in brackets, and
// where the options ended.
std::string Scan(std::vector<std::string> words) {
    std::vector<char *> argv;
    for (std::string &word : words) argv.push_back(word.data());
    OptionScanner scanner;
    std::string steps;
    int letter;
    while ((letter = ScanOption(scanner, static_cast<int>(argv.size()), argv.data(), "Dudivh?f:")) != kEndOfOptions) {
        steps += static_cast<char>(letter);
        if (scanner.optionArgument) steps += "[" + std::string(scanner.optionArgument) + "]";
        steps += ' ';
    }
    return steps + "end@" + std::to_string(scanner.nextIndex);
}

struct ScanCase {
    std::vector<std::string> words;
    std::string steps;
    std::string messages;  // what the scanner writes to standard error
};

void PrintTo(const ScanCase &scan, std::ostream *out) {
    for (const std::string &word : scan.words) *out << word << ' ';
}

class OptionScan : public ::testing::TestWithParam<ScanCase> {};

TEST_P(OptionScan, ReturnsLettersArgumentsAndTheEnd) {
    ::testing::internal::CaptureStderr();
    const std::string steps = Scan(GetParam().words);
    EXPECT_EQ(::testing::internal::GetCapturedStderr(), GetParam().messages);
    EXPECT_EQ(steps, GetParam().steps);
}

INSTANTIATE_TEST_SUITE_P(
    Words, OptionScan,
    ::testing::Values(
        ScanCase{{"dolvan"}, "end@1", ""},
        ScanCase{{"dolvan", "prog.rexx", "-v"}, "end@1", ""},
        ScanCase{{"dolvan", "-d", "-v", "p"}, "d v end@3", ""},
        ScanCase{{"dolvan", "-dv", "p"}, "d v end@2", ""},
        ScanCase{{"dolvan", "-ftrace.txt", "p"}, "f[trace.txt] end@2", ""},
        ScanCase{{"dolvan", "-f", "trace.txt", "p"}, "f[trace.txt] end@3", ""},
        ScanCase{{"dolvan", "-dftrace.txt"}, "d f[trace.txt] end@2", ""},
        ScanCase{{"dolvan", "-f", "-v", "p"}, "f[-v] end@3", ""},
        ScanCase{{"dolvan", "-f", "a", "-f", "b"}, "f[a] f[b] end@5", ""},
        ScanCase{{"dolvan", "-f"}, "? end@2", "dolvan: option requires an argument -- 'f'\n"},
        ScanCase{{"dolvan", "-x", "p"}, "? end@2", "dolvan: illegal option -- 'x'\n"},
        ScanCase{{"dolvan", "-dxv"}, "d ? v end@2", "dolvan: illegal option -- 'x'\n"},
        ScanCase{{"dolvan", "-:"}, "? end@2", "dolvan: illegal option -- ':'\n"},
        ScanCase{{"dolvan", "-?"}, "? end@2", ""},
        ScanCase{{"dolvan", "--", "-p.rexx"}, "end@2", ""},
        ScanCase{{"dolvan", "-d", "-", "x"}, "d end@2", ""},
        ScanCase{{"dolvan", "-i", "-u", "p"}, "i u end@3", ""}));

}  // namespace
