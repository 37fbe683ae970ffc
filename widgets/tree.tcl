# Tree widget: a tree of named nodes drawn on a Tk canvas.
#
# The global Tree:* procs are the widget's interface; everything else lives in the
# namespace tree. A tree is a plain canvas (its widget command is untouched) with the
# bind tag Tree added; its state is kept in the namespace arrays below, keyed by the
# canvas path, and discarded when the canvas is destroyed.
#
# Nodes are named by paths: "/" is the root (never drawn), /a a child of the root,
# /a/b a child of /a. Children are shown sorted by name. Opening or closing a node
# (indicator click, arrow key, Tree:open, Tree:close) queues the tree's open or
# close command with the node path appended, through setDolvan, after the redraw.
#
# Drawing is done in two steps so that large trees stay fast: the layout walks the
# open nodes and gives every visible node a row (a position, no canvas items); the
# painter then creates canvas items only for the rows in and near the window, and
# paints more when the view moves. The view moves only through the canvas's xview,
# yview, scan and configure subcommands (scroll bars, the wheel, the program) or a
# resize, so an execution trace on the widget command and <Configure> see every move.
#
# Platform quirks worked around here:
# - `font measure` on a font that no widget uses opens the font anew on every call
#   (a third of a millisecond with Xft); the tree keeps a hidden text item per font.
# - Tk frees image items by searching the image's instance list, so thousands of
#   image items would make deletion and destruction quadratic; painting only the
#   rows near the window keeps that list short.
# - On X11 the mouse wheel arrives as buttons 4 and 5; other systems (and newer X
#   servers through Tk) send <MouseWheel> with a delta in multiples of 120.
# - Tk's XBM parser needs white space after the opening brace of the bits.

namespace eval tree {
    # Per tree, keyed by the canvas path. Nodes:
    variable Kids      ;# dict node -> list of child paths (the root is always present)
    variable Unsorted  ;# dict node -> 1 for child lists to sort before the next layout
    variable Stale     ;# dict node -> 1 for child lists that may name deleted nodes
    variable Opened    ;# dict node -> 1 for open nodes
    variable Opts      ;# dict node -> dict of the node options set (-image -tags -font)
    variable Looks     ;# dict node -> {height font image imageWidth labelWidth}
    variable Fonts     ;# dict font -> {linespace id of a hidden item holding the font}
    # Behaviour:
    variable OpenCmd   ;# words queued (with the node path) when a node is opened
    variable CloseCmd  ;# words queued (with the node path) when a node is closed
    variable Selection ;# selected node path, "" for none
    # Layout (rows) and painting (canvas items):
    variable Pending   ;# id of the scheduled layout, "" when none is scheduled
    variable Rows      ;# nodes with a row, top to bottom
    variable Tops      ;# canvas y of the top of each row (parallel to Rows)
    variable Depths    ;# depth of each row, 0 for children of the root (parallel)
    variable Bottom    ;# canvas y of the bottom of the last row
    variable Indent    ;# indentation per level of the last layout
    variable Right     ;# canvas x of the right edge of the widest row
    variable Painted   ;# dict row -> ids of its items (indicator, icon, label)
    variable ItemNode  ;# dict item id -> node, for the painted labels and icons
    variable Bar       ;# id of the selection bar rectangle

    variable stateVars {Kids Unsorted Stale Opened Opts Looks Fonts OpenCmd CloseCmd
        Selection Pending Rows Tops Depths Bottom Indent Right Painted ItemNode Bar}

    variable nodeOptions {-image -tags -font}
    variable badOption "Tree:nodeconfig Invalid option, must be one of -image, -tags or -font"
    variable defaultFont TkDefaultFont
    variable wheelRows 3  ;# rows scrolled per wheel notch
}

# ---------------------------------------------------------------------------
# Bindings shared by all trees (the bind tag Tree sits after the canvas's own tag).

