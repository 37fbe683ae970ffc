// The command through which TkWait handles Tcl events when it waits with a
// timeout of 0: the sweep of what is pending.
#include "tklib/events.h"

namespace {

constexpr int kTclOk = 0;
constexpr int kEventsButIdle = kTclDontWait | kTclWindowEvents | kTclFileEvents | kTclTimerEvents;
constexpr int kIdleOnly = kTclDontWait | kTclIdleEvents;  // one generation of idle callbacks
// Tk's own idle work comes in chains (a geometry pass for each level of
// nested windows, then the redisplay) that take a few generations; an idle
// callback that re-arms itself makes one each time.
constexpr int kMostIdleGenerations = 16;

// The markers of a sweep.  Tcl's timer pass runs the timers that were due
// when it began and older than it (by their tokens), so a marker made now
// is reached after every timer due now and before any that their callbacks
// make again.  The first marker sets a second, reached in the next pass,
// when whatever the round of the first pass brought (window and file
// events read after the timers) has been handled too.
struct Sweep {
    int markersLeft = 2;
    TclTimerToken marker = nullptr;
};

void ReachMarker(void *data) {
    auto *sweep = static_cast<Sweep *>(data);
    sweep->marker = --sweep->markersLeft > 0 ? TclTkEntryPoints.Tcl_CreateTimerHandler(0, ReachMarker, sweep) : nullptr;
}

// Handles the window and file events and the timers pending now, and only a
// pass more of what they bring, whatever callbacks re-arm themselves.
void HandleEventsPendingNow() {
    const TclTkEntryPointTable &tcl = TclTkEntryPoints;
    Sweep sweep;
    sweep.marker = tcl.Tcl_CreateTimerHandler(0, ReachMarker, &sweep);
    while (sweep.markersLeft > 0 && tcl.Tcl_DoOneEvent(kEventsButIdle) != 0) {
    }
    if (sweep.marker) tcl.Tcl_DeleteTimerHandler(sweep.marker);
}

// ::dolvan::HandlePending: the events pending now, a bounded number of
// generations of idle callbacks (Tk's redisplay among them), then the events
// again, whose first round also sends what the redisplay drew to the display.
int HandlePending(void *, Tcl_Interp *, int, Tcl_Obj *const[]) {
    HandleEventsPendingNow();
    for (int generation = 0;
         generation < kMostIdleGenerations && TclTkEntryPoints.Tcl_DoOneEvent(kIdleOnly) != 0; ++generation) {
    }
    HandleEventsPendingNow();
    return kTclOk;
}

}  // namespace

bool CreateEventCommands(Tcl_Interp *interp) {
    const TclTkEntryPointTable &tcl = TclTkEntryPoints;
    if (!tcl.Tcl_CreateObjCommand || !tcl.Tcl_DoOneEvent || !tcl.Tcl_CreateTimerHandler || !tcl.Tcl_DeleteTimerHandler)
        return false;
    return tcl.Tcl_CreateObjCommand(interp, "::dolvan::HandlePending", HandlePending, nullptr, nullptr);
}
