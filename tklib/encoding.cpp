// Converting between UTF-8 and Tcl's internal form, unit by unit: a unit is
// one character, one NUL, one surrogate pair or one stray byte.
#include "tklib/encoding.h"

#include "common/bytes.h"

#include <algorithm>
#include <climits>
#include <cstdint>
#include <cstring>

namespace {

// Tcl's conversion flags and results (tcl.h; the same in 8.6 and 9.0).
constexpr int kEncodingStart = 0x01;      // TCL_ENCODING_START: the piece begins a text
constexpr int kEncodingEnd = 0x02;        // TCL_ENCODING_END: no more text follows the piece
constexpr int kEncodingCharLimit = 0x10;  // TCL_ENCODING_CHAR_LIMIT: *destinationCharacters is a limit
constexpr int kConvertOk = 0;
constexpr int kConvertMultibyte = -1;     // TCL_CONVERT_MULTIBYTE: the piece ends inside a unit
constexpr int kConvertNoSpace = -4;       // TCL_CONVERT_NOSPACE

using Byte = unsigned char;

constexpr unsigned kHighSurrogate = 0xD800;
constexpr unsigned kLowSurrogate = 0xDC00;
constexpr unsigned kByteEscape = 0xDC00;  // a stray byte b is held as kByteEscape + b (b >= 0x80)

// One unit converted: the bytes it took (0 when the piece ends inside it) and
// the bytes it became.
struct Unit {
    std::size_t read = 0;
    std::size_t size = 0;
    int characters = 1;  // as Tcl counts them
    Byte bytes[6]{};