bind Tree <Button-1>         {tree::Press %W %x %y}
bind Tree <Key-Up>           {tree::MoveBy %W -1}
bind Tree <Key-Down>         {tree::MoveBy %W 1}
bind Tree <Key-Prior>        {tree::MoveBy %W [expr {-[tree::PageRows %W]}]}
bind Tree <Key-Next>         {tree::MoveBy %W [tree::PageRows %W]}
bind Tree <Key-Home>         {tree::MoveTo %W 0}
bind Tree <Key-End>          {tree::MoveTo %W end}
bind Tree <Key-Left>         {tree::KeyLeft %W}
bind Tree <Key-Right>        {tree::KeyRight %W}
bind Tree <Key-Return>       {tree::ToggleSelected %W}
bind Tree <Key-space>        {tree::ToggleSelected %W}
bind Tree <FocusIn>          {tree::ShowSelection %W}
bind Tree <FocusOut>         {tree::ShowSelection %W}
bind Tree <Configure>        {tree::Paint %W}
bind Tree <Destroy>          {tree::Forget %W}
bind Tree <MouseWheel>       {tree::Wheel %W y %D}
bind Tree <Shift-MouseWheel> {tree::Wheel %W x %D}
if {[tk windowingsystem] eq "x11"} {
    bind Tree <Button-4>       {tree::Wheel %W y 120}
    bind Tree <Button-5>       {tree::Wheel %W y -120}
    bind Tree <Shift-Button-4> {tree::Wheel %W x 120}
    bind Tree <Shift-Button-5> {tree::Wheel %W x -120}
}

# No widget draws a focus highlight unless it asks for one.
option add *highlightThickness 0 widgetDefault

# ---------------------------------------------------------------------------
# Indicator images: a grey box with a dark plus (closed) or minus (open) sign.
# In the pictures "b" is the box (the bitmap's background colour), "s" the sign
# (its foreground colour) and "." is transparent.

# XBM text of the picture's pixels whose character is one of chars.
proc tree::Bitmap {picture chars} {
    set rows [split [string trim $picture] \n]
    set width [string length [string trim [lindex $rows 0]]]
    set bytes {}
    foreach row $rows {
        set row [string trim $row]
        for {set x 0} {$x < $width} {incr x 8} {
            set byte 0
            for {set bit 0} {$bit < 8 && $x + $bit < $width} {incr bit} {
                if {[string first [string index $row [expr {$x + $bit}]] $chars] >= 0} {
                    set byte [expr {$byte | (1 << $bit)}]
                }
            }
            lappend bytes [format 0x%02x $byte]
        }
    }
    return "#define i_width $width\n#define i_height [llength $rows]\nstatic char i_bits\[\] = {\n[join $bytes {, }] };"
}

proc tree::MakeIndicator {name picture} {
    image create bitmap $name -data [Bitmap $picture s] -maskdata [Bitmap $picture bs] \
        -foreground #3c3c3c -background #a0a0a0
}

tree::MakeIndicator tree::closedIndicator {
    .bbbbbbbbb.
    b.........b
    b.........b
    b....s....b
    b....s....b
    b..sssss..b
    b....s....b
    b....s....b
    b.........b
    b.........b
    .bbbbbbbbb.
}
tree::MakeIndicator tree::openIndicator {
    .bbbbbbbbb.
    b.........b
    b.........b
    b.........b
    b.........b
    b..sssss..b
    b.........b
    b.........b
    b.........b
    b.........b
    .bbbbbbbbb.
}

# ---------------------------------------------------------------------------
# The interface procs.

proc Tree:create {w args} {tree::Create $w $args}
proc Tree:addnode {w node args} {tree::AddNode $w $node $args}
proc Tree:nodeconfig {w node args} {tree::NodeConfig $w $node $args}
proc Tree:delnode {w node} {tree::DelNode $w $node}
proc Tree:open {w node} {tree::Open $w $node}
proc Tree:close {w node} {tree::Close $w $node}
proc Tree:setselection {w node} {tree::SetSelection $w $node}
proc Tree:getselection {w} {tree::Check $w; return $tree::Selection($w)}
proc Tree:labelat {w x y} {tree::LabelAt $w $x $y}

# ---------------------------------------------------------------------------
# Creation and destruction.

# Creates the canvas and an empty tree. -opencommand and -closecommand (and their
# unique abbreviations) belong to the tree; every other option goes to the canvas,
# after the tree exists, so a bad canvas option leaves a working empty tree behind.
proc tree::Create {w options} {
    variable stateVars
    variable Kids
    variable Right
    variable Bar
    variable OpenCmd
    variable CloseCmd
    variable defaultFont

    canvas $w -background white -takefocus 1 \
        -yscrollincrement [RowHeight [font metrics $defaultFont -linespace]]
    bindtags $w [linsert [bindtags $w] 1 Tree]
    foreach var $stateVars {
        variable $var
        set ${var}($w) {}
    }
    dict set Kids($w) / {}
    set Right($w) 0
    set Bar($w) [$w create rectangle 0 0 0 0 -outline "" -state hidden]
    trace add execution $w leave [list tree::Traced $w]
    Schedule $w

    if {[llength $options] % 2} {
        return -code error "value for \"[lindex $options end]\" missing"
    }
    set names {-opencommand -closecommand}
    foreach entry [$w configure] {
        if {[llength $entry] == 5} {lappend names [lindex $entry 0]}  ;# not an alias
    }
    set canvasOptions {}
    foreach {option value} $options {
        set name ""
        if {[llength [tcl::prefix all $names $option]]} {
            set name [tcl::prefix match -message option $names $option]
        }
        switch -- $name {
            -opencommand  {set OpenCmd($w) [CommandWords $option $value]}
            -closecommand {set CloseCmd($w) [CommandWords $option $value]}
            default       {lappend canvasOptions $option $value}
        }
    }
    if {[llength $canvasOptions]} {$w configure {*}$canvasOptions}
    return $w
}

