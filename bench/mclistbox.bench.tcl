# Measures a multi-column listbox of 100,000 rows in 5 columns: filling it (one
# insert per row, as a REXX program calling TkInsert does, and one insert with all
# rows), the first redraw, scrolling redraws, a jump to the end, selecting all rows
# and a column added to the filled rows. Prints the times; asserts nothing.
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
proc ms {microseconds} {format %.1f [expr {$microseconds / 1000.0}]}

proc makeListbox {path} {
    mclistbox::mclistbox $path -width {80} -height {30} -selectcommand {setDolvan sel} \
        -yscrollcommand {setDolvan yscroll}
    foreach name {name size type date path} {
        $path column add $name -label [string totitle $name] -width {16}
    }
    pack $path -fill both -expand 1
    update
}

proc fillOneByOne {path rows} {
    for {set i 0} {$i < $rows} {incr i} {
        $path insert "end" "file$i.txt [expr {$i * 7 % 100000}] text 2026-12-[expr {$i % 28 + 1}] /home/user/dir[expr {$i % 97}]"
    }
}

# 1. One insert per row, then the first redraw.
makeListbox .a
set fill [lindex [time {fillOneByOne .a $rowCount}] 0]
set redraw [lindex [time {update}] 0]
puts "rows: [.a size] in [llength [.a column names]] columns"
puts "fill, one insert per row:       [ms $fill] ms ([format %.1f [expr {double($fill) / $rowCount}]] us per row)"
puts "first redraw after the fill:    [ms $redraw] ms"

# 2. Redraws while scrolling.
set total 0
set steps 50
for {set i 0} {$i < $steps} {incr i} {
    incr total [lindex [time {.a yview scroll 1 pages; update}] 0]
}
puts "scroll one page and redraw:     [ms [expr {$total / $steps}]] ms on average over $steps pages"
set jump [lindex [time {.a see end; update}] 0]
puts "jump to the last row (see end): [ms $jump] ms"
set wheel [lindex [time {event generate .a <ButtonPress-4> -x 20 -y 60; update}] 0]
puts "wheel notch (button 4) redraw:  [ms $wheel] ms"
set resize [lindex [time {wm geometry . 900x700; update}] 0]
puts "window resize and redraw:       [ms $resize] ms"

# 3. Selection and columns on the filled listbox.
set selectAll [lindex [time {.a selection set 0 end; update}] 0]
puts "select all rows and redraw:     [ms $selectAll] ms"
set click [lindex [time {event generate .a <ButtonPress-1> -x 20 -y 60; event generate .a <ButtonRelease-1> -x 20 -y 60; update}] 0]
puts "click a row (clear 100,000):    [ms $click] ms"
set addColumn [lindex [time {.a column add extra -position 2; update}] 0]
puts "column add at position 2:       [ms $addColumn] ms"
set getAll [lindex [time {.a get 0 end}] 0]
puts "get 0 end (all rows):           [ms $getAll] ms"
set deleteAll [lindex [time {.a delete 0 end; update}] 0]
puts "delete 0 end:                   [ms $deleteAll] ms"
destroy .a

# 4. One insert with all rows (as a Tcl program would do it).
makeListbox .b
set rows {}
for {set i 0} {$i < $rowCount} {incr i} {
    lappend rows [list file$i.txt [expr {$i * 7 % 100000}] text 2026-12-[expr {$i % 28 + 1}] /home/user/dir[expr {$i % 97}]]
}
set fill [lindex [time {.b insert end {*}$rows}] 0]
set redraw [lindex [time {update}] 0]
puts "fill, one insert of all rows:   [ms $fill] ms"
puts "first redraw after the fill:    [ms $redraw] ms"
exit
