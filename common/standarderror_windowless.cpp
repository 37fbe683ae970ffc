// dolvanw.exe's standard error.  It has no console, so what it writes there
// (its own refusals and messages, the REXX interpreter's errors and trace,
// strict-mode lines, Tcl's background errors, a command's own standard error)
// goes into a file of its own in %TEMP%, through the C runtime's stream, its
// descriptor 2 and the process's standard error handle, which all of them
// write through.  When the program ends, a run that wrote anything there
// shows it in one message box and keeps it as %TEMP%\dolvan-last-error.txt,
// in place of an earlier run's; a run that wrote nothing shows no box and
// removes its file, leaving dolvan-last-error.txt as it was.  (A file of each
// run's own: two programs that run at once do not write into one file.)
#include "common/standarderror.h"

#include <fcntl.h>
#include <io.h>
#include <windows.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

constexpr const wchar_t *kKeptFileName = L"dolvan-last-error.txt";
constexpr const wchar_t *kBoxTitle = L"dolvan";
constexpr std::size_t kShownLines = 15;   // of a longer text, the box shows so many lines of its start and its end,
constexpr std::size_t kShownPart = 1500;  // and of each at most so many bytes

std::wstring runFile;   // this run's standard error
std::wstring keptFile;  // %TEMP%\dolvan-last-error.txt

std::wstring TemporaryFolder() {
    wchar_t folder[MAX_PATH + 1];
    const DWORD length = GetTempPathW(MAX_PATH + 1, folder);
    return length > 0 && length <= MAX_PATH ? std::wstring(folder, length) : std::wstring();
}

std::string ReadWholeFile(const std::wstring &path) {
    const HANDLE file = CreateFileW(path.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                                    nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE) return {};
    std::string text;
    char block[8192];
    DWORD count = 0;
    while (ReadFile(file, block, sizeof block, &count, nullptr) && count > 0) text.append(block, count);
    CloseHandle(file);
    return text;
}

std::wstring Utf16(const std::string &text) {
    const int size = MultiByteToWideChar(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), nullptr, 0);
    std::wstring wide(static_cast<std::size_t>(size > 0 ? size : 0), L'\0');
    if (size > 0) MultiByteToWideChar(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), wide.data(), size);
    return wide;
}

// The text's lines without their line ends (LF, CR LF or CR CR LF), and
// without the empty lines at its end.
std::vector<std::string> LinesOf(const std::string &text) {
    std::vector<std::string> lines(1);
    for (const char c : text) {
        if (c == '\n') lines.emplace_back();
        else if (c != '\r') lines.back() += c;
    }
    while (!lines.empty() && lines.back().empty()) lines.pop_back();
    return lines;
}

std::string Joined(std::vector<std::string>::const_iterator first, std::vector<std::string>::const_iterator last) {
    std::string text;
    for (auto line = first; line != last; ++line) {
        if (line != first) text += "\r\n";
        text += *line;
    }
    return text;
}

bool IsContinuationByte(char c) { return (static_cast<unsigned char>(c) & 0xC0) == 0x80; }

// At most kShownPart bytes of the text's start (or end), not cutting a
// character in two.
std::string Start(const std::string &text) {
    std::size_t end = std::min(text.size(), kShownPart);
    while (end > 0 && end < text.size() && IsContinuationByte(text[end])) --end;
    return text.substr(0, end);
}
std::string End(const std::string &text) {
    std::size_t start = text.size() > kShownPart ? text.size() - kShownPart : 0;
    while (start < text.size() && IsContinuationByte(text[start])) ++start;
    return text.substr(start);
}

// The text as the box shows it: all of it, or, when it is long, its first and
// its last kShownLines lines (at most kShownPart bytes of each), with a line
// between them that says where the whole text is.
std::wstring BoxText(const std::string &text, const std::wstring &wholeIn) {
    const std::vector<std::string> lines = LinesOf(text);
    const std::string all = Joined(lines.begin(), lines.end());
    if (lines.size() <= 2 * kShownLines + 1 && all.size() <= 3 * kShownPart) return Utf16(all);
    const auto shown = static_cast<std::ptrdiff_t>(std::clamp<std::size_t>(lines.size() / 2, 1, kShownLines));
    return Utf16(Start(Joined(lines.begin(), lines.begin() + shown))) + L"\r\n\r\n[...] (the whole text is in " +
           wholeIn + L")\r\n\r\n" + Utf16(End(Joined(lines.end() - shown, lines.end())));
}

// At the end of the process: the box and the kept file, or nothing.
void ShowStandardError() {
    std::fflush(stderr);
    const std::string text = ReadWholeFile(runFile);
    std::fclose(stderr);  // the file is closed before it is kept or removed; what would come later goes nowhere
    SetStdHandle(STD_ERROR_HANDLE, nullptr);
    if (text.empty()) {
        DeleteFileW(runFile.c_str());
        return;
    }
    const bool kept = MoveFileExW(runFile.c_str(), keptFile.c_str(), MOVEFILE_REPLACE_EXISTING);
    MessageBoxW(nullptr, BoxText(text, kept ? keptFile : runFile).c_str(), kBoxTitle,
                MB_OK | MB_ICONERROR | MB_SETFOREGROUND | MB_TOPMOST);
}

}  // namespace

void SetUpStandardError() {
    const std::wstring folder = TemporaryFolder();
    wchar_t name[MAX_PATH + 1];
    if (folder.empty() || GetTempFileNameW(folder.c_str(), L"dlv", 0, name) == 0) return;  // stays as it was
    runFile = name;
    keptFile = folder + kKeptFileName;
    const HANDLE file = CreateFileW(name, GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_DELETE, nullptr, CREATE_ALWAYS,
                                    FILE_ATTRIBUTE_NORMAL, nullptr);
    const int descriptor =
        file == INVALID_HANDLE_VALUE ? -1 : _open_osfhandle(reinterpret_cast<intptr_t>(file), _O_WRONLY | _O_TEXT);
    if (descriptor < 0 && file != INVALID_HANDLE_VALUE) CloseHandle(file);
    const bool moved = descriptor >= 0 && _dup2(descriptor, 2) == 0;
    if (descriptor >= 0) _close(descriptor);
    if (!moved) {
        DeleteFileW(name);
        return;  // stays as it was
    }
    // The C runtime gives a process started without standard handles (from
    // Explorer) a stream with no descriptor (-2), which freopen cannot reopen:
    // the stream is pointed at descriptor 2, the file now.
    if (_fileno(stderr) != 2) stderr->_file = 2;
    std::clearerr(stderr);
    std::setvbuf(stderr, nullptr, _IONBF, 0);
    SetStdHandle(STD_ERROR_HANDLE, reinterpret_cast<HANDLE>(_get_osfhandle(2)));
    std::atexit(ShowStandardError);
}
