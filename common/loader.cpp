// The launcher: scans the options, chooses the REXX program (a file, or
// standard input copied into a temporary file), starts the package, registers
// the functions, runs the program and exits with its return code.
#include <unistd.h>
#ifdef _WIN32
#include <fcntl.h>
#include <io.h>
#include <windows.h>
#endif

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <optional>
#include <string>
#include <string_view>

#include "common/getopt.h"
#include "common/programtext.h"
#include "common/rexxnumber.h"
#include "common/rxpack.h"
#include "common/signals.h"
#include "common/standarderror.h"

namespace {

constexpr const char *kOptionString = "Dudivh?f:";
constexpr std::size_t kResultBufferSize = 250;
// The program's first environment for commands: the REXX interpreter's own
// shell environment, as its own command gives a program, so that a command
// runs through the shell (cmd.exe on Windows) with its status as RC, its
// redirections (ADDRESS ... WITH, the queue forms LIFO> and >FIFO) and the ERROR
// and FAILURE conditions.  An environment of another name would be a
// subcommand environment, which has no handler and runs nothing.
constexpr const char *kCommandEnvironment = "SYSTEM";

[[noreturn]] void ShowUsage() {
    RxPrint(stderr,
            "\nVersion: %s %s %s\n\nUsage:   %s [-h]\n         %s [-idvf<trace file>] [Rexx program name]\n\n",
            PackageName, PackageVersion, PackageVersionDate, PackageName, PackageName);
    std::exit(1);
}

// The program copied from standard input; removed whenever the process ends.
char temporaryProgram[4096] = "";

void RemoveTemporaryProgram() {
    RxRemoveOnSignal(nullptr);
    if (temporaryProgram[0] != '\0') unlink(temporaryProgram);
    temporaryProgram[0] = '\0';
}

#ifdef _WIN32
// With UTF-8 as the ANSI code page (the manifest), the console shows the
// program's output as UTF-8 too, until the program ends.
UINT consoleCodePage = 0;

void RestoreConsoleCodePage() { SetConsoleOutputCP(consoleCodePage); }

void ShowUtf8InTheConsole() {
    consoleCodePage = GetConsoleOutputCP();
    if (GetACP() != CP_UTF8 || consoleCodePage == 0 || consoleCodePage == CP_UTF8) return;
    if (SetConsoleOutputCP(CP_UTF8)) std::atexit(RestoreConsoleCodePage);
}
#endif

[[noreturn]] void RefuseUtf16(const char *name) {
    RxPrint(stderr, "%s is UTF-16 text (it begins with a UTF-16 byte-order mark): save it as UTF-8\n", name);
    std::exit(1);
}

// Copies standard input without a UTF-8 byte-order mark in front.
bool CopyStandardInput(std::FILE *file) {
    char block[8192];
    std::size_t count = std::fread(block, 1, kUtf8Mark.size(), stdin);
    const std::string_view start(block, count);
    if (MarkAtStart(start) == TextMark::Utf16) RefuseUtf16("standard input");
    if (MarkAtStart(start) != TextMark::Utf8 && std::fwrite(block, 1, count, file) != count) return false;
    while ((count = std::fread(block, 1, sizeof block, stdin)) > 0)
        if (std::fwrite(block, 1, count, file) != count) return false;
    return !std::ferror(stdin);
}

// The folder for the copy of standard input, as an absolute path ending in a
// separator, so that the copy's name still holds once the program changes
// directory: TMPDIR or /tmp; on Windows, %TEMP% as Windows gives it.
std::string TemporaryFolder() {
#ifdef _WIN32
    char folder[MAX_PATH + 1];
    const DWORD length = GetTempPathA(sizeof folder, folder);
    return length > 0 && length < sizeof folder ? std::string(folder, length) : std::string(".\\");
#else
    const char *folder = std::getenv("TMPDIR");
    if (!folder || !*folder) folder = "/tmp";
    if (folder[0] == '/') return std::string(folder) + "/";
    char current[4096];
    return getcwd(current, sizeof current) ? std::string(current) + "/" + folder + "/" : std::string(folder) + "/";
#endif
}

// Copies standard input into a new, exclusively created temporary file and
// returns its name; exits with status 1 when that is not possible.
const char *ProgramFromStandardInput() {
    int descriptor = -1;
    {
        const SignalsHeldBack held;  // none lands between making the file and registering its removal
        std::snprintf(temporaryProgram, sizeof temporaryProgram, "%sdolvanXXXXXX", TemporaryFolder().c_str());
        descriptor = mkstemp(temporaryProgram);
        if (descriptor < 0) {
            temporaryProgram[0] = '\0';
            RxWriteText(stderr, "Could not create temporary file for stdin\n");
            std::exit(1);
        }
        std::atexit(RemoveTemporaryProgram);
        RxRemoveOnSignal(temporaryProgram);
    }
    std::FILE *file = fdopen(descriptor, "w");
    const bool copied = file && CopyStandardInput(file);
    if (!file || std::fclose(file) != 0 || !copied) {
        RxWriteText(stderr, "Could not create temporary file for stdin\n");
        std::exit(1);
    }
    return temporaryProgram;
}

// How the REXX interpreter is given the program: by its file's name, or, for
// a file that begins with a UTF-8 byte-order mark (which the interpreter
// refuses), as its text without the mark, in store, under the full name that
// the interpreter would give the file.
struct ProgramToRun {
    std::string name;
    std::string text;
    bool inStore = false;
};

ProgramToRun ChooseProgramForm(const char *name, std::string path) {
    std::FILE *file = std::fopen(name, "rb");
    if (!file) return {std::move(path), {}, false};
    std::string text;
    char block[8192];
    std::size_t count = std::fread(block, 1, kUtf8Mark.size(), file);
    const TextMark mark = MarkAtStart(std::string_view(block, count));
    if (mark == TextMark::Utf8)
        while ((count = std::fread(block, 1, sizeof block, file)) > 0) text.append(block, count);
    const bool read = !std::ferror(file);
    std::fclose(file);
    if (mark == TextMark::Utf16) RefuseUtf16(name);
    if (mark != TextMark::Utf8) return {std::move(path), {}, false};
    if (!read) {
        RxPrint(stderr, "Could not read file: %s\n", name);
        std::exit(1);
    }
    return {FullProgramName(name), RunnableInStore(text), true};
}

// The exit status for the program's result as the REXX interpreter's own
// command gives it: a whole number whose magnitude an int holds, from
// -2147483647 to 2147483647 (a POSIX system keeps its low eight bits,
// Windows all of it), and 0 for anything else.
long ExitStatusOf(std::string_view result) {
    constexpr long long kLargest = std::numeric_limits<int>::max();
    const std::optional<long long> value = RexxWholeNumber(result);
    if (!value || *value < -kLargest || *value > kLargest) return 0;
    return static_cast<long>(*value);
}

// The REXX interpreter finds a program by a path only: a bare name is looked
// for in the current directory.
#ifdef _WIN32
std::string ProgramPath(const char *name) { return std::strpbrk(name, "\\/:") ? name : std::string(".\\") + name; }
#else
std::string ProgramPath(const char *name) { return std::strchr(name, '/') ? name : std::string("./") + name; }
#endif

}  // namespace

