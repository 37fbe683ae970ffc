# The wait script: takes the oldest item off the callback queue, first letting
# Tk process events until a callback queues one when the queue is empty.
global dolvancommandcount dolvan
if {$dolvancommandcount==0} {vwait dolvancommandcount}
set dolvancommandcount [expr $dolvancommandcount-1]
set dolvan [dolvan::Take $dolvancommandcount]
