# Multi-column listbox (package mclistbox 1.02), second piece: columns and their
# labels, rows and indexes, sorting, the selection and its callbacks, the view,
# drawing, the user actions bound in the first piece, and the package registration.

# ---------------------------------------------------------------------------
# Columns.

# Resolves a column name or unique abbreviation to the column's full name.
proc ::mclistbox::ColumnName {w name} {
    variable Cols
    if {![llength $Cols($w)]} {
        return -code error "bad column \"$name\": the listbox has no columns"
    }
    tcl::prefix match -message column $Cols($w) $name
}

proc ::mclistbox::ColumnCommand {w args} {
    variable Cols
    if {![llength $args]} {
        return -code error "wrong # args: should be \"$w column option ?arg ...?\""
    }
    set args [lassign $args command]
    set command [tcl::prefix match -message option \
        {add cget configure delete names nearest} $command]
    switch -- $command {
        add {
            return [ColumnAdd $w {*}$args]
        }
        cget {
            Usage $w $args 2 2 "column cget name option"
            return [ColumnCget $w {*}$args]
        }
        configure {
            Usage $w $args 1 -1 "column configure name ?option? ?value option value ...?"
            return [ColumnConfigure $w {*}$args]
        }
        delete {
            Usage $w $args 1 -1 "column delete name ?name ...?"
            foreach name $args {
                ColumnDelete $w [ColumnName $w $name]
            }
        }
        names {
            Usage $w $args 0 0 "column names"
            return $Cols($w)
        }
        nearest {
            Usage $w $args 1 1 "column nearest x"
            return [ColumnNearest $w [Pixels $w [lindex $args 0]]]
        }
    }
    return
}

# Resolves a column option name or unique abbreviation.
proc ::mclistbox::ColumnOptionName {name} {
    variable ColumnInfo
    tcl::prefix match -message option [lsort [array names ColumnInfo]] $name
}

# column add ?name? ?option value ...?
proc ::mclistbox::ColumnAdd {w args} {
    variable Cols
    variable Col
    variable Opt
    variable View
    variable Rows
    if {[llength $args] % 2} {
        set args [lassign $args name]
        if {[dict exists $Col($w) $name]} {
            return -code error "column \"$name\" already exists"
        }
    } else {
        # Unnamed: "column-" and the number of columns so far (the next free number
        # when a column of that name exists already).
        set number [llength $Cols($w)]
        while {[dict exists $Col($w) column-$number]} {
            incr number
        }
        set name column-$number
    }
    set info [dict create \
        -background [dict get $Opt($w) -background] -bitmap {} \
        -font [dict get $Opt($w) -font] -foreground [dict get $Opt($w) -foreground] \
        -image {} -label $name -resizable 1 -sortorder none -visible 1 -width 20 \
        follow {-background -foreground -font}]
    set position [llength $Cols($w)]
    foreach {option value} $args {
        set option [ColumnOptionName $option]
        if {$option eq "-position"} {
            set position [ColumnPosition $w $value [llength $Cols($w)]]
            continue
        }
        set info [ColumnSet $w $info $option $value]
    }

    set id [dict get $View($w) nextId]
    dict incr View($w) nextId
    set label $w.header.c$id
    label $label
    bindtags $label [list MclistboxLabel $label all]
    dict set info label $label
    dict set info px [expr {[dict get $info -width] * [dict get $View($w) cw]}]
    dict set View($w) labels $label $name

    # Rows keep their cells in display order: the rows that reach past the new
    # column's place (into the columns after it, or past the last column with
    # cells never shown) get an empty cell there; shorter rows already read as empty.
    set Rows($w) [lmap row $Rows($w) {
        if {[llength $row] > $position} {linsert $row $position {}} else {set row}
    }]
    set Cols($w) [linsert $Cols($w) $position $name]
    dict set Col($w) $name $info
    ConfigureLabel $w $name
    UpdateGeometry $w
    return
}

# A -position value: start, end or a number from 0 to limit (limit is the number of
# columns for a new column, the last index for an existing one).
proc ::mclistbox::ColumnPosition {w value limit} {
    if {$value eq "start"} {
        return 0
    }
    if {$value eq "end"} {
        return $limit
    }
    if {![string is integer -strict $value] || $value < 0 || $value > $limit} {
        return -code error "bad position \"$value\": must be start, end or a number from 0 to $limit"
    }
    return [expr {int($value)}]
}

# Checks one column option value and returns the column's new dict.
proc ::mclistbox::ColumnSet {w info option value} {
    variable ColumnInfo
    variable Opt
    set kind [lindex $ColumnInfo($option) 2]
    if {$kind ne "any" && !($value eq "" && $option in {-background -foreground -font})} {
        set value [CheckValue $w $kind $value]
    }
    if {$option in {-background -foreground -font}} {
        # An empty value makes the column follow the listbox again.
        set follow [lsearch -all -inline -not -exact [dict get $info follow] $option]
        if {$value eq ""} {
            lappend follow $option
            set value [dict get $Opt($w) $option]
        }
        dict set info follow $follow
    }
    if {$option in {-resizable -visible}} {
        set value [expr {!!$value}]
    }
    if {$option eq "-width"} {
        set value [expr {int($value)}]
    }
    dict set info $option $value
    return $info
}

proc ::mclistbox::ColumnDescription {w name option} {
    variable ColumnInfo
    variable Opt
    variable Col
    variable Cols
    lassign $ColumnInfo($option) db class
    switch -- $option {
        -background - -foreground - -font {set default [dict get $Opt($w) $option]}
        -label     {set default $name}
        -position  {set default end}
        -resizable - -visible {set default 1}
        -sortorder {set default none}
        -width     {set default 20}
        default    {set default {}}
    }
    list $option $db $class $default [ColumnValue $w $name $option]
}

proc ::mclistbox::ColumnValue {w name option} {
    variable Col
    variable Cols
    if {$option eq "-position"} {
        return [lsearch -exact $Cols($w) $name]
    }
    dict get $Col($w) $name $option
}

proc ::mclistbox::ColumnCget {w name option} {
    ColumnValue $w [ColumnName $w $name] [ColumnOptionName $option]
}

# column configure name ?option? ?value option value ...?
proc ::mclistbox::ColumnConfigure {w name args} {
    variable Col
    variable Cols
    variable ColumnInfo
    variable View
    set name [ColumnName $w $name]
    if {[llength $args] == 0} {
        return [lmap option [lsort [array names ColumnInfo]] {
            ColumnDescription $w $name $option
        }]
    }
    if {[llength $args] == 1} {
        return [ColumnDescription $w $name [ColumnOptionName [lindex $args 0]]]
    }
    if {[llength $args] % 2} {
        return -code error "value for \"[lindex $args end]\" missing"
    }
    # Check every value before anything changes.
    set info [dict get $Col($w) $name]
    set position {}
    foreach {option value} $args {
        set option [ColumnOptionName $option]
        if {$option eq "-position"} {
            set position [ColumnPosition $w $value [expr {[llength $Cols($w)] - 1}]]
        } else {
            set info [ColumnSet $w $info $option $value]
        }
    }
    if {[dict get $info -width] != [dict get $Col($w) $name -width]} {
        dict set info px [expr {[dict get $info -width] * [dict get $View($w) cw]}]
    }
    dict set Col($w) $name $info
    if {$position ne ""} {
        MoveColumn $w $name $position
    }
    ConfigureLabel $w $name
    UpdateGeometry $w
    return
}

# Moves a column to another place in the display order, and its cells with it.
proc ::mclistbox::MoveColumn {w name position} {
    variable Cols
    variable Rows
    set from [lsearch -exact $Cols($w) $name]
    if {$from == $position} {
        return
    }
    set count [llength $Cols($w)]
    set low [expr {min($from, $position)}]
    set Rows($w) [lmap row $Rows($w) {
        if {[llength $row] > $low} {
            set row [Pad $row $count]
            set cell [lindex $row $from]
            linsert [lreplace $row $from $from] $position $cell
        } else {
            set row
        }
    }]
    set Cols($w) [linsert [lreplace $Cols($w) $from $from] $position $name]
}

proc ::mclistbox::ColumnDelete {w name} {
    variable Cols
    variable Col
    variable Opt
    variable Rows
    variable View
    set position [lsearch -exact $Cols($w) $name]
    set Rows($w) [lmap row $Rows($w) {
        if {[llength $row] > $position} {lreplace $row $position $position} else {set row}
    }]
    set label [dict get $Col($w) $name label]
    destroy $label
    dict unset View($w) labels $label
    dict unset View($w) placed $label
    set Cols($w) [lreplace $Cols($w) $position $position]
    dict unset Col($w) $name
    UpdateGeometry $w
}