# The words of an open or close command; they must form a Tcl list.
proc tree::CommandWords {option value} {
    if {![string is list $value]} {
        return -code error "bad $option \"$value\": must be a list of words"
    }
    return $value
}

# Discards all state of a destroyed tree.
proc tree::Forget {w} {
    variable stateVars
    variable Pending
    if {[info exists Pending($w)] && $Pending($w) ne ""} {after cancel $Pending($w)}
    foreach var $stateVars {
        variable $var
        unset -nocomplain ${var}($w)
    }
}

# Fails unless w is a tree.
proc tree::Check {w} {
    variable Kids
    if {![info exists Kids($w)]} {
        return -code error "Tree: \"$w\" is not a tree"
    }
}

# ---------------------------------------------------------------------------
# Nodes.

# A node's parent and name are cut from its path by split and join, which keep
# the bytes of each piece: string range rebuilds a text from its characters,
# which gives other bytes for text Tcl did not make itself (a character beyond
# U+FFFF in four bytes, a byte that is not UTF-8), and the parent would not be
# found.
proc tree::Parent {node} {
    set names [split $node /]
    if {[llength $names] < 2} {return ""}
    set parent [join [lrange $names 0 end-1] /]
    if {$parent eq ""} {return /}
    return $parent
}

proc tree::Name {node} {
    return [lindex [split $node /] end]
}

proc tree::Exists {w node} {
    variable Kids
    return [dict exists $Kids($w) $node]
}

# Checks a node option list; returns it with full option names.
proc tree::NodeOptions {options} {
    variable nodeOptions
    variable badOption
    if {[llength $options] % 2} {
        return -code error "value for \"[lindex $options end]\" missing"
    }
    set result {}
    foreach {option value} $options {
        set name [tcl::prefix match -error {} $nodeOptions $option]
        switch -- $name {
            "" {return -code error $badOption}
            -image {
                if {$value ne "" && [catch {image type $value}]} {
                    return -code error "image \"$value\" doesn't exist"
                }
            }
            -tags {
                if {![string is list $value]} {
                    return -code error "bad -tags \"$value\": must be a list of tags"
                }
            }
            -font {
                if {$value ne ""} {font metrics $value -linespace}
            }
        }
        dict set result $name $value
    }
    return $result
}

# Stores checked node options; an empty value restores the default.
proc tree::SetOptions {w node options} {
    variable Opts
    variable Looks
    dict for {name value} $options {
        if {$value eq ""} {
            if {[dict exists $Opts($w) $node $name]} {dict unset Opts($w) $node $name}
        } else {
            dict set Opts($w) $node $name $value
        }
    }
    dict unset Looks($w) $node
}

proc tree::AddNode {w node options} {
    variable Kids
    variable Unsorted
    Check $w
    set parent [Parent $node]
    if {![dict exists $Kids($w) $parent]} {
        return -code error "Tree:parent item $parent is missing"
    }
    if {[dict exists $Kids($w) $node]} {
        return -code error "Tree: item $node already exists"
    }
    if {[Name $node] eq ""} {
        return -code error "Tree: item $node has an empty name"
    }
    set options [NodeOptions $options]
    Prune $w $parent
    dict set Kids($w) $node {}
    dict lappend Kids($w) $parent $node
    dict set Unsorted($w) $parent 1
    SetOptions $w $node $options
    Schedule $w
    return
}

proc tree::NodeConfig {w node options} {
    Check $w
    set options [NodeOptions $options]
    if {![Exists $w $node]} return
    SetOptions $w $node $options
    RedrawNode $w $node
    return
}

