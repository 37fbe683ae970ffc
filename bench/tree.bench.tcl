# Benchmark of the tree widget at scale: trees of 10,000 nodes, driven by the same
# Tcl command texts the REXX functions build (each one evaluated on its own, as
# Tcl_Eval does), measuring filling, redrawing, opening, scrolling and deleting.
# It prints what it measured and asserts nothing. It ends with the same work done by
# ttk::treeview, side by side, and prints the ratios (below 1: the tree is faster).
# Run: xvfb-run -a tclsh bench/tree.bench.tcl
#      (with the tree's core from build/ when built; DOLVAN_WIDGET_CORE= for Tcl alone)
#      (with "memory tree" or "memory ttk" it prints one memory figure: see below)
source [file join [file dirname [info script]] .. tests widgets harness.tcl]
harness::preferBuiltCore
harness::load tree.tcl

wm geometry . 400x600
update

# Milliseconds taken by a script run in the caller.
proc ms {script} {
    set start [clock microseconds]
    uplevel 1 $script
    return [format %.1f [expr {([clock microseconds] - $start) / 1000.0}]]
}

# Evaluates each command text of a list at global level, one by one.
proc run {commands} {
    foreach command $commands {uplevel #0 $command}
}

proc report {label value} {puts [format "%-62s %8s ms" $label $value]}

image create photo folder -width 16 -height 16
folder put #e8b04a -to 1 3 15 14

# --- The same work for the tree and for ttk::treeview -------------------------------
# Each side gets the command texts of one step, built alike: a node is a path, with
# the folder icon and a tag; the treeview's item ids are the same paths.

proc side:fill {side w nodes} {
    set commands {}
    foreach node $nodes {
        if {$side eq "tree"} {
            lappend commands "Tree:addnode $w $node -image {folder} -tags {leaf}"
        } else {
            set parent [file dirname $node]
            if {$parent eq "/"} {set parent {{}}}
            lappend commands "$w insert $parent end -id $node -text [file tail $node] -image {folder} -tags {leaf}"
        }
    }
    return $commands
}
proc side:open {side w node} {
    if {$side eq "tree"} {return "Tree:open {$w} {$node}"}
    return "$w item {$node} -open 1"
}
proc side:close {side w node} {
    if {$side eq "tree"} {return "Tree:close {$w} {$node}"}
    return "$w item {$node} -open 0"
}
proc side:create {side w} {
    if {$side eq "tree"} {Tree:create $w} else {ttk::treeview $w -show tree}
    pack $w -fill both -expand 1
    update
}

set flatNodes {}
for {set i 0} {$i < 10000} {incr i} {lappend flatNodes /node$i}
set nestedNodes {}
set folders {}
for {set i 0} {$i < 100} {incr i} {
    lappend nestedNodes /dir$i
    lappend folders /dir$i
    for {set j 0} {$j < 99} {incr j} {lappend nestedNodes /dir$i/file$j}
}

# The compared steps of one side, in milliseconds: a dict label -> ms.
proc side:steps {side} {
    global flatNodes nestedNodes folders
    set w .cmp
    set steps {}
    side:create $side $w
    set fill [side:fill $side $w $flatNodes]
    dict set steps flatFill [ms {run $fill}]
    dict set steps flatRedraw [ms {update}]
    destroy $w
    side:create $side $w
    set fill [side:fill $side $w $nestedNodes]
    dict set steps nestedFill [ms {run $fill}]
    dict set steps nestedRedraw [ms {update}]
    set opens [lmap node $folders {side:open $side $w $node}]
    set closes [lmap node $folders {side:close $side $w $node}]
    dict set steps opensEach [ms {foreach open $opens {uplevel #0 $open; update}}]
    run $closes
    update
    dict set steps opensOnce [ms {run $opens; update}]
    destroy $w
    update
    return $steps
}

# Resident memory taken by 10,000 flat nodes filled and shown, in MB, measured in a
# process of its own so that neither side reuses the other's freed memory. The
# nodes are added from a loop, not from command texts, whose compiled forms would
# be counted too.
proc side:memory {side} {
    global flatNodes
    side:create $side .cmp
    set before [lindex [split [exec cat /proc/[pid]/statm]] 1]
    foreach node $flatNodes {
        if {$side eq "tree"} {
            Tree:addnode .cmp $node -image folder -tags leaf
        } else {
            .cmp insert {} end -id $node -text [file tail $node] -image folder -tags leaf
        }
    }
    update
    set after [lindex [split [exec cat /proc/[pid]/statm]] 1]
    return [format %.2f [expr {($after - $before) * 4096 / 1e6}]]
}

if {[lindex $argv 0] eq "memory"} {
    puts [side:memory [lindex $argv 1]]
    exit
}

proc compare {} {
    set labels {
        flatFill     "flat: fill, 10,000 nodes"
        flatRedraw   "flat: first redraw"
        nestedFill   "nested: fill, 100 x 100 nodes"
        nestedRedraw "nested: first redraw"
        opensEach    "nested: 100 opens, each with update"
        opensOnce    "nested: 100 opens, then one update"
    }
    # The best of three runs of each side, taken in turn.
    foreach side {tree ttk} {set best($side) {}}
    for {set run 0} {$run < 3} {incr run} {
        foreach side {tree ttk} {
            dict for {step value} [side:steps $side] {
                if {![dict exists $best($side) $step] || $value < [dict get $best($side) $step]} {
                    dict set best($side) $step $value
                }
            }
        }
    }
    puts [format "\n%-40s %10s %10s %8s" "tree against ttk::treeview (best of 3)" tree ttk ratio]
    dict for {step label} $labels {
        set a [dict get $best(tree) $step]
        set b [dict get $best(ttk) $step]
        puts [format "%-40s %7s ms %7s ms %8.2f" $label $a $b [expr {$a / max($b, 0.05)}]]
    }
    set self [list [info nameofexecutable] [info script]]
    set a [exec {*}$self memory tree]
    set b [exec {*}$self memory ttk]
    puts [format "%-40s %7s MB %7s MB %8.2f" "memory per 10,000 nodes" $a $b [expr {$a / max($b, 0.01)}]]
}

set flatFill {}
for {set i 0} {$i < 10000} {incr i} {
    lappend flatFill "Tree:addnode .flat /node$i -image {folder} -tags {leaf}"
}
set nestedFill {}
set nestedOpen {}
for {set i 0} {$i < 100} {incr i} {
    lappend nestedFill "Tree:addnode .deep /dir$i -image {folder}"
    for {set j 0} {$j < 99} {incr j} {lappend nestedFill "Tree:addnode .deep /dir$i/file$j"}
    lappend nestedOpen "Tree:open {.deep} {/dir$i}"
}

puts "Tree of 10,000 nodes, window 400x600 (times include the Tcl parsing of each command)"
puts [expr {[namespace which -command ::dolvan::TreeCore] ne "" ? "The tree with its C++ core ($env(DOLVAN_WIDGET_CORE))" : "The tree in Tcl alone (no core loaded)"}]

# 1. Flat: 10,000 children of the root, each with an icon and a tag.
Tree:create .flat -yscrollcommand {setDolvan scroll}
pack .flat -fill both -expand 1
report "flat: fill, 10,000 x Tree:addnode ... -image -tags" [ms {run $flatFill}]
report "flat: first redraw (sorting, painting the window's rows)" [ms {update idletasks}]
report "flat: display (update)" [ms {update}]
report "flat: redraw again (layout and paint)" [ms {tree::Draw .flat; update}]
set configs {}
for {set i 0} {$i < 1000} {incr i} {lappend configs "Tree:nodeconfig .flat /node$i -image {}"}
report "flat: 1,000 x Tree:nodeconfig -image {} (each redraws its row)" [ms {run $configs}]
report "flat: 100 x Down key with the selection following" [ms {
    focus -force .flat
    Tree:setselection {.flat} {/node0}
    for {set i 0} {$i < 100} {incr i} {event generate .flat <Key-Down>}
    update
}]
report "flat: 20 wheel notches down" [ms {
    for {set i 0} {$i < 20} {incr i} {event generate .flat <Button-5> -x 50 -y 50}
    update
}]
report "flat: scroll to the end and back" [ms {
    .flat yview moveto 1.0; update
    .flat yview moveto 0.0; update
}]
report "flat: Tree:labelat" [ms {Tree:labelat {.flat} {50} {50}}]
set deletes {}
for {set i 0} {$i < 10000} {incr i} {lappend deletes "Tree:delnode {.flat} {/node$i}"}
report "flat: 10,000 x Tree:delnode one by one, then redraw" [ms {run $deletes; update}]
destroy .flat

# 2. Nested: 100 folders of 99 children each (10,000 nodes).
Tree:create .deep -opencommand {opened}
pack .deep -fill both -expand 1
report "nested: fill, 100 folders x 100 nodes" [ms {run $nestedFill}]
report "nested: redraw, all closed (100 rows)" [ms {update}]
report "nested: 100 x Tree:open, each repainting the window's rows" [ms {run $nestedOpen; update}]
report "nested: redraw, all open (10,000 rows)" [ms {tree::Draw .deep; update}]
report "nested: click on the first folder's indicator (close)" [ms {
    event generate .deep <Button-1> -x 12 -y 12
    update
}]
report "nested: click on the first folder's indicator (open)" [ms {
    event generate .deep <Button-1> -x 12 -y 12
    update
}]
report "nested: Tree:delnode of the root (destroys the widget)" [ms {Tree:delnode {.deep} {/}; update}]

# 3. Filling and opening in turn: each open comes while a redraw is scheduled.
Tree:create .mixed
pack .mixed -fill both -expand 1
update
set mixed {}
for {set i 0} {$i < 100} {incr i} {
    lappend mixed "Tree:addnode .mixed /dir$i"
    for {set j 0} {$j < 99} {incr j} {lappend mixed "Tree:addnode .mixed /dir$i/file$j"}
    lappend mixed "Tree:open {.mixed} {/dir$i}"
}
report "mixed: fill 10,000 nodes opening each folder after its files" [ms {run $mixed}]
report "mixed: redraw (10,000 rows)" [ms {update}]
report "mixed: destroy the canvas directly" [ms {destroy .mixed; update}]

compare
exit
