# Background errors, one after another.  Each step announces itself on
# standard error with a line "== name" and ends once the background errors it
# made have been handled.  The same script runs under plain tclsh and, sourced
# through TkTcl, under dolvan, and what each writes is compared.

proc probeStep {name args} {
    puts stderr "== $name"
    foreach script $args { after 0 $script }
    after 0 [list after idle [list set ::probeStepDone $name]]  ;# idle after the errors' handling
    vwait ::probeStepDone
}

foreach {name script} {
    error {error plain}
    error-with-nul {error "a\0b"}
} {
    probeStep $name $script
}
