// REXX numbers as the REXX language writes them: blanks around, a sign, a
// decimal point, an exponent ("3", " +3 ", "3.0", "0.3E1").
#pragma once

#include <optional>
#include <string_view>

// The value of a text that is a whole number as REXX judges it ("3.0",
// "3E0", "0.3E1"): none for a text that is no number, not a whole number,
// or beyond a 64-bit integer.
std::optional<long long> RexxWholeNumber(std::string_view text);

// The same for a whole number of any size, whose magnitude is taken as most
// (not negative) where it exceeds most: "1E30" gives most, "-1E30" -most.
std::optional<long long> RexxWholeNumberUpTo(std::string_view text, long long most);

// Whether the text is a REXX number of any kind ("1.5", "-2", " 3E2 ").
bool IsRexxNumber(std::string_view text);
