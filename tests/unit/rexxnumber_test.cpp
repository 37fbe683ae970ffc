// Whole numbers as REXX writes them: the forms that are one, and those that
// are not (a fraction, no number, too many digits for a 64-bit integer); and
// whole numbers of any size, taken up to a most.
#include <gtest/gtest.h>

#include <limits>
#include <optional>
#include <string>

#include "common/rexxnumber.h"

namespace {

// Serves both as an expected value and, further down, as the most itself, so the clamp is tried at
// the very edge of the type.
constexpr long long kLargest = std::numeric_limits<long long>::max();
// Its magnitude is one more than kLargest, so a reading that gathers the digits as a positive long
// long first would overflow on it.
constexpr long long kLeast = std::numeric_limits<long long>::min();

// An expected nullopt means the text is refused, which is a different result from a value of 0.
struct NumberCase {
    const char *text;
    std::optional<long long> value;
};

TEST(RexxWholeNumber, TakesEveryFormOfAWholeNumber) {
    // The edges matter most here: "92233720368547758070E-1" has digits too large for 64 bits until
    // the exponent drops the last zero, which leaves kLargest, while "18446744073709551616" is 2
    // to the 64th and would wrap to 0 if overflow went unnoticed.
    const NumberCase cases[] = {
        {"3", 3},           {"3.0", 3},        {"+3", 3},       {"3E0", 3},         {"0.3E1", 3},
        {" 3 ", 3},         {"\t- 3", -3},     {"3.", 3},       {"30e-1", 3},       {"000", 0},
        {"-0", 0},          {"0.0E5", 0},      {"1E17", 100000000000000000LL},
        {"1.5", std::nullopt}, {"three", std::nullopt}, {"", std::nullopt},   {"1E", std::nullopt},
        {"0x3", std::nullopt}, {".", std::nullopt},     {"3 3", std::nullopt}, {"1E19", std::nullopt},
        {"1E100000000", std::nullopt},
        {"1E18", 1000000000000000000LL},                 {"1234567890123456789", 1234567890123456789LL},
        {"4611686018427387904", 4611686018427387904LL},  {"9.22337197E+18", 9223371970000000000LL},
        {"9223372036854775807", kLargest},               {"-9223372036854775808", kLeast},
        {"92233720368547758070E-1", kLargest},           {"9223372036854775808", std::nullopt},
        {"-9223372036854775809", std::nullopt},          {"18446744073709551616", std::nullopt},
    };
    for (const NumberCase &c : cases) EXPECT_EQ(RexxWholeNumber(c.text), c.value) << '"' << c.text << '"';
}

// Too large is no refusal here: the value is clamped on its own side of zero, so "-1E30" gives
// -1000. A fraction is still refused, even when its whole part is far beyond the most.
TEST(RexxWholeNumber, TakesAnySizeUpToAMost) {
    constexpr long long kMost = 1000;
    const NumberCase cases[] = {
        {"999", 999},      {"1000", 1000},   {"1001", kMost},        {"1E18", kMost},
        {"1E19", kMost},   {"1E100000000", kMost},                   {"18446744073709551616", kMost},
        {"9.22337197E+18", kMost},           {"-5", -5},             {"-1E30", -kMost},
        {"0", 0},          {"1.5", std::nullopt},                    {"5E-1", std::nullopt},
        {"12345678901234567890.5", std::nullopt},                    {"many", std::nullopt},
    };
    for (const NumberCase &c : cases) EXPECT_EQ(RexxWholeNumberUpTo(c.text, kMost), c.value) << '"' << c.text << '"';
    // RexxWholeNumber refuses this same text; with a most it becomes the most.
    EXPECT_EQ(RexxWholeNumberUpTo("1E19", kLargest), kLargest);
    EXPECT_EQ(RexxWholeNumberUpTo("9223372036854775807", kLargest), kLargest);
}

}  // namespace
