# Background completions of every kind, one after another.  Each step
# announces itself on standard error with a line "== name" and ends once the
# background errors it made have been handled.  The same script runs under
# plain tclsh and, sourced through TkTcl, under dolvan, and what each writes
# is compared.

proc probeStep {name args} {
    puts stderr "== $name"
    foreach script $args { after 0 $script }
    after 0 [list after idle [list set ::probeStepDone $name]]  ;# idle after the errors' handling
    vwait ::probeStepDone
}

foreach {name script} {
    break break
    continue continue
    return return
    return-code-7 {return -code 7}
    level-0-code-7 {return -level 0 -code 7}
    error {error plain}
    error-with-nul {error "a\0b"}
} {
    probeStep $name $script
}
