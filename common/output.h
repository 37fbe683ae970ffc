// The package's own text on a stream: its messages, its trace lines and the
// texts they carry.  Each LF in it ends a line as the system ends lines of
// text: LF on POSIX systems, CR LF on Windows.  There standard output and
// standard error stay in binary mode for the REXX interpreter, which ends
// the lines it writes in CR LF itself, and the package's text goes through
// the C runtime's text mode, whatever the stream's mode.
#pragma once

#include <cstdarg>
#include <cstdio>
#include <string_view>

// Puts standard output and standard error in the mode the REXX interpreter's
// lines need (binary on Windows); the launcher does so first.
void RxUseInterpreterStreamModes();

// Writes a text whole, NULs included (an empty one may have no characters at all).
void RxWriteText(std::FILE *out, std::string_view text);

// Writes a text formatted as by vfprintf.
void RxPrintList(std::FILE *out, const char *format, std::va_list values);

// The formats vfprintf takes, for the compiler's checks: mingw-w64 names its
// own (the GNU formats, which its C++ library's vfprintf takes).
#ifdef __MINGW_PRINTF_FORMAT
#define DOLVAN_PRINTF_FORMAT __MINGW_PRINTF_FORMAT
#else
#define DOLVAN_PRINTF_FORMAT printf
#endif

inline void __attribute__((format(DOLVAN_PRINTF_FORMAT, 2, 3))) RxPrint(std::FILE *out, const char *format, ...) {
    std::va_list values;
    va_start(values, format);
    RxPrintList(out, format, values);
    va_end(values);
}
