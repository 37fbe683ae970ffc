// The signal handlers: the guard in front of the REXX interpreter's handlers
// of an interrupt, a hangup and a termination, and the removal of the program
// copied from standard input on every signal that ends the process.  What a
// handler calls is safe inside a signal handler.
#include "common/signals.h"
#include "common/signalstate.h"

#define INCL_RXFUNC
#include <rexxsaa.h>

#include <pthread.h>
#include <ucontext.h>
#include <unistd.h>

#include <csignal>
#include <cstddef>
#include <cstring>
#include <iterator>

namespace {

constexpr int kGuardedSignals[] = {SIGHUP, SIGINT, SIGTERM};
constexpr std::size_t kInterrupt = 1;  // SIGINT's place in kGuardedSignals

// The others whose default action ends the process, besides the real-time
// signals (SIGKILL cannot be caught).
constexpr int kEndingSignals[] = {SIGQUIT, SIGILL,  SIGTRAP, SIGABRT, SIGBUS,    SIGFPE,  SIGUSR1,
                                  SIGSEGV, SIGUSR2, SIGPIPE, SIGALRM, SIGSTKFLT, SIGXCPU, SIGXFSZ,
                                  SIGVTALRM, SIGPROF, SIGIO, SIGPWR, SIGSYS};

struct sigaction chainedHandlers[std::size(kGuardedSignals)];
struct sigaction guard;
pthread_t mainThread;
const char *volatile removeOnSignal = nullptr;


// The handlers a signal had before the removal handler was installed, by number.
struct sigaction endingPrevious[NSIG];
bool endingInstalled = false;
char alternateStack[64 * 1024];  // where the handler runs when the stack has overflowed

}  // namespace

// Called from a handler, or where the package would block with a signal noted.
[[noreturn]] void EndOnSignal(int signalNumber) {
    if (removeOnSignal) unlink(removeOnSignal);
    constexpr char kLead[] = "dolvan: ended by signal ";
    char line[sizeof kLead + 3];
    std::memcpy(line, kLead, sizeof kLead - 1);
    std::size_t length = sizeof kLead - 1;
    if (signalNumber >= 10) line[length++] = static_cast<char>('0' + signalNumber / 10 % 10);
    line[length++] = static_cast<char>('0' + signalNumber % 10);
    line[length++] = '\n';
    [[maybe_unused]] const ssize_t written = write(STDERR_FILENO, line, length);
    _exit(128 + signalNumber);  // the status a shell gives a process a signal ended
}

namespace {

bool IsGuard(const struct sigaction &action) {
    return (action.sa_flags & SA_SIGINFO) && action.sa_sigaction == guard.sa_sigaction;
}

bool IsIgnored(const struct sigaction &action) {
    return !(action.sa_flags & SA_SIGINFO) && action.sa_handler == SIG_IGN;
}

bool IsDefault(const struct sigaction &action) {
    return !(action.sa_flags & SA_SIGINFO) && action.sa_handler == SIG_DFL;
}

// Guards a signal again when a handler has taken its place (the REXX
// interpreter's own handler installs itself again each time it runs).
void Guard(std::size_t index) {
    struct sigaction current {};
    sigaction(kGuardedSignals[index], nullptr, &current);
    if (IsGuard(current) || IsIgnored(current)) return;  // an ignored signal stays ignored
    chainedHandlers[index] = current;
    sigaction(kGuardedSignals[index], &guard, nullptr);
}

// The REXX interpreter's own hangup handler raises its error at once, jumping
// out of whatever code the signal interrupted, its own bookkeeping included
// (and at times crashing it).  Its interrupt handler only takes note of the
// signal it is given, for the HALT condition at the next clause, whose
// description names that signal.  A hangup therefore goes to the interrupt
// handler when there is one.
std::size_t ChainedIndex(std::size_t index) {
    const bool hangup = kGuardedSignals[index] == SIGHUP;
    const struct sigaction &interrupt = chainedHandlers[kInterrupt];
    return hangup && !IsDefault(chainedHandlers[index]) && !IsDefault(interrupt) && !IsIgnored(interrupt) ? kInterrupt
                                                                                                         : index;
}

// A chained handler may not return (it may jump to the program's HALT
// handler): it runs with the signal mask of the code the signal interrupted,
// so that no signal stays blocked after such a jump.
void CallChained(std::size_t index, int signalNumber, siginfo_t *info, void *context) {
    const struct sigaction chained = chainedHandlers[ChainedIndex(index)];
    if (!IsDefault(chained)) pthread_sigmask(SIG_SETMASK, &static_cast<const ucontext_t *>(context)->uc_sigmask, nullptr);
    if (chained.sa_flags & SA_SIGINFO)
        chained.sa_sigaction(signalNumber, info, context);
    else if (chained.sa_handler == SIG_DFL)
        EndOnSignal(signalNumber);
    else if (chained.sa_handler != SIG_IGN)
        chained.sa_handler(signalNumber);
    Guard(index);
}

void OnGuardedSignal(int signalNumber, siginfo_t *info, void *context) {
    if (!pthread_equal(pthread_self(), mainThread)) {  // the REXX interpreter keeps its note per thread
        pthread_kill(mainThread, signalNumber);
        return;
    }
    if (callSignals.blockingWait) EndOnSignal(signalNumber);
    if (callSignals.outsideRexx && callSignals.noted) EndOnSignal(signalNumber);  // the call has not come back since the first
    for (std::size_t i = 0; i < std::size(kGuardedSignals); ++i) {
        if (kGuardedSignals[i] != signalNumber) continue;
        if (callSignals.outsideRexx) callSignals.noted = signalNumber;
        CallChained(i, signalNumber, info, context);
    }
}

// Removes the file, then lets the signal take its earlier course: one sent by
// a process is raised again, a fault repeats by itself when the handler returns.
void OnEndingSignal(int signalNumber, siginfo_t *info, void *) {
    if (removeOnSignal) unlink(removeOnSignal);
    sigaction(signalNumber, &endingPrevious[signalNumber], nullptr);
    if (info->si_code <= 0) std::raise(signalNumber);
}

void UseAlternateStack() {
    stack_t current{};
    if (sigaltstack(nullptr, &current) == 0 && !(current.ss_flags & SS_DISABLE)) return;  // one is set up already
    stack_t stack{};
    stack.ss_sp = alternateStack;
    stack.ss_size = sizeof alternateStack;
    sigaltstack(&stack, nullptr);
}

// Calls act(number) for every signal the removal handler takes.
template <typename Act>
void ForEachEndingSignal(Act act) {
    for (const int number : kEndingSignals) act(number);
    for (int number = SIGRTMIN; number <= SIGRTMAX; ++number) act(number);
}

void InstallEndingHandlers() {
    if (endingInstalled) return;
    UseAlternateStack();
    struct sigaction removal {};
    removal.sa_sigaction = OnEndingSignal;
    removal.sa_flags = SA_SIGINFO | SA_ONSTACK | SA_RESTART;
    sigemptyset(&removal.sa_mask);
    ForEachEndingSignal([&](int number) {
        sigaction(number, nullptr, &endingPrevious[number]);
        if (!IsIgnored(endingPrevious[number])) sigaction(number, &removal, nullptr);
    });
    endingInstalled = true;
}

void RemoveEndingHandlers() {
    if (!endingInstalled) return;
    ForEachEndingSignal([](int number) {
        struct sigaction current {};
        sigaction(number, nullptr, &current);
        if ((current.sa_flags & SA_SIGINFO) && current.sa_sigaction == OnEndingSignal)
            sigaction(number, &endingPrevious[number], nullptr);
    });
    endingInstalled = false;
}

}  // namespace

