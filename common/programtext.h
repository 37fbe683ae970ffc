// A REXX program's text as editors save it: the byte-order mark in front of
// it, and the full name under which the REXX interpreter knows its file.
#pragma once

#include <string>
#include <string_view>

constexpr std::string_view kUtf8Mark = "\xEF\xBB\xBF";

enum class TextMark { None, Utf8, Utf16 };

// The byte-order mark a text begins with (UTF-16 in either order, UTF-32
// little-endian among them); None when the start is too short to tell.
TextMark MarkAtStart(std::string_view start);

// Whether the REXX interpreter would find no clause at all in the text: it
// holds nothing but blanks, line ends, semicolons, commas, end-of-file marks
// (Ctrl-Z), comments ("/* */", nested, and "--" to the line's end) and a first
// line that begins with "#!".  A comment left open is a syntax error, which
// the interpreter reports itself: such a text counts as holding a clause.
bool HoldsNoClause(std::string_view text);

// The text of a program with no clause, as the interpreter runs it from
// store: the same lines and one null instruction after them, which it needs
// there to run anything.
std::string RunnableInStore(std::string_view text);

// The full name of an existing file, as the REXX interpreter gives it in
// PARSE SOURCE and its error messages: links resolved on POSIX systems, the
// absolute path with its drive on Windows.  The name as given when the
// system does not say.
std::string FullProgramName(const char *name);
