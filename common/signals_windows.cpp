// Ctrl-C and Ctrl-Break on Windows.  They reach the console's control
// handlers on a thread of their own; the C runtime's handler, through which
// the REXX interpreter takes note of them for the HALT condition, comes after
// the package's, which ends the process where no clause can follow (the same
// rules as the POSIX signals).  The program copied from standard input is
// removed whenever the process ends on one of them, on a console's close or
// on a fault.
#include "common/signals.h"
#include "common/signalstate.h"

#include <windows.h>

#include <atomic>
#include <csignal>
#include <cstring>

#define INCL_RXFUNC
#include <rexxsaa.h>

namespace {

constexpr int kInterrupt = 2;  // SIGINT's number
constexpr int kBreak = 21;     // SIGBREAK's

std::atomic<bool> held{false};
std::atomic<bool> interpreterHandles{false};  // the REXX interpreter has its handlers
std::atomic<const char *> removeOnSignal{nullptr};
std::atomic<void (*)()> wakeOnSignal{nullptr};

void WriteError(const char *text) {
    DWORD written = 0;
    WriteFile(GetStdHandle(STD_ERROR_HANDLE), text, static_cast<DWORD>(std::strlen(text)), &written, nullptr);
}

void RemoveFile() {
    if (const char *path = removeOnSignal.load()) DeleteFileA(path);
}

}  // namespace

[[noreturn]] void EndOnSignal(int signalNumber) {
    RemoveFile();
    char line[] = "dolvan: ended by signal NN\r\n";  // a line of Windows' text
    char *digits = std::strchr(line, 'N');
    if (signalNumber >= 10) *digits++ = static_cast<char>('0' + signalNumber / 10 % 10);
    *digits++ = static_cast<char>('0' + signalNumber % 10);
    *digits++ = '\r';
    *digits++ = '\n';
    *digits = '\0';
    WriteError(line);
    ExitProcess(128 + signalNumber);  // the status a shell gives a process a signal ended
}

namespace {

// Whether the C runtime hands the signal to a handler of the program's.
bool HasHandler(int signalNumber) {
    const auto previous = std::signal(signalNumber, SIG_DFL);
    std::signal(signalNumber, previous);
    return previous != SIG_DFL && previous != SIG_IGN && previous != SIG_ERR;
}

BOOL WINAPI OnControl(DWORD event) {
    if (event != CTRL_C_EVENT && event != CTRL_BREAK_EVENT) {  // the console closes, the user logs off
        RemoveFile();
        return FALSE;
    }
    while (held) Sleep(1);
    const int signalNumber = event == CTRL_C_EVENT ? kInterrupt : kBreak;
    if (!interpreterHandles || callSignals.blockingWait || (callSignals.outsideRexx && callSignals.noted))
        EndOnSignal(signalNumber);
    if (callSignals.outsideRexx) {
        callSignals.noted = signalNumber;
        if (const auto wake = wakeOnSignal.load()) wake();  // a modal loop of Windows' may hold the call
    }
    return FALSE;  // on to the C runtime's handler: the REXX interpreter's
}

LONG WINAPI OnFault(EXCEPTION_POINTERS *) {
    RemoveFile();
    return EXCEPTION_CONTINUE_SEARCH;
}

}  // namespace

// Handlers run last registered first: the package's goes in front again.
void RxGuardSignals() {
    SetConsoleCtrlHandler(OnControl, FALSE);
    SetConsoleCtrlHandler(OnControl, TRUE);
    interpreterHandles = HasHandler(SIGINT) && HasHandler(SIGBREAK);
}

void RxGuardInterpreterSignals() {
    RxHoldBackSignals();
    RexxQueryFunction("TKWAIT");  // the library's first call sets it up
    RxGuardSignals();
    RxReleaseSignals();
}

void RxHoldBackSignals() { held = true; }

void RxReleaseSignals() { held = false; }

void RxRemoveOnSignal(const char *path) {
    removeOnSignal = path;
    static bool filtered = false;
    if (path && !filtered) {
        SetUnhandledExceptionFilter(OnFault);
        filtered = true;
    }
}

void RxWakeOnSignal(void (*wake)()) { wakeOnSignal = wake; }

SignalSet RxIgnoredSignals() { return 0; }

void RxCatchSignalsIgnoredSince(SignalSet) {}
