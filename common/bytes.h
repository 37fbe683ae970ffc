// Tests over every byte of a text, made eight bytes at a time: most texts
// that cross between the program and Tcl are a few bytes long, and these
// look at them without a loop over their bytes.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string_view>

constexpr std::uint64_t kByteOnes = 0x0101010101010101u;
constexpr std::uint64_t kByteHighBits = 0x8080808080808080u;

// Whether one of eight bytes is 0.
constexpr bool AnyZeroByte(std::uint64_t eight) { return ((eight - kByteOnes) & ~eight & kByteHighBits) != 0; }
// Whether one of eight bytes is 0 or from 0x80: a byte from 1 to 0x7F takes
// no borrow and keeps its high bit clear.
constexpr bool AnyNonAsciiByte(std::uint64_t eight) { return (((eight - kByteOnes) | eight) & kByteHighBits) != 0; }

inline std::uint64_t LoadEightBytes(const char *at) {
    std::uint64_t eight;
    std::memcpy(&eight, at, 8);
    return eight;
}

inline std::uint64_t LoadFourBytes(const char *at) {
    std::uint32_t four;
    std::memcpy(&four, at, 4);
    return four;
}

// Whether found(eight) holds for no part of the text: eight bytes at a time,
// the last eight overlapping the ones before; a text under eight bytes as
// one word of its first and last four bytes, or of its first, middle and
// last byte with bytes of 1 (which no test finds) around them.
template <bool (*found)(std::uint64_t)>
[[gnu::always_inline]] inline bool NoByteFound(const char *text, std::size_t size) {
    if (size >= 8) {
        std::size_t at = 0;
        for (; at + 8 <= size; at += 8)
            if (found(LoadEightBytes(text + at))) return false;
        return at == size || !found(LoadEightBytes(text + size - 8));
    }
    if (size >= 4) return !found(LoadFourBytes(text) | LoadFourBytes(text + size - 4) << 32);
    if (size == 0) return true;
    const auto byte = [&](std::size_t at) { return std::uint64_t{static_cast<unsigned char>(text[at])}; };
    return !found((kByteOnes & ~std::uint64_t{0xFFFFFF}) | byte(0) | byte(size / 2) << 8 | byte(size - 1) << 16);
}

// Whether a text holds no NUL.
inline bool HasNoNul(const char *text, std::size_t size) { return NoByteFound<AnyZeroByte>(text, size); }
// Whether a text is plain ASCII without NUL.
inline bool IsPlainAscii(std::string_view text) { return NoByteFound<AnyNonAsciiByte>(text.data(), text.size()); }

// Whether two texts are the same, compared as NoByteFound looks at one.
[[gnu::always_inline]] inline bool SameBytes(std::string_view a, std::string_view b) {
    const std::size_t size = a.size();
    if (size != b.size()) return false;
    const char *x = a.data();
    const char *y = b.data();
    if (size >= 8) {
        std::size_t at = 0;
        for (; at + 8 <= size; at += 8)
            if (LoadEightBytes(x + at) != LoadEightBytes(y + at)) return false;
        return at == size || LoadEightBytes(x + size - 8) == LoadEightBytes(y + size - 8);
    }
    if (size >= 4) return LoadFourBytes(x) == LoadFourBytes(y) && LoadFourBytes(x + size - 4) == LoadFourBytes(y + size - 4);
    return size == 0 || (x[0] == y[0] && x[size / 2] == y[size / 2] && x[size - 1] == y[size - 1]);
}
