// Reading REXX numbers: the digits of the number and the power of ten they
// are scaled by, then the whole number they make, if they make one.
#include "common/rexxnumber.h"

#include <algorithm>
#include <string>

namespace {

bool IsBlank(char c) { return c == ' ' || c == '\t'; }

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
    if (at < text.size() && text[at] == '.')
        for (++at; isDigit(); ++at, --number.exponent) number.digits += text[at];
    if (number.digits.empty()) return false;
    if (at < text.size() && (text[at] == 'e' || text[at] == 'E')) {
        ++at;
        const bool negativeExponent = at < text.size() && text[at] == '-';
        if (at < text.size() && (text[at] == '+' || text[at] == '-')) ++at;
        if (!isDigit()) return false;
        long exponent = 0;
        for (; isDigit(); ++at) exponent = std::min(exponent * 10 + (text[at] - '0'), 100000L);
        number.exponent += negativeExponent ? -exponent : exponent;
    }
    skipBlanks();
    return at == text.size();
}

constexpr std::size_t kMostDigits = 18;  // every number of 18 digits fits in a long long

}  // namespace

std::optional<long long> RexxWholeNumber(std::string_view text) {
    DecimalNumber number;
    if (!ReadRexxNumber(text, number)) return std::nullopt;
    std::string &digits = number.digits;
    digits.erase(0, std::min(digits.find_first_not_of('0'), digits.size()));
    for (; number.exponent < 0 && !digits.empty(); ++number.exponent) {
        if (digits.back() != '0') return std::nullopt;  // not a whole number
        digits.pop_back();
    }
    if (digits.empty()) return 0;
    if (digits.size() + static_cast<std::size_t>(number.exponent) > kMostDigits) return std::nullopt;
    digits.append(static_cast<std::size_t>(number.exponent), '0');
    const long long magnitude = std::stoll(digits);
    return number.negative ? -magnitude : magnitude;
}

bool IsRexxNumber(std::string_view text) {
    DecimalNumber number;
    return ReadRexxNumber(text, number);
}
