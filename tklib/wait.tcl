# The wait script: takes the oldest item off the callback queue, first letting
# Tk process events until a callback queues one when the queue is empty.  With
# the main window destroyed only a pending timer or channel handler can still
# queue one; once none is left that is an error, not a wait without end.
global dolvancommandcount dolvan
if {$dolvancommandcount==0} {
    if {[catch {winfo exists .} shown] || !$shown} {
        dolvan::WaitWithoutWindows
    } else {
        vwait dolvancommandcount
    }
}
set dolvancommandcount [expr $dolvancommandcount-1]
set dolvan [dolvan::Take $dolvancommandcount]
