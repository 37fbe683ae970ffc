# Multi-column listbox (package mclistbox 1.02), first piece: the state, the option
# tables, the bindings, the creation command, option handling and the widget command.
# The second piece holds the columns, the rows, the selection, drawing and the user
# actions; both pieces are evaluated at global level, this one first.
#
# The widget is a canvas whose command is replaced by mclistbox::WidgetProc. Only the
# rows in view are drawn, so the number of rows does not slow drawing down; the rows
# live in one Tcl list per widget, the selection in a list of 0/1 flags that runs
# alongside it up to the last row ever selected.
# The column labels are Tk labels placed in a header frame along the top.
#
# Platform quirks worked around:
# - X11 reports the mouse wheel as buttons 4 and 5 (Shift for sideways); other
#   systems send <MouseWheel> with a delta in %D (multiples of 120).
# - A canvas clips nothing to an item's extent, so every column paints its own
#   background strip over the text of the column to its left; the last strip ends
#   at the widget's edge.
# - A canvas cannot be given a class of its own: the widget replaces the Canvas class
#   tag by Mclistbox in its binding tags, so canvas class bindings never interfere.

namespace eval ::mclistbox {
    namespace export mclistbox
    namespace eval widget {}    ;# holds the renamed canvas commands

    variable Opt          ;# Opt($w): dict of the widget's options
    variable Cols         ;# Cols($w): column names in display order
    variable Col          ;# Col($w): dict column name -> dict of its options and internals
    variable Rows         ;# Rows($w): the rows, each a list of cells in display order (cells past the last column are never shown)
    variable Sel          ;# Sel($w): one flag (0 or 1) per row; rows past its end are not selected
    variable Item         ;# Item($w): dict row index -> dict of that row's own colours
    variable View         ;# View($w): dict of view and geometry values (top, xoff, ...)
    variable Pending      ;# Pending($w): id of the scheduled redraw
    variable Changed      ;# Changed($w): exists when a subcommand changed the selection
    variable Drag         ;# Drag($w): dict describing a column resize in progress
    variable Scan         ;# Scan($w): state of a selection drag (autoscan timer, ...)

    # Widget options: name, database name, class, where the default comes from
    # (listbox or label: that widget's default for the named option; fixed: the value;
    # line: a line's width in pixels at 96 dpi, drawn at the screen's scale),
    # and the kind of value, which says how it is checked.
    variable OptionTable {
        -background          background          Background         listbox -background          color
        -borderwidth         borderWidth         BorderWidth        listbox -borderwidth         pixels
        -columnborderwidth   columnBorderWidth   BorderWidth        fixed   0                    pixels
        -columnrelief        columnRelief        Relief             fixed   flat                 relief
        -cursor              cursor              Cursor             listbox -cursor              cursor
        -exportselection     exportSelection     ExportSelection    listbox -exportselection     boolean
        -fillcolumn          fillColumn          FillColumn         fixed   {}                   any
        -font                font                Font               listbox -font                font
        -foreground          foreground          Foreground         listbox -foreground          color
        -height              height              Height             listbox -height              integer
        -highlightbackground highlightBackground HighlightBackground listbox -highlightbackground color
        -highlightcolor      highlightColor      HighlightColor     listbox -highlightcolor      color
        -highlightthickness  highlightThickness  HighlightThickness listbox -highlightthickness  pixels
        -labelanchor         labelAnchor         Anchor             label   -anchor              anchor
        -labelbackground     labelBackground     Background         label   -background          color
        -labelborderwidth    labelBorderWidth    BorderWidth        line    1                    pixels
        -labelfont           labelFont           Font               label   -font                font
        -labelforeground     labelForeground     Foreground         label   -foreground          color
        -labelheight         labelHeight         Height             label   -height              integer
        -labelimage          labelImage          Image              label   -image               image
        -labelrelief         labelRelief         Relief             fixed   raised               relief
        -labels              labels              Labels             fixed   1                    boolean
        -relief              relief              Relief             listbox -relief              relief
        -resizablecolumns    resizableColumns    ResizableColumns   fixed   1                    boolean
        -selectbackground    selectBackground    Foreground         listbox -selectbackground    color
        -selectborderwidth   selectBorderWidth   BorderWidth        listbox -selectborderwidth   pixels
        -selectcommand       selectCommand       Command            fixed   {}                   any
        -selectforeground    selectForeground    Background         listbox -selectforeground    color
        -selectmode          selectMode          SelectMode         listbox -selectmode          any
        -setgrid             setGrid             SetGrid            listbox -setgrid             boolean
        -takefocus           takeFocus           TakeFocus          listbox -takefocus           any
        -width               width               Width              fixed   0                    width
        -xscrollcommand      xScrollCommand      ScrollCommand      fixed   {}                   any
        -yscrollcommand      yScrollCommand      ScrollCommand      fixed   {}                   any
    }
    variable Aliases {
        -bd -borderwidth -bg -background -fg -foreground -columnbd -columnborderwidth
        -labelbd -labelborderwidth -labelbg -labelbackground -labelfg -labelforeground
    }

