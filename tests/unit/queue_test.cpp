// Reshaping a queued item into the value TkWait returns.
#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "tklib/queue.h"

namespace {

struct ReshapeCase {
    std::string item;
    std::string value;
};

// GoogleTest finds this by the parameter's type and prints the item in place of the struct's raw
// bytes.
void PrintTo(const ReshapeCase &reshape, std::ostream *out) { *out << reshape.item.substr(0, 40); }

class Reshape : public ::testing::TestWithParam<ReshapeCase> {};

TEST_P(Reshape, FirstWordAloneAndTheRestAsOneLiteral) {
    const std::string &item = GetParam().item;
    // With a null buffer the call only measures, so the caller can size the buffer, terminator
    // included, before the real call.
    const std::size_t length = ReshapeQueueItem(item, nullptr);
    // The '#' filling shows whether the NUL at value[length] was really written.
    std::string value(length + 1, '#');
    EXPECT_EQ(ReshapeQueueItem(item, value.data()), length);
    EXPECT_EQ(value[length], '\0');
    value.resize(length);
    EXPECT_EQ(value, GetParam().value);
}

// The first blank run divides the item: "go   far  away" loses the three blanks after go but keeps
// the two inside the literal. Line ends leave the quotes as hex, so "two\r\n" becomes
// "two"'0D0A'x"". Items holding a NUL are given with their length, as a plain C string would end
// there.
INSTANTIATE_TEST_SUITE_P(
    Items, Reshape,
    ::testing::Values(ReshapeCase{"alpha", "alpha"}, ReshapeCase{"Quit", "Quit"}, ReshapeCase{"", ""},
                      ReshapeCase{"select 12 14", "select \"12 14\""},
                      ReshapeCase{"go   far  away", "go \"far  away\""},
                      ReshapeCase{"trail   ", "trail   "},
                      ReshapeCase{"tab\tseparated", "tab\tseparated"},
                      ReshapeCase{"set {a b} c", "set \"{a b} c\""},
                      ReshapeCase{" lead", " \"lead\""},
                      ReshapeCase{"say {He said \"hi\"}", "say \"{He said \"\"hi\"\"}\""},
                      ReshapeCase{"x \"; say 'pwned'; \"", "x \"\"\"; say 'pwned'; \"\"\""},
                      ReshapeCase{"note {a\nb}", "note \"{a\"'0A'x\"b}\""},
                      ReshapeCase{"note two\r\n", "note \"two\"'0D0A'x\"\""},
                      ReshapeCase{std::string("key a\0\nb", 8), "key \"a\"||'000A'x||\"b\""},
                      ReshapeCase{std::string("nul\0", 4), std::string("nul\0", 4)}));

TEST(Reshape, LongItemKeepsEveryCharacter) {
    const std::string item = "big " + std::string(1 << 20, 'y');
    std::string value(ReshapeQueueItem(item, nullptr) + 1, '\0');
    // The returned length, 1048582 here (4 for "big ", 2 quotes, 1048576 letters), cuts off the
    // terminator's place.
    value.resize(ReshapeQueueItem(item, value.data()));
    EXPECT_EQ(value, "big \"" + std::string(1 << 20, 'y') + "\"");
}

}  // namespace