# Deletes a node and its descendants; the root takes the whole widget with it.
# The parent's child list keeps the deleted name until it is next needed (Prune),
# so that deleting many siblings one by one stays linear.
proc tree::DelNode {w node} {
    variable Kids
    variable Stale
    variable Selection
    Check $w
    if {![Exists $w $node]} return
    if {$node eq "/"} {
        destroy $w
        return
    }
    dict set Stale($w) [Parent $node] 1
    set doomed [list $node]
    for {set i 0} {$i < [llength $doomed]} {incr i} {
        set n [lindex $doomed $i]
        if {![dict exists $Kids($w) $n]} continue  ;# a name already deleted
        lappend doomed {*}[dict get $Kids($w) $n]
        foreach var {Kids Unsorted Stale Opened Opts Looks} {
            variable $var
            dict unset ${var}($w) $n
        }
    }
    set selected $Selection($w)
    if {$selected eq $node || [string first $node/ $selected] == 0} {
        set Selection($w) ""
    }
    Schedule $w
    return
}

# Drops the names of deleted nodes from a node's child list.
proc tree::Prune {w node} {
    variable Kids
    variable Stale
    if {![dict exists $Stale($w) $node]} return
    dict unset Stale($w) $node
    set kept {}
    foreach child [dict get $Kids($w) $node] {
        if {[dict exists $Kids($w) $child]} {lappend kept $child}
    }
    dict set Kids($w) $node $kept
}

proc tree::HasKids {w node} {
    variable Kids
    Prune $w $node
    return [expr {[llength [dict get $Kids($w) $node]] > 0}]
}

proc tree::IsOpen {w node} {
    variable Opened
    return [dict exists $Opened($w) $node]
}

# True when every ancestor of the node is open, so the node has a row.
proc tree::IsShown {w node} {
    for {set n [Parent $node]} {$n ne "/" && $n ne ""} {set n [Parent $n]} {
        if {![IsOpen $w $n]} {return 0}
    }
    return [expr {$node ne "/"}]
}

proc tree::Open {w node} {
    variable Opened
    variable OpenCmd
    Check $w
    if {![Exists $w $node] || [IsOpen $w $node] || ![HasKids $w $node]} return
    dict set Opened($w) $node 1
    Changed $w $node
    if {[llength $OpenCmd($w)]} {::setDolvan {*}$OpenCmd($w) $node}
    return
}

proc tree::Close {w node} {
    variable Opened
    variable CloseCmd
    Check $w
    if {![Exists $w $node] || ![IsOpen $w $node] || ![HasKids $w $node]} return
    dict unset Opened($w) $node
    Changed $w $node
    if {[llength $CloseCmd($w)]} {::setDolvan {*}$CloseCmd($w) $node}
    return
}

proc tree::Toggle {w node} {
    if {[IsOpen $w $node]} {Close $w $node} else {Open $w $node}
}

# Redraws now after a node was opened or closed, unless nothing visible changed
# or a layout is scheduled anyway (the canvas is then behind already, and the
# scheduled layout shows this change too; opening nodes while filling a tree
# stays linear that way).
proc tree::Changed {w node} {
    variable Pending
    if {$Pending($w) ne "" || [set row [RowOf $w $node]] < 0} return
    if {[IsOpen $w $node]} {Expand $w $row} else {Collapse $w $row}
}

# ---------------------------------------------------------------------------
# Selection.

proc tree::SetSelection {w node} {
    variable Selection
    Check $w
    set Selection($w) $node
    ShowSelection $w
    return
}

# Selection made by the user: highlight, scroll into view, tell the program.
proc tree::Choose {w node} {
    variable Selection
    set changed [expr {$node ne $Selection($w)}]
    set Selection($w) $node
    ShowSelection $w
    See $w $node
    if {$changed} {event generate $w <<TreeSelect>>}
}

# Puts the selection bar under the selected row and colours its label.
proc tree::ShowSelection {w} {
    variable Pending
    variable Selection
    variable Tops
    variable Painted
    variable Right
    variable Bar
    if {![info exists Pending($w)] || $Pending($w) ne ""} return
    if {[$w type $Bar($w)] eq ""} {
        # The program deleted the bar with the other items.
        set Bar($w) [$w create rectangle 0 0 0 0 -outline "" -state hidden]
        $w lower $Bar($w)
    }
    foreach id [$w find withtag tree::selected] {
        $w itemconfigure $id -fill black
        $w dtag $id tree::selected
    }
    set row [RowOf $w $Selection($w)]
    if {$row < 0} {
        $w itemconfigure $Bar($w) -state hidden
        return
    }
    lassign [Colours $w] background foreground
    set top [lindex $Tops($w) $row]
    set height [RowHeightAt $w $row]
    set right [expr {max($Right($w), [winfo width $w] + [$w canvasx 0])}]
    $w coords $Bar($w) 0 $top $right [expr {$top + $height}]
    $w itemconfigure $Bar($w) -state normal -fill $background
    if {[dict exists $Painted($w) $row]} {
        set label [lindex [dict get $Painted($w) $row] end]
        $w itemconfigure $label -fill $foreground
        $w addtag tree::selected withtag $label
    }
}

