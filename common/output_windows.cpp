// The package's own text on a stream, on Windows: through the C runtime's
// text mode, which ends each line in CR LF, while standard output and
// standard error stay in binary mode for the REXX interpreter's own lines.
#include "common/output.h"

#include <fcntl.h>
#include <io.h>

namespace {

// A stream in text mode for the life of the holder, then in its own mode
// again; what it held before is written in that mode first.
class TextMode {
public:
    explicit TextMode(std::FILE *stream) : stream(stream) {
        std::fflush(stream);
        previous = _setmode(_fileno(stream), _O_TEXT);
    }
    ~TextMode() {
        std::fflush(stream);
        if (previous != -1) _setmode(_fileno(stream), previous);
    }
    TextMode(const TextMode &) = delete;
    TextMode &operator=(const TextMode &) = delete;

private:
    std::FILE *stream;
    int previous;
};

}  // namespace

void RxUseInterpreterStreamModes() {
    _setmode(_fileno(stdout), _O_BINARY);
    _setmode(_fileno(stderr), _O_BINARY);
}

void RxWriteText(std::FILE *out, std::string_view text) {
    if (text.empty()) return;
    const TextMode mode(out);
    std::fwrite(text.data(), 1, text.size(), out);
}

void RxPrintList(std::FILE *out, const char *format, std::va_list values) {
    const TextMode mode(out);
    std::vfprintf(out, format, values);
}
