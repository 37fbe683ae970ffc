# Measures a multi-column listbox of 100,000 rows in 5 columns side by side with a
# ttk::treeview of the same columns (-show headings) doing the same work: filling
# it (one insert per row, as a REXX program calling TkInsert does, and all rows at
# once), the first redraw, scrolling redraws, a jump to the end, selecting all rows
# and deleting them; then steps that only the listbox has (column add, get of all
# rows). Each fill runs twice, alternating the two widgets, and the better time of
# each counts, so neither pays alone for the process growing its memory.
# Prints the times and the ratios (mclistbox/ttk; below 1: the listbox is faster);
# asserts nothing.
# Run: xvfb-run -a tclsh bench/mclistbox.bench.tcl
package require Tk
set root [file normalize [file join [file dirname [info script]] ..]]
foreach file {tklib/startup.tcl widgets/mclistbox-1.tcl widgets/mclistbox-2.tcl} {
    set f [open [file join $root $file]]
    fconfigure $f -encoding utf-8
    uplevel #0 [read $f]
    close $f
}

set rowCount 100000
set columns {name size type date path}
proc ms {microseconds} {format %.1f [expr {$microseconds / 1000.0}]}
proc took {script} {lindex [uplevel 1 [list time $script]] 0}
proc report {what ours theirs} {
    puts [format "%-34s mclistbox %8s ms   ttk %8s ms   ratio %.3f" $what: [ms $ours] [ms $theirs] \
            [expr {double($ours) / max(1, $theirs)}]]
}
proc only {what microseconds} {
    puts [format "%-34s mclistbox %8s ms" $what: [ms $microseconds]]
}

proc makeListbox {path} {
    global columns
    mclistbox::mclistbox $path -width {80} -height {30} -selectcommand {setDolvan sel} \
        -yscrollcommand {setDolvan yscroll}
    foreach name $columns {
        $path column add $name -label [string totitle $name] -width {16}
    }
    pack $path -fill both -expand 1
    update
}

proc makeTree {path} {
    global columns
    ttk::treeview $path -columns $columns -show headings -height 30 \
        -yscrollcommand {setDolvan yscroll}
    foreach name $columns {
        $path heading $name -text [string totitle $name]
        $path column $name -width [expr {16 * [font measure TkDefaultFont 0]}]
    }
    pack $path -fill both -expand 1
    update
}

proc row {i} {
    return "file$i.txt [expr {$i * 7 % 100000}] text 2026-12-[expr {$i % 28 + 1}] /home/user/dir[expr {$i % 97}]"
}

proc fillOneByOne {path rows} {
    for {set i 0} {$i < $rows} {incr i} {
        $path insert "end" "file$i.txt [expr {$i * 7 % 100000}] text 2026-12-[expr {$i % 28 + 1}] /home/user/dir[expr {$i % 97}]"
    }
}

proc fillTreeOneByOne {path rows} {
    for {set i 0} {$i < $rows} {incr i} {
        $path insert {} "end" -values "file$i.txt [expr {$i * 7 % 100000}] text 2026-12-[expr {$i % 28 + 1}] /home/user/dir[expr {$i % 97}]"
    }
}

# 1. One insert per row, then the first redraw.
set fill {}
set treeFill {}
foreach round {1 2} {
    destroy .a .t
    makeListbox .a
    lappend fill [took {fillOneByOne .a $rowCount}]
    makeTree .t
    lappend treeFill [took {fillTreeOneByOne .t $rowCount}]
}
pack forget .t
set redraw [took {update}]
pack forget .a
pack .t -fill both -expand 1
set treeRedraw [took {update}]
pack forget .t
pack .a -fill both -expand 1
update
puts "rows: [.a size] and [llength [.t children {}]] in [llength [.a column names]] columns"
set fill [tcl::mathfunc::min {*}$fill]
set treeFill [tcl::mathfunc::min {*}$treeFill]
report "fill, one insert per row" $fill $treeFill
puts [format "%-34s mclistbox %8.2f us   ttk %8.2f us" "  a row:" \
        [expr {double($fill) / $rowCount}] [expr {double($treeFill) / $rowCount}]]
report "first redraw after the fill" $redraw $treeRedraw

# 2. Redraws while scrolling, each widget shown alone.
proc scrollPages {path steps} {
    set total 0
    for {set i 0} {$i < $steps} {incr i} {
        incr total [took {$path yview scroll 1 pages; update}]
    }
    expr {$total / $steps}
}
proc showOnly {path} {
    pack forget .a .t
    pack $path -fill both -expand 1
    update
}
set steps 50
showOnly .a
set scroll [scrollPages .a $steps]
set jump [took {.a see end; update}]
set wheel [took {event generate .a <ButtonPress-4> -x 20 -y 60; update}]
set resize [took {wm geometry . 900x700; update}]
showOnly .t
set treeScroll [scrollPages .t $steps]
set last [lindex [.t children {}] end]
set treeJump [took {.t see $last; update}]
set treeWheel [took {event generate .t <ButtonPress-4> -x 20 -y 60; update}]
set treeResize [took {wm geometry . 800x600; update}]
report "scroll one page and redraw" $scroll $treeScroll
report "jump to the last row and redraw" $jump $treeJump
report "wheel notch and redraw" $wheel $treeWheel
report "window resize and redraw" $resize $treeResize

# 3. Selecting and deleting every row.
showOnly .a
set selectAll [took {.a selection set 0 end; update}]
showOnly .t
set treeSelectAll [took {.t selection set [.t children {}]; update}]
report "select all rows and redraw" $selectAll $treeSelectAll
showOnly .a
set click [took {event generate .a <ButtonPress-1> -x 20 -y 60; event generate .a <ButtonRelease-1> -x 20 -y 60; update}]
only "click a row (clear 100,000)" $click
set addColumn [took {.a column add extra -position 2; update}]
only "column add at position 2" $addColumn
set addLast [took {.a column add last; update}]
only "column add at the end" $addLast
set getAll [took {.a get 0 end}]
only "get 0 end (all rows)" $getAll
set getAgain [took {.a get 0 end}]
only "get 0 end again" $getAgain
set deleteAll [took {.a delete 0 end; update}]
showOnly .t
set treeDeleteAll [took {.t delete [.t children {}]; update}]
report "delete every row and redraw" $deleteAll $treeDeleteAll
destroy .a .t

# 4. All rows in one insert (the tree has no such insert: one per row).
set rows {}
for {set i 0} {$i < $rowCount} {incr i} {
    lappend rows [row $i]
}
makeListbox .b
set fill [took {.b insert end {*}$rows}]
set redraw [took {update}]
destroy .b
makeTree .t
set treeFill [took {foreach r $rows {.t insert {} end -values $r}}]
set treeRedraw [took {update}]
report "fill, one insert of all rows" $fill $treeFill
report "first redraw after the fill" $redraw $treeRedraw
exit
