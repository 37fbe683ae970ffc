// The package's own text on a stream, on POSIX systems: as it is, LF ending
// its lines.
#include "common/output.h"

void RxUseInterpreterStreamModes() {}

void RxWriteText(std::FILE *out, std::string_view text) {
    if (!text.empty()) std::fwrite(text.data(), 1, text.size(), out);
}

void RxPrintList(std::FILE *out, const char *format, std::va_list values) { std::vfprintf(out, format, values); }