    # Column options: name, database name, class, kind of value.
    variable ColumnTable {
        -background background Background color
        -bitmap     bitmap     Bitmap     bitmap
        -font       font       Font       font
        -foreground foreground Foreground color
        -image      image      Image      image
        -label      label      Label      any
        -position   position   Position   position
        -resizable  resizable  Resizable  boolean
        -sortorder  sortOrder  SortOrder  sortorder
        -visible    visible    Visible    boolean
        -width      width      Width      width
    }

    # Per-row colours (itemconfigure).
    variable ItemTable {
        -background       background       Background
        -foreground       foreground       Foreground
        -selectbackground selectBackground Foreground
        -selectforeground selectForeground Background
    }
    variable ItemAliases {-bg -background -fg -foreground}

    variable Subcommands {
        activate bbox cget column configure curselection delete get index insert
        itemcget itemconfigure label nearest scan see selection size sort xview yview
    }

    # The orders and kinds of sort, and the mark a sorted column's label shows.
    variable SortOrders {increasing decreasing}
    variable SortKinds {dictionary ascii integer real}
    variable SortMarks [dict create increasing " \u25b2" decreasing " \u25bc" none ""]

    # Lookup tables derived from the ones above.
    variable OptionInfo   ;# OptionInfo(-name): {dbName dbClass source key kind}
    variable ColumnInfo   ;# ColumnInfo(-name): {dbName dbClass kind}
    foreach {name db class source key kind} $OptionTable {
        set OptionInfo($name) [list $db $class $source $key $kind]
    }
    foreach {name db class kind} $ColumnTable {
        set ColumnInfo($name) [list $db $class $kind]
    }
    unset -nocomplain name db class source key kind

    # Sizes in pixels at 96 dpi, drawn at the screen's scale (a widget keeps them
    # in its View as they are when it is made): resizeZone, the pixels on each side
    # of a label edge that start a resize; cellPad, between a column's edge and its
    # text; rowPad, above and below the text of a row; labelPadX and labelPadY,
    # around a column label's text.
    variable PlainSizes {resizeZone 4 cellPad 4 rowPad 2 labelPadX 4 labelPadY 2}
}

# ---------------------------------------------------------------------------
# Bindings. Mclistbox is the rows area (the canvas itself), MclistboxLabel the
# column labels and the filler label at the right end of the header.

