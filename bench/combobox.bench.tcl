# Benchmark of the combobox's drop-down list with many items, side by side with a
# ttk::combobox given the same items: the time to fill the list (list insert of all
# items; -values for ttk), to open it (until the popup is on screen), both together,
# to open it again on a value near the end, to close it and to empty the list; then
# steps that only the combobox has (moving through the list with the keyboard from
# the entry, opening on a typed value). "floor" is an empty Tcl proc called with the
# same items as separate words, the least that any list insert written in Tcl costs.
# Prints the times and the ratios combobox/ttk (below 1: the combobox is faster);
# asserts nothing.
# Run: xvfb-run -a tclsh bench/combobox.bench.tcl
set root [file normalize [file join [file dirname [info script]] ..]]
source [file join $root tests widgets harness.tcl]
harness::load combobox-1.tcl combobox-2.tcl

# Milliseconds taken by the script, run once at global level.
proc ms {script} {
    set start [clock microseconds]
    uplevel #0 $script
    expr {([clock microseconds] - $start) / 1000.0}
}
proc report {what ours theirs} {
    puts [format "  %-30s combobox %8.2f ms   ttk %8.2f ms   ratio %.3f" $what: $ours $theirs \
            [expr {$ours / max(0.001, $theirs)}]]
}
proc only {what ours} {
    puts [format "  %-30s combobox %8.2f ms" $what: $ours]
}

# Opens the list and waits until it is mapped and drawn.
proc openAndWait {w} {
    $w open
    waitMapped $w.popup
}
proc openTtkAndWait {w} {
    ttk::combobox::Post $w
    waitMapped [ttk::combobox::PopdownWindow $w]
}
proc waitMapped {popup} {
    update
    if {![winfo ismapped $popup]} {
        tkwait visibility $popup
    }
    update idletasks
}
proc floor {args} {}

wm geometry . +0+0
foreach count {10000 100000} {
    set items {}
    for {set i 1} {$i <= $count} {incr i} {
        lappend items "Item number $i"
    }
    combobox::combobox .cb -command {setDolvan chosen}
    ttk::combobox .ttk
    pack .cb .ttk -padx 20 -pady 20
    update
    focus -force .cb.entry

    set floor [ms {floor {*}$items}]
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

    focus -force .ttk
    set ttkFill [ms {.ttk configure -values $items}]
    set ttkFirstOpen [ms {openTtkAndWait .ttk}]
    set ttkClose [ms {ttk::combobox::Unpost .ttk; update}]
    .ttk current [expr {$count - 2}]
    update
    set ttkOpenOnValue [ms {openTtkAndWait .ttk}]
    ttk::combobox::Unpost .ttk
    update
    set ttkDelete [ms {.ttk configure -values {}}]

    puts "$count items:"
    report "fill (floor [format %.2f $floor] ms)" $fill $ttkFill
    report "first open" $firstOpen $ttkFirstOpen
    report "fill and first open" [expr {$fill + $firstOpen}] [expr {$ttkFill + $ttkFirstOpen}]
    report "close" $close $ttkClose
    report "open on the last value" $openOnValue $ttkOpenOnValue
    report "delete all" $delete $ttkDelete
    only "redraw scrolled" $redraw
    only "7 keys" $keys
    only "open on a typed value" $openOnTyped
    if {$moved ne "0"} {
        puts "(the keys did not reach the list: selection $moved)"
    }
    destroy .cb .ttk
    harness::drain
}
exit 0