# The name of the visible column at window x coordinate x (the first or the last one
# when x lies outside them all); empty when no column is visible.
proc ::mclistbox::ColumnNearest {w x} {
    variable View
    lassign [ColumnGeometry $w] geometry
    if {![llength $geometry]} {
        return ""
    }
    set x [expr {$x - [dict get $View($w) inset] + [dict get $View($w) xoff]}]
    foreach {name left width position} $geometry {
        if {$x < $left + $width} {
            return $name
        }
    }
    return $name
}

# The visible columns as a flat list {name left width position ...} (left from the
# start of the first column, position in the display order), and their total width.
# The fill column takes up the width that the others leave in the window.
proc ::mclistbox::ColumnGeometry {w} {
    variable Cols
    variable Col
    variable Opt
    set geometry {}
    set x 0
    set position 0
    set fill [dict get $Opt($w) -fillcolumn]
    set fillAt -1
    foreach name $Cols($w) {
        set info [dict get $Col($w) $name]
        if {[dict get $info -visible]} {
            if {$name eq $fill} {
                set fillAt [llength $geometry]
            }
            set width [dict get $info px]
            lappend geometry $name $x $width $position
            incr x $width
        }
        incr position
    }
    if {$fillAt >= 0} {
        set extra [expr {[lindex [InnerSize $w] 0] - $x}]
        if {$extra > 0} {
            lset geometry $fillAt+2 [expr {[lindex $geometry $fillAt+2] + $extra}]
            for {set i [expr {$fillAt + 5}]} {$i < [llength $geometry]} {incr i 4} {
                lset geometry $i [expr {[lindex $geometry $i] + $extra}]
            }
            incr x $extra
        }
    }
    list $geometry $x
}

# ---------------------------------------------------------------------------
# Labels.

# Gives a column's label its text (with the mark of its sort order), image and
# the look the widget options set.
proc ::mclistbox::ConfigureLabel {w name} {
    variable Col
    variable SortMarks
    set info [dict get $Col($w) $name]
    set image [dict get $info -image]
    set bitmap [dict get $info -bitmap]
    if {$image eq "" && $bitmap eq ""} {
        set image [dict get $::mclistbox::Opt($w) -labelimage]
    }
    set compound none
    if {$image ne "" || $bitmap ne ""} {
        set compound left
    }
    LabelLook $w [dict get $info label]
    set text [dict get $info -label][dict get $SortMarks [dict get $info -sortorder]]
    [dict get $info label] configure -text $text \
        -image $image -bitmap $bitmap -compound $compound
}

proc ::mclistbox::LabelLook {w label} {
    variable Opt
    variable View
    set o $Opt($w)
    $label configure -anchor [dict get $o -labelanchor] \
        -background [dict get $o -labelbackground] \
        -foreground [dict get $o -labelforeground] \
        -font [dict get $o -labelfont] -height [dict get $o -labelheight] \
        -borderwidth [dict get $o -labelborderwidth] \
        -relief [dict get $o -labelrelief] -padx [dict get $View($w) labelPadX] \
        -pady [dict get $View($w) labelPadY] -highlightthickness 0
}

proc ::mclistbox::ConfigureLabels {w} {
    variable Cols
    variable Opt
    foreach name $Cols($w) {
        ConfigureLabel $w $name
    }
    LabelLook $w $w.header.filler
    $w.header configure -background [dict get $Opt($w) -labelbackground]
}

# label bind column ?sequence? ?script?: bindings on a column's label. The script is
# kept inside a call of LabelEvent, which skips it while the pointer is on an edge
# where a resize starts; the script as given is kept there too, with its % doubled
# so that Tk hands it over unchanged.
proc ::mclistbox::LabelCommand {w args} {
    variable Col
    if {![llength $args]} {
        return -code error "wrong # args: should be \"$w label bind column ?sequence? ?script?\""
    }
    set args [lassign $args command]
    tcl::prefix match -message option {bind} $command
    Usage $w $args 1 3 "label bind column ?sequence? ?script?"
    lassign $args name sequence script
    set name [ColumnName $w $name]
    set label [dict get $Col($w) $name label]
    switch -- [llength $args] {
        1 {
            return [bind $label]
        }
        2 {
            return [LabelScript [bind $label $sequence]]
        }
    }
    if {[string index $script 0] eq "+"} {
        set old [LabelScript [bind $label $sequence]]
        set script [string range $script 1 end]
        if {$old ne ""} {
            set script $old\n$script
        }
    }
    if {$script eq ""} {
        bind $label $sequence {}
        return
    }
    set forTk [string map [list %% %% %W $w] $script]
    set kept [string map {% %%} $script]
    bind $label $sequence [list ::mclistbox::LabelEvent $w $name %x $forTk $kept]
    return
}

# The script as given, out of a label binding made by LabelCommand.
proc ::mclistbox::LabelScript {bound} {
    if {$bound eq ""} {
        return ""
    }
    string map {%% %} [lindex $bound 5]
}