bind Mclistbox <ButtonPress-1>          {mclistbox::Press %W %x %y}
bind Mclistbox <Shift-ButtonPress-1>    {mclistbox::ShiftPress %W %x %y}
bind Mclistbox <Control-ButtonPress-1>  {mclistbox::ControlPress %W %x %y}
bind Mclistbox <B1-Motion>              {mclistbox::Motion %W %x %y}
bind Mclistbox <ButtonRelease-1>        {mclistbox::Release %W %x %y}
bind Mclistbox <ButtonPress-2>          {%W scan mark %x %y}
bind Mclistbox <B2-Motion>              {%W scan dragto %x %y}
bind Mclistbox <Up>                     {mclistbox::UpDown %W -1}
bind Mclistbox <Down>                   {mclistbox::UpDown %W 1}
bind Mclistbox <Shift-Up>               {mclistbox::ExtendUpDown %W -1}
bind Mclistbox <Shift-Down>             {mclistbox::ExtendUpDown %W 1}
bind Mclistbox <Prior>                  {mclistbox::PageUpDown %W -1}
bind Mclistbox <Next>                   {mclistbox::PageUpDown %W 1}
bind Mclistbox <Home>                   {mclistbox::MoveTo %W 0}
bind Mclistbox <End>                    {mclistbox::MoveTo %W end}
bind Mclistbox <Control-Home>           {mclistbox::MoveTo %W 0}
bind Mclistbox <Control-End>            {mclistbox::MoveTo %W end}
bind Mclistbox <Shift-Home>             {mclistbox::DataExtend %W 0}
bind Mclistbox <Shift-End>              {mclistbox::DataExtend %W end}
bind Mclistbox <Control-Shift-Home>     {mclistbox::DataExtend %W 0}
bind Mclistbox <Control-Shift-End>      {mclistbox::DataExtend %W end}
bind Mclistbox <Left>                   {%W xview scroll -1 units}
bind Mclistbox <Right>                  {%W xview scroll 1 units}
bind Mclistbox <Control-Left>           {%W xview scroll -1 pages}
bind Mclistbox <Control-Right>          {%W xview scroll 1 pages}
bind Mclistbox <Control-Prior>          {%W xview scroll -1 pages}
bind Mclistbox <Control-Next>           {%W xview scroll 1 pages}
bind Mclistbox <space>                  {mclistbox::BeginSelect %W [%W index active]}
bind Mclistbox <Select>                 {mclistbox::BeginSelect %W [%W index active]}
bind Mclistbox <Control-Shift-space>    {mclistbox::BeginExtend %W [%W index active]}
bind Mclistbox <Shift-Select>           {mclistbox::BeginExtend %W [%W index active]}
bind Mclistbox <Escape>                 {mclistbox::Cancel %W}
bind Mclistbox <<SelectAll>>            {mclistbox::SelectAll %W}
bind Mclistbox <<SelectNone>>           {mclistbox::SelectNone %W}
bind Mclistbox <<Copy>>                 {mclistbox::Copy %W}
bind Mclistbox <MouseWheel>             {mclistbox::Wheel %W y [expr {-(%D)}] 120}
bind Mclistbox <Shift-MouseWheel>       {mclistbox::Wheel %W x [expr {-(%D)}] 120}
bind Mclistbox <ButtonPress-4>          {mclistbox::Wheel %W y -1 1}
bind Mclistbox <ButtonPress-5>          {mclistbox::Wheel %W y 1 1}
bind Mclistbox <Shift-ButtonPress-4>    {mclistbox::Wheel %W x -1 1}
bind Mclistbox <Shift-ButtonPress-5>    {mclistbox::Wheel %W x 1 1}
bind Mclistbox <FocusIn>                {mclistbox::ScheduleRedraw %W}
bind Mclistbox <FocusOut>               {mclistbox::ScheduleRedraw %W}
bind Mclistbox <Configure>              {mclistbox::ScheduleRedraw %W}
bind Mclistbox <Destroy>                {mclistbox::Destroyed %W}

bind MclistboxLabel <Enter>             {mclistbox::LabelMotion %W %x}
bind MclistboxLabel <Motion>            {mclistbox::LabelMotion %W %x}
bind MclistboxLabel <Leave>             {mclistbox::LabelLeave %W}
bind MclistboxLabel <ButtonPress-1>     {if {[mclistbox::ResizeStart %W %x %X]} break}
bind MclistboxLabel <B1-Motion>         {if {[mclistbox::ResizeMotion %W %X]} break}
bind MclistboxLabel <ButtonRelease-1>   {if {[mclistbox::ResizeEnd %W %x]} break}
bind MclistboxLabel <MouseWheel>        {mclistbox::LabelWheel %W y [expr {-(%D)}] 120}
bind MclistboxLabel <Shift-MouseWheel>  {mclistbox::LabelWheel %W x [expr {-(%D)}] 120}
bind MclistboxLabel <ButtonPress-4>     {mclistbox::LabelWheel %W y -1 1}
bind MclistboxLabel <ButtonPress-5>     {mclistbox::LabelWheel %W y 1 1}
bind MclistboxLabel <Shift-ButtonPress-4> {mclistbox::LabelWheel %W x -1 1}
bind MclistboxLabel <Shift-ButtonPress-5> {mclistbox::LabelWheel %W x 1 1}

# ---------------------------------------------------------------------------
# Creation.

# mclistbox::mclistbox path ?option value ...?: creates the widget and returns its path.
proc ::mclistbox::mclistbox {w args} {
    if {[llength $args] % 2} {
        return -code error "value for \"[lindex $args end]\" missing"
    }
    canvas $w -borderwidth 0 -highlightthickness 0 -takefocus 0 \
        -xscrollincrement 1 -yscrollincrement 1
    if {[catch {Init $w $args} message options]} {
        catch {destroy $w}
        return -options $options $message
    }
    return $w
}

