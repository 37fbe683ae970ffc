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

inline std::uint64_t LoadTwoBytes(const char *at) {
    std::uint16_t two;
    std::memcpy(&two, at, 2);
    return two;
}

// The bytes of a text under eight bytes long as one word: its first and last
// four bytes, or its first two and its last byte (a single byte three times),
// which between them are all of its bytes.  Two texts of the same size have
// the same key only when they are the same.
[[gnu::always_inline]] inline std::uint64_t ShortTextKey(const char *text, std::size_t size) {
    if (size >= 4) return LoadFourBytes(text) | LoadFourBytes(text + size - 4) << 32;
    const auto byte = [&](std::size_t at) { return std::uint64_t{static_cast<unsigned char>(text[at])}; };
    if (size >= 2) return LoadTwoBytes(text) | byte(size - 1) << 16;
    return size == 1 ? byte(0) * 0x010101 : 0;
}

// Whether found(eight) holds for no part of the text: eight bytes at a time,
// the last eight overlapping the ones before; a text under eight bytes as its
// key, with bytes of 1 (which no test finds) above a key of three bytes.
template <bool (*found)(std::uint64_t)>
[[gnu::always_inline]] inline bool NoByteFound(const char *text, std::size_t size) {
    if (size >= 8) {
        std::size_t at = 0;
        for (; at + 8 <= size; at += 8)
            if (found(LoadEightBytes(text + at))) return false;
        return at == size || !found(LoadEightBytes(text + size - 8));
    }
    if (size == 0) return true;
    return !found(ShortTextKey(text, size) | (size < 4 ? kByteOnes & ~std::uint64_t{0xFFFFFF} : 0));
}

// Whether a text holds no NUL.
inline bool HasNoNul(const char *text, std::size_t size) { return NoByteFound<AnyZeroByte>(text, size); }
// A text up to the first NUL inside it.
inline std::string_view UpToNul(std::string_view text) {
    return HasNoNul(text.data(), text.size()) ? text : std::string_view(text.data(), strnlen(text.data(), text.size()));
}
// Whether a text is plain ASCII without NUL.
inline bool IsPlainAscii(std::string_view text) { return NoByteFound<AnyNonAsciiByte>(text.data(), text.size()); }

// Whether two texts are the same, compared as NoByteFound looks at one.
[[gnu::always_inline]] inline bool SameBytes(std::string_view a, std::string_view b) {
    const std::size_t size = a.size();
    if (size != b.size()) return false;
    if (size < 8) return ShortTextKey(a.data(), size) == ShortTextKey(b.data(), size);
    std::size_t at = 0;
    for (; at + 8 <= size; at += 8)
        if (LoadEightBytes(a.data() + at) != LoadEightBytes(b.data() + at)) return false;
    return at == size || LoadEightBytes(a.data() + size - 8) == LoadEightBytes(b.data() + size - 8);
}

// The slot of slots that an address chooses, spread by Fibonacci hashing.
inline std::size_t SlotOfAddress(const void *address, std::size_t slots) {
    return (reinterpret_cast<std::uintptr_t>(address) * 0x9E3779B97F4A7C15u >> 40) % slots;
}

// A set of bytes, as a table that one pass over a text looks up.
class ByteSet {
public:
    constexpr explicit ByteSet(std::string_view members) {
        for (const char c : members) in_[static_cast<unsigned char>(c)] = true;
    }
    constexpr void Add(char c) { in_[static_cast<unsigned char>(c)] = true; }
    constexpr bool Has(char c) const { return in_[static_cast<unsigned char>(c)]; }
    // Whether the text holds one of the set's bytes.
    constexpr bool AnyIn(std::string_view text) const {
        for (const char c : text)
            if (Has(c)) return true;
        return false;
    }

private:
    bool in_[256]{};
};
