# Runs a widget test script under an X server of its own:
#   tclsh with-display.tcl test.tcl
# The exit status is the test's.
set chan [open "|Xvfb -displayfd 1 -screen 0 1280x1024x24 -nolisten tcp 2>/dev/null" r]
if {[gets $chan number] < 0} {
    puts stderr "Xvfb did not start"
    exit 2
}
set ::env(DISPLAY) :$number
set status 0
if {[catch {exec [info nameofexecutable] {*}$argv >@stdout 2>@stderr} message options]} {
    set code [dict get $options -errorcode]
    set status [expr {[lindex $code 0] eq "CHILDSTATUS" ? [lindex $code 2] : 1}]
    if {$status == 1} { puts stderr $message }
}
catch {exec kill [pid $chan]}
catch {close $chan}
exit $status
