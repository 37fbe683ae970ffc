// A REXX program's text as editors save it: its byte-order mark, and whether
// the REXX interpreter would find a clause in it.
#include "common/programtext.h"

namespace {

bool IsIgnoredCharacter(char c) {
    switch (c) {
    case ' ': case '\t': case '\r': case '\n': case '\f': case '\v':
    case ';': case ',': case '\x1A': return true;
    default: return false;
    }
}

// The position after the comment that begins at at ("/*", nested), or npos
// when it is left open.
std::size_t AfterComment(std::string_view text, std::size_t at) {
    int depth = 0;
    while (at + 1 < text.size()) {
        if (text[at] == '/' && text[at + 1] == '*') {
            ++depth;
            at += 2;
        } else if (text[at] == '*' && text[at + 1] == '/') {
            at += 2;
            if (--depth == 0) return at;
        } else {
            ++at;
        }
    }
    return std::string_view::npos;
}

std::size_t AfterLine(std::string_view text, std::size_t at) {
    const std::size_t end = text.find('\n', at);
    return end == std::string_view::npos ? text.size() : end + 1;
}

}  // namespace

TextMark MarkAtStart(std::string_view start) {
    if (start.starts_with(kUtf8Mark)) return TextMark::Utf8;
    if (start.starts_with("\xFF\xFE") || start.starts_with("\xFE\xFF")) return TextMark::Utf16;
    return TextMark::None;
}

bool HoldsNoClause(std::string_view text) {
    std::size_t at = text.starts_with("#!") ? AfterLine(text, 0) : 0;
    while (at < text.size()) {
        const std::string_view rest = text.substr(at);
        if (IsIgnoredCharacter(text[at])) {
            ++at;
        } else if (rest.starts_with("/*")) {
            at = AfterComment(text, at);
            if (at == std::string_view::npos) return false;
        } else if (rest.starts_with("--")) {
            at = AfterLine(text, at);
        } else {
            return false;
        }
    }
    return true;
}

std::string RunnableInStore(std::string_view text) {
    std::string runnable(text);
    if (HoldsNoClause(text)) runnable += "\nnop\n";
    return runnable;
}
