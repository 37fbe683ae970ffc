// The commands through which TkWait handles Tcl events when it waits with a
// timeout: the sweep of what is pending (TkWait(0)) and one event of a wait
// with an end (TkWait(ms)).
#include "tklib/events.h"

#include <algorithm>
#include <charconv>
#include <cstring>
#include <system_error>

#include "common/signals.h"

namespace {

constexpr int kTclOk = 0;
constexpr int kTclBreak = 3;  // TCL_BREAK: ends the loop the command runs in
constexpr int kEventsButIdle = kTclDontWait | kTclWindowEvents | kTclFileEvents | kTclTimerEvents;
constexpr int kIdleOnly = kTclDontWait | kTclIdleEvents;  // one generation of idle callbacks
// Tk's own idle work comes in chains (a geometry pass for each level of
// nested windows, then the redisplay) that take a few generations; an idle
// callback that re-arms itself makes one each time.
constexpr int kMostIdleGenerations = 16;
constexpr long long kLongestSlice = 50;  // ms: how soon a wait with an end notices a signal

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

void MarkElapsed(void *data) { *static_cast<bool *>(data) = true; }

// The milliseconds a word gives, up to the longest slice: a number too large
// for a long long counts as the longest, anything else as none.
int SliceOf(const char *word) {
    long long milliseconds = 0;
    const char *end = word + std::strlen(word);
    const std::from_chars_result read = std::from_chars(word, end, milliseconds);
    if (read.ec == std::errc::result_out_of_range && *word != '-') return static_cast<int>(kLongestSlice);
    if (read.ec != std::errc() || read.ptr != end) return 0;
    return static_cast<int>(std::clamp(milliseconds, 0LL, kLongestSlice));
}

// ::dolvan::HandleEvent ms: handles one event, waiting for it at most ms
// milliseconds, and never longer than a slice.  Completes with a break once a
// signal has come during the package's call, which ends the wait's loop: the
// call comes back and the REXX interpreter acts on the signal.
int HandleEvent(void *, Tcl_Interp *, int count, Tcl_Obj *const words[]) {
    const TclTkEntryPointTable &tcl = TclTkEntryPoints;
    bool elapsed = false;
    TclTimerToken slice = tcl.Tcl_CreateTimerHandler(count > 1 ? SliceOf(tcl.Tcl_GetString(words[1])) : 0,
                                                     MarkElapsed, &elapsed);
    tcl.Tcl_DoOneEvent(kWaitWithAnEnd);
    if (!elapsed) tcl.Tcl_DeleteTimerHandler(slice);
    return RxNotedSignal() != 0 ? kTclBreak : kTclOk;
}

}  // namespace

bool CreateEventCommands(Tcl_Interp *interp) {
    const TclTkEntryPointTable &tcl = TclTkEntryPoints;
    if (!tcl.Tcl_CreateObjCommand || !tcl.Tcl_GetString || !tcl.Tcl_DoOneEvent || !tcl.Tcl_CreateTimerHandler ||
        !tcl.Tcl_DeleteTimerHandler)
        return false;
    return tcl.Tcl_CreateObjCommand(interp, "::dolvan::HandlePending", HandlePending, nullptr, nullptr) &&
           tcl.Tcl_CreateObjCommand(interp, "::dolvan::HandleEvent", HandleEvent, nullptr, nullptr);
}