# The rest of the creation; an error here destroys the half-made widget.
proc ::mclistbox::Init {w optionArgs} {
    variable Opt
    variable OptionTable
    variable Cols
    variable Col
    variable Rows
    variable Sel
    variable Item
    variable View
    variable PlainSizes

    rename ::$w ::mclistbox::widget::$w
    interp alias {} ::$w {} ::mclistbox::WidgetProc $w
    bindtags $w [list $w Mclistbox [winfo toplevel $w] all]
    # Tk's keyboard traversal stops at a window with the default -takefocus
    # when its bindings mention keys; the window's class is Canvas, whose
    # bindings do not, so a binding on the path tells it.
    bind $w <<MclistboxKeyboardFocus>> {#}

    # The defaults of a plain listbox and label, as the option database makes them.
    listbox $w.defaultListbox
    label $w.defaultLabel
    set defaults [dict create]
    foreach {name db class source key kind} $OptionTable {
        switch -- $source {
            listbox {dict set defaults $name [$w.defaultListbox cget $key]}
            label   {dict set defaults $name [$w.defaultLabel cget $key]}
            line    {dict set defaults $name [Scaled LinePixels $key]}
            default {dict set defaults $name $key}
        }
    }
    destroy $w.defaultListbox $w.defaultLabel

    set Opt($w) $defaults
    set View($w) [dict create defaults $defaults top 0 xoff 0 active 0 anchor 0 \
        nextId 0 cw 0 inset 0 rowHeight 1 headerHeight 0 requested {} \
        labels {} placed {} xscroll {} yscroll {} grid 0]
    dict for {name pixels} $PlainSizes {dict set View($w) $name [Scaled Pixels $pixels]}
    set Cols($w) {}
    set Col($w) [dict create]
    set Rows($w) {}
    set Sel($w) {}
    set Item($w) [dict create]

    frame $w.header -borderwidth 0 -highlightthickness 0
    label $w.header.filler -text ""
    bindtags $w.header.filler [list MclistboxLabel $w.header.filler all]

    selection handle $w [list ::mclistbox::ExportSelection $w]
    ApplyOptions $w [dict keys $defaults]
    if {[llength $optionArgs]} {
        Configure $w {*}$optionArgs
    }
}

# A size in pixels at 96 dpi at the screen's scale as dolvan's start-up script
# reckons it (kind Pixels for a size, LinePixels for a line's width); the
# size as given where that script is not loaded.
proc ::mclistbox::Scaled {kind pixels} {
    set scale ::dolvan::$kind
    if {[namespace which -command $scale] eq ""} {return $pixels}
    $scale $pixels
}

# ---------------------------------------------------------------------------
# Widget options.

# Resolves an option name or unique abbreviation (aliases included) to its full name.
proc ::mclistbox::OptionName {name} {
    variable OptionInfo
    variable Aliases
    set names [lsort [concat [array names OptionInfo] [dict keys $Aliases]]]
    set name [tcl::prefix match -message option $names $name]
    if {[dict exists $Aliases $name]} {
        return [dict get $Aliases $name]
    }
    return $name
}

# The configure description of one option: {name dbName dbClass default value}.
proc ::mclistbox::OptionDescription {w name} {
    variable Opt
    variable OptionInfo
    variable View
    lassign $OptionInfo($name) db class
    list $name $db $class [dict get $View($w) defaults $name] [dict get $Opt($w) $name]
}

proc ::mclistbox::Cget {w name} {
    variable Opt
    dict get $Opt($w) [OptionName $name]
}

# configure ?option? ?value option value ...?: as for any Tk widget. A failing value
# leaves every option as it was.
proc ::mclistbox::Configure {w args} {
    variable Opt
    variable OptionTable
    variable Aliases
    variable OptionInfo
    if {[llength $args] == 0} {
        set result {}
        foreach name [lsort [concat [array names OptionInfo] [dict keys $Aliases]]] {
            if {[dict exists $Aliases $name]} {
                lappend result [list $name [dict get $Aliases $name]]
            } else {
                lappend result [OptionDescription $w $name]
            }
        }
        return $result
    }
    if {[llength $args] == 1} {
        return [OptionDescription $w [OptionName [lindex $args 0]]]
    }
    if {[llength $args] % 2} {
        return -code error "value for \"[lindex $args end]\" missing"
    }
    set old $Opt($w)
    set changed {}
    try {
        foreach {name value} $args {
            set name [OptionName $name]
            set value [CheckOption $w $name $value]
            dict set Opt($w) $name $value
            if {$name ni $changed} {lappend changed $name}
        }
        ApplyOptions $w $changed
    } on error {message options} {
        set Opt($w) $old
        catch {ApplyOptions $w $changed}
        return -options $options $message
    }
    return
}

# Checks a value for an option and returns the value to store.
proc ::mclistbox::CheckOption {w name value} {
    variable OptionInfo
    set kind [lindex $OptionInfo($name) 4]
    switch -- $kind {
        positive {
            if {![string is integer -strict $value] || $value < 1} {
                return -code error "bad [string range $name 1 end] \"$value\": must be a positive integer"
            }
            return [expr {int($value)}]
        }
        cursor {
            widget::$w configure -cursor $value
            return $value
        }
        boolean {
            CheckValue $w boolean $value
            return [expr {!!$value}]
        }
        default {
            return [CheckValue $w $kind $value]
        }
    }
}

# Checks a value of a given kind; shared by the widget, column and row options.
proc ::mclistbox::CheckValue {w kind value} {
    switch -- $kind {
        color {
            if {$value ne ""} {winfo rgb $w $value}
        }
        pixels {
            winfo pixels $w $value
        }
        boolean {
            if {![string is boolean -strict $value]} {
                return -code error "expected boolean value but got \"$value\""
            }
        }
        integer {
            if {![string is integer -strict $value]} {
                return -code error "expected integer but got \"$value\""
            }
        }
        width {
            if {![string is integer -strict $value] || $value < 0} {
                return -code error "bad width \"$value\": must be a number of characters from 0"
            }
        }
        relief {
            set reliefs {flat groove raised ridge solid sunken}
            if {$value ni $reliefs} {
                return -code error "bad relief \"$value\": must be flat, groove, raised, ridge, solid, or sunken"
            }
        }
        anchor {
            if {$value ni {n ne e se s sw w nw center}} {
                return -code error "bad anchor \"$value\": must be n, ne, e, se, s, sw, w, nw, or center"
            }
        }
        font {
            font metrics $value -linespace
        }
        image {
            if {$value ne "" && $value ni [image names]} {
                return -code error "image \"$value\" doesn't exist"
            }
        }
        sortorder {
            return [tcl::prefix match -message "sort order" {increasing decreasing none} $value]
        }
        bitmap {
            if {$value ne ""} {
                label $w.bitmapCheck
                try {
                    $w.bitmapCheck configure -bitmap $value
                } finally {
                    destroy $w.bitmapCheck
                }
            }
        }
    }
    return $value
}

# Makes the widget follow the options just set.
proc ::mclistbox::ApplyOptions {w names} {
    variable Opt
    variable View
    set geometry 0
    set labels 0
    foreach name $names {
        set value [dict get $Opt($w) $name]
        switch -- $name {
            -background - -borderwidth - -relief - -highlightbackground -
            -highlightcolor - -highlightthickness - -cursor {
                widget::$w configure $name $value
                if {$name eq "-background"} {
                    FollowWidget $w -background $value
                } elseif {$name in {-borderwidth -highlightthickness}} {
                    set geometry 1
                }
            }
            -foreground {
                FollowWidget $w -foreground $value
            }
            -font {
                FollowWidget $w -font $value
                set geometry 1
            }
            -takefocus {
                widget::$w configure -takefocus $value
            }
            -labelanchor - -labelbackground - -labelborderwidth - -labelfont -
            -labelforeground - -labelheight - -labelimage - -labelrelief {
                set labels 1
                set geometry 1
            }
            -labels - -height - -width - -selectborderwidth - -setgrid {
                set geometry 1
            }
            -exportselection {
                if {$value && [llength [CurSelection $w]]} {
                    OwnSelection $w
                }
            }
            -xscrollcommand {
                dict set View($w) xscroll {}
            }
            -yscrollcommand {
                dict set View($w) yscroll {}
            }
        }
    }
    if {$labels} {
        ConfigureLabels $w
    }
    if {$geometry} {
        UpdateGeometry $w
    }
    ScheduleRedraw $w
}

# Columns whose -background, -foreground or -font were never set on their own take
# the widget's new value.
proc ::mclistbox::FollowWidget {w name value} {
    variable Col
    dict for {column info} $Col($w) {
        if {$name in [dict get $info follow]} {
            dict set Col($w) $column $name $value
        }
    }
}

# ---------------------------------------------------------------------------
# The widget command.

# The path's command. One row inserted at the end, as a program filling the
# listbox row by row does, is appended here as Insert would append it (the row
# checked as CheckRows checks it), without a further call; every other call goes
# on to Dispatch with all of its words.
proc ::mclistbox::WidgetProc {w {command ""} {index ""} args} {
    if {$command eq "insert" && $index eq "end" && [llength $args] == 1} {
        variable Rows
        variable Pending
        variable Changed
        set row [lindex $args 0]
        if {[string match "*\{*" $row] || [string match {*"*} $row]} {
            llength $row
        }
        lappend Rows($w) $row
        if {![info exists Pending($w)]} {ScheduleRedraw $w}
        if {[info exists Changed($w)]} {Notify $w}
        return
    }
    tailcall Dispatch $w {*}[lrange [info level 0] 2 end]
}

proc ::mclistbox::Dispatch {w args} {
    variable Subcommands
    if {[llength $args] == 0} {
        return -code error "wrong # args: should be \"$w option ?arg ...?\""
    }
    set args [lassign $args command]
    if {$command ni $Subcommands} {
        set command [tcl::prefix match -message option $Subcommands $command]
    }
    switch -- $command {
        activate {
            Usage $w $args 1 1 "activate index"
            Activate $w [Index $w [lindex $args 0]]
            ScheduleRedraw $w
        }
        bbox {
            Usage $w $args 1 1 "bbox index"
            return [BBox $w [Index $w [lindex $args 0]]]
        }
        cget {
            Usage $w $args 1 1 "cget option"
            return [Cget $w [lindex $args 0]]
        }
        column {
            return [ColumnCommand $w {*}$args]
        }
        configure {
            return [Configure $w {*}$args]
        }
        curselection {
            Usage $w $args 0 0 "curselection"
            return [CurSelection $w]
        }
        delete {
            Usage $w $args 1 2 "delete firstIndex ?lastIndex?"
            return [Delete $w {*}$args]
        }
        get {
            Usage $w $args 1 2 "get firstIndex ?lastIndex?"
            return [Get $w {*}$args]
        }
        index {
            Usage $w $args 1 1 "index index"
            return [Index $w [lindex $args 0] 1]
        }
        insert {
            if {![llength $args]} {
                Usage $w $args 1 -1 "insert index ?row ...?"
            }
            return [Insert $w {*}$args]
        }
        itemcget {
            Usage $w $args 2 2 "itemcget index option"
            return [ItemCget $w {*}$args]
        }
        itemconfigure {
            Usage $w $args 1 -1 "itemconfigure index ?option? ?value? ?option value ...?"
            return [ItemConfigure $w {*}$args]
        }
        label {
            return [LabelCommand $w {*}$args]
        }
        nearest {
            Usage $w $args 1 1 "nearest y"
            return [Nearest $w [Pixels $w [lindex $args 0]]]
        }
        scan {
            Usage $w $args 3 3 "scan mark|dragto x y"
            return [ScanCommand $w {*}$args]
        }
        see {
            Usage $w $args 1 1 "see index"
            See $w [Index $w [lindex $args 0]]
        }
        selection {
            return [SelectionCommand $w {*}$args]
        }
        size {
            Usage $w $args 0 0 "size"
            return [Size $w]
        }
        sort {
            Usage $w $args 1 3 "sort column ?order? ?kind?"
            return [Sort $w {*}$args]
        }
        xview {
            return [XView $w {*}$args]
        }
        yview {
            return [YView $w {*}$args]
        }
    }
    return
}

# Fails with the usage message when the argument count is outside min..max (max -1:
# no limit).
proc ::mclistbox::Usage {w arguments min max usage} {
    set n [llength $arguments]
    if {$n < $min || ($max >= 0 && $n > $max)} {
        return -code error -level 2 "wrong # args: should be \"$w $usage\""
    }
}

# A window coordinate given to a subcommand: an integer or a screen distance.
proc ::mclistbox::Pixels {w value} {
    if {[string is integer -strict $value]} {
        return $value
    }
    if {[string is double -strict $value]} {
        return [expr {int(floor($value))}]
    }
    winfo pixels $w $value
}
