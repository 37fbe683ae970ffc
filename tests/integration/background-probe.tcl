# Background completions of every kind, one after another, then a bgerror
# procedure of the program's own that breaks or continues with two background
# errors waiting.  Each step announces itself on standard error with a line
# "== name" and ends once the background errors it made have been handled.
# The same script runs under plain tclsh and, sourced through TkTcl, under
# dolvan, and what each writes is compared.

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

proc bgerror {message} {
    puts stderr "bgerror: $message"
    return -code $::bgerrorCode
}
foreach ::bgerrorCode {break continue} {
    probeStep own-bgerror-$::bgerrorCode {error one} {error two}
}
rename bgerror {}
probeStep error-after-own-bgerror {error later}