    void Put(unsigned byte) { bytes[size++] = static_cast<Byte>(byte); }
    void PutThreeBytes(unsigned code) {  // a character below U+10000 beyond U+07FF, surrogates included
        Put(0xE0 | code >> 12);
        Put(0x80 | (code >> 6 & 0x3F));
        Put(0x80 | (code & 0x3F));
    }
    void PutFourBytes(unsigned code) {
        Put(0xF0 | code >> 18);
        Put(0x80 | (code >> 12 & 0x3F));
        Put(0x80 | (code >> 6 & 0x3F));
        Put(0x80 | (code & 0x3F));
    }
    void Copy(const Byte *text, std::size_t length) {
        std::memcpy(bytes, text, length);
        size = read = length;
    }
};

// A lead byte of well-formed UTF-8: the sequence's length (0: no lead byte)
// and the range its second byte must lie in.
struct LeadByte {
    std::size_t length;
    Byte low, high;
};

constexpr LeadByte Lead(Byte c) {
    if (c < 0x80) return {1, 0, 0};
    if (c < 0xC2) return {0, 0, 0};
    if (c < 0xE0) return {2, 0x80, 0xBF};
    if (c == 0xE0) return {3, 0xA0, 0xBF};  // no overlong forms
    if (c == 0xED) return {3, 0x80, 0x9F};  // no surrogates
    if (c < 0xF0) return {3, 0x80, 0xBF};
    if (c == 0xF0) return {4, 0x90, 0xBF};
    if (c < 0xF4) return {4, 0x80, 0xBF};
    if (c == 0xF4) return {4, 0x80, 0x8F};  // nothing beyond U+10FFFF
    return {0, 0, 0};
}

// The length of the well-formed UTF-8 character that text starts with, or 0;
// cut tells that the text ends inside what is well formed so far.
std::size_t Utf8Length(const Byte *text, std::size_t size, bool &cut) {
    cut = false;
    const LeadByte lead = Lead(text[0]);
    for (std::size_t i = 1; i < lead.length; ++i) {
        if (i == size) {
            cut = true;
            return 0;
        }
        if (text[i] < (i == 1 ? lead.low : 0x80) || text[i] > (i == 1 ? lead.high : 0xBF)) return 0;
    }
    return lead.length;
}

unsigned FourByteCode(const Byte *text) {
    return (text[0] & 0x07u) << 18 | (text[1] & 0x3Fu) << 12 | (text[2] & 0x3Fu) << 6 | (text[3] & 0x3Fu);
}

Unit IntoTcl(const Byte *text, std::size_t size, bool atEnd, WideCharacters form) {
    Unit unit;
    if (text[0] == 0) {
        unit.Put(0xC0);
        unit.Put(0x80);
        unit.read = 1;
        return unit;
    }
    bool cut = false;
    const std::size_t length = Utf8Length(text, size, cut);
    if (cut && !atEnd) return unit;
    if (length == 0) {
        unit.PutThreeBytes(kByteEscape + text[0]);
        unit.read = 1;
    } else if (length == 4 && form == WideCharacters::SurrogatePairs) {
        const unsigned offset = FourByteCode(text) - 0x10000;
        unit.PutThreeBytes(kHighSurrogate + (offset >> 10));
        unit.PutThreeBytes(kLowSurrogate + (offset & 0x3FF));
        unit.read = 4;
        unit.characters = 2;
    } else {
        unit.Copy(text, length);
    }
    return unit;
}

// What a piece leaves to the next one: in Tcl 8's form, a character beyond
// U+FFFF goes in as two characters, its high surrogate taking the lead byte
// and its low one the three bytes after it, as Tcl's own UTF-8 does, so that
// a character limit or a full destination may fall between the halves.  The
// character waiting for its low half (0: none) is kept in the encoding state.
using Carry = unsigned;

Unit IntoTclPiece(const Byte *text, std::size_t size, bool atEnd, WideCharacters form, Carry &carry) {
    if (carry != 0) {
        const Byte rest[3] = {static_cast<Byte>(0x80 | (carry >> 12 & 0x3F)),
                              static_cast<Byte>(0x80 | (carry >> 6 & 0x3F)), static_cast<Byte>(0x80 | (carry & 0x3F))};
        const std::size_t present = std::min<std::size_t>(size, 3);
        if (std::memcmp(text, rest, present) == 0 && (present == 3 || !atEnd)) {
            Unit unit;  // read stays 0 while the low half's bytes are cut by the piece's end
            if (present == 3) {
                unit.PutThreeBytes(kLowSurrogate + (carry & 0x3FF));
                unit.read = 3;
                carry = 0;
            }
            return unit;
        }
        carry = 0;  // not the bytes the high half came from: the text was started again elsewhere
    }
    Unit unit = IntoTcl(text, size, atEnd, form);
    if (unit.characters == 2) {  // a surrogate pair: its high half now, the low one from the next bytes
        carry = FourByteCode(text);
        unit.size = 3;
        unit.read = 1;
        unit.characters = 1;
    }
    return unit;
}

// The surrogate held in three bytes at the start of text, or 0.
unsigned Surrogate(const Byte *text, std::size_t size) {
    if (size < 3 || text[0] != 0xED || text[1] < 0xA0 || text[1] > 0xBF || (text[2] & 0xC0) != 0x80) return 0;
    return 0xD000 | (text[1] & 0x3Fu) << 6 | (text[2] & 0x3Fu);
}

Unit OutOfTcl(const Byte *text, std::size_t size, bool atEnd) {
    Unit unit;
    if (text[0] == 0xC0) {
        if (size < 2 && !atEnd) return unit;
        if (size >= 2 && text[1] == 0x80) {
            unit.Put(0);
            unit.read = 2;
            return unit;
        }
    } else if (text[0] == 0xED) {
        if (size < 3 && !atEnd) return unit;
        const unsigned first = Surrogate(text, size);
        if (first >= kHighSurrogate && first < kLowSurrogate) {
            if (size < 6 && !atEnd) return unit;  // its low half may come in the next piece
            const unsigned second = size >= 6 ? Surrogate(text + 3, size - 3) : 0;
            if (second >= kLowSurrogate) {
                unit.PutFourBytes(0x10000 + ((first - kHighSurrogate) << 10) + (second - kLowSurrogate));
                unit.read = 6;
                return unit;
            }
        } else if (first >= kByteEscape + 0x80 && first <= kByteEscape + 0xFF) {
            unit.Put(first - kByteEscape);
            unit.read = 3;
            return unit;
        }
    }
    unit.Put(text[0]);  // anything else stays as it is, byte by byte
    unit.read = 1;
    unit.characters = (text[0] & 0xC0) == 0x80 ? 0 : 1;
    return unit;
}

// The length of the ASCII at the start of text (at most limit bytes) that both
// forms hold alike: all of it but NUL.
std::size_t AsciiRun(const Byte *text, std::size_t limit) {
    std::size_t length = 0;
    while (limit - length >= 8 && !AnyNonAsciiByte(LoadEightBytes(reinterpret_cast<const char *>(text + length))))
        length += 8;
    while (length < limit && static_cast<Byte>(text[length] - 1) < 0x7F) ++length;
    return length;
}

// Where a text first differs from its internal form, or npos.
std::size_t FirstChangeIntoTcl(std::string_view text, WideCharacters form) {
    const auto *bytes = reinterpret_cast<const Byte *>(text.data());
    for (std::size_t i = AsciiRun(bytes, text.size()); i < text.size(); i += AsciiRun(bytes + i, text.size() - i)) {
        bool cut = false;
        const std::size_t length = Utf8Length(bytes + i, text.size() - i, cut);
        if (bytes[i] == 0 || length == 0 || (length == 4 && form == WideCharacters::SurrogatePairs)) return i;
        i += length;
    }
    return std::string_view::npos;
}

// Where an internal text first holds a unit that UTF-8 writes otherwise, or npos.
std::size_t FirstChangeOutOfTcl(std::string_view text) {
    const auto *bytes = reinterpret_cast<const Byte *>(text.data());
    for (std::size_t i = AsciiRun(bytes, text.size()); i < text.size(); i += AsciiRun(bytes + i, text.size() - i)) {
        if ((bytes[i] == 0xC0 || bytes[i] == 0xED) && OutOfTcl(bytes + i, text.size() - i, true).read > 1) return i;
        ++i;
    }
    return std::string_view::npos;
}

template <typename Convert>
bool ConvertWhole(std::string_view text, std::size_t from, std::string &out, Convert convert) {
    if (from == std::string_view::npos) return false;
    const auto *bytes = reinterpret_cast<const Byte *>(text.data());
    out.assign(text.substr(0, from));
    for (std::size_t i = from; i < text.size();) {
        const std::size_t run = AsciiRun(bytes + i, text.size() - i);
        out.append(text.substr(i, run));
        i += run;
        if (i == text.size()) break;
        const Unit unit = convert(bytes + i, text.size() - i);
        out.append(reinterpret_cast<const char *>(unit.bytes), unit.size);
        i += unit.read;
    }
    return true;
}

// Like Tcl's own procedures, a piece converts a unit only while room for the
// longest character (TCL_UTF_MAX: 3 bytes in Tcl 8, 4 in Tcl 9) is left: Tcl
// relies on it to find how much of the source a given output took (gets).
constexpr std::size_t RoomNeeded(WideCharacters form) { return form == WideCharacters::SurrogatePairs ? 3 : 4; }

// The carry kept in a Tcl_EncodingState, a pointer-sized slot (state may be
// null when the piece is the whole text).
Carry LoadCarry(const void *state, int flags) {
    if (!state || (flags & kEncodingStart)) return 0;
    std::uintptr_t slot;
    std::memcpy(&slot, state, sizeof slot);
    return static_cast<Carry>(slot);
}

void StoreCarry(void *state, Carry carry) {
    if (!state) return;
    const std::uintptr_t slot = carry;
    std::memcpy(state, &slot, sizeof slot);
}

// Converts units while the source, the destination and the character limit
// last.  As with Tcl's own procedures, a piece that stops with source left
// says why: TCL_CONVERT_MULTIBYTE when its end cuts the next unit,
// TCL_CONVERT_NOSPACE when the destination or the character limit is used up
// (a channel's reader takes an OK to mean that the whole source was read).
template <typename Convert>
int ConvertPiece(const char *source, int sourceLength, int flags, void *state, char *destination,
                 int destinationLength, int *sourceRead, int *destinationWritten, int *destinationCharacters,
                 std::size_t room, Convert convert) {
    const auto *bytes = reinterpret_cast<const Byte *>(source);
    const bool atEnd = (flags & kEncodingEnd) != 0;
    const int characterLimit = (flags & kEncodingCharLimit) ? *destinationCharacters : INT_MAX;
    Carry carry = LoadCarry(state, flags);
    int read = 0;
    int written = 0;
    int characters = 0;
    int result = kConvertOk;
    while (read < sourceLength) {
        const auto space = static_cast<std::size_t>(destinationLength - written);
        if (space >= room && carry == 0) {  // a run of ASCII as it is, each character with the room Tcl asks for
            const std::size_t run =
                AsciiRun(bytes + read, std::min({static_cast<std::size_t>(sourceLength - read), space - room + 1,
                                                 static_cast<std::size_t>(characterLimit - characters)}));
            if (run > 0) {
                std::memcpy(destination + written, bytes + read, run);
                read += static_cast<int>(run);
                written += static_cast<int>(run);
                characters += static_cast<int>(run);
                continue;
            }
        }
        Carry next = carry;
        const Unit unit = convert(bytes + read, static_cast<std::size_t>(sourceLength - read), atEnd, next);
        if (unit.read == 0) {
            result = kConvertMultibyte;
            break;
        }
        if (characters + unit.characters > characterLimit || space < std::max(unit.size, room)) {
            result = kConvertNoSpace;
            break;
        }
        std::memcpy(destination + written, unit.bytes, unit.size);
        read += static_cast<int>(unit.read);
        written += static_cast<int>(unit.size);
        characters += unit.characters;
        carry = next;
    }
    StoreCarry(state, carry);
    *sourceRead = read;
    *destinationWritten = written;
    *destinationCharacters = characters;
    return result;
}

}  // namespace

