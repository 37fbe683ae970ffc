# Benchmark of the tabbed notebook against ttk::notebook doing the same work:
# creation with all tabs and their page frames, filling the pages with a few widgets,
# first display, page switching and destruction, for 50, 200 and 500 tabs.
# Run:  xvfb-run -a tclsh bench/notebook.bench.tcl
# Prints what it measured and the ratios dolvan/ttk (below 1: dolvan is faster);
# asserts nothing. ttk::notebook leaves the layout and drawing of its tabs to the
# first display, so "and first display" (creation plus the first update, the page
# filling left out) compares the whole making of the tabs; "create" alone shows
# only what each side does before it returns.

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
    expr {([clock microseconds] - $start) / 1000.0}
}

# The two notebooks behind one set of verbs: create with labels, page n's frame,
# raise page n.
proc dolvan.create {labels} {
    Rnotebook:create .nb -tabs $labels -command {setDolvan page}
}
proc dolvan.page {n} {Rnotebook:frame .nb $n}
proc dolvan.raise {n} {Rnotebook:raise .nb $n}

proc ttk.create {labels} {
    ttk::notebook .nb
    bind .nb <<NotebookTabChanged>> {setDolvan page}
    set n 0
    foreach label $labels {
        .nb add [frame .nb.f[incr n]] -text $label
    }
}
proc ttk.page {n} {return .nb.f$n}
proc ttk.raise {n} {.nb select .nb.f$n}

# One run of the work on one side; returns a dict of step -> milliseconds.
proc measure {side count} {
    set labels {}
    for {set n 1} {$n <= $count} {incr n} {
        lappend labels "Page $n"
    }
    update
    dict set t create [milliseconds {$side.create $labels}]
    dict set t fill [milliseconds {
        for {set n 1} {$n <= $count} {incr n} {
            set page [$side.page $n]
            label $page.l -text "Settings of page $n"
            entry $page.e
            checkbutton $page.c -text "Option $n"
            pack $page.l $page.e $page.c -anchor w -padx 8 -pady 4
        }
    }]
    pack .nb -fill both -expand 1
    dict set t show [milliseconds {update}]
    # Switching: raise every page in turn and let the window redraw each time.
    dict set t raise [expr {[milliseconds {
        for {set n 1} {$n <= $count} {incr n} {
            $side.raise $n
            update
        }
    }] / $count}]
    dict set t destroy [milliseconds {destroy .nb; update}]
    set ::dolvancommandlist {}
    set ::dolvancommandcount 0
    return $t
}

# The best of a few runs of each step, the two sides taking turns.
proc best {count runs} {
    set best {}
    for {set run 0} {$run < $runs} {incr run} {
        foreach side {dolvan ttk} {
            dict for {step ms} [measure $side $count] {
                set key $side,$step
                if {![dict exists $best $key] || $ms < [dict get $best $key]} {
                    dict set best $key $ms
                }
            }
        }
    }
    return $best
}

puts "Tk [info patchlevel], [winfo screenwidth .]x[winfo screenheight .] screen, best of 5"
puts [format "%-24s %10s %10s %8s" step dolvan ttk dolvan/ttk]
foreach count {50 200 500} {
    set best [best $count 5]
    foreach side {dolvan ttk} {
        dict set best $side,shown [expr {[dict get $best $side,create] + [dict get $best $side,show]}]
    }
    foreach {step name} {create "create %d tabs" shown "  and first display" fill "fill %d pages"
                         raise "raise+redraw, per page" destroy "destroy %d tabs"} {
        set d [dict get $best dolvan,$step]
        set k [dict get $best ttk,$step]
        puts [format "%-24s %8.2f ms %7.2f ms %8.2f" [format $name $count] $d $k \
                [expr {$k > 0 ? $d / $k : 0}]]
    }
}
exit
