# Test harness for the widget texts: loads Tk, evaluates the start-up script and the
# given widget texts at global level (as dolvan does), and offers small check helpers.
# Usage from a test file:  source [file join [file dirname [info script]] harness.tcl]
#                          harness::load tree.tcl
package require Tk

namespace eval harness {
    variable root [file normalize [file join [file dirname [info script]] .. ..]]
    variable failures 0
    variable checks 0
}

proc harness::evalFile {path} {
    set f [open $path r]
    fconfigure $f -encoding utf-8
    set text [read $f]
    close $f
    uplevel #0 $text
}

# Evaluates the start-up script and then each named text of widgets/, in order.
# With DOLVAN_WIDGET_CORE naming the built module of the tree's core, that is
# loaded first, as dolvan registers it before the texts.
proc harness::load {args} {
    variable root
    evalFile [file join $root tklib startup.tcl]
    if {[info exists ::env(DOLVAN_WIDGET_CORE)] && $::env(DOLVAN_WIDGET_CORE) ne ""} {
        set ::env(DOLVAN_TCLTK) [info tclversion]  ;# the libraries of this tclsh
        ::load $::env(DOLVAN_WIDGET_CORE) Dolvantree
    }
    foreach name $args {
        evalFile [file join $root widgets $name]
    }
}

# For the benchmarks: the tree's C++ core as dolvan has it, from the build
# folder when it was built there, unless DOLVAN_WIDGET_CORE names another module
# (or is empty, for the Tcl alone).
proc harness::preferBuiltCore {} {
    variable root
    set core [file join $root build libdolvan_tree_core.so]
    if {![info exists ::env(DOLVAN_WIDGET_CORE)] && [file exists $core]} {
        set ::env(DOLVAN_WIDGET_CORE) $core
    }
}

# The queued items, oldest first; the queue is emptied.
proc harness::drain {} {
    global dolvancommandlist dolvancommandcount
    set items [lreverse $dolvancommandlist]
    set dolvancommandlist {}
    set dolvancommandcount 0
    return $items
}

proc harness::report {name ok detail} {
    variable failures
    variable checks
    incr checks
    if {!$ok} {
        incr failures
        puts stderr "FAIL: $name: $detail"
    }
}

# check name script expected: the script's result must equal expected.
proc harness::check {name script expected} {
    if {[catch {uplevel #0 $script} result]} {
        report $name 0 "error: $result"
    } else {
        report $name [expr {$result eq $expected}] "got {$result}, expected {$expected}"
    }
}

# checkError name script message: the script must fail with exactly this message.
proc harness::checkError {name script message} {
    if {[catch {uplevel #0 $script} result]} {
        report $name [expr {$result eq $message}] "error {$result}, expected {$message}"
    } else {
        report $name 0 "no error, result {$result}"
    }
}

# checkTrue name expression: the expression, evaluated at global level, must hold.
proc harness::checkTrue {name expression} {
    if {[catch {uplevel #0 [list expr $expression]} result]} {
        report $name 0 "error: $result"
    } else {
        report $name [expr {!!$result}] "false: $expression"
    }
}

# Evaluates the script at global level with Tk's scaling set for a screen of
# dpi dots per inch, the named fonts measured anew, and gives its result; the
# scaling is as it was afterwards.
proc harness::atDpi {dpi script} {
    set saved [tk scaling]
    try {
        Rescale [expr {$dpi / 72.0}]
        uplevel #0 $script
    } finally {
        Rescale $saved
    }
}

proc harness::Rescale {scaling} {
    tk scaling $scaling
    foreach font [font names] {font configure $font -size [font configure $font -size]}
}

# Ends the test process: status 0 when every check passed.
proc harness::finish {} {
    variable failures
    variable checks
    puts "$checks checks, $failures failed"
    exit [expr {$failures ? 1 : 0}]
}
