# The wait script: takes the oldest item off the callback queue, first letting
# Tk process events until a callback queues one when the queue is empty.
global dolvancommandlist dolvancommandcount
if {$dolvancommandcount==0} {vwait dolvancommandcount}
set dolvancommandcount [expr $dolvancommandcount-1]
set dolvan [lindex $dolvancommandlist $dolvancommandcount]
if {$dolvancommandcount==0} {
    set dolvancommandlist {}
} else {
    set dolvancommandlist [lrange $dolvancommandlist 0 [expr $dolvancommandcount-1]]
}
set dolvan
