// Text between UTF-8 and Tcl's internal form: whole texts in both directions,
// every text round-tripping byte for byte, and the Tcl encoding's procedures
// giving the same piece by piece.
#include <gtest/gtest.h>

#include <algorithm>
#include <ostream>
#include <random>
#include <string>
#include <vector>

#include "tklib/encoding.h"

namespace {

using namespace std::string_literals;

// The first three are bits that get combined into a conversion's flags argument; the last two are
// results a conversion returns, with 0 for success.
constexpr int kStart = 0x01;      // TCL_ENCODING_START
constexpr int kEnd = 0x02;        // TCL_ENCODING_END
constexpr int kCharLimit = 0x10;  // TCL_ENCODING_CHAR_LIMIT
constexpr int kMultibyte = -1;    // TCL_CONVERT_MULTIBYTE
constexpr int kNoSpace = -4;      // TCL_CONVERT_NOSPACE

// Utf8ToTcl returns false and leaves out alone when the text is the same in the given form, so
// false means "use the text itself" and not a failure. OutOfTcl below reads the result of
// TclToUtf8 the same way.
std::string IntoTcl(const std::string &text, WideCharacters form) {
    std::string out;
    return Utf8ToTcl(text, form, out) ? out : text;
}

std::string OutOfTcl(const std::string &text) {
    std::string out;
    return TclToUtf8(text, out) ? out : text;
}

// The two expected forms differ just for characters beyond U+FFFF; the other rows repeat the same
// bytes in both.
struct IntoCase {
    std::string label, text, pairs, fourBytes;  // the text in Tcl 8's and in Tcl 9's internal form
};

// GoogleTest finds this overload by argument-dependent lookup and prints the label for a failed
// case instead of a dump of its bytes.
void PrintTo(const IntoCase &c, std::ostream *out) { *out << c.label; }

class IntoTclForm : public ::testing::TestWithParam<IntoCase> {};

TEST_P(IntoTclForm, EachFormAsTclHoldsIt) {
    const IntoCase &c = GetParam();
    EXPECT_EQ(IntoTcl(c.text, WideCharacters::SurrogatePairs), c.pairs);
    EXPECT_EQ(IntoTcl(c.text, WideCharacters::FourBytes), c.fourBytes);
    // The marker shows a write that should not happen: when false is returned, out must still hold
    // it.
    std::string out = "untouched";
    EXPECT_EQ(Utf8ToTcl(c.text, WideCharacters::SurrogatePairs, out), c.pairs != c.text);
    if (c.pairs == c.text) {
        EXPECT_EQ(out, "untouched");  // no copy where nothing changes
    }
}

// A byte that belongs to no valid UTF-8 character becomes the surrogate U+DC00 plus its value: E9
// gives U+DCE9, written ED B3 A9. Surrogates already spelled out in the input are escaped byte by
// byte too. If ED A0 BD were kept, a stray F7 after it (escaped as ED B3 B7) would complete a pair
// and come back as F0 9F 93 B7. An overlong C0 80 is escaped because those two bytes stand for a
// real NUL in the internal form.
INSTANTIATE_TEST_SUITE_P(
    Texts, IntoTclForm,
    ::testing::Values(
        IntoCase{"ascii", "plain text", "plain text", "plain text"},
        IntoCase{"empty", "", "", ""},
        IntoCase{"two and three bytes", "caf\xC3\xA9 \xE2\x82\xAC \xED\x95\x9C", "caf\xC3\xA9 \xE2\x82\xAC \xED\x95\x9C",
                 "caf\xC3\xA9 \xE2\x82\xAC \xED\x95\x9C"},
        IntoCase{"beyond U+FFFF", "a\xF0\x9F\x93\xB7z", "a\xED\xA0\xBD\xED\xB3\xB7z", "a\xF0\x9F\x93\xB7z"},
        IntoCase{"last character", "\xF4\x8F\xBF\xBF", "\xED\xAF\xBF\xED\xBF\xBF", "\xF4\x8F\xBF\xBF"},
        IntoCase{"latin-1 byte", "caf\xE9", "caf\xED\xB3\xA9", "caf\xED\xB3\xA9"},
        IntoCase{"lowest and highest stray byte", "\x80\xFF", "\xED\xB2\x80\xED\xB3\xBF", "\xED\xB2\x80\xED\xB3\xBF"},
        IntoCase{"NUL", "a\0b"s, "a\xC0\x80" "b", "a\xC0\x80" "b"},
        IntoCase{"overlong NUL", "\xC0\x80", "\xED\xB3\x80\xED\xB2\x80", "\xED\xB3\x80\xED\xB2\x80"},
        IntoCase{"overlong slash", "\xE0\x80\xAF", "\xED\xB3\xA0\xED\xB2\x80\xED\xB2\xAF",
                 "\xED\xB3\xA0\xED\xB2\x80\xED\xB2\xAF"},
        IntoCase{"surrogates written out", "\xED\xA0\xBD", "\xED\xB3\xAD\xED\xB2\xA0\xED\xB2\xBD",
                 "\xED\xB3\xAD\xED\xB2\xA0\xED\xB2\xBD"},
        IntoCase{"cut four bytes", "x\xF0\x9F\x93", "x\xED\xB3\xB0\xED\xB2\x9F\xED\xB2\x93",
                 "x\xED\xB3\xB0\xED\xB2\x9F\xED\xB2\x93"},
        IntoCase{"beyond U+10FFFF", "\xF4\x90\x80\x80", "\xED\xB3\xB4\xED\xB2\x90\xED\xB2\x80\xED\xB2\x80",
                 "\xED\xB3\xB4\xED\xB2\x90\xED\xB2\x80\xED\xB2\x80"}));

struct OutCase {
    std::string label, internal, utf8;
};

void PrintTo(const OutCase &c, std::ostream *out) { *out << c.label; }

class OutOfTclForm : public ::testing::TestWithParam<OutCase> {};

TEST_P(OutOfTclForm, AsUtf8Bytes) { EXPECT_EQ(OutOfTcl(GetParam().internal), GetParam().utf8); }

// A low surrogate can be half of a pair or an escaped byte, and what stands before it decides: ED
// B3 B7 after ED A0 BD is the end of U+1F4F7, while ED B3 A9 after a plain letter is the byte E9.
// Escapes cover U+DC80 to U+DCFF, so U+DC00 (ED B0 80) passes unchanged. Literals such as "\xE9"
// "a" are split because a hex escape would otherwise take the following letter as another digit.
INSTANTIATE_TEST_SUITE_P(
    Texts, OutOfTclForm,
    ::testing::Values(OutCase{"ascii", "plain", "plain"},
                      OutCase{"surrogate pair", "Photo \xED\xA0\xBD\xED\xB3\xB7.jpg", "Photo \xF0\x9F\x93\xB7.jpg"},
                      OutCase{"four bytes", "\xF0\x9F\x93\xB7", "\xF0\x9F\x93\xB7"},
                      OutCase{"NUL", "a\xC0\x80" "b", "a\0b"s},
                      OutCase{"escaped bytes", "caf\xED\xB3\xA9\xED\xB2\x80", "caf\xE9\x80"},
                      OutCase{"lone high surrogate", "\xED\xA0\xBDz", "\xED\xA0\xBDz"},
                      OutCase{"lone low surrogate below the escapes", "\xED\xB0\x80", "\xED\xB0\x80"},
                      OutCase{"hangul", "\xED\x95\x9C", "\xED\x95\x9C"},
                      OutCase{"stray byte left alone", "\xE9" "a", "\xE9" "a"},
                      OutCase{"C0 alone", "\xC0" "A", "\xC0" "A"}));

// Every text comes back as it went in, in both forms.
void ExpectRoundTrip(const std::string &text) {
    for (const WideCharacters form : {WideCharacters::SurrogatePairs, WideCharacters::FourBytes}) {
        const std::string internal = IntoTcl(text, form);
        // ASSERT_EQ leaves just this helper: after a mismatch the second form is skipped for this
        // text, but the calling loop goes on with the next one.
        ASSERT_EQ(OutOfTcl(internal), text) << "internal form of " << ::testing::PrintToString(text);
    }
}

TEST(TextRoundTrip, EveryTextOfOneOrTwoBytes) {
    for (int first = 0; first < 256; ++first) {
        ExpectRoundTrip(std::string(1, static_cast<char>(first)));
        for (int second = 0; second < 256; ++second)
            ExpectRoundTrip({static_cast<char>(first), static_cast<char>(second)});
    }
}

TEST(TextRoundTrip, RandomTexts) {
    // The fixed seed gives the same texts on each run, so a failing text can be reproduced.
    std::mt19937 random(12);
    // Whole characters are mixed with fragments that can join into awkward sequences: ED, A0, B3
    // in a row spell a surrogate, C0, 80 an overlong NUL. The NUL is built with a length because
    // the literal "\0" would convert to an empty string.
    const std::string pieces[] = {"a", "\xC3\xA9", "\xE2\x82\xAC", "\xF0\x9F\x93\xB7", "\xED", "\xA0", "\xB3",
                                  "\xC0", "\x80", "\xF0", "\x9F", "\xFF", std::string(1, '\0')};
    for (int n = 0; n < 20000; ++n) {
        std::string text;
        // Between 0 and 11 pieces, so the empty text is among those tried.
        const int length = static_cast<int>(random() % 12);
        for (int i = 0; i < length; ++i) {
            text += random() % 3 == 0 ? std::string(1, static_cast<char>(random() % 256))
                                      : pieces[random() % std::size(pieces)];
        }
        ExpectRoundTrip(text);
    }
}

using Piece = int (*)(void *, const char *, int, int, void *, char *, int, int *, int *, int *);

// Converts a text the way a channel does: pieces of at most chunk bytes, a
// unit cut by a piece's end carried over to the next, output flushed from a
// buffer of space bytes whenever it is full.
std::string PieceByPiece(Piece convert, WideCharacters form, const std::string &text, int chunk, int space) {
    std::string out;
    std::string buffer(static_cast<std::size_t>(space), '\0');
    // One state serves all the pieces, so that what a conversion leaves there reaches the next
    // call.
    void *state = nullptr;  // a Tcl_EncodingState
    int position = 0;
    const int size = static_cast<int>(text.size());
    while (position < size) {
        const int length = std::min(chunk, size - position);
        // The end flag is set once the piece reaches the end of the text. It decides what an
        // incomplete character means: with more to come it is a cut unit to be offered again, at
        // the end its bytes are strays to be escaped.
        const int flags = (position == 0 ? kStart : 0) | (position + length == size ? kEnd : 0);
        int read = 0, written = 0, characters = 0;
        const int rc = convert(&form, text.data() + position, length, flags, &state, buffer.data(), space, &read,
                               &written, &characters);
        out.append(buffer, 0, static_cast<std::size_t>(written));
        // Advances by what was consumed, not by the piece's length, so unread bytes open the next
        // piece.
        position += read;
        if (rc == kMultibyte) {
            EXPECT_LT(position + 0, size);  // a cut unit only where more text follows
            // Without a longer piece a chunk of 1 would offer the first byte of a four-byte
            // character again and again. The growth stays for the rest of the text: a chunk of 1
            // becomes 9.
            chunk += 8;                     // the next piece holds the rest of it
        } else if (rc != kNoSpace) {
            EXPECT_EQ(rc, 0);
        }
        // A call that neither reads nor writes would repeat forever. The added mark makes the
        // caller's comparison fail instead. A cut unit is exempt, since the longer chunk changes
        // the next call.
        if (read == 0 && written == 0 && rc != kMultibyte) return out + "(stuck)";
    }
    return out;
}

TEST(EncodingPieces, SameAsTheWholeTextWhereverItIsCut) {
    // Holds a character beyond U+FFFF, a stray E9 right before a valid character, a cut F0 9F, a
    // NUL, and a written-out surrogate as the very end.
    const std::string text = "a\xF0\x9F\x93\xB7" "b\xE9\xC3\xA9\xE2\x82\xAC" "c\xF0\x9F" "d" + "\0e"s + "\xED\xA0\xBD";
    for (const WideCharacters form : {WideCharacters::SurrogatePairs, WideCharacters::FourBytes}) {
        const std::string internal = IntoTcl(text, form);
        for (int chunk = 1; chunk <= 8; ++chunk) {
            // Six bytes are what a surrogate pair takes in Tcl 8's form, so even the smallest
            // buffer has room for both halves.
            for (int space = 6; space <= 12; ++space) {
                EXPECT_EQ(PieceByPiece(Utf8ToTclPiece, form, text, chunk, space), internal)
                    << "chunk " << chunk << " space " << space;
                EXPECT_EQ(PieceByPiece(TclToUtf8Piece, form, internal, chunk, space), text)
                    << "chunk " << chunk << " space " << space;
            }
        }
    }
}

// Tcl finds how much source a line took by converting again into room for
// the line and TCL_UTF_MAX - 1 bytes: the conversion must end with the line.
TEST(EncodingPieces, StopsWhereTheRoomForALongestCharacterEnds) {
    // The line up to and including the newline is 5 bytes and 4 characters, é taking two bytes.
    const std::string text = "ab\xC3\xA9\ncd";
    for (const auto &[form, utfMax] : {std::pair{WideCharacters::SurrogatePairs, 3}, {WideCharacters::FourBytes, 4}}) {
        // A copy, because the converter takes its form through a non-const pointer and the loop's
        // binding is const.
        WideCharacters given = form;
        char out[16];
        int read = 0, written = 0, characters = 0;
        Utf8ToTclPiece(&given, text.data(), static_cast<int>(text.size()), 0, nullptr, out, 5 + utfMax - 1, &read,
                       &written, &characters);
        EXPECT_EQ(read, 5);
        EXPECT_EQ(written, 5);
        EXPECT_EQ(characters, 4);
    }
}

// One piece converted, as Tcl's own UTF-8 converts it: where it stops and
// why.  A piece that stops with source left never says OK (a channel's read
// takes OK to mean that the source is used up, and looks no further at a lone
// CR); one cut inside a unit says so even when a limit stops it there.
struct PieceCase {
    std::string label;
    Piece convert;
    WideCharacters form;
    std::string text;
    int flags, limit;  // limit 0: none
    int result, read;
    std::string out;
    // The number of characters expected back, where each half of a surrogate pair counts as one.
    int characters;
};

void PrintTo(const PieceCase &c, std::ostream *out) { *out << c.label; }

class OnePiece : public ::testing::TestWithParam<PieceCase> {};

TEST_P(OnePiece, StopsAndSaysWhyAsTclDoes) {
    const PieceCase &c = GetParam();
    WideCharacters form = c.form;
    void *state = nullptr;
    char out[64];
    // characters goes in as the limit and comes back as the count. The -1 values expose a result
    // that was not set, and the max below keeps a negative length out of the string's constructor.
    int read = -1, written = -1, characters = c.limit;
    const int flags = kStart | c.flags | (c.limit > 0 ? kCharLimit : 0);
    EXPECT_EQ(c.convert(&form, c.text.data(), static_cast<int>(c.text.size()), flags, &state, out, sizeof out, &read,
                        &written, &characters),
              c.result);
    EXPECT_EQ(read, c.read);
    EXPECT_EQ(std::string(out, static_cast<std::size_t>(std::max(written, 0))), c.out);
    EXPECT_EQ(characters, c.characters);
}

constexpr auto kPairs = WideCharacters::SurrogatePairs;
constexpr auto kFour = WideCharacters::FourBytes;

// In the pairs form a limit can fall inside one source character. With a limit of 2, "a" and the
// high half go out and read is 2: the "a" and just the first of the four bytes, the other three
// staying for the low half. With a limit of 3 both halves go out and read is 5. The bytes E2 82
// show the end flag: without it they are a cut unit and give kMultibyte, with it E2 is escaped as
// a character of its own.
INSTANTIATE_TEST_SUITE_P(
    Limits, OnePiece,
    ::testing::Values(
        PieceCase{"limit with text left", Utf8ToTclPiece, kPairs, "a\xC3\xA9\xE2\x82\xAC" "bc", kEnd, 3, kNoSpace, 6,
                  "a\xC3\xA9\xE2\x82\xAC", 3},
        PieceCase{"limit before a lone CR's next character", Utf8ToTclPiece, kPairs, "\rx", 0, 1, kNoSpace, 1, "\r", 1},
        PieceCase{"limit at a NUL", Utf8ToTclPiece, kFour, "a" + "\0"s + "b", kEnd, 2, kNoSpace, 2, "a\xC0\x80", 2},
        PieceCase{"limit before a cut character", Utf8ToTclPiece, kPairs, "ab\xE2\x82", 0, 2, kMultibyte, 2, "ab", 2},
        PieceCase{"cut character at the end of the text", Utf8ToTclPiece, kFour, "ab\xE2\x82", kEnd, 3, kNoSpace, 3,
                  "ab\xED\xB3\xA2", 3},
        PieceCase{"limit between the halves of a pair", Utf8ToTclPiece, kPairs, "a\xF0\x9F\x93\xB7z", kEnd, 2, kNoSpace,
                  2, "a\xED\xA0\xBD", 2},
        PieceCase{"limit on the high half, nothing after", Utf8ToTclPiece, kPairs, "\xF0\x9F\x93\xB7", kEnd, 1,
                  kNoSpace, 1, "\xED\xA0\xBD", 1},
        PieceCase{"limit after a character beyond U+FFFF", Utf8ToTclPiece, kFour, "a\xF0\x9F\x93\xB7z", kEnd, 2,
                  kNoSpace, 5, "a\xF0\x9F\x93\xB7", 2},
        PieceCase{"both halves under the limit", Utf8ToTclPiece, kPairs, "a\xF0\x9F\x93\xB7z", kEnd, 3, kNoSpace, 5,
                  "a\xED\xA0\xBD\xED\xB3\xB7", 3},
        PieceCase{"a high surrogate alone goes out", TclToUtf8Piece, kPairs, "\xED\xA0\xBD", 0, 0, 0, 3, "\xED\xA0\xBD",
                  1},
        PieceCase{"a high surrogate alone in Tcl 9's form", TclToUtf8Piece, kFour, "\xED\xAF\xBF", 0, 0, 0, 3,
                  "\xED\xAF\xBF", 1}));

// Reads a text count characters at a time as a channel's read does: each
// conversion has the character limit and room for the characters still
// wanted (Tcl converts again into less room when a conversion passes the
// limit), the encoding state goes from one to the next, and each read takes
// pieces until it has count characters or the text ends.
int CharacterCount(const std::string &internal) {
    // Counts the bytes that are not continuation bytes (10xxxxxx). A surrogate pair has two lead
    // bytes and so counts as two, as Tcl 8 counts it.
    return static_cast<int>(std::count_if(internal.begin(), internal.end(), [](char c) { return (c & 0xC0) != 0x80; }));
}

// Byte offset of the character with this zero-based index, or the size if there are fewer. In "a",
// C3 A9, "z", index 2 gives 3: seen goes up at lead bytes alone, so A9 is passed over.
std::size_t CharacterOffset(const std::string &internal, int index) {
    std::size_t at = 0;
    for (int seen = 0; at < internal.size(); ++at)
        if ((internal[at] & 0xC0) != 0x80 && seen++ == index) break;
    return at;
}

std::vector<std::string> ReadByCharacters(WideCharacters form, const std::string &text, int count) {
    const int utfMax = form == WideCharacters::SurrogatePairs ? 3 : 4;
    std::vector<std::string> reads;
    void *state = nullptr;
    int position = 0, stuck = 0;
    const int size = static_cast<int>(text.size());
    while (position < size && stuck < 3) {
        std::string got;
        // One conversion may bring fewer characters than wanted: for 3 characters in the pairs
        // form the room is 5 bytes, and after one three-byte character the 2 left are too few for
        // another longest one.
        while (position < size && CharacterCount(got) < count) {
            const int wanted = count - CharacterCount(got);
            // The end flag is set on each call because each one is handed the whole rest of the
            // text.
            const int flags = kCharLimit | kEnd | (position == 0 ? kStart : 0);
            std::string room(static_cast<std::size_t>(utfMax - 1 + wanted), '\0');
            // Kept because a second conversion must start over from the same source position with
            // the same state.
            void *saved = state;
            int read = 0, written = 0, characters = wanted;
            Utf8ToTclPiece(&form, text.data() + position, size - position, flags, &state, room.data(),
                           static_cast<int>(room.size()), &read, &written, &characters);
            if (characters > wanted) {  // Tcl_ExternalToUtf: again, into room for the characters allowed
                state = saved;
                characters = wanted;
                // Cutting room to written drops the unused zero bytes, which would count as
                // characters. If 1 was wanted and "ab" came, the offset is 1 and the new room 3
                // bytes in the pairs form: after "a" just 2 are left, so the conversion stops
                // there.
                const int fits = static_cast<int>(CharacterOffset(room.substr(0, written), wanted)) + utfMax - 1;
                Utf8ToTclPiece(&form, text.data() + position, size - position, flags, &state, room.data(), fits,
                               &read, &written, &characters);
            }
            got.append(room, 0, static_cast<std::size_t>(written));
            position += read;
            if (read == 0) break;
        }
        // Three empty reads in a row end the outer loop, so a converter that makes no progress
        // fails the test's comparison instead of hanging it.
        stuck = got.empty() ? stuck + 1 : 0;
        reads.push_back(got);
    }
    return reads;
}

TEST(EncodingPieces, ReadsOfEverySizeGiveEveryCharacter) {
    const std::string text = "a\xF0\x9F\x93\xB7" "b\xE9\xC3\xA9\r\n\xE2\x82\xAC\xF0\x9F\x98\x80\xF0\x9F\x98\x81" +
                             "\0"s + "c\xF0\x9F\r\xF4\x8F\xBF\xBF";
    for (const WideCharacters form : {WideCharacters::SurrogatePairs, WideCharacters::FourBytes}) {
        const std::string internal = IntoTcl(text, form);
        const int total = CharacterCount(internal);
        // Goes one past the total, so that one read asks for more characters than the text has.
        for (int count = 1; count <= total + 1; ++count) {
            const std::vector<std::string> reads = ReadByCharacters(form, text, count);
            std::string joined;
            for (std::size_t i = 0; i < reads.size(); ++i) {
                joined += reads[i];
                // Each read must be full except the last, which takes the remainder: 20 characters
                // read 8 at a time give 8, 8 and 4.
                EXPECT_EQ(CharacterCount(reads[i]), std::min(count, total - count * static_cast<int>(i)))
                    << "read " << i << " of " << count;
            }
            EXPECT_EQ(joined, internal) << "reads of " << count;
        }
    }
}

TEST(EncodingPieces, CountsCharactersAsTclDoes) {
    // The first character is two in the pairs form and one in the other; "a" and the escaped E9
    // add one each, which makes 4 and 3. The end flag below makes the final E9 a stray byte and
    // not the start of a cut character.
    const std::string text = "\xF0\x9F\x93\xB7" "a\xE9";
    for (const auto &[form, count] : {std::pair{WideCharacters::SurrogatePairs, 4}, {WideCharacters::FourBytes, 3}}) {
        WideCharacters given = form;
        char out[32];
        int read = 0, written = 0, characters = 0;
        Utf8ToTclPiece(&given, text.data(), static_cast<int>(text.size()), kEnd, nullptr, out, sizeof out, &read,
                       &written, &characters);
        EXPECT_EQ(characters, count);
    }
}

}  // namespace