bool Utf8ToTcl(std::string_view text, WideCharacters form, std::string &out) {
    return ConvertWhole(text, FirstChangeIntoTcl(text, form), out,
                        [form](const Byte *at, std::size_t size) { return IntoTcl(at, size, true, form); });
}

bool TclToUtf8(std::string_view text, std::string &out) {
    return ConvertWhole(text, FirstChangeOutOfTcl(text), out,
                        [](const Byte *at, std::size_t size) { return OutOfTcl(at, size, true); });
}

int Utf8ToTclPiece(void *clientData, const char *source, int sourceLength, int flags, void *state,
                   char *destination, int destinationLength, int *sourceRead, int *destinationWritten,
                   int *destinationCharacters) {
    const WideCharacters form = *static_cast<const WideCharacters *>(clientData);
    return ConvertPiece(source, sourceLength, flags, state, destination, destinationLength, sourceRead,
                        destinationWritten, destinationCharacters, RoomNeeded(form),
                        [form](const Byte *at, std::size_t size, bool atEnd, Carry &carry) {
                            return IntoTclPiece(at, size, atEnd, form, carry);
                        });
}

// A channel's writer gives a piece no more text after it: a piece that holds
// nothing but a high surrogate (its low one is not in the text) would wait
// for its low half for ever and fail the write, so it goes out as it stands.
int TclToUtf8Piece(void *clientData, const char *source, int sourceLength, int flags, void *, char *destination,
                   int destinationLength, int *sourceRead, int *destinationWritten, int *destinationCharacters) {
    const WideCharacters form = *static_cast<const WideCharacters *>(clientData);
    const unsigned surrogate = sourceLength == 3 ? Surrogate(reinterpret_cast<const Byte *>(source), 3) : 0;
    const bool loneHighSurrogate = surrogate >= kHighSurrogate && surrogate < kLowSurrogate;
    return ConvertPiece(source, sourceLength, loneHighSurrogate ? flags | kEncodingEnd : flags, nullptr, destination,
                        destinationLength, sourceRead, destinationWritten, destinationCharacters, RoomNeeded(form),
                        [](const Byte *at, std::size_t size, bool atEnd, Carry &) {
                            return OutOfTcl(at, size, atEnd);
                        });
}
