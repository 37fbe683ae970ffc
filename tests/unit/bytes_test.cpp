// The byte tests that look at eight bytes at a time, against a plain loop
// over the bytes: every size up to past two words, with a byte of each kind
// that matters (NUL, 0x01, 0x7F, 0x80, 0xFF) at every position, and texts
// that differ in one byte only.
#include <gtest/gtest.h>

#include <string>

#include "common/bytes.h"

namespace {

bool NoNulByLoop(const std::string &text) { return text.find('\0') == std::string::npos; }

bool PlainAsciiByLoop(const std::string &text) {
    for (const char c : text)
        if (c == '\0' || static_cast<unsigned char>(c) >= 0x80) return false;
    return true;
}

constexpr char kKinds[] = {'\0', '\x01', '\x7f', '\x80', '\xff', 'a'};

TEST(Bytes, EveryKindOfByteAtEveryPositionOfEverySize) {
    for (std::size_t size = 0; size <= 20; ++size) {
        for (std::size_t at = 0; at < std::max<std::size_t>(size, 1); ++at) {
            for (const char kind : kKinds) {
                std::string text(size, 'x');
                if (size > 0) text[at] = kind;
                // The text lies inside a larger buffer, as arguments do, so
                // that a load past its end would read bytes of other kinds.
                const std::string buffer = std::string(8, '\0') + text + std::string(8, '\xff');
                const char *start = buffer.data() + 8;
                const std::string_view view(start, size);
                SCOPED_TRACE("size " + std::to_string(size) + ", byte " + std::to_string(static_cast<unsigned char>(kind)) +
                             " at " + std::to_string(at));
                EXPECT_EQ(HasNoNul(start, size), NoNulByLoop(text));
                EXPECT_EQ(IsPlainAscii(view), PlainAsciiByLoop(text));
                std::string other(size, 'x');
                EXPECT_EQ(SameBytes(view, other), text == other);
                EXPECT_TRUE(SameBytes(view, text));
            }
        }
    }
}

TEST(Bytes, TextsOfDifferentSizesAreNeverTheSame) {
    EXPECT_FALSE(SameBytes("abc", "abcd"));
    EXPECT_FALSE(SameBytes("", "a"));
    EXPECT_TRUE(SameBytes("", ""));
    EXPECT_FALSE(SameBytes(std::string_view("ab\0", 3), "ab"));
}

TEST(Bytes, AByteSetFindsItsMembersOnly) {
    constexpr ByteSet braces("{}");
    EXPECT_TRUE(braces.AnyIn("a{b"));
    EXPECT_TRUE(braces.AnyIn("}"));
    EXPECT_FALSE(braces.AnyIn("abc"));
    EXPECT_FALSE(braces.AnyIn(""));
    constexpr ByteSet high("\xff");
    EXPECT_TRUE(high.AnyIn("a\xff"));
    EXPECT_FALSE(high.AnyIn(std::string_view("a\0", 2)));
}

}  // namespace
