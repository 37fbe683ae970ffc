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

#include <cstdio>
#include <cstdlib>
#include <string>

namespace {

constexpr const wchar_t *kKeptFileName = L"dolvan-last-error.txt";
constexpr const wchar_t *kBoxTitle = L"dolvan";
constexpr std::size_t kShownPart = 2000;  // of a longer text, the box shows this much of its start and of its end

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

// The text with each line ending in CR LF once (LF, CR LF and CR CR LF all
// end a line), and no line end after the last line.
std::string WithCrLf(const std::string &text) {
    std::string lines;
    for (const char c : text) {
        if (c == '\r') continue;
        if (c == '\n') lines += '\r';
        lines += c;
    }
    while (!lines.empty() && (lines.back() == '\n' || lines.back() == '\r')) lines.pop_back();
    return lines;
}

// The text as the box shows it: all of it, or, when it is long, its first and
// its last lines, about kShownPart bytes of each, with a line between them
// that says where the whole text is.
std::wstring BoxText(const std::string &text, const std::wstring &wholeIn) {
    const std::string lines = WithCrLf(text);
    if (lines.size() <= 3 * kShownPart) return Utf16(lines);
    std::size_t headEnd = lines.rfind("\r\n", kShownPart);
    if (headEnd == std::string::npos || headEnd == 0) headEnd = kShownPart;
    std::size_t tailStart = lines.find("\r\n", lines.size() - kShownPart);
    tailStart = tailStart == std::string::npos ? lines.size() - kShownPart : tailStart + 2;
    return Utf16(lines.substr(0, headEnd)) + L"\r\n\r\n[...] (the whole text is in " + wholeIn + L")\r\n\r\n" +
           Utf16(lines.substr(tailStart));
}

// At the end of the process: the box and the kept file, or nothing.
void ShowStandardError() {
    std::fflush(stderr);
    const std::string text = ReadWholeFile(runFile);
    if (text.empty()) {
        DeleteFileW(runFile.c_str());  // the open handle lets it go; the file goes with the process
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
