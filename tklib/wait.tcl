# The wait script: takes the oldest item off the callback queue, first letting
# Tk process events until a callback queues one when the queue is empty.  With
# the main window destroyed no callback can come any more: that is an error,
# not a wait without end.
global dolvancommandcount dolvan
if {$dolvancommandcount==0} {
    if {[catch {winfo exists .} shown] || !$shown} {error "no callback can come: the main window has been destroyed"}
    vwait dolvancommandcount
}
set dolvancommandcount [expr $dolvancommandcount-1]
set dolvan [dolvan::Take $dolvancommandcount]