# Runs a label binding's script at global level, unless the pointer is on a resize
# edge or a resize is in progress. break and continue reach Tk.
proc ::mclistbox::LabelEvent {w name x script kept} {
    variable Drag
    variable Col
    if {[info exists Drag($w)]} {
        return
    }
    if {[dict exists $Col($w) $name]} {
        set label [dict get $Col($w) $name label]
        if {[ResizeEdge $w $name $x [winfo width $label]] ne ""} {
            return
        }
    }
    set code [catch {uplevel #0 $script} result options]
    if {$code == 1} {
        return -options $options $result
    }
    return -code $code $result
}

# ---------------------------------------------------------------------------
# Column resizing by dragging a label edge.

# The widget and the column of a label (empty for the filler at the right end).
proc ::mclistbox::LabelOwner {label} {
    variable View
    set w [winfo parent [winfo parent $label]]
    set name ""
    if {[info exists View($w)] && [dict exists $View($w) labels $label]} {
        set name [dict get $View($w) labels $label]
    }
    list $w $name
}

# The resizable column whose right edge the pointer is on (x in the label of column
# name, of the given width), or empty.
proc ::mclistbox::ResizeEdge {w name x width} {
    variable Opt
    variable Col
    variable Cols
    variable View
    if {![dict get $Opt($w) -resizablecolumns]} {
        return ""
    }
    set zone [dict get $View($w) resizeZone]
    set edge ""
    if {$name ne "" && $x >= $width - $zone} {
        set edge $name
    } elseif {$x < $zone} {
        # The left edge of a label is the right edge of the visible column before it.
        foreach column $Cols($w) {
            if {$column eq $name} break
            if {[dict get $Col($w) $column -visible]} {
                set edge $column
            }
        }
    }
    if {$edge ne "" && ![dict get $Col($w) $edge -resizable]} {
        set edge ""
    }
    return $edge
}

proc ::mclistbox::LabelMotion {label x} {
    variable Drag
    lassign [LabelOwner $label] w name
    if {![info exists ::mclistbox::Opt($w)] || [info exists Drag($w)]} {
        return
    }
    if {[ResizeEdge $w $name $x [winfo width $label]] ne ""} {
        $label configure -cursor sb_h_double_arrow
    } else {
        $label configure -cursor {}
    }
}

proc ::mclistbox::LabelLeave {label} {
    variable Drag
    lassign [LabelOwner $label] w
    if {![info exists Drag($w)]} {
        $label configure -cursor {}
    }
}

# Starts a resize when the press is on a resize edge; returns 1 then.
proc ::mclistbox::ResizeStart {label x rootX} {
    variable Drag
    variable Cols
    variable Col
    lassign [LabelOwner $label] w name
    if {![info exists ::mclistbox::Opt($w)]} {
        return 0
    }
    set edge [ResizeEdge $w $name $x [winfo width $label]]
    if {$edge eq ""} {
        return 0
    }
    lassign [ColumnGeometry $w] geometry
    set widths [dict create]
    foreach {column left width position} $geometry {
        dict set widths $column $width
    }
    # The neighbour is the next visible column, when it can be resized.
    set neighbour ""
    set after 0
    foreach column $Cols($w) {
        if {$after && [dict get $Col($w) $column -visible]} {
            if {[dict get $Col($w) $column -resizable]} {
                set neighbour $column
            }
            break
        }
        if {$column eq $edge} {
            set after 1
        }
    }
    set Drag($w) [dict create label $label column $edge startX $rootX \
        width [dict get $widths $edge] neighbour $neighbour \
        neighbourWidth [expr {$neighbour eq "" ? 0 : [dict get $widths $neighbour]}]]
    return 1
}

proc ::mclistbox::ResizeMotion {label rootX} {
    variable Drag
    variable Col
    variable View
    lassign [LabelOwner $label] w
    if {![info exists Drag($w)]} {
        return 0
    }
    set d $Drag($w)
    set cw [dict get $View($w) cw]
    set minimum [expr {max($cw, 8)}]
    set width [expr {max($minimum, [dict get $d width] + $rootX - [dict get $d startX])}]
    SetColumnPixels $w [dict get $d column] $width
    set neighbour [dict get $d neighbour]
    if {$neighbour ne ""} {
        set grown [expr {$width - [dict get $d width]}]
        SetColumnPixels $w $neighbour \
            [expr {max($minimum, [dict get $d neighbourWidth] - $grown)}]
    }
    ScheduleRedraw $w
    return 1
}

proc ::mclistbox::ResizeEnd {label x} {
    variable Drag
    lassign [LabelOwner $label] w
    if {![info exists Drag($w)]} {
        return 0
    }
    set dragged [dict get $Drag($w) label]
    unset Drag($w)
    if {[winfo exists $dragged]} {
        LabelMotion $dragged [expr {[winfo pointerx $dragged] - [winfo rootx $dragged]}]
    }
    return 1
}

# Sets a column's width in pixels; -width follows in characters.
proc ::mclistbox::SetColumnPixels {w name pixels} {
    variable Col
    variable View
    if {![dict exists $Col($w) $name]} {
        return
    }
    dict set Col($w) $name px $pixels
    set cw [dict get $View($w) cw]
    dict set Col($w) $name -width [expr {max(1, int(round(double($pixels) / $cw)))}]
}

# ---------------------------------------------------------------------------
# Geometry.

# Recomputes the character width, row and header heights and the requested size.
proc ::mclistbox::UpdateGeometry {w} {
    variable Opt
    variable Col
    variable Cols
    variable View
    set o $Opt($w)
    set cw [expr {max(1, [font measure [dict get $o -font] 0])}]
    if {$cw != [dict get $View($w) cw]} {
        dict for {name info} $Col($w) {
            dict set Col($w) $name px [expr {[dict get $info -width] * $cw}]
        }
        dict set View($w) cw $cw
    }
    set inset [expr {max(0, [winfo pixels $w [dict get $o -borderwidth]]) +
                     max(0, [winfo pixels $w [dict get $o -highlightthickness]])}]
    dict set View($w) inset $inset

    set fonts [list [dict get $o -font]]
    set header 0
    if {[dict get $o -labels]} {
        set header [winfo reqheight $w.header.filler]
    }
    foreach name $Cols($w) {
        set info [dict get $Col($w) $name]
        if {[dict get $info -visible]} {
            lappend fonts [dict get $info -font]
            if {[dict get $o -labels]} {
                set header [expr {max($header, [winfo reqheight [dict get $info label]])}]
            }
        }
    }
    set linespace 0
    foreach font [lsort -unique $fonts] {
        set linespace [expr {max($linespace, [font metrics $font -linespace])}]
    }
    set selectBorder [expr {max(0, [winfo pixels $w [dict get $o -selectborderwidth]])}]
    dict set View($w) rowHeight [expr {$linespace + 2 * [dict get $View($w) rowPad] + 2 * $selectBorder}]
    dict set View($w) headerHeight $header
    RequestSize $w
    ScheduleRedraw $w
}

# Asks for -width characters and -height rows: all rows when -height is 0
# or less, and the width of the shown columns when -width is 0 (20
# characters while no column is shown).
proc ::mclistbox::RequestSize {w} {
    variable Opt
    variable View
    variable Rows
    variable Cols
    variable Col
    set rows [dict get $Opt($w) -height]
    if {$rows <= 0} {
        set rows [expr {max(1, [llength $Rows($w)])}]
    }
    set cw [dict get $View($w) cw]
    set rowHeight [dict get $View($w) rowHeight]
    set characters [dict get $Opt($w) -width]
    if {$characters > 0} {
        set width [expr {$characters * $cw}]
    } else {
        set width 0
        foreach name $Cols($w) {
            if {[dict get $Col($w) $name -visible]} { incr width [dict get $Col($w) $name px] }
        }
        if {$width == 0} { set width [expr {20 * $cw}] }
        set characters [expr {max(1, int(round(double($width) / $cw)))}]
    }
    set height [expr {[dict get $View($w) headerHeight] + $rows * $rowHeight}]
    if {[dict get $View($w) requested] ne [list $width $height]} {
        widget::$w configure -width $width -height $height
        dict set View($w) requested [list $width $height]
    }
    set top [winfo toplevel $w]
    if {[dict get $Opt($w) -setgrid]} {
        wm grid $top $characters $rows $cw $rowHeight
        dict set View($w) grid 1
    } elseif {[dict get $View($w) grid]} {
        wm grid $top {} {} {} {}
        dict set View($w) grid 0
    }
}

# The size inside the border and focus highlight (the requested one until mapped).
proc ::mclistbox::InnerSize {w} {
    variable View
    set width [winfo width $w]
    set height [winfo height $w]
    if {$width <= 1 && $height <= 1} {
        set width [winfo reqwidth $w]
        set height [winfo reqheight $w]
    }
    set inset [dict get $View($w) inset]
    list [expr {max(0, $width - 2 * $inset)}] [expr {max(0, $height - 2 * $inset)}]
}

# The height of the rows area, and the number of rows that fit in it whole.
proc ::mclistbox::RowsArea {w} {
    variable View
    set height [expr {[lindex [InnerSize $w] 1] - [dict get $View($w) headerHeight]}]
    set rowHeight [dict get $View($w) rowHeight]
    list $height [expr {max(1, $height / $rowHeight)}]
}

# ---------------------------------------------------------------------------
# Rows and indexes.

proc ::mclistbox::Size {w} {
    llength $::mclistbox::Rows($w)
}

# Pads a row with empty cells up to count cells.
proc ::mclistbox::Pad {row count} {
    set missing [expr {$count - [llength $row]}]
    if {$missing > 0} {
        lappend row {*}[lrepeat $missing {}]
    }
    return $row
}

# A row as it is shown: exactly count cells, the missing ones empty.
proc ::mclistbox::Fit {row count} {
    if {[llength $row] > $count} {
        return [lrange $row 0 $count-1]
    }
    Pad $row $count
}

# A listbox index as a number: active, anchor, end, @x,y or a number (the words may
# be abbreviated). end is the number of rows when endIsSize is 1, else the last row.
proc ::mclistbox::Index {w index {endIsSize 0}} {
    variable View
    variable Rows
    if {[string is integer -strict $index]} {
        return [expr {int($index)}]
    }
    if {$index eq "end"} {
        set size [llength $Rows($w)]
        return [expr {$endIsSize ? $size : max(0, $size - 1)}]
    }
    if {[regexp {^@(-?\d+),(-?\d+)$} $index -> x y]} {
        return [Nearest $w $y]
    }
    switch -- [tcl::prefix match -error {} {active anchor end} $index] {
        active {return [dict get $View($w) active]}
        anchor {return [dict get $View($w) anchor]}
        end {
            set size [llength $Rows($w)]
            return [expr {$endIsSize ? $size : max(0, $size - 1)}]
        }
    }
    return -code error "bad listbox index \"$index\": must be active, anchor, end, @x,y, or a number"
}

# The row nearest to window y coordinate y among those in view; -1 without rows.
proc ::mclistbox::Nearest {w y} {
    variable View
    set size [Size $w]
    if {$size == 0} {
        return -1
    }
    lassign [RowsArea $w] height
    set rowHeight [dict get $View($w) rowHeight]
    set shown [expr {max(1, ($height + $rowHeight - 1) / $rowHeight)}]
    set y [expr {$y - [dict get $View($w) inset] - [dict get $View($w) headerHeight]}]
    set row [expr {$y < 0 ? 0 : min($y / $rowHeight, $shown - 1)}]
    expr {min($size - 1, $row + [dict get $View($w) top])}
}

# insert index ?row ...?: rows are lists of cells; cells past the last column are
# kept but never shown or returned, missing ones read as empty.
proc ::mclistbox::Insert {w index args} {
    variable Rows
    variable Sel
    variable View
    variable Changed
    variable Pending
    set size [llength $Rows($w)]
    if {$index eq "end"} {
        set at $size
    } else {
        set at [Index $w $index 1]
        if {$at < 0} {set at 0} elseif {$at > $size} {set at $size}
    }
    set count [llength $args]
    if {$count == 0} {
        return
    }
    CheckRows $args
    if {$at == $size} {
        lappend Rows($w) {*}$args
    } else {
        if {[lsearch -exact -start $at $Sel($w) 1] >= 0} {
            set Changed($w) 1
        }
        set Rows($w) [linsert $Rows($w) $at {*}$args]
        if {$at < [llength $Sel($w)]} {
            set Sel($w) [linsert $Sel($w) $at {*}[lrepeat $count 0]]
        }
        ShiftItems $w $at $count
        set v $View($w)
        foreach key {active anchor} {
            if {[dict get $v $key] >= $at} {
                dict set View($w) $key [expr {[dict get $v $key] + $count}]
            }
        }
        if {$at < [dict get $v top]} {
            dict set View($w) top [expr {[dict get $v top] + $count}]
        }
    }
    if {![info exists Pending($w)]} {
        ScheduleRedraw $w
    }
    if {[info exists Changed($w)]} {
        Notify $w
    }
    return
}

# Fails on a row that is not a well-formed list. Only an open brace or a double
# quote can make a list malformed, so only rows holding one are parsed here; the
# rest are parsed when they are first drawn or read. (string match compares the
# bytes; string first would convert each row to 16-bit characters first.)
proc ::mclistbox::CheckRows {rows} {
    foreach row $rows {
        if {[string match "*\{*" $row] || [string match {*"*} $row]} {
            llength $row
        }
    }
}

# delete first ?last?
proc ::mclistbox::Delete {w first {last ""}} {
    variable Rows
    variable Sel
    variable View
    variable Changed
    set size [llength $Rows($w)]
    set first [Index $w $first]
    set last [expr {$last eq "" ? $first : [Index $w $last]}]
    if {$first < 0} {set first 0}
    if {$last >= $size} {set last [expr {$size - 1}]}
    if {$first > $last} {
        return
    }
    set count [expr {$last - $first + 1}]
    if {[lsearch -exact -start $first $Sel($w) 1] >= 0} {
        set Changed($w) 1
    }
    set Rows($w) [lreplace $Rows($w) $first $last]
    if {$first < [llength $Sel($w)]} {
        set Sel($w) [lreplace $Sel($w) $first $last]
    }
    DropItems $w $first $last
    set left [expr {max(0, $size - $count - 1)}]
    set v $View($w)
    foreach key {active anchor top} {
        set value [dict get $v $key]
        if {$value > $last} {
            set value [expr {$value - $count}]
        } elseif {$value >= $first} {
            set value $first
        }
        dict set View($w) $key [expr {min($value, $left)}]
    }
    ScheduleRedraw $w
    Notify $w
    return
}

# get first ?last?: one row, or a list of rows for a range.
proc ::mclistbox::Get {w first args} {
    variable Rows
    variable Cols
    set size [llength $Rows($w)]
    set columns [llength $Cols($w)]
    set first [Index $w $first]
    if {![llength $args]} {
        if {$first < 0 || $first >= $size} {
            return ""
        }
        return [Fit [lindex $Rows($w) $first] $columns]
    }
    set last [Index $w [lindex $args 0]]
    return [lmap row [lrange $Rows($w) $first $last] {Fit $row $columns}]
}

# ---------------------------------------------------------------------------
# Sorting.

# mclistbox::sort path column ?order? ?kind?: the sort subcommand of a
# multi-column listbox, refused for any other window.
proc ::mclistbox::sort {w args} {
    variable Opt
    if {![info exists Opt($w)]} {
        return -code error "\"$w\" is not a multi-column listbox"
    }
    Usage $w $args 1 3 "sort column ?order? ?kind?"
    Sort $w {*}$args
}

# sort column ?order? ?kind?: puts the rows in the order of their cells in the
# column, with one lsort, which is stable: rows with equal cells keep their
# order. order is increasing or decreasing, kind dictionary, ascii, integer or
# real (an empty word: the first of each). The selection, the row colours and
# the active and anchor rows stay with their rows; the column's label shows
# the order, the other labels none. A refusal changes nothing.
proc ::mclistbox::Sort {w column {order ""} {kind ""}} {
    variable Rows
    variable Cols
    variable Col
    variable SortOrders
    variable SortKinds
    set column [ColumnName $w $column]
    set order [expr {$order eq "" ? [lindex $SortOrders 0] : [tcl::prefix match -message order $SortOrders $order]}]
    set kind [expr {$kind eq "" ? [lindex $SortKinds 0] : [tcl::prefix match -message kind $SortKinds $kind]}]
    set position [lsearch -exact $Cols($w) $column]
    set keys [lmap row $Rows($w) {lindex $row $position}]
    set how -$kind
    if {$kind in {integer real}} {
        set keys [NumberKeys $column $kind $keys]
        if {$kind eq "integer" && [lsearch -regexp $keys {[0-9]{19}}] >= 0} {
            set how [list -command ::mclistbox::CompareIntegers]   ;# beyond 64 bits
        }
    }
    Reorder $w [lsort {*}$how -$order -indices $keys]
    foreach name $Cols($w) {
        set mark [expr {$name eq $column ? $order : "none"}]
        if {[dict get $Col($w) $name -sortorder] ne $mark} {
            dict set Col($w) $name -sortorder $mark
            ConfigureLabel $w $name
        }
    }
    return
}

# The cells of a column as numbers that Tcl 8.6 and 9.0 read alike, in
# decimal (without leading zeros, 010 is ten and not an octal eight); fails
# on the first cell that is not a number of the kind, naming its row.
proc ::mclistbox::NumberKeys {column kind cells} {
    set patterns {
        integer {^[-+]?[0-9]+$}
        real    {^[-+]?([0-9]+\.?[0-9]*|\.[0-9]+)([eE][-+]?[0-9]+)?$}
    }
    set pattern [dict get $patterns $kind]
    set expected [dict get {integer integer real {floating-point number}} $kind]
    set row -1
    lmap cell $cells {
        incr row
        set number [string trim $cell]
        if {![regexp $pattern $number]} {
            if {[string length $cell] > 40} {
                set cell [string range $cell 0 39]...
            }
            return -code error "expected $expected but got \"$cell\" (row $row, column \"$column\")"
        }
        regsub {^([-+]?)0+(?=[0-9])} $number {\1}
    }
}

proc ::mclistbox::CompareIntegers {a b} {
    expr {$a < $b ? -1 : $a > $b}
}

# Puts the rows in the order of the permutation (new row i is old row
# permutation(i)); what belongs to a row goes with it.
proc ::mclistbox::Reorder {w permutation} {
    variable Rows
    variable Sel
    variable Item
    variable View
    variable Changed
    set Rows($w) [lmap i $permutation {lindex $Rows($w) $i}]
    set newIndex [lrepeat [llength $permutation] 0]
    set j 0
    foreach i $permutation {
        lset newIndex $i $j
        incr j
    }
    if {[lsearch -exact $Sel($w) 1] >= 0} {
        set before [CurSelection $w]
        set Sel($w) [lmap i $permutation {expr {[lindex $Sel($w) $i] eq "1"}}]
        if {[CurSelection $w] ne $before} {
            set Changed($w) 1
        }
    }
    if {[dict size $Item($w)]} {
        set moved [dict create]
        dict for {i colours} $Item($w) {
            dict set moved [lindex $newIndex $i] $colours
        }
        set Item($w) $moved
    }
    foreach key {active anchor} {
        set i [dict get $View($w) $key]
        if {$i < [llength $newIndex]} {
            dict set View($w) $key [lindex $newIndex $i]
        }
    }
    ScheduleRedraw $w
    Notify $w
}

proc ::mclistbox::Activate {w index} {
    variable View
    set size [Size $w]
    set index [expr {min($index, $size - 1)}]
    dict set View($w) active [expr {max(0, $index)}]
}

# bbox index: the area of a row in view, {x y width height}, or empty.
proc ::mclistbox::BBox {w index} {
    variable View
    set size [Size $w]
    set top [dict get $View($w) top]
    lassign [RowsArea $w] height
    set rowHeight [dict get $View($w) rowHeight]
    set shown [expr {($height + $rowHeight - 1) / $rowHeight}]
    if {$index < 0 || $index >= $size || $index < $top || $index >= $top + $shown} {
        return {}
    }
    set inset [dict get $View($w) inset]
    lassign [ColumnGeometry $w] geometry total
    list [expr {$inset - [dict get $View($w) xoff]}] \
        [expr {$inset + [dict get $View($w) headerHeight] + ($index - $top) * $rowHeight}] \
        $total $rowHeight
}

# Per-row colours: itemconfigure and itemcget.
proc ::mclistbox::ItemIndex {w index} {
    set i [Index $w $index]
    if {$i < 0 || $i >= [Size $w]} {
        return -code error "item number \"$index\" out of range"
    }
    return $i
}

proc ::mclistbox::ItemOptionName {name} {
    variable ItemTable
    variable ItemAliases
    set names [lsort [concat [lmap {n d c} $ItemTable {set n}] [dict keys $ItemAliases]]]
    set name [tcl::prefix match -message option $names $name]
    if {[dict exists $ItemAliases $name]} {
        set name [dict get $ItemAliases $name]
    }
    return $name
}

proc ::mclistbox::ItemDescription {w i name} {
    variable ItemTable
    variable Item
    foreach {option db class} $ItemTable {
        if {$option eq $name} break
    }
    set value {}
    if {[dict exists $Item($w) $i $name]} {
        set value [dict get $Item($w) $i $name]
    }
    list $name $db $class {} $value
}

proc ::mclistbox::ItemCget {w index option} {
    lindex [ItemDescription $w [ItemIndex $w $index] [ItemOptionName $option]] 4
}

proc ::mclistbox::ItemConfigure {w index args} {
    variable Item
    variable ItemTable
    variable ItemAliases
    set i [ItemIndex $w $index]
    if {[llength $args] == 0} {
        set result {}
        set names [concat [lmap {n d c} $ItemTable {set n}] [dict keys $ItemAliases]]
        foreach name [lsort $names] {
            if {[dict exists $ItemAliases $name]} {
                lappend result [list $name [dict get $ItemAliases $name]]
            } else {
                lappend result [ItemDescription $w $i $name]
            }
        }
        return $result
    }
    if {[llength $args] == 1} {
        return [ItemDescription $w $i [ItemOptionName [lindex $args 0]]]
    }
    if {[llength $args] % 2} {
        return -code error "value for \"[lindex $args end]\" missing"
    }
    set colours [expr {[dict exists $Item($w) $i] ? [dict get $Item($w) $i] : {}}]
    foreach {option value} $args {
        set option [ItemOptionName $option]
        CheckValue $w color $value
        if {$value eq ""} {
            dict unset colours $option
        } else {
            dict set colours $option $value
        }
    }
    if {[dict size $colours]} {
        dict set Item($w) $i $colours
    } else {
        dict unset Item($w) $i
    }
    ScheduleRedraw $w
    return
}

# Row colours follow their rows when rows are inserted or deleted before them.
proc ::mclistbox::ShiftItems {w at count} {
    variable Item
    if {![dict size $Item($w)]} {
        return
    }
    set moved [dict create]
    dict for {i colours} $Item($w) {
        dict set moved [expr {$i >= $at ? $i + $count : $i}] $colours
    }
    set Item($w) $moved
}

proc ::mclistbox::DropItems {w first last} {
    variable Item
    if {![dict size $Item($w)]} {
        return
    }
    set count [expr {$last - $first + 1}]
    set kept [dict create]
    dict for {i colours} $Item($w) {
        if {$i < $first} {
            dict set kept $i $colours
        } elseif {$i > $last} {
            dict set kept [expr {$i - $count}] $colours
        }
    }
    set Item($w) $kept
}

# ---------------------------------------------------------------------------
# Selection.

proc ::mclistbox::CurSelection {w} {
    lsearch -all -exact $::mclistbox::Sel($w) 1
}

# Clamps and orders a range of rows; empty when it holds no row.
proc ::mclistbox::RowRange {w first last} {
    set size [Size $w]
    if {$first > $last} {
        lassign [list $first $last] last first
    }
    if {$first < 0} {set first 0}
    if {$last >= $size} {set last [expr {$size - 1}]}
    if {$first > $last} {
        return {}
    }
    list $first $last
}

# Sets (flag 1) or clears (flag 0) the selection of a range of rows.
proc ::mclistbox::SelectRange {w first last flag} {
    variable Sel
    variable Changed
    set range [RowRange $w $first $last]
    if {![llength $range]} {
        return
    }
    lassign $range first last
    set unflagged [expr {$last + 1 - [llength $Sel($w)]}]   ;# rows past the flags: not selected
    if {[lsearch -exact [lrange $Sel($w) $first $last] [expr {!$flag}]] < 0
            && !($flag && $unflagged > 0)} {
        return
    }
    if {$unflagged > 0} {
        if {$flag} {
            lappend Sel($w) {*}[lrepeat $unflagged 0]
        } else {
            set last [expr {[llength $Sel($w)] - 1}]
        }
    }
    set Sel($w) [lreplace $Sel($w) $first $last {*}[lrepeat [expr {$last - $first + 1}] $flag]]
    set Changed($w) 1
    if {$flag} {
        OwnSelection $w
    }
    ScheduleRedraw $w
}

# selection anchor|clear|includes|set index ?index?
proc ::mclistbox::SelectionCommand {w args} {
    variable View
    variable Sel
    if {[llength $args] < 2 || [llength $args] > 3} {
        return -code error "wrong # args: should be \"$w selection option index ?index?\""
    }
    lassign $args command first last
    set command [tcl::prefix match -message option {anchor clear includes set} $command]
    set first [Index $w $first]
    if {$command in {anchor includes} && [llength $args] == 3} {
        return -code error "wrong # args: should be \"$w selection $command index\""
    }
    switch -- $command {
        anchor {
            dict set View($w) anchor [expr {max(0, min($first, [Size $w] - 1))}]
        }
        includes {
            return [expr {$first >= 0 && [lindex $Sel($w) $first] eq "1"}]
        }
        clear - set {
            set last [expr {$last eq "" ? $first : [Index $w $last]}]
            SelectRange $w $first $last [expr {$command eq "set"}]
            Notify $w
        }
    }
    return
}

# Runs -selectcommand when a subcommand changed the selection.
proc ::mclistbox::Notify {w} {
    variable Changed
    variable Opt
    if {![info exists Changed($w)]} {
        return
    }
    unset Changed($w)
    set script [dict get $Opt($w) -selectcommand]
    if {$script ne ""} {
        RunCallback $script {*}[CurSelection $w]
    }
}

# A user action is framed by UserBegin and UserEnd: the callback and the
# <<ListboxSelect>> event come once, and only when the selection differs at the end.
proc ::mclistbox::UserBegin {w} {
    variable Changed
    unset -nocomplain Changed($w)
    CurSelection $w
}

proc ::mclistbox::UserEnd {w before} {
    variable Changed
    variable Opt
    if {![info exists Changed($w)]} {
        return
    }
    unset Changed($w)
    set now [CurSelection $w]
    if {$now eq $before} {
        return
    }
    set script [dict get $Opt($w) -selectcommand]
    if {$script ne ""} {
        RunCallback $script {*}$now
    }
    if {[winfo exists $w]} {
        event generate $w <<ListboxSelect>>
    }
}

# Runs a callback at global level with words appended. An error is a background
# error, reported once the event loop is idle, as Tk reports those of its own
# widgets' callbacks: the subcommand or user action that ran the callback finishes
# first, and a modal error dialog never opens inside it.
proc ::mclistbox::RunCallback {script args} {
    if {[catch {uplevel #0 $script $args} message options]} {
        after idle [list ::mclistbox::ReportError $message $options]
    }
}

proc ::mclistbox::ReportError {message options} {
    {*}[interp bgerror {}] $message $options
}

# The display's selection: the selected rows, cells separated by tabs.
proc ::mclistbox::OwnSelection {w} {
    variable Opt
    if {[dict get $Opt($w) -exportselection] && [selection own -displayof $w] ne $w} {
        selection own -command [list ::mclistbox::LoseSelection $w] $w
    }
}

proc ::mclistbox::LoseSelection {w} {
    variable Opt
    if {![info exists Opt($w)] || ![dict get $Opt($w) -exportselection]} {
        return
    }
    set before [UserBegin $w]
    SelectRange $w 0 [Size $w] 0
    UserEnd $w $before
}

proc ::mclistbox::ExportSelection {w offset maxChars} {
    variable Opt
    variable Rows
    if {![dict get $Opt($w) -exportselection]} {
        return ""
    }
    variable Cols
    set columns [llength $Cols($w)]
    set lines [lmap i [CurSelection $w] {join [lrange [lindex $Rows($w) $i] 0 $columns-1] \t}]
    string range [join $lines \n] $offset [expr {$offset + $maxChars - 1}]
}

# ---------------------------------------------------------------------------
# The view.

proc ::mclistbox::SetTop {w top} {
    variable View
    lassign [RowsArea $w] height full
    set top [expr {max(0, min($top, [Size $w] - $full))}]
    if {$top != [dict get $View($w) top]} {
        dict set View($w) top $top
        ScheduleRedraw $w
    }
}

proc ::mclistbox::SetXOffset {w xoff} {
    variable View
    lassign [ColumnGeometry $w] geometry total
    set xoff [expr {max(0, min($xoff, $total - [lindex [InnerSize $w] 0]))}]
    if {$xoff != [dict get $View($w) xoff]} {
        dict set View($w) xoff $xoff
        ScheduleRedraw $w
    }
}

proc ::mclistbox::See {w index} {
    variable View
    set size [Size $w]
    if {$size == 0} {
        return
    }
    set index [expr {max(0, min($index, $size - 1))}]
    set top [dict get $View($w) top]
    lassign [RowsArea $w] height full
    if {$index < $top} {
        set top [expr {$top - $index <= $full / 3 ? $index : $index - ($full - 1) / 2}]
    } elseif {$index > $top + $full - 1} {
        set beyond [expr {$index - ($top + $full - 1)}]
        set top [expr {$beyond <= $full / 3 ? $top + $beyond : $index - ($full - 1) / 2}]
    }
    SetTop $w $top
}

proc ::mclistbox::YFractions {w} {
    variable View
    set size [Size $w]
    if {$size == 0} {
        return {0.0 1.0}
    }
    lassign [RowsArea $w] height full
    set top [dict get $View($w) top]
    list [expr {double($top) / $size}] [expr {min(1.0, double($top + $full) / $size)}]
}

proc ::mclistbox::XFractions {w} {
    variable View
    lassign [ColumnGeometry $w] geometry total
    if {$total <= 0} {
        return {0.0 1.0}
    }
    set xoff [dict get $View($w) xoff]
    set width [lindex [InnerSize $w] 0]
    list [expr {double($xoff) / $total}] [expr {min(1.0, double($xoff + $width) / $total)}]
}

# yview ?index? | yview moveto fraction | yview scroll number units|pages
proc ::mclistbox::YView {w args} {
    variable View
    switch -- [llength $args] {
        0 {return [YFractions $w]}
        1 {
            SetTop $w [Index $w [lindex $args 0]]
            return
        }
    }
    lassign [ViewArguments $w yview $args] how amount unit
    if {$how eq "moveto"} {
        SetTop $w [expr {int($amount * [Size $w] + 0.5)}]
    } elseif {$unit eq "units"} {
        SetTop $w [expr {[dict get $View($w) top] + $amount}]
    } else {
        lassign [RowsArea $w] height full
        set page [expr {$full > 2 ? $full - 2 : 1}]
        SetTop $w [expr {[dict get $View($w) top] + $amount * $page}]
    }
    return
}

# xview ?index? | xview moveto fraction | xview scroll number units|pages
proc ::mclistbox::XView {w args} {
    variable View
    set cw [dict get $View($w) cw]
    switch -- [llength $args] {
        0 {return [XFractions $w]}
        1 {
            SetXOffset $w [expr {[Index $w [lindex $args 0]] * $cw}]
            return
        }
    }
    lassign [ViewArguments $w xview $args] how amount unit
    set xoff [dict get $View($w) xoff]
    if {$how eq "moveto"} {
        lassign [ColumnGeometry $w] geometry total
        SetXOffset $w [expr {int(round($amount * $total))}]
    } elseif {$unit eq "units"} {
        SetXOffset $w [expr {$xoff + $amount * $cw}]
    } else {
        set page [expr {max($cw, [lindex [InnerSize $w] 0] * 4 / 5)}]
        SetXOffset $w [expr {$xoff + $amount * $page}]
    }
    return
}

# Checks the arguments of the moveto and scroll forms: {moveto fraction {}} or
# {scroll number units|pages}.
proc ::mclistbox::ViewArguments {w view arguments} {
    set how [tcl::prefix match -message option {moveto scroll} [lindex $arguments 0]]
    if {$how eq "moveto"} {
        if {[llength $arguments] != 2} {
            return -code error -level 2 "wrong # args: should be \"$w $view moveto fraction\""
        }
        set fraction [lindex $arguments 1]
        if {![string is double -strict $fraction]} {
            return -code error -level 2 "expected floating-point number but got \"$fraction\""
        }
        return [list moveto $fraction {}]
    }
    if {[llength $arguments] != 3} {
        return -code error -level 2 "wrong # args: should be \"$w $view scroll number units|pages\""
    }
    lassign $arguments -> number unit
    if {![string is integer -strict $number]} {
        return -code error -level 2 "expected integer but got \"$number\""
    }
    set unit [tcl::prefix match -message "argument" {pages units} $unit]
    list scroll $number $unit
}

# scan mark|dragto x y: dragging moves the view by ten times the pointer's travel.
proc ::mclistbox::ScanCommand {w command x y} {
    variable View
    set command [tcl::prefix match -message option {dragto mark} $command]
    set x [Pixels $w $x]
    set y [Pixels $w $y]
    if {$command eq "mark"} {
        dict set View($w) scanMark [list $x $y [dict get $View($w) xoff] [dict get $View($w) top]]
        return
    }
    if {![dict exists $View($w) scanMark]} {
        dict set View($w) scanMark [list $x $y [dict get $View($w) xoff] [dict get $View($w) top]]
    }
    lassign [dict get $View($w) scanMark] markX markY xoff top
    set rowHeight [dict get $View($w) rowHeight]
    SetXOffset $w [expr {$xoff - 10 * ($x - $markX)}]
    SetTop $w [expr {$top - (10 * ($y - $markY)) / $rowHeight}]
    return
}

# ---------------------------------------------------------------------------
# Drawing: only the rows in view are drawn, at idle time.

proc ::mclistbox::ScheduleRedraw {w} {
    variable Pending
    if {![info exists Pending($w)]} {
        set Pending($w) [after idle [list ::mclistbox::Redraw $w]]
    }
}

proc ::mclistbox::Redraw {w} {
    variable Pending
    variable Opt
    variable View
    unset -nocomplain Pending($w)
    if {![info exists Opt($w)]} {
        return
    }
    if {[dict get $Opt($w) -height] <= 0 || [dict get $Opt($w) -width] <= 0} {
        RequestSize $w
    }
    # Keep the view inside the rows and columns (the window may have grown).
    SetTop $w [dict get $View($w) top]
    SetXOffset $w [dict get $View($w) xoff]
    if {[info exists Pending($w)]} {
        after cancel $Pending($w)
        unset Pending($w)
    }
    lassign [ColumnGeometry $w] geometry total
    PlaceLabels $w $geometry $total
    DrawRows $w $geometry $total
    UpdateScrollbars $w
}

# Places the header and the labels of the visible columns, and the filler after them.
proc ::mclistbox::PlaceLabels {w geometry total} {
    variable View
    variable Opt
    variable Col
    set inset [dict get $View($w) inset]
    set header [dict get $View($w) headerHeight]
    lassign [InnerSize $w] width
    set places [dict create]
    if {[dict get $Opt($w) -labels]} {
        dict set places $w.header [list -x $inset -y $inset -width $width -height $header]
    }
    set xoff [dict get $View($w) xoff]
    foreach {name left columnWidth position} $geometry {
        dict set places [dict get $Col($w) $name label] \
            [list -x [expr {$left - $xoff}] -y 0 -width $columnWidth -height $header]
    }
    set fillerX [expr {$total - $xoff}]
    if {$fillerX < $width} {
        dict set places $w.header.filler \
            [list -x $fillerX -y 0 -width [expr {$width - $fillerX}] -height $header]
    }
    # Place what moved, forget what is no longer shown.
    set placed [expr {[dict exists $View($w) placed] ? [dict get $View($w) placed] : {}}]
    dict for {window placement} $placed {
        if {![dict exists $places $window] && [winfo exists $window]} {
            place forget $window
        }
    }
    dict for {window placement} $places {
        if {![dict exists $placed $window] || [dict get $placed $window] ne $placement} {
            place $window {*}$placement
        }
    }
    dict set View($w) placed $places
}

proc ::mclistbox::DrawRows {w geometry total} {
    variable View
    variable Opt
    variable Col
    variable Rows
    variable Sel
    variable Item
    set c widget::$w
    $c delete all
    set o $Opt($w)
    set inset [dict get $View($w) inset]
    set top [dict get $View($w) top]
    set xoff [dict get $View($w) xoff]
    set rowHeight [dict get $View($w) rowHeight]
    lassign [InnerSize $w] width
    lassign [RowsArea $w] height
    set y0 [expr {$inset + [dict get $View($w) headerHeight]}]
    set y1 [expr {$y0 + $height}]
    set right [expr {$inset + $width}]
    set shown [expr {($height + $rowHeight - 1) / $rowHeight}]
    set last [expr {$top + $shown - 1}]
    set rows [lrange $Rows($w) $top $last]
    set flags [lrange $Sel($w) $top $last]
    lappend flags {*}[lrepeat [expr {max(0, [llength $rows] - [llength $flags])}] 0]
    set selectBackground [dict get $o -selectbackground]
    set selectForeground [dict get $o -selectforeground]
    set border [winfo pixels $w [dict get $o -columnborderwidth]]
    set relief [dict get $o -columnrelief]
    set colours [dict create]
    dict for {i item} $Item($w) {
        if {$i >= $top && $i <= $last} {
            dict set colours $i $item
        }
    }
    set middle [expr {$rowHeight / 2}]
    set cellPad [dict get $View($w) cellPad]

    foreach {name left columnWidth position} $geometry {
        set x0 [expr {$inset + $left - $xoff}]
        set x1 [expr {$x0 + $columnWidth}]
        if {$x1 <= $inset || $x0 >= $right} {
            continue
        }
        set info [dict get $Col($w) $name]
        set background [dict get $info -background]
        set foreground [dict get $info -foreground]
        set font [dict get $info -font]
        # The strip covers the overflow of the column before.
        $c create rectangle $x0 $y0 $x1 $y1 -fill $background -outline ""
        set textX [expr {$x0 + $border + $cellPad}]
        set y $y0
        set i $top
        foreach row $rows flag $flags {
            set fill ""
            set textColour $foreground
            if {[dict exists $colours $i]} {
                set item [dict get $colours $i]
                if {$flag} {
                    set fill [Pick $item -selectbackground $selectBackground]
                    set textColour [Pick $item -selectforeground $selectForeground]
                } else {
                    set fill [Pick $item -background ""]
                    set textColour [Pick $item -foreground $foreground]
                }
            } elseif {$flag} {
                set fill $selectBackground
                set textColour $selectForeground
            }
            if {$fill ne ""} {
                $c create rectangle $x0 $y $x1 [expr {$y + $rowHeight}] -fill $fill -outline ""
            }
            set text [lindex $row $position]
            if {$text ne ""} {
                $c create text $textX [expr {$y + $middle}] -anchor w -text $text \
                    -fill $textColour -font $font
            }
            incr y $rowHeight
            incr i
        }
        if {$border > 0 && $relief ne "flat"} {
            DrawBorder $w $x0 $y0 $x1 $y1 $border $relief $background
        }
    }
    # Past the last column: the widget's background, up to its edge.
    set end [expr {$inset + $total - $xoff}]
    if {$end < $right} {
        $c create rectangle $end $y0 $right $y1 -fill [dict get $o -background] -outline ""
    }
    # The active row, while the widget has the focus.
    set active [dict get $View($w) active]
    if {[focus -displayof $w] eq $w && [llength $rows] && $active >= $top && $active <= $last} {
        set y [expr {$y0 + ($active - $top) * $rowHeight}]
        $c create rectangle [expr {max($inset, $inset - $xoff)}] $y \
            [expr {min($right, $end) - 1}] [expr {$y + $rowHeight - 1}] \
            -outline [dict get $o -foreground] -dash {1 1}
    }
}

proc ::mclistbox::Pick {item key fallback} {
    if {[dict exists $item $key]} {
        return [dict get $item $key]
    }
    return $fallback
}

# A column's 3-D border, drawn with lines in a lighter and a darker shade.
proc ::mclistbox::DrawBorder {w x0 y0 x1 y1 border relief background} {
    set c widget::$w
    set light [Shade $w $background 1.35]
    set dark [Shade $w $background 0.6]
    switch -- $relief {
        raised - ridge {set topLeft $light; set bottomRight $dark}
        sunken - groove {set topLeft $dark; set bottomRight $light}
        default {set topLeft black; set bottomRight black}
    }
    for {set i 0} {$i < $border} {incr i} {
        if {$relief in {groove ridge} && $i >= $border / 2 && $border > 1} {
            lassign [list $topLeft $bottomRight] bottomRight topLeft
            set relief flat
        }
        set a [expr {$x0 + $i}]
        set b [expr {$x1 - 1 - $i}]
        set t [expr {$y0 + $i}]
        set u [expr {$y1 - 1 - $i}]
        $c create line $a $u $a $t $b $t -fill $topLeft
        $c create line $b $t $b $u $a $u -fill $bottomRight
    }
}

proc ::mclistbox::Shade {w colour factor} {
    lassign [winfo rgb $w $colour] r g b
    set result #
    foreach v [list $r $g $b] {
        set v [expr {$factor > 1 ? $v + (65535 - $v) * ($factor - 1) : $v * $factor}]
        append result [format %02x [expr {min(255, int($v) / 256)}]]
    }
    return $result
}

# Runs the scroll callbacks when the visible fractions changed.
proc ::mclistbox::UpdateScrollbars {w} {
    variable View
    variable Opt
    foreach axis {x y} {
        set fractions [[string toupper $axis]Fractions $w]
        set script [dict get $Opt($w) -${axis}scrollcommand]
        if {$fractions ne [dict get $View($w) ${axis}scroll]} {
            dict set View($w) ${axis}scroll $fractions
            if {$script ne ""} {
                RunCallback $script {*}$fractions
                if {![info exists Opt($w)]} {
                    return
                }
            }
        }
    }
}

proc ::mclistbox::Destroyed {w} {
    variable Opt
    variable Cols
    variable Col
    variable Rows
    variable Sel
    variable Item
    variable View
    variable Pending
    variable Changed
    variable Drag
    variable Scan
    if {![info exists Opt($w)]} {
        return
    }
    if {[info exists Pending($w)]} {
        after cancel $Pending($w)
    }
    if {[info exists Scan($w)] && [dict exists $Scan($w) after]} {
        after cancel [dict get $Scan($w) after]
    }
    if {[dict get $View($w) grid] && [winfo exists [winfo toplevel $w]]} {
        catch {wm grid [winfo toplevel $w] {} {} {} {}}
    }
    foreach array {Opt Cols Col Rows Sel Item View Pending Changed Drag Scan} {
        unset -nocomplain ${array}($w)
    }
    catch {rename ::$w {}}
}

# ---------------------------------------------------------------------------
# User actions, one proc each. They follow a Tk listbox's behaviour for the
# selection modes; the arrow, page, Home and End keys move the selection.

proc ::mclistbox::ScanState {w key {default ""}} {
    variable Scan
    if {[info exists Scan($w)] && [dict exists $Scan($w) $key]} {
        return [dict get $Scan($w) $key]
    }
    return $default
}

proc ::mclistbox::Press {w x y} {
    BeginSelect $w [Index $w @$x,$y] 1
}

proc ::mclistbox::ShiftPress {w x y} {
    BeginExtend $w [Index $w @$x,$y]
}

proc ::mclistbox::ControlPress {w x y} {
    BeginToggle $w [Index $w @$x,$y]
}

proc ::mclistbox::BeginSelect {w row {takeFocus 1}} {
    variable Opt
    variable Scan
    set before [UserBegin $w]
    if {$row >= 0} {
        if {[dict get $Opt($w) -selectmode] eq "multiple"} {
            SelectRange $w $row $row [expr {![SelectionCommand $w includes $row]}]
        } else {
            SelectRange $w 0 [Size $w] 0
            SelectRange $w $row $row 1
            dict set ::mclistbox::View($w) anchor $row
            dict set Scan($w) selection {}
            dict set Scan($w) prev $row
        }
        Activate $w $row
    }
    UserEnd $w $before
    ScheduleRedraw $w
    if {$takeFocus && [winfo exists $w]} {
        focus $w
    }
}

# The selection follows the pointer while button 1 is down.
proc ::mclistbox::Motion {w x y} {
    variable Scan
    variable View
    dict set Scan($w) x $x
    dict set Scan($w) y $y
    set inset [dict get $View($w) inset]
    lassign [InnerSize $w] width height
    set rowsTop [expr {$inset + [dict get $View($w) headerHeight]}]
    if {$y < $rowsTop || $y >= $inset + $height || $x < $inset || $x >= $inset + $width} {
        if {[ScanState $w after] eq ""} {
            AutoScan $w
        }
        return
    }
    CancelAutoScan $w
    MotionSelect $w [Index $w @$x,$y]
}

proc ::mclistbox::Release {w x y} {
    CancelAutoScan $w
    if {[Size $w]} {
        Activate $w [Index $w @$x,$y]
    }
    ScheduleRedraw $w
}

proc ::mclistbox::CancelAutoScan {w} {
    variable Scan
    set id [ScanState $w after]
    if {$id ne ""} {
        after cancel $id
        dict unset Scan($w) after
    }
}

# Scrolls while the pointer is outside the rows with button 1 down.
proc ::mclistbox::AutoScan {w} {
    variable Scan
    variable View
    if {![winfo exists $w] || ![info exists Scan($w)]} {
        return
    }
    dict unset Scan($w) after
    set x [ScanState $w x 0]
    set y [ScanState $w y 0]
    set inset [dict get $View($w) inset]
    lassign [InnerSize $w] width height
    if {$y >= $inset + $height} {
        YView $w scroll 1 units
    } elseif {$y < $inset + [dict get $View($w) headerHeight]} {
        YView $w scroll -1 units
    } elseif {$x >= $inset + $width} {
        XView $w scroll 2 units
    } elseif {$x < $inset} {
        XView $w scroll -2 units
    } else {
        return
    }
    MotionSelect $w [Index $w @$x,$y]
    dict set Scan($w) after [after 50 [list ::mclistbox::AutoScan $w]]
}

proc ::mclistbox::MotionSelect {w row} {
    variable Opt
    variable Scan
    variable View
    set prev [ScanState $w prev -1]
    if {$row < 0 || $row == $prev} {
        return
    }
    set before [UserBegin $w]
    switch -- [dict get $Opt($w) -selectmode] {
        browse {
            SelectRange $w 0 [Size $w] 0
            SelectRange $w $row $row 1
            dict set Scan($w) prev $row
            Activate $w $row
        }
        extended {
            set anchor [dict get $View($w) anchor]
            set i $prev
            if {$i < 0} {
                set i $row
                SelectRange $w $row $row 1
            }
            if {[SelectionCommand $w includes $anchor]} {
                SelectRange $w $i $row 0
                SelectRange $w $anchor $row 1
            } else {
                SelectRange $w $i $row 0
                SelectRange $w $anchor $row 0
            }
            set saved [ScanState $w selection]
            while {$i < $row && $i < $anchor} {
                if {$i in $saved} {SelectRange $w $i $i 1}
                incr i
            }
            while {$i > $row && $i > $anchor} {
                if {$i in $saved} {SelectRange $w $i $i 1}
                incr i -1
            }
            dict set Scan($w) prev $row
            Activate $w $row
        }
    }
    UserEnd $w $before
}

proc ::mclistbox::BeginExtend {w row} {
    variable Opt
    if {[dict get $Opt($w) -selectmode] ne "extended"} {
        return
    }
    if {[SelectionCommand $w includes [dict get $::mclistbox::View($w) anchor]]} {
        MotionSelect $w $row
    } else {
        BeginSelect $w $row
    }
}

proc ::mclistbox::BeginToggle {w row} {
    variable Opt
    variable Scan
    if {[dict get $Opt($w) -selectmode] ne "extended" || $row < 0} {
        return
    }
    set before [UserBegin $w]
    dict set Scan($w) selection [CurSelection $w]
    dict set Scan($w) prev $row
    dict set ::mclistbox::View($w) anchor $row
    SelectRange $w $row $row [expr {![SelectionCommand $w includes $row]}]
    Activate $w $row
    UserEnd $w $before
    ScheduleRedraw $w
}

# Moves the active row and, except in multiple mode, the selection with it.
proc ::mclistbox::MoveActive {w row} {
    variable Opt
    variable Scan
    variable View
    if {![Size $w]} {
        return
    }
    Activate $w $row
    set row [dict get $View($w) active]
    See $w $row
    set before [UserBegin $w]
    if {[dict get $Opt($w) -selectmode] ne "multiple"} {
        SelectRange $w 0 [Size $w] 0
        SelectRange $w $row $row 1
        dict set View($w) anchor $row
        dict set Scan($w) prev $row
        dict set Scan($w) selection {}
    }
    UserEnd $w $before
    ScheduleRedraw $w
}

proc ::mclistbox::UpDown {w amount} {
    MoveActive $w [expr {[dict get $::mclistbox::View($w) active] + $amount}]
}

proc ::mclistbox::PageUpDown {w direction} {
    lassign [RowsArea $w] height full
    set step [expr {max(1, $full - 1)}]
    MoveActive $w [expr {[dict get $::mclistbox::View($w) active] + $direction * $step}]
}

proc ::mclistbox::MoveTo {w index} {
    MoveActive $w [Index $w $index]
}

proc ::mclistbox::ExtendUpDown {w amount} {
    variable Opt
    variable Scan
    variable View
    if {[dict get $Opt($w) -selectmode] ne "extended" || ![Size $w]} {
        return
    }
    set active [dict get $View($w) active]
    if {![info exists Scan($w)] || ![dict exists $Scan($w) selection]} {
        set before [UserBegin $w]
        SelectRange $w $active $active 1
        dict set Scan($w) selection [CurSelection $w]
        UserEnd $w $before
    }
    Activate $w [expr {$active + $amount}]
    See $w [dict get $View($w) active]
    MotionSelect $w [dict get $View($w) active]
    ScheduleRedraw $w
}

proc ::mclistbox::DataExtend {w index} {
    variable Opt
    set row [Index $w $index]
    set mode [dict get $Opt($w) -selectmode]
    if {$mode eq "extended"} {
        Activate $w $row
        See $w $row
        if {[SelectionCommand $w includes [dict get $::mclistbox::View($w) anchor]]} {
            MotionSelect $w $row
        }
    } elseif {$mode eq "multiple"} {
        Activate $w $row
        See $w $row
    } else {
        MoveActive $w $row
    }
    ScheduleRedraw $w
}

# Escape in extended mode: undo the extension in progress.
proc ::mclistbox::Cancel {w} {
    variable Opt
    if {[dict get $Opt($w) -selectmode] ne "extended"} {
        return
    }
    set first [dict get $::mclistbox::View($w) anchor]
    set last [ScanState $w prev]
    if {$last eq ""} {
        return
    }
    if {$first > $last} {
        lassign [list $first $last] last first
    }
    set before [UserBegin $w]
    SelectRange $w $first $last 0
    set saved [ScanState $w selection]
    for {set i $first} {$i <= $last} {incr i} {
        if {$i in $saved} {SelectRange $w $i $i 1}
    }
    UserEnd $w $before
}

proc ::mclistbox::SelectAll {w} {
    variable Opt
    set before [UserBegin $w]
    if {[dict get $Opt($w) -selectmode] in {single browse}} {
        SelectRange $w 0 [Size $w] 0
        set active [dict get $::mclistbox::View($w) active]
        SelectRange $w $active $active 1
    } else {
        SelectRange $w 0 [Size $w] 1
    }
    UserEnd $w $before
}

proc ::mclistbox::SelectNone {w} {
    variable Opt
    if {[dict get $Opt($w) -selectmode] eq "browse"} {
        return
    }
    set before [UserBegin $w]
    SelectRange $w 0 [Size $w] 0
    UserEnd $w $before
}

proc ::mclistbox::Copy {w} {
    if {[selection own -displayof $w] eq $w} {
        clipboard clear -displayof $w
        clipboard append -displayof $w [selection get -displayof $w]
    }
}

# The wheel: delta in steps of unit (120 for <MouseWheel>, 1 for buttons 4 and 5);
# one step scrolls three rows, or three characters sideways.
proc ::mclistbox::Wheel {w axis delta unit} {
    set amount [expr {$delta * 3 / $unit}]
    if {$amount == 0} {
        set amount [expr {$delta < 0 ? -1 : 1}]
    }
    [string toupper $axis]View $w scroll $amount units
}

proc ::mclistbox::LabelWheel {label axis delta unit} {
    lassign [LabelOwner $label] w
    if {[info exists ::mclistbox::Opt($w)]} {
        Wheel $w $axis $delta $unit
    }
}

package provide mclistbox 1.02
