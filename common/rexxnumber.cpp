// Reading REXX numbers: the digits of the number and the power of ten they
// are scaled by, then the whole number they make, if they make one.
#include "common/rexxnumber.h"

#include <algorithm>
#include <cstdint>
#include <limits>
#include <string>

namespace {

bool IsBlank(char c) { return c == ' ' || c == '\t'; }

// The value is digits times ten to the exponent, so "1.50" is held as "150" with exponent -2;
// leading zeros stay in digits.
struct DecimalNumber {
    bool negative = false;
    std::string digits;
    long exponent = 0;
};

// Reads a REXX number (blanks around it and after its sign, a decimal point,
// an exponent); false when the text is none.
bool ReadRexxNumber(std::string_view text, DecimalNumber &number) {
    std::size_t at = 0;
    auto skipBlanks = [&] { while (at < text.size() && IsBlank(text[at])) ++at; };
    auto isDigit = [&] { return at < text.size() && text[at] >= '0' && text[at] <= '9'; };
    skipBlanks();
    if (at < text.size() && (text[at] == '+' || text[at] == '-')) {
        number.negative = text[at++] == '-';
        skipBlanks();
    }
    for (; isDigit(); ++at) number.digits += text[at];
    // Each digit after the point lowers the exponent by one: "12.5E1" collects "125" with -1, and
    // the E1 below brings it back to 0.
    if (at < text.size() && text[at] == '.')
        for (++at; isDigit(); ++at, --number.exponent) number.digits += text[at];
    // "5." and ".5" pass here, while a lone point or sign does not.
    if (number.digits.empty()) return false;
    if (at < text.size() && (text[at] == 'e' || text[at] == 'E')) {
        ++at;
        const bool negativeExponent = at < text.size() && text[at] == '-';
        if (at < text.size() && (text[at] == '+' || text[at] == '-')) ++at;
        if (!isDigit()) return false;
        long exponent = 0;
        // The cap keeps a long run of exponent digits from overflowing, yet the loop still
        // consumes them all so that the end test below holds.
        for (; isDigit(); ++at) exponent = std::min(exponent * 10 + (text[at] - '0'), 100000L);
        number.exponent += negativeExponent ? -exponent : exponent;
    }
    skipBlanks();
    return at == text.size();
}

// A whole number's sign and magnitude; beyond when the magnitude does not
// fit into 64 bits.
struct WholeNumber {
    bool negative = false;
    std::uint64_t magnitude = 0;
    bool beyond = false;
};

std::optional<WholeNumber> ReadWholeNumber(std::string_view text) {
    DecimalNumber number;
    if (!ReadRexxNumber(text, number)) return std::nullopt;
    std::string &digits = number.digits;
    // An all-zero text finds no other digit, and min turns that into erasing everything: empty
    // digits mean zero from here on.
    digits.erase(0, std::min(digits.find_first_not_of('0'), digits.size()));
    // Each negative power must be paid for by a trailing zero: "3.0" goes from "30" and -1 to "3"
    // and 0, while "1.5" stops at its 5.
    for (; number.exponent < 0 && !digits.empty(); ++number.exponent) {
        if (digits.back() != '0') return std::nullopt;  // not a whole number
        digits.pop_back();
    }
    WholeNumber whole{number.negative};
    // Zero leaves before its exponent, which may still be negative, is used as a size.
    if (digits.empty()) return whole;
    constexpr std::size_t kMostDigits = std::numeric_limits<std::uint64_t>::digits10 + 1;  // 20
    // Tested before the zeros are appended, so "1E100000" never builds a huge string.
    if (digits.size() + static_cast<std::size_t>(number.exponent) > kMostDigits) {
        whole.beyond = true;
        return whole;
    }
    digits.append(static_cast<std::size_t>(number.exponent), '0');
    constexpr std::uint64_t kMost = std::numeric_limits<std::uint64_t>::max();
    for (const char digit : digits) {
        const auto value = static_cast<unsigned>(digit - '0');
        // Checked before multiplying, since the product would wrap; 20 digits can still be too
        // many.
        if (whole.magnitude > (kMost - value) / 10) {
            whole.beyond = true;
            return whole;
        }
        whole.magnitude = whole.magnitude * 10 + value;
    }
    return whole;
}

}  // namespace

std::optional<long long> RexxWholeNumberUpTo(std::string_view text, long long most) {
    const std::optional<WholeNumber> whole = ReadWholeNumber(text);
    if (!whole) return std::nullopt;
    const auto limit = static_cast<std::uint64_t>(most);
    // beyond is tested first because the magnitude is then unfinished: "1E30" leaves it at 0.
    const long long magnitude = whole->beyond || whole->magnitude > limit ? most : static_cast<long long>(whole->magnitude);
    return whole->negative ? -magnitude : magnitude;
}

std::optional<long long> RexxWholeNumber(std::string_view text) {
    const std::optional<WholeNumber> whole = ReadWholeNumber(text);
    if (!whole || whole->beyond) return std::nullopt;
    constexpr std::uint64_t kLargest = std::numeric_limits<long long>::max();
    // The negative range reaches one further, to 9223372036854775808.
    if (whole->magnitude > kLargest + (whole->negative ? 1 : 0)) return std::nullopt;
    // Negated while unsigned, as that magnitude has no positive long long.
    if (whole->negative) return static_cast<long long>(0 - whole->magnitude);  // the least 64-bit integer too
    return static_cast<long long>(whole->magnitude);
}

bool IsRexxNumber(std::string_view text) {
    DecimalNumber number;
    return ReadRexxNumber(text, number);
}