void RxGuardSignals() {
    mainThread = pthread_self();
    guard.sa_sigaction = OnGuardedSignal;
    guard.sa_flags = SA_SIGINFO | SA_RESTART;
    sigemptyset(&guard.sa_mask);
    for (const int number : kGuardedSignals) sigaddset(&guard.sa_mask, number);
    for (std::size_t i = 0; i < std::size(kGuardedSignals); ++i) Guard(i);
}

void RxGuardInterpreterSignals() {
    sigset_t held;
    sigemptyset(&held);
    for (const int number : kGuardedSignals) sigaddset(&held, number);
    sigset_t previous;
    pthread_sigmask(SIG_BLOCK, &held, &previous);
    RexxQueryFunction("TKWAIT");  // the library's first call sets it up
    RxGuardSignals();
    pthread_sigmask(SIG_SETMASK, &previous, nullptr);
}

namespace {
sigset_t maskBeforeHolding;
}  // namespace

void RxHoldBackSignals() {
    sigset_t all;
    sigfillset(&all);
    pthread_sigmask(SIG_BLOCK, &all, &maskBeforeHolding);
}

void RxReleaseSignals() { pthread_sigmask(SIG_SETMASK, &maskBeforeHolding, nullptr); }

void RxRemoveOnSignal(const char *path) {
    removeOnSignal = path;
    if (path)
        InstallEndingHandlers();
    else
        RemoveEndingHandlers();
}

namespace {

constexpr int kSignalSetSize = 64;  // the signals a SignalSet holds, 1 to 64

void IgnoreQuietly(int) {}  // what a write to a closed pipe needs: nothing

}  // namespace

void RxWakeOnSignal(void (*)()) {}  // the signal reaches the program's thread itself

SignalSet RxIgnoredSignals() {
    SignalSet ignored = 0;
    for (int number = 1; number < NSIG && number <= kSignalSetSize; ++number) {
        struct sigaction current {};
        if (sigaction(number, nullptr, &current) == 0 && IsIgnored(current)) ignored |= SignalSet{1} << (number - 1);
    }
    return ignored;
}

void RxCatchSignalsIgnoredSince(SignalSet ignoredBefore) {
    const SignalSet ignoredSince = RxIgnoredSignals() & ~ignoredBefore;
    struct sigaction quiet {};
    quiet.sa_handler = IgnoreQuietly;
    quiet.sa_flags = SA_RESTART;
    sigemptyset(&quiet.sa_mask);
    for (int number = 1; number <= kSignalSetSize; ++number)
        if (ignoredSince & (SignalSet{1} << (number - 1))) sigaction(number, &quiet, nullptr);
}
