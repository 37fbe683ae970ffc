# Tests of the tree widget text, driven by the Tcl command texts that the REXX
# functions build (TkTree, TkTreeAddNode, TkTreeNodeConfig, TkTreeNodeCget,
# TkTreeDNode, TkTreeOpen, TkTreeClose, TkTreeSetSelection, TkTreeGetSelection,
# TkTreeGetLabel, and the generic canvas functions), with user input from event generate and, when xdotool
# is installed, real pointer and key events through the X server.
# Run: xvfb-run -a tclsh tests/widgets/tree.test.tcl
source [file join [file dirname [info script]] harness.tcl]
harness::load
set globalsBefore [list [info commands ::*] [info vars ::*]]
harness::evalFile [file join $harness::root widgets tree.tcl]
set globalsAfter [list [info commands ::*] [info vars ::*]]

image create photo folderIcon -width 16 -height 16
folderIcon put #e8b64c -to 1 3 15 14
image create photo bigIcon -width 40 -height 40
wm geometry . 300x400+0+0

# --- helpers ---------------------------------------------------------------------

# A fresh tree .t packed into the main window, created as TkTree builds it.
proc newTree {args} {
    destroy .t
    uplevel #0 [list Tree:create .t {*}$args]
    pack .t -fill both -expand 1
    update
}

