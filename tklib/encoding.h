// Text between UTF-8, the encoding the REXX program's text is in (in a UTF-8
// locale and in the C locale), and Tcl's internal form: whole texts (a command
// going in, a result coming out), and the same conversion piece by piece as
// the procedures of a Tcl encoding, so that Tcl's own file names and channels
// agree with what the program holds.
//
// Tcl's internal form is UTF-8 but for three things: a NUL is C0 80; Tcl 8
// holds a character beyond U+FFFF as a surrogate pair, each half in three
// bytes (Tcl 9 in its four bytes); and a byte that is not part of well-formed
// UTF-8 is held as the lone surrogate U+DC80 to U+DCFF (0x80 to 0xFF plus
// U+DC00), which turns back into that byte.  So every text goes in and comes
// back byte for byte.
#pragma once

#include <string>
#include <string_view>

enum class WideCharacters { SurrogatePairs, FourBytes };  // Tcl 8's internal form, Tcl 9's

// UTF-8 text (any bytes) in Tcl's internal form.  False, with out untouched,
// when the text already is in that form: plain ASCII, or well-formed UTF-8
// without NUL (and, for surrogate pairs, without characters beyond U+FFFF).
bool Utf8ToTcl(std::string_view text, WideCharacters form, std::string &out);

// Text in Tcl's internal form as UTF-8 bytes; false, out untouched, when it is
// the same text.
bool TclToUtf8(std::string_view text, std::string &out);

// The two conversions as a Tcl encoding's procedures (Tcl_EncodingConvertProc,
// the same type in Tcl 8.6 and 9.0), for any piece of a text, stopping where
// and saying why as Tcl's own utf-8 does: a character cut by the end of the
// piece waits for the next one unless flags say the text ends there, and a
// character limit or a full destination stops a piece with
// TCL_CONVERT_NOSPACE.  Into Tcl 8's form a character beyond U+FFFF is two
// characters, whose low half may come in the next piece: state (a
// Tcl_EncodingState) carries it.  clientData points to the WideCharacters of
// the loaded Tcl.
int Utf8ToTclPiece(void *clientData, const char *source, int sourceLength, int flags, void *state,
                   char *destination, int destinationLength, int *sourceRead, int *destinationWritten,
                   int *destinationCharacters);
int TclToUtf8Piece(void *clientData, const char *source, int sourceLength, int flags, void *state,
                   char *destination, int destinationLength, int *sourceRead, int *destinationWritten,
                   int *destinationCharacters);
