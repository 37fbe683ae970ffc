// What the signal handlers of either platform read of the package's calls,
// kept by common/signals.cpp; and the end of the process on a signal, which
// each platform's file writes.  Lock-free atomics: safe in a signal handler.
#pragma once

#include <atomic>

struct CallSignalState {
    std::atomic<int> outsideRexx{0};   // a call of the package runs
    std::atomic<int> blockingWait{0};  // Tcl blocks waiting for events
    std::atomic<int> noted{0};         // the signal that landed during the call, or 0
};
extern CallSignalState callSignals;

// Removes the program copied from standard input, says which signal ended the
// process and ends it with 128 plus its number.  Safe in a signal handler.
[[noreturn]] void EndOnSignal(int signalNumber);