# Adds nodes as TkTreeAddNode builds them: Tree:addnode .t <node>.
proc addNodes {args} {
    foreach node $args {uplevel #0 "Tree:addnode .t $node"}
}

# The label texts on the canvas, top to bottom.
proc labels {} {
    set result {}
    foreach id [.t find withtag x] {
        if {[.t type $id] eq "text"} {
            lappend result [list [lindex [.t coords $id] 1] [.t itemcget $id -text]]
        }
    }
    return [lmap pair [lsort -real -index 0 $result] {lindex $pair 1}]
}

# The canvas label item of a node name (the first match).
proc labelItem {name} {
    foreach id [.t find withtag x] {
        if {[.t type $id] eq "text" && [.t itemcget $id -text] eq $name} {return $id}
    }
    return ""
}

# Window coordinates of the middle of a canvas item.
proc itemMiddle {id} {
    lassign [.t bbox $id] x0 y0 x1 y1
    set x [expr {int(($x0 + $x1) / 2 - [.t canvasx 0])}]
    set y [expr {int(($y0 + $y1) / 2 - [.t canvasy 0])}]
    return [list $x $y]
}

# Window coordinates of the indicator in the row of a node name.
proc indicatorOf {name} {
    lassign [itemMiddle [labelItem $name]] - y
    foreach id [.t find overlapping 0 [.t canvasy $y] [.t canvasx 200] [.t canvasy $y]] {
        if {[.t type $id] eq "image" && [string match *Indicator [.t itemcget $id -image]]} {
            return [itemMiddle $id]
        }
    }
    return ""
}

proc click {x y} {
    event generate .t <Button-1> -x $x -y $y
    event generate .t <ButtonRelease-1> -x $x -y $y
    update
}

proc key {keysym} {
    focus -force .t
    update
    event generate .t <Key-$keysym>
    update
}

proc treeEntries {w} {
    set found {}
    foreach var $tree::stateVars {
        if {[info exists tree::${var}($w)]} {lappend found $var}
    }
    return $found
}

# --- what the text defines -------------------------------------------------------

set added {}
foreach name [concat {*}$globalsAfter] {
    if {$name ni [concat {*}$globalsBefore] && $name ne "::globalsBefore"} {lappend added [string trimleft $name :]}
}
harness::check "global commands and variables defined" {lsort $added} \
    [lsort {Tree:create Tree:addnode Tree:delnode Tree:open Tree:close Tree:nodeconfig
        Tree:nodecget Tree:labelat Tree:getselection Tree:setselection Tree:see}]
harness::check "indicator images" {
    lmap i {tree::openIndicator tree::closedIndicator} {image type $i}
} {bitmap bitmap}
harness::check "indicator sizes" {
    list [image width tree::closedIndicator] [image height tree::openIndicator]
} {11 11}
button .plain
harness::check "plain button has no focus highlight" {.plain cget -highlightthickness} 0
destroy .plain

# The text evaluates cleanly in fresh interpreters, and twice in the same one.
proc loadInChild {times} {
    set child [interp create]
    try {
        $child eval {package require Tk; wm withdraw .}
        foreach file {tklib/startup.tcl widgets/tree.tcl} {
            set f [open [file join $harness::root $file]]
            fconfigure $f -encoding utf-8
            set text [read $f]
            close $f
            for {set i 0} {$i < ($file eq "widgets/tree.tcl" ? $times : 1)} {incr i} {
                $child eval $text
            }
        }
        return [$child eval {
            Tree:create .c
            Tree:addnode .c /a
            update
            list [winfo exists .c] [winfo children .] [.c find withtag x]
        }]
    } finally {
        interp delete $child
    }
}
harness::check "loads in a fresh interpreter" {loadInChild 1} {1 .c 3}
harness::check "loads twice in one interpreter" {loadInChild 2} {1 .c 3}

# --- creation --------------------------------------------------------------------

newTree
harness::check "Tree:create returns the path" {destroy .t; Tree:create .t} .t
harness::check "tree is a white canvas" {list [winfo class .t] [.t cget -background]} \
    {Canvas white}
harness::check "empty selection" {Tree:getselection {.t}} ""
destroy .t
harness::checkError "-rexx is no canvas option" {Tree:create .t -command {setDolvan x}} \
    {unknown option "-command"}
harness::checkTrue "the canvas stays after a bad option" {[winfo exists .t]}
harness::check "... and works as a tree" {
    pack .t; Tree:addnode .t /a; update; labels
} a
destroy .t
harness::drain
harness::check "-yscrollrexx becomes a queued scroll command" {
    Tree:create .t -yscrollcommand {setDolvan ys} -height {100}
    pack .t
    for {set i 0} {$i < 30} {incr i} {Tree:addnode .t /n$i}
    update
    lindex [harness::drain] end 0
} ys
harness::check "-opencommand and -closecommand abbreviated, canvas options passed" {
    newTree -open {o} -closec {c} -width {123}
    list $tree::OpenCmd(.t) $tree::CloseCmd(.t) [.t cget -width]
} {o c 123}
harness::checkError "ambiguous option" {newTree -close {c}} \
    {ambiguous option "-close": must be -opencommand, -closecommand, -background,\
 -borderwidth, -closeenough, -confine, -cursor, -height, -highlightbackground,\
 -highlightcolor, -highlightthickness, -insertbackground, -insertborderwidth,\
 -insertofftime, -insertontime, -insertwidth, -offset, -relief, -scrollregion,\
 -selectbackground, -selectborderwidth, -selectforeground, -state, -takefocus,\
 -width, -xscrollcommand, -xscrollincrement, -yscrollcommand, or -yscrollincrement}
harness::checkError "option without a value" {newTree -opencommand} \
    {value for "-opencommand" missing}
set unbalanced "a \{b"
harness::checkError "open command must be a list" {newTree -opencommand $unbalanced} \
    "bad -opencommand \"$unbalanced\": must be a list of words"
harness::checkError "a path that exists" {Tree:create .t} \
    {window name "t" already exists in parent}

# --- adding nodes ----------------------------------------------------------------

newTree
foreach {name command message} {
    "no leading slash"     {Tree:addnode .t a}            "Tree:parent item  is missing"
    "parent missing"       {Tree:addnode .t /a/b}         "Tree:parent item /a is missing"
    "root exists"          {Tree:addnode .t /}            "Tree: item / already exists"
    "empty name"           {Tree:addnode .t //}           "Tree: item // has an empty name"
    "bad option"           {Tree:addnode .t /z -relief {raised}}
        "Tree:nodeconfig Invalid option, must be one of -image, -tags, -font or -text"
    "missing value"        {Tree:addnode .t /z -image}    {value for "-image" missing}
    "unknown image"        {Tree:addnode .t /z -image {nosuch}} {image "nosuch" doesn't exist}
    "no tree"              {Tree:addnode .nowhere /a}     {Tree: ".nowhere" is not a tree}
} {
    harness::checkError "addnode: $name" $command $message
}
harness::check "a failed addnode adds nothing" {update; labels} ""
# An option list once given is checked anew after its image went, however it went.
foreach {how gone} {
    deleted {image delete shortLived}
    renamed {rename shortLived {}}
} {
    harness::checkError "addnode: the same options after the image was $how" {
        newTree
        image create photo shortLived -width 8 -height 8
        Tree:addnode .t /one -image {shortLived} -tags {t}
        eval $gone
        Tree:addnode .t /two -image {shortLived} -tags {t}
    } {image "shortLived" doesn't exist}
    harness::check "addnode: ... and works again once the image is back ($how)" {
        image create photo shortLived -width 8 -height 8
        Tree:addnode .t /two -image {shortLived} -tags {t}
        update
        list [labels] [llength [.t find withtag t]]
    } {{one two} 4}
}
image delete shortLived
newTree
addNodes /a
harness::checkError "addnode: exists" {Tree:addnode .t /a} "Tree: item /a already exists"
harness::check "addnode returns nothing" {Tree:addnode .t /b -image {folderIcon}} ""
harness::check "redraw waits for idle" {labels} ""
harness::check "nodes drawn when idle" {update idletasks; labels} {a b}
# Children come in lsort -dictionary order of their names whatever order they are
# added in: numbers by value, case only as a tie-break, leading zeros later.
set sortNames {a10 a9 A9 a09 a009 B b _x x.1 x.10 x.9 Z z 007 7 07 abc ABC aBc 1a 1A
    a1b2 a1b10 a01b2 a1B2 {a b} a-1 a~ . 0 00 9z 10y x9y10 x9y9 x10y9}
foreach {order seed} {sorted 0 reversed 0 shuffled 1 shuffled 2 shuffled 3} {
    harness::check "children in dictionary order, added $order ($seed)" {
        expr {srand($seed)}
        switch $order {
            sorted {set given [lsort -dictionary $sortNames]}
            reversed {set given [lreverse [lsort -dictionary $sortNames]]}
            shuffled {set given [lmap pair [lsort -real -index 0 [lmap name $sortNames {list [expr {rand()}] $name}]] {lindex $pair 1}]}
        }
        newTree -height 2000
        foreach name $given {Tree:addnode .t /$name -tags {one}}
        update
        expr {[labels] eq [lsort -dictionary $sortNames]}
    } 1
}
harness::check "children sorted by name" {
    newTree
    addNodes /b /a /a10 /a9 /B2 /c
    update
    labels
} {a a9 a10 b B2 c}
harness::check "children hidden until opened" {
    addNodes /a/y /a/x
    update
    labels
} {a a9 a10 b B2 c}
harness::check "node options abbreviated" {
    Tree:addnode .t /d -i {folderIcon} -t {one two} -f {Helvetica 12}
    update
    set id [labelItem d]
    list [.t gettags $id] [.t itemcget $id -font] [.t type [lindex [.t find withtag one] 0]]
} {{x one two} {Helvetica 12} image}
harness::check "node with blanks in its name" {
    newTree -opencommand {show dir}
    Tree:addnode .t {/my dir}
    Tree:addnode .t {/my dir/a b}
    Tree:open {.t} {/my dir}
    update
    list [labels] [harness::drain]
} {{{my dir} {a b}} {{show dir {/my dir}}}}

# Node paths in any bytes: a child is found under its parent and the path comes
# back as it was given, also for text whose bytes are not the ones Tcl writes for
# its characters (a character beyond U+FFFF in four bytes, a byte that is not
# UTF-8), as C code may hand it over; Tcl 8 makes such text with its identity
# encoding.
set names [list emoji "/Photos[encoding convertfrom utf-8 \xF0\x9F\x93\xB7]" escaped "/caf\uDCE9"]
if {"identity" in [encoding names]} {
    foreach {label hex} {raw-emoji 2f50686f746f73f09f93b7 raw-latin1 2f636166e9 raw-mixed 2fc080f09f9880e9} {
        lappend names $label [encoding convertfrom identity [binary decode hex $hex]]
    }
}
foreach {label node} $names {
    harness::check "$label: a node and its child" {
        newTree -opencommand {opened}
        Tree:addnode .t $node
        Tree:addnode .t $node/child
        Tree:open .t $node
        update
        list [labels] [harness::drain]
    } [list [list [tree::Name $node] child] [list [list opened $node]]]
    harness::check "$label: parent and name keep the bytes" {
        list [expr {[tree::Parent $node/child] eq $node}] [expr {[tree::Name $node/child/x] eq "x"}]
    } {1 1}
    harness::check "$label: the child's path found at its label" {
        lassign [itemMiddle [labelItem child]] x y
        expr {[Tree:labelat .t $x $y] eq "$node/child"}
    } 1
}

# --- opening and closing ---------------------------------------------------------

newTree -opencommand {expand} -closecommand {collapse}
addNodes /a /a/x /a/y /b
update
harness::drain
harness::check "open a leaf: nothing" {Tree:open {.t} {/b}; harness::drain} ""
harness::check "open a missing node: nothing" {Tree:open {.t} {/zz}; harness::drain} ""
harness::check "open queues the command and the node" {
    Tree:open {.t} {/a}; harness::drain
} {{expand /a}}
harness::check "open shows the children at once" {labels} {a x y b}
harness::check "open an open node: nothing" {Tree:open {.t} {/a}; harness::drain} ""
harness::check "close queues" {Tree:close {.t} {/a}; list [harness::drain] [labels]} \
    {{{collapse /a}} {a b}}
harness::check "close a closed node: nothing" {Tree:close {.t} {/a}; harness::drain} ""

# The callback comes after the redraw: when setDolvan runs, the children are drawn.
rename setDolvan realSetDolvan
proc setDolvan {args} {
    lappend ::seenAtCallback [labels]
    realSetDolvan {*}$args
}
set seenAtCallback {}
Tree:open {.t} {/a}
Tree:close {.t} {/a}
rename setDolvan {}
rename realSetDolvan setDolvan
harness::check "callbacks come after the redraw" {set seenAtCallback} {{a x y b} {a b}}
harness::drain

harness::check "opening a hidden node queues and draws nothing new" {
    addNodes /a/x/deep
    update
    Tree:open {.t} {/a/x}
    list [harness::drain] [labels]
} {{{expand /a/x}} {a b}}
harness::check "... and shows it when the parent opens" {
    Tree:open {.t} {/a}; harness::drain; labels
} {a x deep y b}
Tree:close {.t} {/a/x}
harness::drain

# A scroll region the program gives the canvas lasts until the tree changes: each
# step below puts the tree's own back, also when the tree's rows stay the same.
harness::check "the tree puts its scroll region back after the program's" {
    set steps {{Tree:nodeconfig .t /b -tags {}} {Tree:close .t /a} {Tree:open .t /a/x}
        {Tree:close .t /a/x} {Tree:open .t /a}}
    set replaced [lmap step $steps {
        .t configure -scrollregion {0 0 5 5}
        {*}$step
        expr {[.t cget -scrollregion] ne {0 0 5 5}}
    }]
    harness::drain
    list $replaced [labels]
} {{1 1 1 1 1} {a x y b}}

harness::check "indicator click opens and queues after the redraw" {
    Tree:close {.t} {/a}
    harness::drain
    click {*}[indicatorOf a]
    list [harness::drain] [labels]
} {{{expand /a}} {a x y b}}
harness::check "indicator click closes" {
    click {*}[indicatorOf a]
    list [harness::drain] [labels]
} {{{collapse /a}} {a b}}
harness::check "click on a label selects without opening" {
    click {*}[itemMiddle [labelItem a]]
    list [Tree:getselection {.t}] [harness::drain] [labels]
} {/a {} {a b}}
harness::check "tree without -opencommand opens on a click, queues nothing" {
    newTree
    addNodes /a /a/b
    update
    click {*}[indicatorOf a]
    list [labels] [harness::drain]
} {{a b} {}}

# --- node options ----------------------------------------------------------------

newTree
addNodes /a /b /c
update
harness::check "nodeconfig redraws at once" {
    Tree:nodeconfig .t /b -tags {marked}
    .t itemcget [.t find withtag marked] -text
} b
harness::check "nodeconfig -image adds an icon at once" {
    Tree:nodeconfig .t /b -image {folderIcon}
    lmap id [.t find withtag marked] {.t type $id}
} {image text}
harness::check "a taller row moves the rows below at once" {
    set before [lindex [.t coords [labelItem c]] 1]
    Tree:nodeconfig .t /b -image {bigIcon}
    expr {[lindex [.t coords [labelItem c]] 1] - $before}
} [expr {double(40 + 4 - [.t cget -yscrollincrement])}]
harness::check "empty values restore the defaults" {
    Tree:nodeconfig .t /b -image {} -tags {} -font {}
    list [.t find withtag marked] [.t itemcget [labelItem b] -font] \
        [expr {[lindex [.t coords [labelItem c]] 1] - $before}]
} {{} TkDefaultFont 0.0}
harness::check "empty values given to addnode are the defaults, also when repeated" {
    Tree:addnode .t /e1 -image {} -font {} -tags {}
    Tree:addnode .t /e2 -image {} -font {} -tags {}
    update
    set seen [list [.t itemcget [labelItem e1] -font] [.t itemcget [labelItem e2] -font] \
        [.t gettags [labelItem e2]] [lindex [.t coords [labelItem e2]] 0] [lindex [.t coords [labelItem b]] 0]]
    Tree:delnode .t /e1
    Tree:delnode .t /e2
    update
    set seen
} [list TkDefaultFont TkDefaultFont x {*}[lrepeat 2 [lindex [.t coords [labelItem b]] 0]]]
harness::check "nodeconfig of a missing node does nothing" {Tree:nodeconfig .t /zz -tags {q}} ""
harness::checkError "nodeconfig bad option" {Tree:nodeconfig .t /a -relief {x}} \
    "Tree:nodeconfig Invalid option, must be one of -image, -tags, -font or -text"
harness::checkError "nodeconfig bad option on a missing node" {Tree:nodeconfig .t /zz -x {1}} \
    "Tree:nodeconfig Invalid option, must be one of -image, -tags, -font or -text"
harness::check "an image deleted after use is left out" {
    image create photo gone -width 8 -height 8
    Tree:nodeconfig .t /a -image {gone}
    image delete gone
    tree::Draw .t
    lmap id [.t find withtag x] {.t type $id}
} {text text text}

# --- labels ----------------------------------------------------------------------

# The label item painted for a node, or "" (an empty label has no area to find).
proc labelOf {node} {
    if {![dict exists $tree::PaintedAt(.t) $node]} {return ""}
    return [lindex [dict get $tree::Painted(.t) [dict get $tree::PaintedAt(.t) $node]] end]
}

# Any text is drawn as given and never evaluated, whether given to addnode or
# nodeconfig; the path still names the node.
set ::evaluated 0
foreach {what text} [list \
    blanks      {two  words } \
    braces      "\{a\} \}b\{" \
    brackets    {[set ::evaluated 1]} \
    dollar      {$::tcl_version and ${x}} \
    backslashes "a\\b\\n\\" \
    utf-8       "Gr\u00fc\u00dfe \u2713 [encoding convertfrom utf-8 \xF0\x9F\x93\xB7]" \
    empty       {} \
] {
    foreach how {addnode nodeconfig} {
        harness::check "-text by $how: $what drawn as given" {
            newTree
            if {$how eq "addnode"} {
                Tree:addnode .t /n -text $text
            } else {
                Tree:addnode .t /n
                update
                Tree:nodeconfig .t /n -text $text
            }
            update
            set id [labelOf /n]
            list [expr {$id ne "" && [.t itemcget $id -text] eq $text}] \
                [expr {[Tree:nodecget .t /n -text] eq $text}] $::evaluated
        } {1 1 0}
    }
}

harness::check "-text defaults to the last part of the path, also for cget" {
    newTree
    addNodes /docs {/docs/my\ notes}
    Tree:open .t /docs
    update
    list [labels] [Tree:nodecget .t {/docs/my notes} -text] [Tree:nodecget .t /docs -te]
} {{docs {my notes}} {my notes} docs}
harness::check "cget of the other options: the value set, empty for the default" {
    newTree
    Tree:addnode .t /a -image folderIcon -tags {one two}
    list [Tree:nodecget .t /a -image] [Tree:nodecget .t /a -tags] [Tree:nodecget .t /a -font] \
        [Tree:nodecget .t /a -t]
} {folderIcon {one two} {} {one two}}
foreach {name command message} {
    "a missing node"   {Tree:nodecget .t /zz -text}     "Tree: item /zz is missing"
    "the root"         {Tree:nodecget .t / -text}       "Tree: item / is missing"
    "a bad option"     {Tree:nodecget .t /a -relief}    "Tree:nodeconfig Invalid option, must be one of -image, -tags, -font or -text"
    "no tree"          {Tree:nodecget .nowhere /a -text} {Tree: ".nowhere" is not a tree}
} {
    harness::checkError "nodecget: $name" $command $message
}

harness::check "renaming keeps path, children, open state, selection, icon and tags" {
    newTree -opencommand {opened} -closecommand {closed}
    Tree:addnode .t /a -image folderIcon -tags {mine}
    addNodes /a/x /a/y /b
    Tree:open .t /a
    Tree:setselection .t /a
    update
    harness::drain
    set before [lmap node {/a/x /a/y /b} {.t coords [labelOf $node]}]
    Tree:nodeconfig .t /a -text {Renamed [folder]}
    set id [labelOf /a]
    list [labels] [Tree:getselection .t] [Tree:labelat .t {*}[itemMiddle $id]] [.t gettags $id] \
        [lmap i [.t find withtag mine] {.t type $i}] \
        [expr {[lmap node {/a/x /a/y /b} {.t coords [labelOf $node]}] eq $before}] \
        [expr {[.t itemcget $id -fill] eq [lindex [tree::Colours .t] 1]}] [harness::drain]
} {{{Renamed [folder]} x y b} /a /a {x mine tree::selected} {image text} 1 1 {}}
harness::check "renaming repaints that row alone" {
    set others [lmap node {/a/x /a/y /b} {labelOf $node}]
    Tree:nodeconfig .t /a -text Again
    expr {[lmap node {/a/x /a/y /b} {labelOf $node}] eq $others}
} 1
harness::check "a longer label widens the scroll region" {
    set before [lindex [.t cget -scrollregion] 2]
    Tree:nodeconfig .t /b -text [string repeat "wide " 60]
    set right [lindex [.t bbox [labelOf /b]] 2]
    list [expr {[lindex [.t cget -scrollregion] 2] > $before}] \
        [expr {[lindex [.t cget -scrollregion] 2] >= $right}]
} {1 1}
harness::check "children stay sorted by name, not by label" {
    newTree
    Tree:addnode .t /b -text A
    Tree:addnode .t /a -text Z
    Tree:addnode .t /c
    update
    labels
} {Z A c}
harness::check "nodes given the same -text each keep it" {
    newTree
    Tree:addnode .t /a -text same -image folderIcon
    Tree:addnode .t /b -text same -image folderIcon
    Tree:addnode .t /c -image folderIcon
    update
    labels
} {same same c}
harness::check "a deleted node's label goes with it" {
    Tree:delnode .t /a
    update
    Tree:addnode .t /a
    update
    labels
} {a same c}
harness::check "a label of several lines takes their height, in the node's font" {
    newTree
    addNodes /a /b /c
    update
    set top [lindex [.t coords [labelOf /c]] 1]
    Tree:nodeconfig .t /b -text "one\ntwo\nthree"
    set grown [expr {[lindex [.t coords [labelOf /c]] 1] - $top}]
    Tree:nodeconfig .t /b -font {Helvetica 20}
    set larger [expr {[lindex [.t coords [labelOf /c]] 1] - $top}]
    Tree:nodeconfig .t /b -text one -font {}
    list [expr {$grown == 2 * [font metrics TkDefaultFont -linespace]}] \
        [expr {$larger >= 2 * [font metrics {Helvetica 20} -linespace]}] \
        [expr {[lindex [.t coords [labelOf /c]] 1] - $top}]
} {1 1 0.0}

# --- rows of a large, mixed tree ---------------------------------------------------

# The rows a tree should show, worked out from the nodes alone: depth first, children
# sorted, below open nodes only; each {node y-middle} with rows as tall as their icon.
proc expectedRows {tall} {
    set rows {}
    set top 2
    set base [.t cget -yscrollincrement]
    set stack [list [lsort -dictionary [dict get $tree::Kids(.t) /]]]
    while {[llength $stack]} {
        set kids [lindex $stack end]
        if {![llength $kids]} {set stack [lrange $stack 0 end-1]; continue}
        lset stack end [lrange $kids 1 end]
        set node [lindex $kids 0]
        set height [expr {$node in $tall ? 44 : $base}]
        lappend rows [list $node [expr {$top + $height / 2}]]
        incr top $height
        if {[dict exists $tree::Opened(.t) $node]} {
            lappend stack [lsort -dictionary [dict get $tree::Kids(.t) $node]]
        }
    }
    return $rows
}

# The rows painted on the canvas, each {node y-middle of its label}, top to bottom.
proc paintedRows {} {
    set rows {}
    foreach id [.t find withtag x] {
        if {[.t type $id] ne "text"} continue
        lassign [.t coords $id] x y
        lappend rows [list [Tree:labelat .t [expr {int($x + 3 - [.t canvasx 0])}] \
                                [expr {int($y - [.t canvasy 0])}]] $y]
    }
    return [lsort -real -index 1 $rows]
}

# Every painted row must be where the worked-out rows put it, and they must be
# the worked-out rows around the window, without a gap, and the scroll region
# must reach the last row; once Tk has been idle (settled), Tree:see must find
# any row too.
proc rowsAgree {tall {settled 1}} {
    set expected [expectedRows $tall]
    set painted [paintedRows]
    if {![llength $painted]} {return "nothing painted"}
    set first [lsearch -exact -index 0 $expected [lindex $painted 0 0]]
    set want [lrange $expected $first [expr {$first + [llength $painted] - 1}]]
    set got [lmap row $painted {list [lindex $row 0] [expr {int([lindex $row 1])}]}]
    set want [lmap row $want {list [lindex $row 0] [expr {int([lindex $row 1])}]}]
    if {$got ne $want} {return "got [lrange $got 0 3] ... want [lrange $want 0 3] ..."}
    set bottom [lindex [.t cget -scrollregion] 3]
    set last [lindex $expected end 1]
    if {$bottom < $last} {return "scroll region $bottom ends above the last row at $last"}
    # The selection bar and Tree:see find a row anywhere in the tree.
    lassign [lindex $expected [expr {int(rand() * [llength $expected])}]] node middle
    Tree:setselection .t $node
    lassign [.t coords $tree::Bar(.t)] - top - bottom
    if {int(($top + $bottom) / 2) != int($middle)} {return "bar of $node at $top-$bottom, its row at $middle"}
    if {$settled} {
        lassign [lindex $expected [expr {int(rand() * [llength $expected])}]] node middle
        Tree:see .t $node
        update
        set y [expr {int($middle - [.t canvasy 0])}]
        if {$y < 0 || $y >= [winfo height .t] || [Tree:labelat .t [expr {[winfo width .t] / 2}] $y] ni [list $node ""]} {
            return "$node seen at window y $y"
        }
    }
    return ok
}

newTree
expr {srand(12)}
set nodes {/}
set tall {}
for {set i 0} {$i < 600} {incr i} {
    set parent [lindex $nodes [expr {int(rand() * [llength $nodes])}]]
    set node [expr {$parent eq "/" ? "" : $parent}]/n[expr {int(rand() * 1000)}]
    if {[tree::Exists .t $node]} continue
    if {rand() < 0.05} {
        Tree:addnode .t $node -image bigIcon
        lappend tall $node
    } else {
        Tree:addnode .t $node
    }
    lappend nodes $node
}
update
foreach node [lrange $nodes 1 end] {if {rand() < 0.5} {Tree:open .t $node}}
update
set steps {}
foreach {what count} {open 40 close 20 tall 15 delete 10 add 20} {
    for {set i 0} {$i < $count} {incr i} {
        set node [lindex $nodes [expr {1 + int(rand() * ([llength $nodes] - 1))}]]
        switch $what {
            open {Tree:open .t $node}
            close {Tree:close .t $node}
            tall {Tree:nodeconfig .t $node -image bigIcon; lappend tall $node}
            delete {
                if {![tree::Exists .t $node]} continue
                Tree:delnode .t $node
                set nodes [lsearch -all -inline -not -glob $nodes $node*]
                set nodes [linsert $nodes 0 /]
            }
            add {
                if {![tree::Exists .t $node] || [tree::Exists .t $node/new$i]} continue
                Tree:addnode .t $node/new$i
                lappend nodes $node/new$i
            }
        }
        # Opening, closing and node options redraw at once; adding and deleting
        # when Tk is next idle.
        if {$i % 5 == 0 && $what in {open close tall}} {
            .t yview moveto [expr {rand()}]
            lappend steps "$what $node at [format %.2f [lindex [.t yview] 0]]: [rowsAgree $tall 0]"
        }
    }
    update
    lappend steps "$what, after update: [rowsAgree $tall]"
    .t yview moveto [expr {rand()}]
    update
    lappend steps "$what, scrolled: [rowsAgree $tall]"
}
harness::check "a mixed tree's rows are where they belong after each change" {
    lsearch -all -inline -not -glob $steps {*: ok}
} {}
harness::check "... and every open node is shown from its row on (End, Home)" {
    key End
    set last [Tree:getselection .t]
    key Home
    list [expr {$last eq [lindex [expectedRows $tall] end 0]}] \
        [expr {[Tree:getselection .t] eq [lindex [expectedRows $tall] 0 0]}]
} {1 1}

# --- deleting --------------------------------------------------------------------

newTree
addNodes /a /a/x /a/x/y /b
Tree:open {.t} {/a}
Tree:open {.t} {/a/x}
update
harness::check "delnode of a missing node does nothing" {Tree:delnode {.t} {/zz}} ""
harness::check "delnode deletes the descendants" {
    Tree:delnode {.t} {/a/x}
    update
    list [labels] [Tree:open {.t} {/a/x}] [catch {Tree:addnode .t /a/x/y}]
} {{a b} {} 1}
harness::check "a deleted node can be added again, closed and empty" {
    addNodes /a/x
    update
    labels
} {a x b}
harness::check "deleting the selected node clears the selection" {
    Tree:setselection {.t} {/a/x}
    Tree:delnode {.t} {/a}
    Tree:getselection {.t}
} ""
harness::check "many siblings deleted" {
    for {set i 0} {$i < 50} {incr i} {addNodes /n$i}
    for {set i 0} {$i < 50} {incr i} {if {$i != 7} {Tree:delnode {.t} /n$i}}
    update
    list [labels] [dict get $tree::Kids(.t) /]
} {{b n7} {/b /n7}}
harness::check "delnode / destroys the widget and its state" {
    Tree:delnode {.t} {/}
    list [winfo exists .t] [treeEntries .t]
} {0 {}}
harness::check "destroying the canvas frees the state too" {
    newTree
    addNodes /a
    destroy .t
    treeEntries .t
} ""
harness::check "two trees keep their own nodes" {
    newTree
    Tree:create .t2
    addNodes /a
    Tree:addnode .t2 /z
    Tree:delnode {.t2} {/}
    list [dict keys $tree::Kids(.t)] [info exists tree::Kids(.t2)]
} {{/ /a} 0}

# --- selection and finding nodes -------------------------------------------------

newTree
addNodes /a /b
Tree:addnode .t /c -image {folderIcon}
update
harness::check "setselection accepts a missing node" {
    Tree:setselection {.t} {/nowhere}
    list [Tree:getselection {.t}] [.t itemcget $tree::Bar(.t) -state]
} {/nowhere hidden}
harness::check "the selected row is highlighted" {
    Tree:setselection {.t} {/b}
    lassign [.t coords $tree::Bar(.t)] - top - bottom
    set y [lindex [.t coords [labelItem b]] 1]
    list [.t itemcget $tree::Bar(.t) -state] [expr {$top < $y && $y < $bottom}] \
        [.t itemcget $tree::Bar(.t) -fill] [.t itemcget [labelItem b] -fill]
} {normal 1 #dcdcdc black}
harness::check "... in the theme's colours while the tree has the focus" {
    focus -force .t
    update
    list [.t itemcget $tree::Bar(.t) -fill] [.t itemcget [labelItem b] -fill]
} [list [ttk::style lookup . -selectbackground] [ttk::style lookup . -selectforeground]]
harness::check "the old label gets its colour back" {
    Tree:setselection {.t} {/a}
    .t itemcget [labelItem b] -fill
} black
harness::check "labelat on a label" {Tree:labelat {.t} {*}[itemMiddle [labelItem b]]} /b
harness::check "labelat on an icon" {
    set icons [lmap id [.t find withtag x] {expr {[.t type $id] eq "image" ? $id : [continue]}}]
    Tree:labelat {.t} {*}[itemMiddle $icons]
} /c
harness::check "labelat where nothing lies" {Tree:labelat {.t} {250} {300}} ""
harness::check "labelat left of a label, in its row" {
    Tree:labelat {.t} 1 [lindex [itemMiddle [labelItem b]] 1]
} ""
harness::drain
harness::check "a canvas binding on tag x and labelat find the node" {
    .t bind x <1> {setDolvan clicked %x %y} 
    click {*}[itemMiddle [labelItem b]]
    set item [lindex [harness::drain] 0]
    Tree:labelat {.t} [lindex $item 1] [lindex $item 2]
} /b
harness::check "the user's selection sends <<TreeSelect>>" {
    set selects 0
    bind .t <<TreeSelect>> {incr selects}
    click {*}[itemMiddle [labelItem a]]
    click {*}[itemMiddle [labelItem a]]
    key Down
    set selects
} 2

# --- the look ----------------------------------------------------------------------

# The rectangle shown besides the selection bar: {id coords fill}, or "".
proc backing {} {
    foreach id [.t find all] {
        if {$id != $tree::Bar(.t) && [.t type $id] eq "rectangle" &&
                [.t itemcget $id -state] ne "hidden"} {
            return [list $id [.t coords $id] [.t itemcget $id -fill]]
        }
    }
    return ""
}
proc indicatorItem {name} {
    lassign [indicatorOf $name] x y
    foreach id [.t find overlapping [.t canvasx $x] [.t canvasy $y] [.t canvasx $x] [.t canvasy $y]] {
        if {[.t type $id] eq "image"} {return $id}
    }
}

foreach {look selected focused plain indicator field} {
    classic {#dcdcdc black} {} black {#3c3c3c #a0a0a0} white
    modern {#e0e3e7 #1f2328} {#3874d8 #ffffff} #1f2328 {#1f2328 #b9bec6} #ffffff
} {
    if {$look eq "modern"} {
        set ::dolvan::look modern
        set ::dolvan::palette {background #eff0f1 foreground #1f2328 field #ffffff
            border #b9bec6 selectbackground #3874d8 selectforeground #ffffff active #e0e3e7
            pressed #d0d4da trough #e3e5e8 disabled #8b9098 accent #3874d8}
    }
    newTree
    addNodes /a /a/x /b
    update
    harness::check "$look look: white canvas, label and indicator colours" {
        list [.t cget -background] [.t itemcget [labelItem b] -fill] \
            [namespace eval ::tree {tree::closedIndicator cget -foreground}] \
            [namespace eval ::tree {tree::openIndicator cget -background}]
    } [list white $plain {*}$indicator]
    harness::check "$look look: no backing under an indicator of an unselected row" {backing} ""
    harness::check "$look look: the selected row's indicator box is filled" {
        Tree:setselection .t /a
        lassign [backing] - coords fill
        lassign [.t bbox [indicatorItem a]] x0 y0 x1 y1
        lassign $coords bx0 by0 bx1 by1
        list [expr {$x0 < $bx0 && $bx1 < $x1 && $y0 < $by0 && $by1 < $y1}] $fill \
            [.t itemcget $tree::Bar(.t) -fill] [.t itemcget [labelItem a] -fill]
    } [list 1 $field {*}$selected]
    harness::check "$look look: the backing lies between bar and indicator" {
        set order [.t find all]
        set back [lsearch $order [lindex [backing] 0]]
        expr {[lsearch $order $tree::Bar(.t)] < $back && $back < [lsearch $order [indicatorItem a]]}
    } 1
    if {$look eq "modern"} {
        harness::check "modern look: focused selection in the palette's colours" {
            focus -force .t
            update
            list [.t itemcget $tree::Bar(.t) -fill] [.t itemcget [labelItem a] -fill]
        } [list {*}$focused]
    }
    harness::check "$look look: a selected leaf has no backing" {
        Tree:setselection .t /b
        backing
    } ""
}
# The Windows look draws the tree as the modern one does, in its palette's colours.
set ::dolvan::look windows
set ::dolvan::palette [dict map {key colour} $::dolvan::palette {string map {3874d8 0078d7 1f2328 000000} $colour}]
newTree
addNodes /a /a/x /b
focus -force .t
Tree:setselection .t /a
update
harness::check "Windows look: the palette's colours" {
    list [.t itemcget $tree::Bar(.t) -fill] [.t itemcget [labelItem a] -fill] [.t itemcget [labelItem b] -fill] \
        [namespace eval ::tree {tree::closedIndicator cget -foreground}] \
        [namespace eval ::tree {tree::closedIndicator cget -background}]
} [lmap key {selectbackground selectforeground foreground foreground border} {dict get $::dolvan::palette $key}]
unset ::dolvan::look ::dolvan::palette
newTree

# --- the screen's scale -------------------------------------------------------------

# What the tree adds to its text (a row's padding, the indent beyond the text)
# and its indicators, at a screen of dpi dots per inch: with a font of a fixed
# height in pixels only these follow the scale.
proc scaledSizes {dpi} {
    harness::atDpi $dpi {
        set saved [font configure TkDefaultFont -size]
        font configure TkDefaultFont -size -30
        try {
            newTree
            addNodes /a /a/x /b
            Tree:setselection .t /a
            update
            set line [font metrics TkDefaultFont -linespace]
            set indicator [indicatorItem a]
            lassign [.t bbox $indicator] x0 y0 x1 y1
            lassign [lindex [backing] 1] bx0 by0
            list [expr {$tree::Base(.t) - $line}] [expr {$tree::Indent(.t) - $line}] \
                [image width [.t itemcget $indicator -image]] [image height [.t itemcget $indicator -image]] \
                [expr {$bx0 - $x0}] [expr {$by0 - $y0}]
        } finally {
            font configure TkDefaultFont -size $saved
        }
    }
}
set at96 [scaledSizes 96]
harness::check "at 192 dpi the padding, the indent, the indicators and their edge are twice as large" {
    scaledSizes 192
} [lmap size $at96 {expr {2 * $size}}]
set at144 [scaledSizes 144]
harness::checkTrue "at 144 dpi they are one and a half times as large, within a pixel, the box with a middle row and column for the one-pixel sign" {
    [llength [lmap small $at96 large $at144 {if {abs($large - 1.5 * $small) > 1} {list $small $large} else continue}]] == 0
    && [lindex $at144 2] % 2 == 1 && [lindex $at144 3] % 2 == 1
}
newTree

# --- keyboard --------------------------------------------------------------------

newTree -opencommand {expand} -closecommand {collapse}
addNodes /a /a/x /a/y /b /c
update
harness::drain
foreach {name keys selection queued} {
    "Down without a selection takes the first row" {Down}           /a   {}
    "Down moves"                                  {Down}           /b   {}
    "Up moves"                                    {Up}             /a   {}
    "Up stops at the first row"                   {Up}             /a   {}
    "Right opens"                                 {Right}          /a   {{expand /a}}
    "Right on an open node goes to its child"     {Right}          /a/x {}
    "Right on a leaf stays"                       {Right}          /a/x {}
    "Left on a leaf goes to the parent"           {Left}           /a   {}
    "Left closes"                                 {Left}           /a   {{collapse /a}}
    "Left at the top level stays"                 {Left}           /a   {}
    "End and Home"                                {End}            /c   {}
    "Home"                                        {Home}           /a   {}
    "Return toggles"                              {Return}         /a   {{expand /a}}
    "space toggles"                               {space}          /a   {{collapse /a}}
    "Next pages down, clamped"                    {Next}           /c   {}
    "Prior pages up, clamped"                     {Prior}          /a   {}
} {
    harness::check "key: $name" {
        foreach k $keys {key $k}
        list [Tree:getselection {.t}] [harness::drain]
    } [list $selection $queued]
}
harness::check "keys follow rows added meanwhile" {
    addNodes /a0
    key Down
    Tree:getselection {.t}
} /a0

# --- scrolling and scale ---------------------------------------------------------

newTree
for {set i 0} {$i < 2000} {incr i} {Tree:addnode .t /n[format %04d $i]}
update
harness::checkTrue "only rows near the window have items" {[llength [.t find all]] < 300}
foreach {name event rows} {
    "Button-5 scrolls down"             {<Button-5>}                 3
    "Button-4 scrolls up"               {<Button-4>}                 -3
    "MouseWheel -120 scrolls down"      {<MouseWheel> -delta -120}   3
    "MouseWheel 240 scrolls up twice"   {<MouseWheel> -delta 240}    -6
    "MouseWheel -30 (fine) scrolls one" {<MouseWheel> -delta -30}    3
} {
    harness::check "wheel: $name" {
        .t yview moveto 0.5
        update
        set before [.t canvasy 0]
        event generate .t {*}$event -x 50 -y 50
        update
        expr {round(([.t canvasy 0] - $before) / [.t cget -yscrollincrement])}
    } $rows
}
harness::check "scrolling to the end paints the last rows" {
    .t yview moveto 1.0
    update
    Tree:labelat {.t} 40 [expr {[winfo height .t] - 10}]
} /n1999
harness::check "End selects the last node and scrolls back to it" {
    .t yview moveto 0
    key End
    list [Tree:getselection {.t}] [expr {[.t find withtag tree::selected] eq [labelItem n1999]}] \
        [expr {[.t canvasy 0] > 0}]
} {/n1999 1 1}
harness::check "Home scrolls to the top" {key Home; .t canvasy 0} 0.0
harness::check "the scroll region covers every row" {
    lindex [.t cget -scrollregion] 3
} [expr {2000 * [.t cget -yscrollincrement] + 4}]

# --- real input through the X server ---------------------------------------------

# Waits until the queue holds something, at most a second and a half.
proc waitForQueue {} {
    set deadline [expr {[clock milliseconds] + 1500}]
    while {$::dolvancommandcount == 0 && [clock milliseconds] < $deadline} {
        after 20
        update
    }
    return [harness::drain]
}

if {[auto_execok xdotool] eq ""} {
    puts "skipped: real pointer and key events (xdotool not found)"
} else {
    newTree -opencommand {expand} -closecommand {collapse}
    addNodes /a /a/x /b
    raise .
    update
    harness::drain
    lassign [indicatorOf a] x y
    exec xdotool mousemove [expr {[winfo rootx .t] + $x}] [expr {[winfo rooty .t] + $y}] click 1
    harness::check "xdotool: click on the indicator opens and queues" {
        list [waitForQueue] [labels]
    } {{{expand /a}} {a x b}}
    lassign [itemMiddle [labelItem b]] x y
    exec xdotool mousemove [expr {[winfo rootx .t] + $x}] [expr {[winfo rooty .t] + $y}] click 1
    set deadline [expr {[clock milliseconds] + 1500}]
    while {[Tree:getselection .t] eq "" && [clock milliseconds] < $deadline} {after 20; update}
    harness::check "xdotool: click on a label selects and focuses" {
        list [Tree:getselection {.t}] [focus]
    } {/b .t}
    exec xdotool key Up Up Left
    harness::check "xdotool: Up Up Left closes the first node" {
        list [waitForQueue] [Tree:getselection {.t}] [labels]
    } {{{collapse /a}} /a {a b}}

    # The real wheel: buttons 4 and 5 from Tk 8.6, <MouseWheel> from Tk 9;
    # either way three rows a notch, never twice.
    newTree
    for {set i 0} {$i < 200} {incr i} {Tree:addnode .t /n[format %03d $i]}
    raise .
    update
    exec xdotool mousemove [expr {[winfo rootx .t] + 50}] [expr {[winfo rooty .t] + 50}]
    foreach {name button rows} {down 5 3 "down again" 5 6 up 4 3} {
        exec xdotool click $button
        set want [expr {$rows * [.t cget -yscrollincrement]}]
        set deadline [expr {[clock milliseconds] + 1500}]
        while {[.t canvasy 0] != $want && [clock milliseconds] < $deadline} {after 20; update}
        after 100
        update
        harness::check "xdotool: the wheel scrolls $name" {
            expr {round([.t canvasy 0] / [.t cget -yscrollincrement])}
        } $rows
    }
}

harness::finish