# Bar and text colours of the selection: the theme's while the tree has the
# focus, a quiet grey otherwise.
proc tree::Colours {w} {
    if {[focus] eq $w} {
        set background [ttk::style lookup . -selectbackground]
        set foreground [ttk::style lookup . -selectforeground]
        if {$background eq ""} {set background #4a6984}
        if {$foreground eq ""} {set foreground white}
        return [list $background $foreground]
    }
    return {#dcdcdc black}
}

# ---------------------------------------------------------------------------
# Layout: the rows of the visible nodes.

# Row height for a label font's line spacing.
proc tree::RowHeight {linespace} {
    return [expr {max($linespace + 5, 18)}]
}

proc tree::Schedule {w} {
    variable Pending
    if {$Pending($w) eq ""} {set Pending($w) [after idle [list tree::Draw $w]]}
}

# Runs a scheduled layout now, so that the rows are current.
proc tree::Flush {w} {
    variable Pending
    if {$Pending($w) ne ""} {Draw $w}
}

# Line spacing of a font. The font stays held by a hidden item, which keeps
# measuring with it fast (see the note at the top).
proc tree::Linespace {w font} {
    variable Fonts
    if {![dict exists $Fonts($w) $font]} {
        set holder [$w create text -100 -100 -text "" -font $font -state hidden]
        dict set Fonts($w) $font [list [font metrics $font -linespace] $holder]
    }
    return [lindex [dict get $Fonts($w) $font] 0]
}

# How a node's row looks: {height font image imageWidth labelWidth}, cached.
proc tree::Look {w node} {
    variable Looks
    variable Opts
    variable defaultFont
    if {[dict exists $Looks($w) $node]} {return [dict get $Looks($w) $node]}
    set font $defaultFont
    set image ""
    if {[dict exists $Opts($w) $node]} {
        set options [dict get $Opts($w) $node]
        if {[dict exists $options -font]} {set font [dict get $options -font]}
        if {[dict exists $options -image]} {set image [dict get $options -image]}
    }
    set imageWidth 0
    set imageHeight 0
    if {$image ne ""} {
        if {[catch {list [image width $image] [image height $image]} size]} {
            set image ""  ;# deleted since it was given
        } else {
            lassign $size imageWidth imageHeight
        }
    }
    set height [expr {max([RowHeight [Linespace $w $font]], $imageHeight + 4)}]
    set look [list $height $font $image $imageWidth [font measure $font [Name $node]]]
    dict set Looks($w) $node $look
    return $look
}

# x of a row's label or icon.
proc tree::LabelX {w depth} {
    variable Indent
    return [expr {4 + ($depth + 1) * $Indent($w)}]
}

# The rows of a node's visible descendants, depth first, sorted by name (the
# child lists are sorted when no layout is scheduled), starting at depth and at
# canvas y top. Returns {rows tops depths bottom right}: the three row lists, the
# y below the last row and the right edge of the widest row.
proc tree::Walk {w start depth top} {
    variable Kids
    variable Opened
    variable Indent
    set kids $Kids($w)
    set opened $Opened($w)
    set rows {}
    set tops {}
    set depths {}
    set right 0
    # One level of the walk per depth: the children being laid out and the next one.
    set base $depth
    set level($depth) [dict get $kids $start]
    set next($depth) 0
    while {$depth >= $base} {
        set at $next($depth)
        if {$at >= [llength $level($depth)]} {incr depth -1; continue}
        set next($depth) [expr {$at + 1}]
        set node [lindex $level($depth) $at]

        lassign [Look $w $node] height - image imageWidth labelWidth
        set labelRight [expr {4 + ($depth + 1) * $Indent($w) + $labelWidth}]
        if {$image ne ""} {incr labelRight [expr {$imageWidth + 4}]}
        if {$labelRight > $right} {set right $labelRight}
        lappend rows $node
        lappend tops $top
        lappend depths $depth
        incr top $height

        if {[dict exists $opened $node] && [llength [dict get $kids $node]]} {
            incr depth
            set level($depth) [dict get $kids $node]
            set next($depth) 0
        }
    }
    return [list $rows $tops $depths $top [expr {$right + 6}]]
}

# Lays out the whole tree and repaints the window's rows.
proc tree::Draw {w} {
    variable Kids; variable Unsorted; variable Stale; variable Pending
    variable Rows; variable Tops; variable Depths; variable Bottom; variable Indent
    variable Right; variable defaultFont
    if {![info exists Pending($w)]} return
    if {$Pending($w) ne ""} {after cancel $Pending($w)}
    set Pending($w) ""

    dict for {node -} $Stale($w) {
        if {[dict exists $Kids($w) $node]} {Prune $w $node}
    }
    dict for {node -} $Unsorted($w) {
        if {[dict exists $Kids($w) $node]} {
            dict set Kids($w) $node [lsort -dictionary [dict get $Kids($w) $node]]
        }
    }
    set Unsorted($w) {}

    Unpaint $w
    set Indent($w) [expr {max([Linespace $w $defaultFont] + 2, 16)}]
    lassign [Walk $w / 0 2] Rows($w) Tops($w) Depths($w) Bottom($w) Right($w)
    Resized $w
}

# Sets the scroll region after the rows changed, which repaints (see Traced).
proc tree::Resized {w} {
    variable Right
    variable Bottom
    $w configure -scrollregion [list 0 0 $Right($w) [expr {$Bottom($w) + 2}]]
    Paint $w
}

# Adds the rows of a node's visible descendants below its row, after it was opened.
proc tree::Expand {w row} {
    variable Rows; variable Tops; variable Depths; variable Bottom; variable Right
    set below [expr {[lindex $Tops($w) $row] + [RowHeightAt $w $row]}]
    lassign [Walk $w [lindex $Rows($w) $row] [expr {[lindex $Depths($w) $row] + 1}] $below] \
        rows tops depths bottom right
    set shift [expr {$bottom - $below}]
    set after [expr {$row + 1}]
    set Rows($w) [linsert $Rows($w) $after {*}$rows]
    set Depths($w) [linsert $Depths($w) $after {*}$depths]
    set Tops($w) [list {*}[lrange $Tops($w) 0 $row] {*}$tops {*}[Shifted $w $after $shift]]
    incr Bottom($w) $shift
    set Right($w) [expr {max($Right($w), $right)}]
    Unpaint $w
    Resized $w
}

# Removes the rows of a node's descendants below its row, after it was closed.
proc tree::Collapse {w row} {
    variable Rows; variable Tops; variable Depths; variable Bottom
    set depth [lindex $Depths($w) $row]
    set count [llength $Rows($w)]
    for {set end [expr {$row + 1}]} {$end < $count} {incr end} {
        if {[lindex $Depths($w) $end] <= $depth} break
    }
    if {$end > $row + 1} {
        set below [expr {$end < $count ? [lindex $Tops($w) $end] : $Bottom($w)}]
        set shift [expr {[lindex $Tops($w) $row+1] - $below}]
        set Rows($w) [lreplace $Rows($w) $row+1 $end-1]
        set Depths($w) [lreplace $Depths($w) $row+1 $end-1]
        set Tops($w) [list {*}[lrange $Tops($w) 0 $row] {*}[Shifted $w $end $shift]]
        incr Bottom($w) $shift
    }
    Unpaint $w
    Resized $w
}

# The tops of the rows from index first on, moved down by shift.
proc tree::Shifted {w first shift} {
    variable Tops
    return [lmap top [lrange $Tops($w) $first end] {expr {$top + $shift}}]
}

# The row index of a node, or -1 when it has no row.
proc tree::RowOf {w node} {
    variable Rows
    return [lsearch -exact $Rows($w) $node]
}

# The height of a row as laid out.
proc tree::RowHeightAt {w row} {
    variable Tops
    variable Bottom
    set next [lindex $Tops($w) $row+1]
    if {$next eq ""} {set next $Bottom($w)}
    return [expr {$next - [lindex $Tops($w) $row]}]
}

# Brings the canvas up to date after a node's options changed: its row is
# repainted, and the rows below it move when its height changed.
proc tree::RedrawNode {w node} {
    variable Pending
    variable Painted
    variable Right
    variable Depths
    variable Tops
    variable Bottom
    # A node without a row needs no drawing; a scheduled layout will show it.
    if {$Pending($w) ne "" || [set row [RowOf $w $node]] < 0} return
    set height [RowHeightAt $w $row]
    lassign [Look $w $node] newHeight - image imageWidth labelWidth
    set labelRight [expr {[LabelX $w [lindex $Depths($w) $row]] + $labelWidth + 6}]
    if {$image ne ""} {incr labelRight [expr {$imageWidth + 4}]}
    set Right($w) [expr {max($Right($w), $labelRight)}]
    if {$newHeight != $height} {
        set shift [expr {$newHeight - $height}]
        set Tops($w) [list {*}[lrange $Tops($w) 0 $row] {*}[Shifted $w $row+1 $shift]]
        incr Bottom($w) $shift
        Unpaint $w
        Resized $w
        return
    }
    lassign [$w cget -scrollregion] - - right
    if {$right != $Right($w)} {Resized $w}
    if {[dict exists $Painted($w) $row]} {
        UnpaintRow $w $row
        PaintRow $w $row
        ShowSelection $w
    }
}

# ---------------------------------------------------------------------------
# Painting: canvas items for the rows in and near the window.

# Paints the rows within one window height above and below the view and deletes
# the items of rows farther away.
proc tree::Paint {w} {
    variable Pending
    variable Tops
    variable Painted
    if {![info exists Pending($w)] || $Pending($w) ne ""} return
    set height [expr {max([winfo height $w], [winfo reqheight $w])}]
    set viewTop [$w canvasy 0]
    set first [lsearch -sorted -integer -bisect $Tops($w) [expr {int($viewTop) - $height}]]
    set last [lsearch -sorted -integer -bisect $Tops($w) [expr {int($viewTop) + 2 * $height}]]
    set first [expr {max($first, 0)}]
    dict for {row ids} $Painted($w) {
        if {$row < $first || $row > $last} {UnpaintRow $w $row}
    }
    for {set row $first} {$row <= $last} {incr row} {
        if {![dict exists $Painted($w) $row]} {PaintRow $w $row}
    }
    ShowSelection $w
}

# Creates the items of one row: the indicator of a node with children, the icon
# and the label. Labels and icons carry the tag x and the node's -tags.
proc tree::PaintRow {w row} {
    variable Rows; variable Tops; variable Depths; variable Kids; variable Opened
    variable Opts; variable Painted; variable ItemNode; variable Indent
    set node [lindex $Rows($w) $row]
    if {![dict exists $Kids($w) $node]} return  ;# deleted; a layout is scheduled
    set top [lindex $Tops($w) $row]
    set height [RowHeightAt $w $row]
    set depth [lindex $Depths($w) $row]
    lassign [Look $w $node] - font image imageWidth
    set y [expr {$top + $height / 2}]
    set ids {}
    if {[llength [dict get $Kids($w) $node]]} {
        set indicator [expr {[dict exists $Opened($w) $node] ?
                             "tree::openIndicator" : "tree::closedIndicator"}]
        lappend ids [$w create image [expr {4 + $depth * $Indent($w) + $Indent($w) / 2}] $y \
                         -image $indicator]
    }
    set tags x
    if {[dict exists $Opts($w) $node -tags]} {lappend tags {*}[dict get $Opts($w) $node -tags]}
    set x [LabelX $w $depth]
    if {$image ne "" && ![catch {image type $image}]} {
        set icon [$w create image $x $y -anchor w -image $image -tags $tags]
        lappend ids $icon
        dict set ItemNode($w) $icon $node
        incr x [expr {$imageWidth + 4}]
    }
    set label [$w create text $x $y -anchor w -text [Name $node] -font $font \
                   -fill black -tags $tags]
    lappend ids $label
    dict set ItemNode($w) $label $node
    dict set Painted($w) $row $ids
}

proc tree::UnpaintRow {w row} {
    variable Painted
    variable ItemNode
    set ids [dict get $Painted($w) $row]
    $w delete {*}[lreverse $ids]
    foreach id $ids {dict unset ItemNode($w) $id}
    dict unset Painted($w) $row
}

# Deletes the items of all rows.
proc tree::Unpaint {w} {
    variable Painted
    variable ItemNode
    set ids [concat {*}[dict values $Painted($w)]]
    if {[llength $ids]} {$w delete {*}[lreverse $ids]}
    set Painted($w) {}
    set ItemNode($w) {}
}

# Execution trace on the widget command: repaints after a subcommand that may
# have moved the view (xview, yview, scan, configure, or an abbreviation).
proc tree::Traced {w command code result op} {
    if {$code != 0 || [catch {lindex $command 1} subcommand]} return
    switch -glob -- $subcommand {
        xv* - yv* - sc* - con* {Paint $w}
    }
}

# ---------------------------------------------------------------------------
# Finding nodes on the canvas.

# The node whose label or icon lies at window coordinates x, y, or "".
proc tree::LabelAt {w x y} {
    variable ItemNode
    Check $w
    set cx [$w canvasx $x]
    set cy [$w canvasy $y]
    foreach id [lreverse [$w find overlapping $cx $cy $cx $cy]] {
        if {[dict exists $ItemNode($w) $id]} {
            set node [dict get $ItemNode($w) $id]
            if {[Exists $w $node]} {return $node}
        }
    }
    return ""
}

# The index of the row at canvas y, or -1.
proc tree::RowAt {w cy} {
    variable Tops
    set row [lsearch -sorted -integer -bisect $Tops($w) [expr {int(floor($cy))}]]
    if {$row < 0 || $cy >= [lindex $Tops($w) $row] + [RowHeightAt $w $row]} {return -1}
    return $row
}

# ---------------------------------------------------------------------------
# User actions.

# Mouse button 1: a click on an indicator opens or closes the node, a click
# elsewhere on a row selects it.
proc tree::Press {w x y} {
    variable Rows; variable Depths; variable Indent
    focus $w
    Flush $w
    set row [RowAt $w [$w canvasy $y]]
    if {$row < 0} return
    set node [lindex $Rows($w) $row]
    set depth [lindex $Depths($w) $row]
    set left [expr {4 + $depth * $Indent($w)}]
    set cx [$w canvasx $x]
    if {[HasKids $w $node] && $cx >= $left && $cx < $left + $Indent($w)} {
        Toggle $w $node
    } else {
        Choose $w $node
    }
}

# The row index of the selection, or -1 when it has no row.
proc tree::SelectedRow {w} {
    variable Selection
    return [RowOf $w $Selection($w)]
}

# Up, Down, Prior, Next: moves the selection by a number of rows; without a
# selection the first (or, going up, the last) row is selected.
proc tree::MoveBy {w delta} {
    variable Rows
    Flush $w
    set count [llength $Rows($w)]
    if {!$count} return
    set row [SelectedRow $w]
    if {$row < 0} {
        set row [expr {$delta < 0 ? $count - 1 : 0}]
    } else {
        set row [expr {min(max($row + $delta, 0), $count - 1)}]
    }
    Choose $w [lindex $Rows($w) $row]
}

# Home, End: selects the first or last row.
proc tree::MoveTo {w index} {
    variable Rows
    Flush $w
    if {![llength $Rows($w)]} return
    Choose $w [lindex $Rows($w) $index]
}

# Rows that fit into the window, at least one.
proc tree::PageRows {w} {
    variable Rows; variable Tops
    set count [llength $Rows($w)]
    if {$count < 2} {return 1}
    set rowHeight [expr {([lindex $Tops($w) end] - [lindex $Tops($w) 0]) / ($count - 1)}]
    return [expr {max([winfo height $w] / max($rowHeight, 1) - 1, 1)}]
}

# Left: closes an open node, or else goes to its parent.
proc tree::KeyLeft {w} {
    variable Selection
    Flush $w
    set node $Selection($w)
    if {[SelectedRow $w] < 0} {MoveBy $w 0; return}
    if {[IsOpen $w $node] && [HasKids $w $node]} {
        Close $w $node
        See $w $node
    } elseif {[Parent $node] ne "/"} {
        Choose $w [Parent $node]
    }
}

# Right: opens a closed node, or else goes to its first child.
proc tree::KeyRight {w} {
    variable Selection; variable Kids
    Flush $w
    set node $Selection($w)
    if {[SelectedRow $w] < 0} {MoveBy $w 0; return}
    if {![HasKids $w $node]} return
    if {![IsOpen $w $node]} {
        Open $w $node
        See $w $node
    } else {
        Choose $w [lindex [dict get $Kids($w) $node] 0]
    }
}

# Return, space: opens or closes the selected node.
proc tree::ToggleSelected {w} {
    variable Selection
    Flush $w
    if {[SelectedRow $w] >= 0} {Toggle $w $Selection($w)}
}

# Scrolls the canvas vertically so that a node's row is in the window.
proc tree::See {w node} {
    variable Tops
    if {![winfo exists $w] || [set row [RowOf $w $node]] < 0} return
    set top [lindex $Tops($w) $row]
    set height [RowHeightAt $w $row]
    lassign [$w cget -scrollregion] - - - total
    if {$total eq "" || $total <= 0} return
    set viewTop [$w canvasy 0]
    set viewHeight [winfo height $w]
    if {$top < $viewTop} {
        $w yview moveto [expr {double($top) / $total}]
    } elseif {$top + $height > $viewTop + $viewHeight} {
        $w yview moveto [expr {double($top + $height - $viewHeight) / $total}]
    }
}

# Mouse wheel: delta is in multiples of 120 per notch, positive away from the user.
proc tree::Wheel {w axis delta} {
    variable wheelRows
    if {$delta == 0} return
    set notches [expr {int($delta / 120.0)}]
    if {$notches == 0} {set notches [expr {$delta > 0 ? 1 : -1}]}
    $w ${axis}view scroll [expr {-$notches * $wheelRows}] units
}
