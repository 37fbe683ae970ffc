# Benchmark of the combobox's drop-down list with many items: the time to fill the
# list, to open it (until the popup is on screen), to open it again on a value near the
# end, to move through it with the keyboard and to close it.
# Run: xvfb-run -a tclsh bench/combobox.bench.tcl   (prints what it measured)
set root [file normalize [file join [file dirname [info script]] ..]]
source [file join $root tests widgets harness.tcl]
harness::load combobox-1.tcl combobox-2.tcl

# Milliseconds taken by the script, run once at global level.
proc ms {script} {
    set start [clock microseconds]
    uplevel #0 $script
    expr {([clock microseconds] - $start) / 1000.0}
}

# Opens the list and waits until it is mapped and drawn.
proc openAndWait {w} {
    $w open
    update
    if {![winfo ismapped $w.popup]} {
        tkwait visibility $w.popup
    }
    update idletasks
}

wm geometry . +0+0
foreach count {10000 100000} {
    set items {}
    for {set i 1} {$i <= $count} {incr i} {
        lappend items "Item number $i"
    }
    combobox::combobox .cb -command {setDolvan chosen}
    pack .cb -padx 20 -pady 20
    update
    focus -force .cb.entry

    set fill [ms {.cb list insert end {*}$items}]
    set firstOpen [ms {openAndWait .cb}]
    set close [ms {.cb close; update}]
    .cb select [expr {$count - 2}]
    update
    set openOnValue [ms {openAndWait .cb}]
    set redraw [ms {.cb.popup.listbox yview moveto 0.5; update idletasks}]
    set keys [ms {
        foreach key {Next Next Next End Home Down Up} {
            event generate .cb.entry <KeyPress-$key>
            update idletasks
        }
    }]
    set moved [.cb curselection]
    .cb close
    update
    .cb configure -value "Item number [expr {$count / 2}]"   ;# typed text, not the selection
    set openOnTyped [ms {openAndWait .cb}]
    .cb close
    update
    set delete [ms {.cb list delete 0 end}]

    puts [format "%6d items: fill %7.1f ms, first open %6.1f ms, open on the last value %6.1f ms,\
            open on a typed value %6.1f ms, redraw scrolled %5.1f ms, 7 keys %5.1f ms,\
            close %5.1f ms, delete all %6.1f ms" \
            $count $fill $firstOpen $openOnValue $openOnTyped $redraw $keys $close $delete]
    if {$moved ne "0"} {
        puts "(the keys did not reach the list: selection $moved)"
    }
    destroy .cb
    harness::drain
}
exit 0