int main(int argc, char *argv[]) {
    SetUpStandardError();
    RxUseInterpreterStreamModes();  // the REXX interpreter writes its own line ends
#ifdef _WIN32
    ShowUtf8InTheConsole();
#endif
    RxGuardSignals();  // from the start: a signal ends the process until REXX can act on it
    RxPackageGlobalData templateRecord{};
    std::strcpy(templateRecord.TraceFileName, "stderr");
    bool readStandardInput = false;

    OptionScanner scanner;
    for (int letter; (letter = ScanOption(scanner, argc, argv, kOptionString)) != kEndOfOptions;) {
        switch (letter) {
        case 'd': templateRecord.RunFlags |= TRACE_VARIABLES; break;
        case 'v': templateRecord.RunFlags |= TRACE_CALLS; break;
        case 'D': templateRecord.RunFlags |= TRACE_INTERNAL; break;
        case 'i': readStandardInput = true; break;
        case 'u': DeregisterRxFunctions(true); return 0;
        case 'f':
            if (std::strlen(scanner.optionArgument) >= kTraceFileNameSize) {
                RxPrint(stderr, "%s: trace file name longer than %zu characters: %s\n", argv[0],
                        kTraceFileNameSize - 1, scanner.optionArgument);
                return 1;
            }
            std::memcpy(templateRecord.TraceFileName, scanner.optionArgument, std::strlen(scanner.optionArgument) + 1);
            break;
        default: ShowUsage();
        }
    }

    int next = scanner.nextIndex;
    const char *programName = nullptr;
    if (next < argc) {
        programName = argv[next++];
        if (access(programName, R_OK) != 0) {
            RxPrint(stderr, "Could not read file: %s\n", programName);
            return 1;
        }
    } else if (readStandardInput) {
        programName = ProgramFromStandardInput();
    } else {
        ShowUsage();
    }
    const ProgramToRun program = ChooseProgramForm(programName, ProgramPath(programName));
    RxSetProgramFile(readStandardInput && programName == temporaryProgram ? "" : programName);  // names the window

    RXSTRING argument{0, nullptr};
    if (next < argc) {
        std::size_t total = 0;
        for (int i = next; i < argc; ++i) total += std::strlen(argv[i]) + 1;
        argument.strptr = static_cast<char *>(std::malloc(total + 1));
        if (!argument.strptr) {
            RxPrint(stderr, "%s: out of memory\n", argv[0]);
            return 1;
        }
        char *end = argument.strptr;
        for (int i = next; i < argc; ++i) {  // each word and one blank; the last blank is not counted
            const std::size_t length = std::strlen(argv[i]);
            std::memcpy(end, argv[i], length);
            end += length;
            *end++ = ' ';
        }
        *end = '\0';
        argument.strlength = total - 1;
    }
    const long argumentCount = argument.strptr ? 1 : 0;

    RxGuardInterpreterSignals();
    int started = StartRxPackage(&templateRecord);
    if (started == 0) started = RegisterRxFunctions();
    if (started != 0) {  // nothing is left behind on this path either
        std::free(argument.strptr);
        RemoveTemporaryProgram();
        return started;
    }
    RxEnterFunction(PackageName, 0, nullptr);

    char resultBuffer[kResultBufferSize];
    RXSTRING result{kResultBufferSize, resultBuffer};
    SHORT returnCode = 0;
    RXSTRING inStore[2] = {{static_cast<ULONG>(program.text.size()), const_cast<char *>(program.text.data())}, {0, nullptr}};
    const auto ran = static_cast<LONG>(RexxStart(argumentCount, &argument, program.name.c_str(),
                                                 program.inStore ? inStore : nullptr, kCommandEnvironment, RXCOMMAND,
                                                 nullptr, &returnCode, &result));
    if (inStore[1].strptr) RexxFreeMemory(inStore[1].strptr);  // the interpreter's image of the text
    const long status = ran != 0 ? ran : ExitStatusOf(std::string_view(result.strptr ? result.strptr : "",
                                                                        result.strptr ? result.strlength : 0));
    if (result.strptr && result.strptr != resultBuffer) RexxFreeMemory(result.strptr);

    if (CurrentPackageData) TermRxPackage(PackageName, false);
    std::free(argument.strptr);
    RemoveTemporaryProgram();
    return static_cast<int>(RxLeaveFunction(PackageName, status));
}
