# One step of bench/tree.bench.tcl's comparison at a chosen size, for counting its
# instructions with callgrind: the same command texts, built the same way, for the
# tree or for ttk::treeview. It prints nothing and asserts nothing.
#   xvfb-run -a valgrind --tool=callgrind tclsh bench/tree.count.tcl SIDE STEP N
# SIDE is tree or ttk. STEP is flatFill (N nodes under the root), nestedFill (N
# folders of 99 nodes each, every node with the icon and a tag), or opens (N such
# folders filled, shown, opened and closed again, then all opened and one update),
# and STEPnone does all but the counted work. Instructions per node are the
# difference of two counts over the difference of their N, less the same for
# STEPnone (per open: opens less opensnone at the same N, over N).
source [file join [file dirname [info script]] .. tests widgets harness.tcl]
harness::preferBuiltCore
harness::load tree.tcl
wm geometry . 400x600
update
image create photo folder -width 16 -height 16
folder put #e8b04a -to 1 3 15 14
lassign $argv side step count

proc run {commands} {
    foreach command $commands {uplevel #0 $command}
}
proc addText {side w node} {
    if {$side eq "tree"} {return "Tree:addnode $w $node -image {folder} -tags {leaf}"}
    set parent [file dirname $node]
    if {$parent eq "/"} {set parent {{}}}
    return "$w insert $parent end -id $node -text [file tail $node] -image {folder} -tags {leaf}"
}
proc openText {side w node open} {
    if {$side eq "tree"} {return "Tree:[expr {$open ? "open" : "close"}] {$w} {$node}"}
    return "$w item {$node} -open $open"
}

set w .cmp
if {$side eq "tree"} {Tree:create $w} else {ttk::treeview $w -show tree}
pack $w -fill both -expand 1
update
set nodes {}
set folders {}
if {$step in {flatFill flatFillnone}} {
    for {set i 0} {$i < $count} {incr i} {lappend nodes /node$i}
} else {
    for {set i 0} {$i < $count} {incr i} {
        lappend nodes /dir$i
        lappend folders /dir$i
        for {set j 0} {$j < 99} {incr j} {lappend nodes /dir$i/file$j}
    }
}
set fill [lmap node $nodes {addText $side $w $node}]
switch $step {
    flatFill - nestedFill {run $fill}
    opens - opensnone {
        run $fill
        update
        foreach node $folders {uplevel #0 [openText $side $w $node 1]; update}
        run [lmap node $folders {openText $side $w $node 0}]
        update
        set opens [lmap node $folders {openText $side $w $node 1}]
        if {$step eq "opens"} {run $opens; update}
    }
}
exit
