# Benchmark of the tabbed notebook: creation, first display, page switching and
# destruction for notebooks of 50 tabs and more, each page holding a few widgets.
# Run:  xvfb-run -a tclsh bench/notebook.bench.tcl
# Prints what it measured; asserts nothing.

package require Tk
set root [file normalize [file join [file dirname [info script]] ..]]
foreach text {tklib/startup.tcl widgets/notebook.tcl} {
    uplevel #0 [list source [file join $root $text]]
}
wm geometry . 900x400+0+0

# Milliseconds taken by the script, as a decimal number.
proc milliseconds {script} {
    set start [clock microseconds]
    uplevel 1 $script
    format %.1f [expr {([clock microseconds] - $start) / 1000.0}]
}

proc measure {count} {
    set labels {}
    for {set n 1} {$n <= $count} {incr n} {
        lappend labels "Page $n"
    }
    set create [milliseconds {
        Rnotebook:create .nb -tabs $labels -command {setDolvan page}
    }]
    set fill [milliseconds {
        for {set n 1} {$n <= $count} {incr n} {
            set page [Rnotebook:frame .nb $n]
            label $page.l -text "Settings of page $n"
            entry $page.e
            checkbutton $page.c -text "Option $n"
            pack $page.l $page.e $page.c -anchor w -padx 8 -pady 4
        }
    }]
    pack .nb -fill both -expand 1
    set show [milliseconds {update}]

    # Switching: raise every page in turn and let the window redraw each time.
    set switches [milliseconds {
        for {set n 1} {$n <= $count} {incr n} {
            Rnotebook:raise .nb $n
            update
        }
    }]
    # Switching from the keyboard: Control-Tab from the entry of the page shown.
    focus -force [Rnotebook:frame .nb current].e
    update
    set keys [milliseconds {
        for {set n 1} {$n <= $count} {incr n} {
            event generate [focus] <Control-Tab>
            update
        }
    }]
    set grow [milliseconds {
        Rnotebook:config {.nb} {-nbtab} [expr {$count + 10}]
        update
    }]
    set queued $::dolvancommandcount
    set destroy [milliseconds {destroy .nb; update}]
    set ::dolvancommandlist {}
    set ::dolvancommandcount 0

    puts [format "%4d tabs: create %6.1f ms, fill pages %6.1f ms, first display %6.1f ms" \
            $count $create $fill $show]
    puts [format "           raise+redraw %.2f ms per page, Control-Tab %.2f ms per page,\
            10 more tabs %.1f ms, destroy %.1f ms, %d callbacks queued" \
            [expr {$switches / $count}] [expr {$keys / $count}] $grow $destroy $queued]
}

puts "Tk [info patchlevel], [winfo screenwidth .]x[winfo screenheight .] screen"
foreach count {50 200 500} {
    measure $count
}
exit
