// Whole numbers as REXX writes them: the forms that are one, and those that
// are not (a fraction, no number, too many digits for a 64-bit integer).
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "common/rexxnumber.h"

namespace {

struct NumberCase {
    const char *text;
    std::optional<long long> value;
};

TEST(RexxWholeNumber, TakesEveryFormOfAWholeNumber) {
    const NumberCase cases[] = {
        {"3", 3},           {"3.0", 3},        {"+3", 3},       {"3E0", 3},         {"0.3E1", 3},
        {" 3 ", 3},         {"\t- 3", -3},     {"3.", 3},       {"30e-1", 3},       {"000", 0},
        {"-0", 0},          {"0.0E5", 0},      {"1E17", 100000000000000000LL},
        {"1.5", std::nullopt}, {"three", std::nullopt}, {"", std::nullopt},   {"1E", std::nullopt},
        {"0x3", std::nullopt}, {".", std::nullopt},     {"3 3", std::nullopt}, {"1E19", std::nullopt},
        {"1234567890123456789", std::nullopt},          {"1E100000000", std::nullopt},
    };
    for (const NumberCase &c : cases) EXPECT_EQ(RexxWholeNumber(c.text), c.value) << '"' << c.text << '"';
}

}  // namespace
