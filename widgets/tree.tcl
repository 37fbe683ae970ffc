# Tree widget: a tree of named nodes drawn on a Tk canvas.
#
# The global Tree:* procs are the widget's interface; everything else lives in the
# namespace tree. A tree is a plain canvas (its widget command is untouched) with the
# bind tag Tree added; its state is kept in the namespace arrays below, keyed by the
# canvas path, and discarded when the canvas is destroyed.
#
# Nodes are named by paths: "/" is the root (never drawn), /a a child of the root,
# /a/b a child of /a. A node's label is its -text, by default the last part of its
# path; the path alone names it. Children are shown sorted by name (not by label). Opening or closing a node
# (indicator click, arrow key, Tree:open, Tree:close) queues the tree's open or
# close command with the node path appended, through setDolvan, after the redraw.
#
# Drawing stays fast for large trees: no row is laid out as a whole. Every node
# keeps the number of rows below it (and their height beyond plain rows), so that
# the row at a y, the row of a node and the height of the tree cost the depth, not
# the number of rows; the painter creates canvas items only for the rows in and
# near the window, and paints more when the view moves. Opening or closing a node
# repaints at once, but only the painted rows from that node's row on (none when
# it lies below them). The view moves only through the canvas's xview, yview,
# scan and configure subcommands (scroll bars, the wheel, the program) or a
# resize, so an execution trace on the widget command and <Configure> see every
# move.
#
# Platform quirks worked around here:
# - `font measure` on a font that no widget uses opens the font anew on every call
#   (a third of a millisecond with Xft); the tree keeps a hidden text item per font.
# - Tk frees image items by searching the image's instance list, so thousands of
#   image items would make deletion and destruction quadratic; painting only the
#   rows near the window keeps that list short.
# - A photo image's instance for a canvas goes with its last item there and is
#   built anew (some 10 ms) for the next one: a hidden item per image holds it.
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
    variable Text      ;# dict node -> its label, for the nodes given a -text
    variable Shapes    ;# dict option set -> {the shared option set, its OwnExtra}
    variable Given     ;# dict option list as given to Tree:addnode -> {option set, OwnExtra}
    variable OwnExtra  ;# dict node -> its row's height beyond the plain row height
    variable Count     ;# dict node -> rows of its descendants shown when it is open
    variable Extra     ;# dict node -> height of those rows beyond plain rows
    variable Special   ;# dict node -> dict of its children that take more than a plain row
    variable MarkCache ;# dict node -> its special children as {index child}, in order
    variable Fonts     ;# dict font -> {linespace id of a hidden item holding the font}
    variable Images    ;# dict image -> id of a hidden item holding its instance
    # Behaviour:
    variable OpenCmd   ;# words queued (with the node path) when a node is opened
    variable CloseCmd  ;# words queued (with the node path) when a node is closed
    variable Selection ;# selected node path, "" for none
    # Layout (rows) and painting (canvas items):
    variable Pending   ;# id of the scheduled layout, "" when none is scheduled
    variable Base      ;# height of a plain row
    variable Indent    ;# indentation per level
    variable Indicator ;# the closed and the open indicator image for the tree's scale, and their edge
    variable Right     ;# canvas x of the right edge of the widest row painted
    variable Painted   ;# dict row -> {node, ids of its items (indicator, icon, label)}
    variable PaintedAt ;# dict node -> its row, for the painted rows
    variable ItemNode  ;# dict item id -> node, for the painted labels and icons
    variable Bar       ;# id of the selection bar rectangle
    variable Backing   ;# id of the rectangle that fills the selected row's indicator
    variable Region    ;# the canvas's scroll region as the tree last set or read it, "" when unknown
    variable Hooked    ;# 1 while the execution trace is on the canvas, 0 while the tree's own commands run

    variable stateVars {Kids Unsorted Stale Opened Opts Text Shapes Given OwnExtra Count Extra Special
        MarkCache Fonts Images OpenCmd CloseCmd Selection Pending Base Indent Indicator Right Painted PaintedAt ItemNode Bar Backing Region Hooked}

    variable nodeOptions {-image -tags -font -text}
    variable badOption "Tree:nodeconfig Invalid option, must be one of -image, -tags, -font or -text"
    variable defaultFont TkDefaultFont
    variable wheelRows 3  ;# rows scrolled per wheel notch
    variable Watched {}   ;# dict image -> 1 for the images whose deletion WatchImage watches
    # Colours of the classic look; the modern look takes the palette's.
    variable classic {foreground black indicator #3c3c3c border #a0a0a0 field white}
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
# Indicator images: a grey box with a dark plus (closed) or minus (open) sign,
# drawn in whole pixels at the screen's scale so that they stay sharp. At 96 dpi
# the closed one is this picture, where "b" is the box (the bitmap's background
# colour), "s" the sign (its foreground colour) and "." is transparent:
#     .bbbbbbbbb.
#     b.........b
#     b.........b
#     b....s....b
#     b....s....b
#     b..sssss..b
#     b....s....b
#     b....s....b
#     b.........b
#     b.........b
#     .bbbbbbbbb.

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

# The box, its edge and the sign's arms at a scale, in pixels: 11, 1 and 5 at 1;
# at another scale the edge and the sign's strokes as wide as a line
# (dolvan::LinePixels), the box and the arms of the size that centres the sign.
proc tree::IndicatorSizes {scale} {
    set edge [expr {int($scale)}]
    set box [expr {$edge + 2 * round((11 * $scale - $edge) / 2.0)}]
    set arm [expr {$box - 2 * int(($box - 5 * $scale) / 2.0)}]
    list $box $edge $arm
}

# The picture of an indicator: the box with its edge (the corners left out)
# around a minus sign, and for a closed one a plus sign.
proc tree::IndicatorPicture {box edge arm closed} {
    set stroke [expr {($box - $edge) / 2}]  ;# where the sign's strokes begin
    set from [expr {($box - $arm) / 2}]     ;# where its arms begin
    set rows {}
    for {set y 0} {$y < $box} {incr y} {
        set row ""
        for {set x 0} {$x < $box} {incr x} {
            set edgeX [expr {$x < $edge || $x >= $box - $edge}]
            set edgeY [expr {$y < $edge || $y >= $box - $edge}]
            set across [expr {$y >= $stroke && $y < $stroke + $edge && $x >= $from && $x < $from + $arm}]
            set down [expr {$closed && $x >= $stroke && $x < $stroke + $edge && $y >= $from && $y < $from + $arm}]
            append row [expr {$edgeX && $edgeY ? "." : $edgeX || $edgeY ? "b" : $across || $down ? "s" : "."}]
        }
        lappend rows $row
    }
    join $rows \n
}

# Makes the closed and the open indicator of a box size, named
# tree::closed<name>Indicator and tree::open<name>Indicator.
proc tree::MakeIndicators {name box edge arm} {
    variable indicatorImages
    foreach {state closed} {closed 1 open 0} {
        set picture [IndicatorPicture $box $edge $arm $closed]
        image create bitmap tree::$state${name}Indicator -data [Bitmap $picture s] \
            -maskdata [Bitmap $picture bs] -foreground #3c3c3c -background #a0a0a0
        lappend indicatorImages tree::$state${name}Indicator
    }
}

# The closed and the open indicator for the screen's scale, made when first
# needed, and the width of their edge: tree::closedIndicator and
# tree::openIndicator at 96 dpi; at another scale the box size is in the name
# (tree::closed22Indicator at 192 dpi), which ends in Indicator at any scale.
proc tree::Indicators {} {
    variable indicatorImages
    lassign [IndicatorSizes [dolvan::Scale]] box edge arm
    set name [expr {$box == 11 ? "" : $box}]
    if {"tree::closed${name}Indicator" ni $indicatorImages} {
        MakeIndicators $name $box $edge $arm
    }
    return [list tree::closed${name}Indicator tree::open${name}Indicator $edge]
}

set tree::indicatorImages {}  ;# every indicator image made
tree::MakeIndicators "" {*}[tree::IndicatorSizes 1]

# The look: classic (the colours above) or modern (the start-up palette's, in the
# Windows look the system's), as ::dolvan::look says; without it the look is classic.
proc tree::Modern {} {
    return [expr {[info exists ::dolvan::look] && $::dolvan::look in {modern windows}
                  && [info exists ::dolvan::palette]}]
}

# A colour of the look: the palette's in the modern look, else the classic one.
proc tree::Palette {key} {
    variable classic
    if {[Modern] && [dict exists $::dolvan::palette $key]} {
        return [dict get $::dolvan::palette $key]
    }
    return [dict get $classic $key]
}

# Gives the indicators the colours of the look.
proc tree::ApplyLook {} {
    variable classic
    variable indicatorImages
    set sign [expr {[Modern] ? [Palette foreground] : [dict get $classic indicator]}]
    foreach image $indicatorImages {
        $image configure -foreground $sign -background [Palette border]
    }
}

# ---------------------------------------------------------------------------
# The interface procs.

proc Tree:create {w args} {tree::Create $w $args}
# Tree:addnode is defined with the nodes below, in one proc of its own.
proc Tree:nodeconfig {w node args} {tree::NodeConfig $w $node $args}
proc Tree:delnode {w node} {tree::DelNode $w $node}
interp alias {} Tree:open {} tree::Open
interp alias {} Tree:close {} tree::Close
proc Tree:setselection {w node} {tree::SetSelection $w $node}
proc Tree:getselection {w} {tree::Check $w; return $tree::Selection($w)}
proc Tree:labelat {w x y} {tree::LabelAt $w $x $y}
proc Tree:see {w node} {tree::SeeNode $w $node}
proc Tree:nodecget {w node option} {tree::NodeCget $w $node $option}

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

    variable Base
    variable Indent
    set indicators [Indicators]
    ApplyLook
    set linespace [font metrics $defaultFont -linespace]
    canvas $w -background white -takefocus 1 -yscrollincrement [RowHeight $linespace]
    bindtags $w [linsert [bindtags $w] 1 Tree]
    foreach var $stateVars {
        variable $var
        set ${var}($w) {}
    }
    dict set Kids($w) / {}
    set Right($w) 0
    set Base($w) [RowHeight $linespace]
    set Indent($w) [expr {max($linespace + [dolvan::Pixels 2], [dolvan::Pixels 16])}]
    set Indicator($w) $indicators
    MakeBar $w
    trace add execution $w leave [list tree::Traced $w]
    set Hooked($w) 1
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

# The full name of a node option given as a unique abbreviation, or "". -t stays
# -tags, as it was before -text came.
proc tree::OptionName {option} {
    variable nodeOptions
    if {$option eq "-t"} {return -tags}
    return [tcl::prefix match -error {} $nodeOptions $option]
}

# Checks a node option list; returns it with full option names.
proc tree::NodeOptions {options} {
    variable badOption
    if {[llength $options] % 2} {
        return -code error "value for \"[lindex $options end]\" missing"
    }
    set result {}
    foreach {option value} $options {
        set name [OptionName $option]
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

# Stores checked node options (an empty value restores the default, but an empty
# -text is an empty label) and returns the change of the node's row height. Equal
# option sets share one stored value; the label is kept apart from them.
proc tree::SetOptions {w node options} {
    if {[dict exists $options -text]} {
        variable Text
        dict set Text($w) $node [dict get $options -text]
        dict unset options -text
    }
    set old [OptionsOf $w $node]
    set new $old
    dict for {name value} $options {
        if {$value eq ""} {dict unset new $name} else {dict set new $name $value}
    }
    return [StoreOptions $w $node $old $new]
}

proc tree::OptionsOf {w node} {
    variable Opts
    if {[dict exists $Opts($w) $node]} {return [dict get $Opts($w) $node]}
    return {}
}

# Records a node's option set and its own height beyond the plain row height
# (OwnExtra, kept only when not zero); returns the change of that height.
proc tree::StoreOptions {w node old new} {
    variable Opts
    variable OwnExtra
    variable Shapes
    set before [expr {[dict exists $OwnExtra($w) $node] ? [dict get $OwnExtra($w) $node] : 0}]
    if {![dict size $new]} {
        dict unset Opts($w) $node
        set extra 0
    } else {
        if {![dict exists $Shapes($w) $new]} {dict set Shapes($w) $new [list $new [ExtraOf $w $new]]}
        lassign [dict get $Shapes($w) $new] new extra
        dict set Opts($w) $node $new
    }
    incr extra [LinesExtra $w $node $new]
    if {$extra} {dict set OwnExtra($w) $node $extra} else {dict unset OwnExtra($w) $node}
    return [expr {$extra - $before}]
}

# The height that the lines of a node's label after its first take, in the font
# of the options.
proc tree::LinesExtra {w node options} {
    variable Text
    if {![dict exists $Text($w) $node]} {return 0}
    set lines [llength [split [dict get $Text($w) $node] \n]]
    if {$lines < 2} {return 0}
    variable defaultFont
    set font $defaultFont
    if {[dict exists $options -font]} {set font [dict get $options -font]}
    return [expr {($lines - 1) * [Linespace $w $font]}]
}

# A node's label: its -text, else the last part of its path.
proc tree::Label {w node} {
    variable Text
    if {[dict exists $Text($w) $node]} {return [dict get $Text($w) $node]}
    return [lindex [split $node /] end]
}

# Height of a row with these options beyond the plain row height.
proc tree::ExtraOf {w options} {
    variable Base
    variable defaultFont
    set font $defaultFont
    if {[dict exists $options -font]} {set font [dict get $options -font]}
    set height [RowHeight [Linespace $w $font]]
    if {[dict exists $options -image] && ![catch {image height [dict get $options -image]} imageHeight]} {
        set height [expr {max($height, $imageHeight + 4)}]
        HoldImage $w [dict get $options -image]
    }
    return [expr {$height - $Base($w)}]
}

# Adds a node. The checks and the bookkeeping are written out here, in the
# interface proc itself, since a large tree is filled one node at a time: a child
# that sorts after its last sibling keeps the list sorted, checked option lists are
# remembered as given (forgotten when their image goes, see WatchImage), and a
# plain child of the root or of a closed node only counts in its parent. A dict
# held by an array element is changed in a local variable, with the element emptied
# meanwhile: the dict stays unshared and the dict commands are compiled for it.
proc Tree:addnode {w node args} {
    namespace upvar ::tree Kids Kids Stale Stale Count Count Pending Pending
    if {![info exists Kids($w)]} {tree::Check $w}
    set names [split $node /]
    set parent [join [lrange $names 0 end-1] /]
    if {$parent eq "" && [llength $names] > 1} {set parent /}
    if {![dict exists $Kids($w) $parent]} {
        return -code error "Tree:parent item $parent is missing"
    }
    if {[dict exists $Kids($w) $node]} {
        return -code error "Tree: item $node already exists"
    }
    if {[lindex $names end] eq ""} {
        return -code error "Tree: item $node has an empty name"
    }
    set extra 0
    if {[llength $args]} {
        # {option set as stored, its extra height, its image}, remembered for the list.
        namespace upvar ::tree Given Given
        if {[dict exists $Given($w) $args]} {
            set shape [dict get $Given($w) $args]
        } else {
            set shape [tree::NewShape $w $node $args]
        }
        lassign $shape options extra
        if {[dict size $options]} {
            namespace upvar ::tree Opts Opts
            set opts $Opts($w)
            set Opts($w) {}
            dict set opts $node $options
            set Opts($w) $opts
        }
        if {$extra} {
            namespace upvar ::tree OwnExtra OwnExtra
            dict set OwnExtra($w) $node $extra
        }
    }
    if {[dict exists $Stale($w) $parent]} {tree::Prune $w $parent}
    set kids $Kids($w)
    set Kids($w) {}
    set last [lindex [dict get $kids $parent] end]
    dict set kids $node {}
    dict lappend kids $parent $node
    set Kids($w) $kids
    if {$last ne "" && [lsearch -sorted -dictionary -bisect [list $last] $node] < 0} {
        namespace upvar ::tree Unsorted Unsorted
        dict set Unsorted($w) $parent 1
    }
    if {!$extra && ($parent eq "/" || ![dict exists $::tree::Opened($w) $parent])} {
        set count $Count($w)  ;# nothing above it shows this row
        set Count($w) {}
        dict incr count $parent
        set Count($w) $count
    } else {
        tree::Bubble $w $parent 1 $extra
        if {$extra} {tree::Mark $w $node}
    }
    if {$Pending($w) eq ""} {set Pending($w) [after idle [list tree::Draw $w]]}
    return
}

# With the tree's core (dolvan registers it), Tree:addnode is its C++ command,
# which does the common add on the same state and hands every other call to the
# proc above, as tree::AddNode.
if {[namespace which -command ::dolvan::TreeCore] ne ""} {
    if {[namespace which -command ::tree::AddNode] ne ""} {rename ::tree::AddNode {}}
    rename ::Tree:addnode ::tree::AddNode
    ::dolvan::TreeCore ::Tree:addnode ::tree::AddNode
}

# Checks and stores the options of a node being added and returns their shape for
# Tree:addnode: {option set as stored, its extra height, its image}, remembered for the
# list as given unless it holds a -text (a label is the node's own). Kept apart
# from Tree:addnode, which then needs no local variables for it on every call.
proc tree::NewShape {w node given} {
    variable Given
    variable OwnExtra
    set checked [NodeOptions $given]
    SetOptions $w $node $checked
    set options [OptionsOf $w $node]
    set shape [list $options [expr {[dict exists $OwnExtra($w) $node] ? [dict get $OwnExtra($w) $node] : 0}] \
                   [expr {[dict exists $options -image] ? [dict get $options -image] : ""}]]
    set image [lindex $shape 2]
    if {![dict exists $checked -text] && ($image eq "" || [WatchImage $image])} {
        dict set Given($w) $given $shape
    }
    return $shape
}

# Makes the remembered option lists with an image go when the image does (its
# command is deleted or renamed): Tree:addnode then checks such a list anew.
# Returns 0 when the image has no command to watch.
proc tree::WatchImage {image} {
    variable Watched
    if {[dict exists $Watched $image]} {return 1}
    set command [namespace which -command $image]
    if {$command eq ""} {return 0}
    trace add command $command {rename delete} [list tree::ImageGone $image]
    dict set Watched $image 1
    return 1
}

proc tree::ImageGone {image args} {
    variable Watched
    variable Given
    dict unset Watched $image
    foreach w [array names Given] {
        dict for {given shape} $Given($w) {
            if {[lindex $shape 2] eq $image} {dict unset Given($w) $given}
        }
    }
}

proc tree::NodeConfig {w node options} {
    Check $w
    set options [NodeOptions $options]
    if {![Exists $w $node]} return
    set change [SetOptions $w $node $options]
    if {$change} {
        Mark $w $node
        Bubble $w [Parent $node] 0 $change
    }
    RedrawFrom $w $node [expr {$change != 0}]
    return
}

# Tree:nodecget: the value of one node option; -text gives the label shown, the
# others the value set, empty for the default.
proc tree::NodeCget {w node option} {
    variable badOption
    Check $w
    set name [OptionName $option]
    if {$name eq ""} {return -code error $badOption}
    if {![Exists $w $node] || $node eq "/"} {
        return -code error "Tree: item $node is missing"
    }
    if {$name eq "-text"} {return [Label $w $node]}
    set options [OptionsOf $w $node]
    if {[dict exists $options $name]} {return [dict get $options $name]}
    return ""
}

# Deletes a node and its descendants; the root takes the whole widget with it.
# The parent's child list keeps the deleted name until it is next needed (Prune),
# so that deleting many siblings one by one stays linear.
proc tree::DelNode {w node} {
    variable Kids
    variable Stale
    variable Selection
    variable Special
    variable MarkCache
    Check $w
    if {![Exists $w $node]} return
    if {$node eq "/"} {
        destroy $w
        return
    }
    set parent [Parent $node]
    lassign [Span $w $node] rows extra
    Bubble $w $parent [expr {-$rows}] [expr {-$extra}]
    if {[dict exists $Special($w) $parent $node]} {dict unset Special($w) $parent $node}
    dict unset MarkCache($w) $parent
    dict set Stale($w) $parent 1
    set doomed [list $node]
    for {set i 0} {$i < [llength $doomed]} {incr i} {
        set n [lindex $doomed $i]
        if {![dict exists $Kids($w) $n]} continue  ;# a name already deleted
        lappend doomed {*}[dict get $Kids($w) $n]
        foreach var {Kids Unsorted Stale Opened Opts Text OwnExtra Count Extra Special MarkCache} {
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
    variable MarkCache
    if {![dict exists $Stale($w) $node]} return
    dict unset Stale($w) $node
    dict unset MarkCache($w) $node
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
    variable OpenCmd
    if {[Turn $w $node 1] && [llength $OpenCmd($w)]} {::setDolvan {*}$OpenCmd($w) $node}
    return
}

proc tree::Close {w node} {
    variable CloseCmd
    if {[Turn $w $node 0] && [llength $CloseCmd($w)]} {::setDolvan {*}$CloseCmd($w) $node}
    return
}

proc tree::Toggle {w node} {
    if {[IsOpen $w $node]} {Close $w $node} else {Open $w $node}
}

# Opens (open 1) or closes (0) a node that exists, has children and is not so
# already; returns 1 when it did. Its rows are counted in (or out of) its
# ancestors, and the window is brought up to date.
proc tree::Turn {w node open} {
    variable Kids
    variable Opened
    if {![info exists Kids($w)]} {Check $w}
    if {![dict exists $Kids($w) $node] || [dict exists $Opened($w) $node] == $open} {return 0}
    variable Stale
    if {[dict exists $Stale($w) $node]} {Prune $w $node}
    if {![llength [dict get $Kids($w) $node]]} {return 0}
    set opened $Opened($w)  ;# changed unshared (see Tree:addnode)
    set Opened($w) {}
    if {$open} {dict set opened $node 1} else {dict unset opened $node}
    set Opened($w) $opened
    if {$node eq "/"} {return 1}  ;# the root's children are always shown
    variable Count
    variable Extra
    variable OwnExtra
    variable Special
    set rows [expr {[dict exists $Count($w) $node] ? [dict get $Count($w) $node] : 0}]
    set extra [expr {[dict exists $Extra($w) $node] ? [dict get $Extra($w) $node] : 0}]
    if {!$open} {
        set rows [expr {-$rows}]
        set extra [expr {-$extra}]
    }
    set parent [join [lrange [split $node /] 0 end-1] /]
    if {$parent eq ""} {set parent /}
    # Mark, written out: an open node with rows below it is special.
    set special [expr {[dict exists $OwnExtra($w) $node] || ($open && ($rows || $extra))}]
    if {$special != [dict exists $Special($w) $parent $node]} {
        set specials $Special($w)
        set Special($w) {}
        if {$special} {dict set specials $parent $node 1} else {dict unset specials $parent $node}
        set Special($w) $specials
        KeepMarks $w $parent $node $special
    }
    Bubble $w $parent $rows $extra
    RedrawFrom $w $node 1
    return 1
}

# ---------------------------------------------------------------------------
# Row counts. For every node, Count holds the number of rows that its descendants
# take when it is open and Extra the height of those rows beyond the plain row
# height (both kept only when not zero). Special holds, for each node, the children
# that take more than one plain row: open ones with rows below them and those of
# another height. Finding a row or the row of a node then walks down the tree
# passing over whole ranges of plain rows, so that it costs the depth and the
# special children on the way, not the number of rows.

# Adds rows and height to a node's counts and to those of its ancestors, as far
# as they are shown through open nodes.
proc tree::Bubble {w node rows extra} {
    variable Count
    variable Extra
    variable Opened
    if {!$rows && !$extra} return
    while 1 {
        # dict incr returns the dict: the count is read back (a dict compared with
        # 0 would be turned into its text, at a cost that grows with the tree).
        if {$rows} {
            set counts $Count($w)  ;# changed unshared (see Tree:addnode)
            set Count($w) {}
            dict incr counts $node $rows
            if {[dict get $counts $node] == 0} {dict unset counts $node}
            set Count($w) $counts
        }
        if {$extra} {
            set extras $Extra($w)
            set Extra($w) {}
            dict incr extras $node $extra
            if {[dict get $extras $node] == 0} {dict unset extras $node}
            set Extra($w) $extras
        }
        if {$node eq "/" || ![dict exists $Opened($w) $node]} return
        set parent [join [lrange [split $node /] 0 end-1] /]  ;# Parent, written out
        if {$parent eq ""} {set parent /}
        Mark $w $node $parent  ;# an open node with rows below it is special
        set node $parent
    }
}

# Enters a node into its parent's special children, or takes it out.
proc tree::Mark {w node {parent ""}} {
    variable Special
    variable OwnExtra
    variable Count
    variable Extra
    variable Opened
    if {$parent eq ""} {set parent [Parent $node]}
    set special [expr {[dict exists $OwnExtra($w) $node] || ([dict exists $Opened($w) $node] &&
            ([dict exists $Count($w) $node] || [dict exists $Extra($w) $node]))}]
    if {$special != [dict exists $Special($w) $parent $node]} {
        if {$special} {dict set Special($w) $parent $node 1} else {dict unset Special($w) $parent $node}
        KeepMarks $w $parent $node $special
    }
}

# Updates the cached special children of a node after one came or went: in place
# while its child list is sorted and pruned, else the cache goes.
proc tree::KeepMarks {w parent node special} {
    variable MarkCache
    if {![dict exists $MarkCache($w) $parent]} return
    variable Unsorted
    variable Stale
    variable Kids
    set cache $MarkCache($w)  ;# changed unshared (see Tree:addnode)
    set MarkCache($w) {}
    if {[dict exists $Unsorted($w) $parent] || [dict exists $Stale($w) $parent]} {
        dict unset cache $parent
    } else {
        set marks [dict get $cache $parent]
        dict unset cache $parent
        if {$special} {
            set kids [dict get $Kids($w) $parent]
            set i [lsearch -sorted -dictionary $kids $node]  ;# Index, written out
            if {$i < 0 || [lindex $kids $i] ne $node} {set i [lsearch -exact $kids $node]}
            set at [lsearch -integer -sorted -bisect -index 0 $marks $i]
            set marks [linsert $marks [expr {$at + 1}] [list $i $node]]
        } else {
            set at [lsearch -exact -index 1 $marks $node]
            if {$at >= 0} {set marks [lreplace $marks $at $at]}
        }
        dict set cache $parent $marks
    }
    set MarkCache($w) $cache
}

# {rows extra} that a node takes in its parent's rows: its own and those of its
# descendants when it is open.
proc tree::Span {w node} {
    variable Count
    variable Extra
    variable OwnExtra
    variable Opened
    set rows 1
    set extra [expr {[dict exists $OwnExtra($w) $node] ? [dict get $OwnExtra($w) $node] : 0}]
    if {[dict exists $Opened($w) $node]} {
        if {[dict exists $Count($w) $node]} {incr rows [dict get $Count($w) $node]}
        if {[dict exists $Extra($w) $node]} {incr extra [dict get $Extra($w) $node]}
    }
    return [list $rows $extra]
}

# A node's index in a sorted child list.
proc tree::Index {kids node} {
    set i [lsearch -sorted -dictionary $kids $node]
    if {$i < 0 || [lindex $kids $i] ne $node} {set i [lsearch -exact $kids $node]}
    return $i
}

# The special children of a node as {index node} pairs in the order of the rows.
proc tree::Marks {w node kids} {
    variable Special
    variable MarkCache
    if {![dict exists $Special($w) $node]} {return {}}
    if {[dict exists $MarkCache($w) $node]} {return [dict get $MarkCache($w) $node]}
    set marks {}
    foreach child [dict keys [dict get $Special($w) $node]] {
        lappend marks [list [Index $kids $child] $child]
    }
    set marks [lsort -integer -index 0 $marks]
    dict set MarkCache($w) $node $marks
    return $marks
}

# Number of rows and canvas y below the last row.
proc tree::Total {w} {
    variable Count
    variable Extra
    variable Base
    set rows [expr {[dict exists $Count($w) /] ? [dict get $Count($w) /] : 0}]
    set extra [expr {[dict exists $Extra($w) /] ? [dict get $Extra($w) /] : 0}]
    return [list $rows [expr {2 + $rows * $Base($w) + $extra}]]
}

# The row with an index (by row) or at a canvas y (by y): {row node depth top
# height}, or {} when there is none.
proc tree::Find {w by value} {
    variable Kids
    variable Base
    variable OwnExtra
    set base $Base($w)
    set node /
    set depth 0
    set row 0
    set top 2
    while 1 {
        set kids [dict get $Kids($w) $node]
        set passedRows 0   ;# rows beyond one each of the special children passed
        set passedExtra 0  ;# and their height beyond the plain row height
        set inside ""
        foreach mark [Marks $w $node $kids] {
            lassign $mark i child
            set at [expr {$row + $i + $passedRows}]
            set y [expr {$top + ($i + $passedRows) * $base + $passedExtra}]
            if {($by eq "row" ? $at : $y) > $value} break
            lassign [Span $w $child] rows extra
            set own [expr {$base + ([dict exists $OwnExtra($w) $child] ? [dict get $OwnExtra($w) $child] : 0)}]
            if {$by eq "row" ? $value == $at : $value < $y + $own} {
                return [list $at $child $depth $y $own]
            }
            if {$by eq "row" ? $value < $at + $rows : $value < $y + $rows * $base + $extra} {
                set inside $child
                break
            }
            incr passedRows [expr {$rows - 1}]
            incr passedExtra $extra
        }
        if {$inside ne ""} {
            set node $inside
            set row [expr {$at + 1}]
            set top [expr {$y + $own}]
            incr depth
            continue
        }
        # One of the plain rows after the special children passed.
        if {$by eq "row"} {
            set k [expr {$value - $row - $passedRows}]
        } else {
            set k [expr {int(floor(($value - $top - $passedExtra) / double($base))) - $passedRows}]
        }
        if {$k < 0 || $k >= [llength $kids]} {return {}}
        return [list [expr {$row + $k + $passedRows}] [lindex $kids $k] $depth \
                    [expr {$top + ($k + $passedRows) * $base + $passedExtra}] $base]
    }
}

# The row of a node: {row node depth top height}, or {} when it has none (an
# ancestor is closed, or it does not exist).
proc tree::Locate {w node} {
    variable Kids
    variable Opened
    variable Base
    variable OwnExtra
    if {$node eq "/" || ![dict exists $Kids($w) $node]} {return {}}
    set base $Base($w)
    # From the node up: the rows and height before it within each parent's rows.
    set row 0
    set top 0
    set depth -1
    set n $node
    while {$n ne "/"} {
        set parent [Parent $n]
        if {$parent ne "/" && ![dict exists $Opened($w) $parent]} {return {}}
        set kids [dict get $Kids($w) $parent]
        set i [Index $kids $n]
        if {$i < 0} {return {}}
        set rows $i
        set height [expr {$i * $base}]
        foreach mark [Marks $w $parent $kids] {
            lassign $mark at child
            if {$at >= $i} break
            lassign [Span $w $child] childRows childExtra
            incr rows [expr {$childRows - 1}]
            incr height [expr {($childRows - 1) * $base + $childExtra}]
        }
        incr row $rows
        incr top $height
        if {$parent ne "/"} {
            incr row  ;# the parent's own row
            incr top [expr {$base + ([dict exists $OwnExtra($w) $parent] ? [dict get $OwnExtra($w) $parent] : 0)}]
        }
        incr depth
        set n $parent
    }
    set own [expr {$base + ([dict exists $OwnExtra($w) $node] ? [dict get $OwnExtra($w) $node] : 0)}]
    return [list $row $node $depth [expr {$top + 2}] $own]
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

# Puts the selection bar under the selected row and colours its label, with the
# canvas's trace off.
proc tree::ShowSelection {w} {
    variable Pending
    if {![info exists Pending($w)] || $Pending($w) ne ""} return
    set unhooked [Unhook $w]
    try {Highlight $w} finally {if {$unhooked} {Rehook $w}}
}

proc tree::Highlight {w} {
    variable Pending
    variable Indicator
    variable Selection
    variable Painted
    variable Right
    variable Bar
    if {![info exists Pending($w)] || $Pending($w) ne ""} return
    variable Backing
    if {[$w type $Bar($w)] eq "" || [$w type $Backing($w)] eq ""} {
        # The program deleted the bar with the other items.
        $w delete $Bar($w) $Backing($w)
        MakeBar $w
        $w lower $Backing($w)
        $w lower $Bar($w)
    }
    foreach id [$w find withtag tree::selected] {
        $w itemconfigure $id -fill [Palette foreground]
        $w dtag $id tree::selected
    }
    set found [Locate $w $Selection($w)]
    if {![llength $found]} {
        $w itemconfigure $Bar($w) -state hidden
        $w itemconfigure $Backing($w) -state hidden
        return
    }
    lassign $found row - - top height
    lassign [Colours $w] background foreground
    set right [expr {max($Right($w), [winfo width $w] + [$w canvasx 0])}]
    $w coords $Bar($w) 0 $top $right [expr {$top + $height}]
    $w itemconfigure $Bar($w) -state normal -fill $background
    $w itemconfigure $Backing($w) -state hidden
    if {[dict exists $Painted($w) $row]} {
        set ids [lrange [dict get $Painted($w) $row] 1 end]
        set label [lindex $ids end]
        $w itemconfigure $label -fill $foreground
        $w addtag tree::selected withtag $label
        # An indicator is transparent inside its box: the box is filled so that the
        # sign stays as clear on the bar as on the background.
        set first [lindex $ids 0]
        lassign $Indicator($w) closed open edge
        if {[$w type $first] eq "image" && [$w itemcget $first -image] in [list $closed $open]} {
            lassign [$w bbox $first] x0 y0 x1 y1
            $w coords $Backing($w) [expr {$x0 + $edge}] [expr {$y0 + $edge}] [expr {$x1 - $edge}] [expr {$y1 - $edge}]
            $w itemconfigure $Backing($w) -state normal -fill [Palette field]
        }
    }
}

# The selection bar and the indicator's backing, hidden; the bar lies lowest.
proc tree::MakeBar {w} {
    variable Bar
    variable Backing
    set Bar($w) [$w create rectangle 0 0 0 0 -outline "" -state hidden]
    set Backing($w) [$w create rectangle 0 0 0 0 -outline "" -state hidden]
}

# Bar and text colours of the selection: the theme's (or the palette's) while the
# tree has the focus, a quiet grey otherwise.
proc tree::Colours {w} {
    if {[focus] eq $w} {
        if {[Modern]} {return [list [Palette selectbackground] [Palette selectforeground]]}
        set background [ttk::style lookup . -selectbackground]
        set foreground [ttk::style lookup . -selectforeground]
        if {$background eq ""} {set background #4a6984}
        if {$foreground eq ""} {set foreground white}
        return [list $background $foreground]
    }
    if {[Modern]} {return [list [Palette active] [Palette foreground]]}
    return {#dcdcdc black}
}

# ---------------------------------------------------------------------------
# Layout.

# Row height for a label font's line spacing.
proc tree::RowHeight {linespace} {
    return [expr {max($linespace + [dolvan::Pixels 5], [dolvan::Pixels 18])}]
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

# Keeps an image's instance in this canvas alive with a hidden item, so that
# painting rows after the last icon went does not build it anew.
proc tree::HoldImage {w image} {
    variable Images
    if {![dict exists $Images($w) $image]} {
        dict set Images($w) $image [$w create image -100 -100 -image $image -state hidden]
    }
}

# x of a row's label or icon.
proc tree::LabelX {w depth} {
    variable Indent
    return [expr {4 + ($depth + 1) * $Indent($w)}]
}

# Sorts and prunes the child lists changed since the last layout, then repaints.
proc tree::Draw {w} {
    variable Kids; variable Unsorted; variable Stale; variable Pending; variable Right
    variable MarkCache
    if {![info exists Pending($w)]} return
    if {$Pending($w) ne ""} {after cancel $Pending($w)}
    set Pending($w) ""

    dict for {node -} $Stale($w) {
        if {[dict exists $Kids($w) $node]} {Prune $w $node}
    }
    dict for {node -} $Unsorted($w) {
        if {[dict exists $Kids($w) $node]} {
            dict set Kids($w) $node [lsort -dictionary [dict get $Kids($w) $node]]
            dict unset MarkCache($w) $node
        }
    }
    set Unsorted($w) {}
    Unpaint $w
    set Right($w) 0
    Resized $w
}

# Sets the scroll region after the rows changed and repaints, unless quiet is
# set: nothing painted has changed then.
proc tree::Resized {w {quiet 0}} {
    variable Right
    variable Count
    variable Extra
    variable Base
    variable Region
    # The height of the rows (Total) and a margin.
    set rows [expr {[dict exists $Count($w) /] ? [dict get $Count($w) /] : 0}]
    set extra [expr {[dict exists $Extra($w) /] ? [dict get $Extra($w) /] : 0}]
    set region [list 0 0 $Right($w) [expr {4 + $rows * $Base($w) + $extra}]]
    if {$Region($w) ne $region} {
        # Unhook and Rehook, written out: this runs for every open and close.
        variable Hooked
        set hooked [expr {$Hooked($w) eq 1}]
        if {$hooked} {trace remove execution $w leave [list tree::Traced $w]}
        if {$Region($w) eq ""} {set Region($w) [$w cget -scrollregion]}
        if {$Region($w) ne $region} {$w configure -scrollregion $region}
        if {$hooked} {trace add execution $w leave [list tree::Traced $w]}
        set Region($w) $region
    }
    if {!$quiet} {Paint $w}
}

# Brings the canvas up to date after the row of a node changed: the row is
# repainted, and with moved set the rows below it too. The painted rows are the
# window's, one run of rows: a change below them needs no painting, a change
# above them moves them all.
proc tree::RedrawFrom {w node moved} {
    variable Pending
    variable Painted
    variable PaintedAt
    # A scheduled layout will show it all.
    if {$Pending($w) ne ""} return
    if {![dict size $Painted($w)]} {
        Resized $w 1
        return
    }
    if {[dict exists $PaintedAt($w) $node]} {
        set row [dict get $PaintedAt($w) $node]
    } else {
        # Unless it comes before the first painted row, the node lies below the
        # painted rows; nothing comes before row 0.
        if {[dict exists $Painted($w) 0] || ![Before $w $node [lindex [dict get $Painted($w) \
                [lindex [lsort -integer [dict keys $Painted($w)]] 0]] 0]]} {
            Resized $w 1
            return
        }
        set row -1
    }
    set rows {}
    dict for {painted -} $Painted($w) {
        if {$painted == $row || ($moved && $painted > $row)} {lappend rows $painted}
    }
    UnpaintRows $w $rows
    Resized $w
}

# True when node a comes before node b in the rows (an ancestor comes first).
proc tree::Before {w a b} {
    variable Kids
    set as [split $a /]
    set bs [split $b /]
    set na [llength $as]
    set nb [llength $bs]
    for {set k 1} {$k < $na && $k < $nb && [lindex $as $k] eq [lindex $bs $k]} {incr k} {}
    if {$k >= $na} {return [expr {$a ne $b}]}
    if {$k >= $nb} {return 0}
    set parent [expr {$k == 1 ? "/" : [join [lrange $as 0 $k-1] /]}]
    set kids [dict get $Kids($w) $parent]
    # The two children of parent on the way to a and b, and their places (Index).
    set x [expr {$k == $na - 1 ? $a : [join [lrange $as 0 $k] /]}]
    set y [expr {$k == $nb - 1 ? $b : [join [lrange $bs 0 $k] /]}]
    set i [lsearch -sorted -dictionary $kids $x]
    if {$i < 0 || [lindex $kids $i] ne $x} {set i [lsearch -exact $kids $x]}
    set j [lsearch -sorted -dictionary $kids $y]
    if {$j < 0 || [lindex $kids $j] ne $y} {set j [lsearch -exact $kids $y]}
    return [expr {$i < $j}]
}

# ---------------------------------------------------------------------------
# Painting: canvas items for the rows in and near the window.

# Paints the rows in the window and a few rows above and below it and deletes the
# items of rows farther away, with the canvas's trace off.
proc tree::Paint {w} {
    variable Pending
    if {![info exists Pending($w)] || $Pending($w) ne ""} return
    set unhooked [Unhook $w]
    try {PaintRows $w} finally {if {$unhooked} {Rehook $w}}
}

proc tree::PaintRows {w} {
    variable Pending
    variable Painted
    variable PaintedAt
    variable ItemNode
    variable Right
    variable Kids
    variable Opened
    variable OwnExtra
    variable Opts
    variable Text
    variable Base
    variable Indent
    variable Indicator
    if {![info exists Pending($w)] || $Pending($w) ne ""} return
    set height [expr {max([winfo height $w], [winfo reqheight $w])}]
    set margin [expr {4 * $Base($w)}]  ;# a few rows, for small scrolls
    set from [expr {int([$w canvasy 0]) - $margin}]
    set to [expr {int([$w canvasy 0]) + $height + $margin}]
    set found [Find $w y [expr {max($from, 2)}]]
    if {![llength $found]} {set found [Find $w row 0]}
    if {[llength $found]} {
        lassign $found row node depth top
        # The walk down from that row: a child list and the next index per depth.
        set level($depth) [dict get $Kids($w) [Parent $node]]
        set next($depth) [Index $level($depth) $node]
        for {set d $depth; set n [Parent $node]} {$d > 0} {set n [Parent $n]} {
            incr d -1
            set level($d) [dict get $Kids($w) [Parent $n]]
            set next($d) [expr {[Index $level($d) $n] + 1}]
        }
        set painted 0
        set first $row
        set own $Base($w)
        set extras [dict size $OwnExtra($w)]
        # The records of the painted rows are changed unshared (see Tree:addnode).
        set rows $Painted($w); set Painted($w) {}
        set rowOf $PaintedAt($w); set PaintedAt($w) {}
        set nodeOf $ItemNode($w); set ItemNode($w) {}
        set fill [Palette foreground]
        set indent $Indent($w)
        set indicators [lrange $Indicator($w) 0 1]
        # Read-only copies of the node records, for the walk.
        set kids $Kids($w)
        set opened $Opened($w)
        set opts $Opts($w)
        set texts $Text($w)
        set ownExtra $OwnExtra($w)
        try {
            while {$depth >= 0 && $top < $to} {
                set at $next($depth)
                if {$at >= [llength $level($depth)]} {incr depth -1; continue}
                set next($depth) [expr {$at + 1}]
                set node [lindex $level($depth) $at]
                if {$extras} {
                    set own [expr {$Base($w) + ([dict exists $ownExtra $node] ? [dict get $ownExtra $node] : 0)}]
                }
                if {![dict exists $rows $row]} {
                    # The row's items: the indicator of a node with children, the
                    # icon and the label; labels and icons carry the tag x and the
                    # node's -tags.
                    set y [expr {$top + $own / 2}]
                    set ids {}
                    if {[llength [dict get $kids $node]]} {
                        lappend ids [$w create image [expr {4 + $depth * $indent + $indent / 2}] $y \
                                         -image [lindex $indicators [dict exists $opened $node]]]
                    }
                    set options {}  ;# not by expr, which would read a text that looks like a number as one
                    if {[dict exists $opts $node]} {set options [dict get $opts $node]}
                    if {![info exists look($options)]} {set look($options) [RowLook $w $options]}
                    lassign $look($options) tags font image width
                    set x [expr {4 + ($depth + 1) * $indent}]
                    if {$image ne ""} {
                        set icon [$w create image $x $y -anchor w -image $image -tags $tags]
                        lappend ids $icon
                        dict set nodeOf $icon $node
                        incr x $width
                    }
                    if {[dict exists $texts $node]} {
                        set text [dict get $texts $node]
                    } else {
                        set text [lindex [split $node /] end]
                    }
                    set label [$w create text $x $y -anchor w -text $text -font $font -fill $fill -tags $tags]
                    lappend ids $label
                    dict set nodeOf $label $node
                    dict set rows $row [list $node {*}$ids]
                    dict set rowOf $node $row
                    set painted 1
                }
                incr row
                incr top $own
                if {[dict exists $opened $node] && [llength [dict get $kids $node]]} {
                    incr depth
                    set level($depth) [dict get $kids $node]
                    set next($depth) 0
                }
            }
        } finally {
            set Painted($w) $rows
            set PaintedAt($w) $rowOf
            set ItemNode($w) $nodeOf
        }
        set last [expr {$row - 1}]
    } else {
        set first 0
        set last -1
    }
    set rows {}
    dict for {row ids} $Painted($w) {
        if {$row < $first || $row > $last} {lappend rows $row}
    }
    UnpaintRows $w $rows
    ShowSelection $w
    # The widest row painted sets the scroll region's width: the labels and icons
    # (tag x) show it, measured at once.
    if {[llength $found] && $painted} {
        set right [expr {[lindex [$w bbox x] 2] + 6}]
        if {$right > $Right($w)} {
            set Right($w) $right
            Resized $w 1  ;# wider: the same rows show
        }
    }
}

# How the rows of a node option set look: {tags font image width}, where the
# image is empty when there is none (or it has been deleted) and width is the
# room it takes before the label.
proc tree::RowLook {w options} {
    variable defaultFont
    variable Images
    set tags x
    set font $defaultFont
    set image ""
    set width 0
    if {[dict exists $options -tags]} {lappend tags {*}[dict get $options -tags]}
    if {[dict exists $options -font]} {set font [dict get $options -font]}
    if {[dict exists $options -image] && ![catch {image width [dict get $options -image]} imageWidth]} {
        set image [dict get $options -image]
        if {![dict exists $Images($w) $image]} {HoldImage $w $image}
        set width [expr {$imageWidth + 4}]
    }
    return [list $tags $font $image $width]
}

# Deletes the items of some rows, in one canvas command.
proc tree::UnpaintRows {w rows} {
    variable Painted
    variable PaintedAt
    variable ItemNode
    if {![llength $rows]} return
    set doomed {}
    foreach row $rows {
        set ids [lassign [dict get $Painted($w) $row] node]
        lappend doomed {*}[lreverse $ids]
        foreach id $ids {dict unset ItemNode($w) $id}
        dict unset Painted($w) $row
        dict unset PaintedAt($w) $node
    }
    set unhooked [Unhook $w]
    try {$w delete {*}$doomed} finally {if {$unhooked} {Rehook $w}}
}

# Deletes the items of all rows.
proc tree::Unpaint {w} {
    variable Painted
    variable PaintedAt
    variable ItemNode
    set ids [concat {*}[lmap row [dict values $Painted($w)] {lrange $row 1 end}]]
    if {[llength $ids]} {$w delete {*}[lreverse $ids]}
    set Painted($w) {}
    set PaintedAt($w) {}
    set ItemNode($w) {}
}

# Execution trace on the widget command: repaints after a subcommand that may
# have moved the view (xview, yview, scan, configure, or an abbreviation). After
# a configure the scroll region is no longer known: the program may have set it.
proc tree::Traced {w command code result op} {
    variable Hooked
    if {$code != 0 || [catch {lindex $command 1} subcommand]} return
    switch -glob -- $subcommand {
        xv* - yv* - sc* {}
        con* {
            variable Region
            if {[info exists Region($w)]} {set Region($w) ""}
        }
        default return
    }
    # The trace is in use: the commands of the repaint are not traced anyway.
    set Hooked($w) 0
    try {Paint $w} finally {if {[info exists Hooked($w)]} {set Hooked($w) 1}}
}

# The tree's own canvas commands run with the execution trace taken off, which
# is there for the program's commands alone: a traced command costs a call of
# Traced. Unhook returns 1 when it took the trace off, 0 when it was off already.
proc tree::Unhook {w} {
    variable Hooked
    if {![info exists Hooked($w)] || $Hooked($w) ne 1} {return 0}
    trace remove execution $w leave [list tree::Traced $w]
    set Hooked($w) 0
    return 1
}

proc tree::Rehook {w} {
    variable Hooked
    if {![info exists Hooked($w)] || ![winfo exists $w]} return
    trace add execution $w leave [list tree::Traced $w]
    set Hooked($w) 1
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

# ---------------------------------------------------------------------------
# User actions.

# Mouse button 1: a click on an indicator opens or closes the node, a click
# elsewhere on a row selects it.
proc tree::Press {w x y} {
    variable Indent
    focus $w
    Flush $w
    set found [Find $w y [$w canvasy $y]]
    if {![llength $found]} return
    lassign $found - node depth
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
    set found [Locate $w $Selection($w)]
    if {![llength $found]} {return -1}
    return [lindex $found 0]
}

# Up, Down, Prior, Next: moves the selection by a number of rows; without a
# selection the first (or, going up, the last) row is selected.
proc tree::MoveBy {w delta} {
    Flush $w
    set count [lindex [Total $w] 0]
    if {!$count} return
    set row [SelectedRow $w]
    if {$row < 0} {
        set row [expr {$delta < 0 ? $count - 1 : 0}]
    } else {
        set row [expr {min(max($row + $delta, 0), $count - 1)}]
    }
    Choose $w [lindex [Find $w row $row] 1]
}

# Home, End: selects the first or last row.
proc tree::MoveTo {w index} {
    Flush $w
    set count [lindex [Total $w] 0]
    if {!$count} return
    Choose $w [lindex [Find $w row [expr {$index eq "end" ? $count - 1 : $index}]] 1]
}

# Rows that fit into the window, at least one.
proc tree::PageRows {w} {
    variable Base
    return [expr {max([winfo height $w] / $Base($w) - 1, 1)}]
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

# Tree:see: scrolls a node into the window. It opens nothing: a node under a
# closed node has no row, and the view stays. The value is the node path when
# the node is in the window now, else empty; a missing node is an error.
proc tree::SeeNode {w node} {
    Check $w
    if {![Exists $w $node]} {
        return -code error "Tree: item $node is missing"
    }
    if {[See $w $node]} {return $node}
    return ""
}

# Scrolls the canvas vertically so that a node's row is in the window. Returns
# 1 when the node has a row, 0 when it has none (an ancestor is closed).
proc tree::See {w node} {
    if {![winfo exists $w]} {return 0}
    Flush $w
    set found [Locate $w $node]
    if {![llength $found]} {return 0}
    lassign $found - - - top height
    lassign [$w cget -scrollregion] - - - total
    if {$total eq "" || $total <= 0} {return 1}
    set viewTop [$w canvasy 0]
    set viewHeight [winfo height $w]
    if {$top < $viewTop} {
        $w yview moveto [expr {double($top) / $total}]
    } elseif {$top + $height > $viewTop + $viewHeight} {
        $w yview moveto [expr {double($top + $height - $viewHeight) / $total}]
    }
    return 1
}

# Mouse wheel: delta is in multiples of 120 per notch, positive away from the user.
proc tree::Wheel {w axis delta} {
    variable wheelRows
    if {$delta == 0} return
    set notches [expr {int($delta / 120.0)}]
    if {$notches == 0} {set notches [expr {$delta > 0 ? 1 : -1}]}
    $w ${axis}view scroll [expr {-$notches * $wheelRows}] units
}
