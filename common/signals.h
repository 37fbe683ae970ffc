// Signals while a REXX program runs.  The REXX interpreter takes note of an
// interrupt, a hangup or a termination and acts on it at its next clause, as
// the HALT condition.  That is where these signals go while REXX code or an
// ordinary call runs, a wait of TkWait with a timeout among them (it comes
// back soon after the signal).  Only while Tcl blocks waiting for events
// without an end (TkWait on an empty queue, a dialog, vwait in the program's
// own Tcl) can no clause follow: a signal then ends the process, as does a
// second signal during one call that has not come back.  The program copied from standard input is removed
// whenever a signal ends the process.  On Windows the signals are Ctrl-C and
// Ctrl-Break, which reach the console's control handlers, with the same rules.
#pragma once

#include <cstdint>

#include "common/signalstate.h"

// Puts the package's handler in front of those the REXX interpreter has
// installed for the three signals; where it has none yet, the signals end
// the process.  Called again, it guards the handlers installed since.
void RxGuardSignals();

// Has the REXX interpreter library set itself up, which installs its own
// handlers of the three signals, with the signals held back, and guards its
// handlers before any signal can reach them: the interpreter's hangup
// handler, reached directly, jumps out of whatever code the signal
// interrupted.  A signal sent meanwhile arrives once they are guarded.
void RxGuardInterpreterSignals();

// Holds back every signal that can be held, until RxReleaseSignals; a signal
// sent meanwhile is delivered then.  Not nested.
void RxHoldBackSignals();
void RxReleaseSignals();

struct SignalsHeldBack {
    SignalsHeldBack() { RxHoldBackSignals(); }
    ~SignalsHeldBack() { RxReleaseSignals(); }
    SignalsHeldBack(const SignalsHeldBack &) = delete;
    SignalsHeldBack &operator=(const SignalsHeldBack &) = delete;
};

// Brackets a call of one of the package's functions.  (Without a call: it
// brackets every one.)
inline void RxBeginOutsideRexx() {
    callSignals.noted = 0;
    callSignals.outsideRexx = 1;
}
inline void RxEndOutsideRexx() {
    callSignals.outsideRexx = 0;
    callSignals.blockingWait = 0;
    callSignals.noted = 0;
}

struct OutsideRexx {
    OutsideRexx() { RxBeginOutsideRexx(); }
    ~OutsideRexx() { RxEndOutsideRexx(); }
    OutsideRexx(const OutsideRexx &) = delete;
    OutsideRexx &operator=(const OutsideRexx &) = delete;
};

// Brackets the time Tcl blocks waiting for events: a signal noted during the
// call ends the process at once, and so does any that lands while it blocks.
void RxEnterBlockingWait();
void RxLeaveBlockingWait();

// The signal that has landed during the call of the package's function that
// runs, or 0: a wait that a signal may not end looks here to end early.
inline int RxNotedSignal() { return callSignals.noted; }

// What wakes the thread that runs the program once a signal has landed
// during a call, or null for nothing.  On Windows the signals arrive on a
// thread of their own, and a modal loop outside Tcl's event loop (Windows'
// own dialogs) would sleep through one until something else woke it: woken,
// Tcl looks at its event sources, and the package's ends the process.  On
// POSIX systems the signal interrupts the thread itself.
void RxWakeOnSignal(void (*wake)());

// A file to remove when a signal ends the process (the program copied from
// standard input), or null for none.  With a file, every signal whose default
// action ends the process removes it first.
void RxRemoveOnSignal(const char *path);

// What the commands a REXX program runs inherit of the signals.  Tcl ignores
// SIGPIPE for itself (a write to a closed pipe fails instead of ending the
// process), and a signal ignored stays ignored in every program the process
// starts: `yes | head -n 1` would complain of a broken pipe.  Noted before
// Tcl starts, the signals ignored then; afterwards, each signal ignored since
// is caught by a handler that does nothing instead, which serves the process
// as ignoring it does and which a started program begins with as its
// default.  Windows has no such signals: none is ever noted.
using SignalSet = std::uint64_t;  // bit n - 1 for signal n
SignalSet RxIgnoredSignals();
void RxCatchSignalsIgnoredSince(SignalSet ignoredBefore);
