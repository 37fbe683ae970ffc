// The calls' part of the signal rules, the same on every platform: a call of
// the package notes the signal that lands during it, and a blocking wait ends
// the process at once when one was noted.
#include "common/signals.h"
#include "common/signalstate.h"

CallSignalState callSignals;

void RxEnterBlockingWait() {
    callSignals.blockingWait = 1;
    if (const int noted = callSignals.noted) EndOnSignal(noted);
}

void RxLeaveBlockingWait() { callSignals.blockingWait = 0; }
