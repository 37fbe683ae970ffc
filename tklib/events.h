// TkWait's own handling of Tcl events when it waits with a timeout: the
// sweep of the events pending when it begins, which ends however busy the
// program's Tcl keeps the event loop, and one event of a wait with an end,
// which a signal does not end (the call comes back soon, for REXX to act).
#pragma once

#include "tklib/tcltk.h"

// What the wait with an end asks Tcl_DoOneEvent for: every kind of event, in
// a value of its own, so that the package's event source tells its rounds
// from those of Tcl's vwait, Tk's tkwait and Tk's dialogs, which ask for
// TCL_ALL_EVENTS (every bit but TCL_DONT_WAIT) and wait without an end.
constexpr int kWaitWithAnEnd = kTclWindowEvents | kTclFileEvents | kTclTimerEvents | kTclIdleEvents;

// Makes the Tcl commands ::dolvan::HandlePending and ::dolvan::HandleEvent
// (over the plain procedures of the start-up script); false when the loaded
// Tcl cannot make them.
bool CreateEventCommands(Tcl_Interp *interp);
