// A program's text as editors save it: the byte-order mark at its start, and
// whether the REXX interpreter would find a clause in it.
#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "common/programtext.h"

using namespace std::string_literals;

namespace {

struct MarkCase {
    std::string start;
    TextMark mark;
};

void PrintTo(const MarkCase &mark, std::ostream *out) { *out << testing::PrintToString(mark.start); }

class MarkOfText : public ::testing::TestWithParam<MarkCase> {};

TEST_P(MarkOfText, IsTold) { EXPECT_EQ(MarkAtStart(GetParam().start), GetParam().mark); }

INSTANTIATE_TEST_SUITE_P(
    Starts, MarkOfText,
    ::testing::Values(MarkCase{"\xEF\xBB\xBFsay 1", TextMark::Utf8}, MarkCase{"\xEF\xBB\xBF", TextMark::Utf8},
                      MarkCase{"\xEF\xBB", TextMark::None},  // cut short: no mark
                      MarkCase{"\xFF\xFEs\0"s, TextMark::Utf16}, MarkCase{"\xFE\xFF\0s"s, TextMark::Utf16},
                      MarkCase{"\xFF\xFE\0\0"s, TextMark::Utf16},  // UTF-32 little-endian
                      MarkCase{"say '\xEF\xBB\xBF'", TextMark::None}, MarkCase{"", TextMark::None},
                      MarkCase{"\xEF", TextMark::None}));

struct ClauseCase {
    std::string text;
    bool none;  // whether the text holds no clause
};

void PrintTo(const ClauseCase &clause, std::ostream *out) { *out << testing::PrintToString(clause.text); }

class ClausesInText : public ::testing::TestWithParam<ClauseCase> {};

TEST_P(ClausesInText, AreFound) {
    EXPECT_EQ(HoldsNoClause(GetParam().text), GetParam().none);
    // Run from store, a text without clauses gets one more line with a null
    // instruction; any other keeps its lines as they are.
    const std::string runnable = RunnableInStore(GetParam().text);
    EXPECT_EQ(runnable.starts_with(GetParam().text), true);
    EXPECT_EQ(runnable == GetParam().text, !GetParam().none);
    EXPECT_FALSE(HoldsNoClause(runnable));
}

INSTANTIATE_TEST_SUITE_P(
    Texts, ClausesInText,
    ::testing::Values(ClauseCase{"", true}, ClauseCase{" \t\r\n\f\v", true}, ClauseCase{";;\n,\n", true},
                      ClauseCase{"\x1A", true}, ClauseCase{"/* a /* nested */ comment */\n", true},
                      ClauseCase{"/* 'a quote' and \"another\" */", true}, ClauseCase{"-- to the end\n;", true},
                      ClauseCase{"#!/usr/bin/env dolvan\n", true}, ClauseCase{"#!/usr/bin/env dolvan\nsay 1", false},
                      ClauseCase{" #!x\n", false},  // only the first line's own start
                      ClauseCase{"say 1", false}, ClauseCase{"l:", false}, ClauseCase{"nop", false},
                      ClauseCase{"/* open", false},  // the interpreter reports it
                      ClauseCase{"/* a */ */", false}, ClauseCase{"- -1", false}, ClauseCase{"/", false},
                      ClauseCase{"'", false}, ClauseCase{"/* x */ exit", false}));

}  // namespace
