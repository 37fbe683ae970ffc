// TkWait's own handling of Tcl events when it waits with a timeout: the
// sweep of the events pending when it begins, which ends however busy the
// program's Tcl keeps the event loop.
#pragma once

#include "tklib/tcltk.h"

// Makes the Tcl command ::dolvan::HandlePending (over the plain procedure of
// the start-up script); false when the loaded Tcl cannot make it.
bool CreateEventCommands(Tcl_Interp *interp);
