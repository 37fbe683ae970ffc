// Runs a program as Explorer would, with no console and no standard handles,
// and answers the message boxes it shows as a user would, pressing OK: each
// box is written to standard output as a line "box: TITLE", its text and a
// line "end of box".  Exits with the program's exit status, or 124 when the
// program has not ended within a minute (it is then ended).  How the tests see
// what dolvanw.exe shows when its program ends.
//   read_box.exe PROGRAM WORD...
#include <windows.h>

#include <set>
#include <string>

namespace {

constexpr DWORD kLookEvery = 50;         // milliseconds between looks for a box
constexpr DWORD kLongestRun = 60000;     // milliseconds
constexpr int kMessageBoxText = 0xFFFF;  // the control of a message box's text

// The command line after this program's own name, as the program is to get it.
std::wstring ProgramCommandLine() {
    const wchar_t *line = GetCommandLineW();
    bool quoted = false;
    for (; *line && (quoted || (*line != L' ' && *line != L'\t')); ++line)
        if (*line == L'"') quoted = !quoted;
    while (*line == L' ' || *line == L'\t') ++line;
    return line;
}

void Write(const std::wstring &text) {
    const int size = WideCharToMultiByte(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), nullptr, 0, nullptr,
                                         nullptr);
    std::string bytes(static_cast<std::size_t>(size > 0 ? size : 0), '\0');
    if (size > 0)
        WideCharToMultiByte(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), bytes.data(), size, nullptr, nullptr);
    DWORD written = 0;
    WriteFile(GetStdHandle(STD_OUTPUT_HANDLE), bytes.data(), static_cast<DWORD>(bytes.size()), &written, nullptr);
}

std::wstring WindowText(HWND window) {
    const int length = GetWindowTextLengthW(window);
    std::wstring text(static_cast<std::size_t>(length) + 1, L'\0');
    text.resize(static_cast<std::size_t>(GetWindowTextW(window, text.data(), length + 1)));
    return text;
}

struct Search {
    DWORD process;
    std::set<HWND> *written;
};

// Writes each visible dialog of the process the first time it is seen, and
// presses its OK (again at each look, until it is gone).
BOOL CALLBACK AnswerBox(HWND window, LPARAM data) {
    const Search &search = *reinterpret_cast<const Search *>(data);
    DWORD process = 0;
    GetWindowThreadProcessId(window, &process);
    wchar_t className[16] = L"";
    GetClassNameW(window, className, 16);
    if (process != search.process || std::wstring(className) != L"#32770" || !IsWindowVisible(window)) return TRUE;
    if (search.written->insert(window).second) {
        const HWND textControl = GetDlgItem(window, kMessageBoxText);
        Write(L"box: " + WindowText(window) + L"\n" + (textControl ? WindowText(textControl) : L"") +
              L"\nend of box\n");
    }
    PostMessageW(window, WM_COMMAND, IDOK, 0);
    return TRUE;
}

}  // namespace

int main() {
    std::wstring commandLine = ProgramCommandLine();
    STARTUPINFOW startup{};
    startup.cb = sizeof startup;
    startup.dwFlags = STARTF_USESTDHANDLES;  // none: the handles stay empty
    PROCESS_INFORMATION process{};
    if (!CreateProcessW(nullptr, commandLine.data(), nullptr, nullptr, FALSE, DETACHED_PROCESS, nullptr, nullptr,
                        &startup, &process)) {
        Write(L"read_box: cannot run " + commandLine + L"\n");
        return 125;
    }
    std::set<HWND> written;
    Search search{process.dwProcessId, &written};
    DWORD waited = 0;
    while (WaitForSingleObject(process.hProcess, kLookEvery) == WAIT_TIMEOUT) {
        EnumWindows(AnswerBox, reinterpret_cast<LPARAM>(&search));
        waited += kLookEvery;
        if (waited >= kLongestRun) {
            TerminateProcess(process.hProcess, 124);
            WaitForSingleObject(process.hProcess, INFINITE);
        }
    }
    DWORD status = 0;
    GetExitCodeProcess(process.hProcess, &status);
    CloseHandle(process.hThread);
    CloseHandle(process.hProcess);
    return static_cast<int>(status);
}
