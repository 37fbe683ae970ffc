# Tabbed notebook: numbered pages under a row of tabs.
#
# A notebook is a plain frame <path> holding
#   <path>.tabs          a canvas: the row of tabs
#   <path>.tabs.b<n>     the tab button of page n, a window item of that canvas
#   <path>.body          the page area, a raised frame
#   <path>.body.f<n>     the frame of page n, in which the program puts its widgets
# The global procs Rnotebook:create, :config, :addtab, :raise, :current, :frame and
# :button are the interface; everything else lives in the namespace ::rnotebook,
# with the state of each notebook kept in arrays keyed by the notebook path.
#
# Two looks, chosen when a notebook is made (::dolvan::look, set at start-up; classic
# when it is not set): classic, raised 3-D tabs whose current one stands joined to a
# raised page area; modern, flat tabs and page area edged by a thin line in the
# colours of ::dolvan::palette, the current tab in the page's colour, joined to it,
# with an accent line (<path>.tabs.accent) along its top (the Windows look draws
# the modern one in the system's colours). Its sizes follow the screen's scale.
#
# The work a notebook does is kept in proportion to what changes: a tab is made with
# its final look, the row is laid out at idle time (once for any number of new tabs),
# a raise moves just the tab left and the tab raised (only the page area's fit asks
# every page its size, see below), and when the whole notebook is destroyed its tabs
# skip their own clean-up.
#
# Platform quirks worked around here:
# - X11 sends Control-Shift-Tab as <Control-ISO_Left_Tab>; both forms are bound (the
#   second in a catch, since the keysym is unknown on some systems).
# - X11 reports the mouse wheel as buttons 4 and 5, other systems as <MouseWheel>.
# - A canvas clips its child windows. Every tab button reaches one border width below
#   the row, so its bottom border is never seen and the tab stands directly on the
#   page area's top border; a small cover frame hides that border under the current
#   tab, which so looks joined to its page.
# - A page that is not shown is unmapped and reports no change of its requested size,
#   so the page area is given the size of the largest page whenever it is refreshed or
#   a page is raised; switching pages then does not make the window jump.
# - Tk frees a colour as soon as no widget uses it, and allocating it again asks the
#   X server and waits for its answer. A new button first takes Tk's default colours
#   and only then the tab's own, so the defaults that no tab keeps (the active
#   background) would be allocated anew for every tab. A button that is never shown,
#   <path>.tabs.keep, keeps them for the notebook's lifetime.
# - A tab changes size when it is selected; that change, and the moves caused by
#   scrolling the row, are told apart from other changes of a tab's size (a new label,
#   a new font, the first display), which raise the current page again.

namespace eval ::rnotebook {
    # State per notebook, keyed by the notebook path.
    variable Options     ;# dict of the option values
    variable Tabs        ;# sorted numbers of the tabs that exist
    variable Current     ;# number of the page shown; 0 before the first raise
    variable Geometry    ;# dict: tab number -> {x y width height} given at the last layout
    variable Placed      ;# dict: tab number -> 1 once the tab has been displayed
    variable Focused     ;# number of the tab that has the keyboard focus, or ""
    variable Pending     ;# id of the scheduled refresh
    variable RaiseAgain  ;# 1 when the scheduled refresh raises the current page again
    variable PageSize    ;# size given to the page area at the last refit
    variable RowHeight   ;# height of the row of tabs at the last layout
    variable Relayout    ;# 1 when the scheduled refresh lays the row out anew
    variable Modern      ;# 1 for the modern look, 0 for the classic one
    variable Palette     ;# dict of the modern look's colours
    variable Colours     ;# dict of the colours of the tabs, the border and the accent
    variable Looks       ;# dict: current, other -> the options of such a tab's look
    variable Sizes       ;# dict of the sizes in pixels for the screen's scale (see SizesNow)

    # Option names, and the usual Tk short forms of three of them.
    variable OptionNames {-background -borderwidth -command -foreground -height
                          -nbtab -padx -rexx -tabs}
    variable Synonyms {-bd -borderwidth -bg -background -fg -foreground}

    variable MostTabs 10000 ;# beyond this a row of tabs is no use, and takes minutes to make
    # Sizes in pixels at 96 dots per inch, drawn at the screen's scale when a
    # notebook is made, of paddings and bars, and of lines (in whole multiples):
    # step, how much lower the other tabs stand than the current one; labelPadX
    # and labelPadY, the space between a tab's label and its border; arrowPadX,
    # the scroll arrows' padding; height and borderwidth, the defaults of those
    # options; accent, the modern look's line along the top of the current tab;
    # focusInset and focusBar, the bar under the label of the focused tab; edge,
    # the modern look's line around the tabs and the page area.
    variable PlainSizes {step 3 labelPadX 10 labelPadY 1 arrowPadX 5 height 30
        accent 2 focusInset 4 focusBar 2}
    variable LineSizes {borderwidth 2 edge 1}

    # The modern look's colours, used where the start-up script defines none.
    variable DefaultPalette {background #eff0f1 foreground #1f2328 field #ffffff
        border #b9bec6 selectbackground #3874d8 selectforeground #ffffff active #e0e3e7
        pressed #d0d4da trough #e3e5e8 disabled #8b9098 accent #3874d8}
}

# The look chosen at start-up (::dolvan::look: "modern", or "windows", which is drawn
# the same way in the system's colours; classic otherwise, and when it is not set)
# and its palette (::dolvan::palette).
proc ::rnotebook::ChosenLook {} {
    expr {[info exists ::dolvan::look] && $::dolvan::look in {modern windows}}
}

# The sizes of PlainSizes and LineSizes at the screen's scale now.
proc ::rnotebook::SizesNow {} {
    variable PlainSizes
    variable LineSizes
    set sizes [dict map {name pixels} $PlainSizes {dolvan::Pixels $pixels}]
    dict merge $sizes [dict map {name pixels} $LineSizes {dolvan::LinePixels $pixels}]
}

proc ::rnotebook::Size {path name} {
    variable Sizes
    dict get $Sizes($path) $name
}

proc ::rnotebook::ChosenPalette {} {
    variable DefaultPalette
    if {[info exists ::dolvan::palette] && [catch {dict size $::dolvan::palette}] == 0} {
        return [dict merge $DefaultPalette $::dolvan::palette]
    }
    return $DefaultPalette
}

# Behaviour shared by all notebooks, one binding tag per kind of part.
bind RnotebookFrame <Destroy> {::rnotebook::Destroyed %W}
bind RnotebookRow   <Configure> {::rnotebook::RowConfigured %W}

bind RnotebookTab <ButtonPress-1> {::rnotebook::Click %W}
bind RnotebookTab <Enter>         {::rnotebook::Hover %W 1}
bind RnotebookTab <Leave>         {::rnotebook::Hover %W 0}
bind RnotebookTab <Left>          {::rnotebook::KeyCycle %W -1}
bind RnotebookTab <Right>         {::rnotebook::KeyCycle %W 1}
bind RnotebookTab <FocusIn>       {::rnotebook::TabFocus %W 1}
bind RnotebookTab <FocusOut>      {::rnotebook::TabFocus %W 0}
bind RnotebookTab <Configure>     {::rnotebook::TabConfigured %W %w %h}
bind RnotebookTab <Destroy>       {::rnotebook::TabDestroyed %W}

bind RnotebookWheel <MouseWheel> {::rnotebook::Wheel %W %D}
bind RnotebookWheel <Button-4>   {::rnotebook::Wheel %W 120}
bind RnotebookWheel <Button-5>   {::rnotebook::Wheel %W -120}

# Control-Tab and Control-Shift-Tab are bound on each toplevel that holds a notebook
# (InstallKeys), since the focus is usually in a widget inside a page.

# ---------------------------------------------------------------------------
# The interface.

proc Rnotebook:create {path args} {
    ::rnotebook::Create $path $args
}

proc Rnotebook:config {path args} {
    ::rnotebook::Configure $path $args
}

proc Rnotebook:addtab {path n} {
    ::rnotebook::RequireNotebook $path
    set frame [::rnotebook::AddTab $path [::rnotebook::PageNumber $n]]
    ::rnotebook::Restack $path
    return $frame
}

proc Rnotebook:raise {path n} {
    ::rnotebook::Raise $path $n
}

proc Rnotebook:current {path} {
    ::rnotebook::CurrentPage $path
}

proc Rnotebook:frame {path n} {
    ::rnotebook::PartPath $path $n body.f
}

proc Rnotebook:button {path n} {
    ::rnotebook::PartPath $path $n tabs.b
}

# ---------------------------------------------------------------------------
# Creation and options.

proc ::rnotebook::Create {path words} {
    frame $path                            ;# Tk's own error for a bad or taken path
    if {[catch {Build $path $words} message details]} {
        destroy $path                      ;# no half-built notebook stays behind
        return -options $details $message
    }
    if {[llength [Tabs $path]]} {
        Raise $path 1
    }
    return $path
}

proc ::rnotebook::Build {path words} {
    variable Options
    variable Tabs
    variable Current
    variable Geometry
    variable Placed
    variable Focused
    variable RaiseAgain
    variable PageSize
    variable RowHeight
    variable Relayout
    variable Modern
    variable Palette
    variable Sizes
    set Modern($path) [ChosenLook]
    set Palette($path) [ChosenPalette]
    set Sizes($path) [SizesNow]
    if {$Modern($path)} {
        set background [dict get $Palette($path) background]
        set foreground [dict get $Palette($path) foreground]
    } else {
        set background [$path cget -background]
        set foreground black
    }
    set Options($path) [dict create -borderwidth [Size $path borderwidth] -height [Size $path height] -tabs {} -nbtab 1 \
            -padx 0 -background $background -foreground $foreground -command {}]
    set Tabs($path) {}
    set Current($path) 0
    set Geometry($path) {}
    set Placed($path) {}
    set Focused($path) ""
    set RaiseAgain($path) 0
    set PageSize($path) {}
    set RowHeight($path) 0
    set Relayout($path) 0
    bindtags $path [linsert [bindtags $path] 1 RnotebookFrame]
    StoreOptions $path [ParseOptions $path $words]

    set row [canvas $path.tabs -borderwidth 0 -highlightthickness 0 -takefocus 0 \
            -xscrollincrement 1 -confine 1]
    bindtags $row [list $row RnotebookRow RnotebookWheel [winfo toplevel $path] all]
    $row create window 0 0 -anchor nw -window [frame $row.focus -borderwidth 0] \
            -state hidden -tags focusbar
    $row create window 0 0 -anchor nw -window [frame $row.accent -borderwidth 0] \
            -state hidden -tags accent
    button $row.keep                       ;# never shown: see the note at the top
    frame $row.arrows -borderwidth 0
    foreach {name glyph direction} {prev \u25c0 -1 next \u25b6 1} {
        set arrow [button $row.arrows.$name -text $glyph -relief flat -borderwidth 0 \
                -highlightthickness 0 -takefocus 0 -padx [Size $path arrowPadX] -pady 0 \
                -repeatdelay 400 -repeatinterval 150 \
                -command [list ::rnotebook::ScrollStep $path $direction]]
        bindtags $arrow [linsert [bindtags $arrow] 1 RnotebookWheel]
        pack $arrow -side left -fill y
    }
    frame $path.body -relief raised
    frame $path.body.join -borderwidth 0 -highlightthickness 0
    grid columnconfigure $path.body 0 -weight 1
    grid rowconfigure $path.body 0 -weight 1
    pack $row -side top -fill x
    pack $path.body -side top -fill both -expand 1

    Restyle $path 1
    AddMissingTabs $path
    InstallKeys [winfo toplevel $path]
}

proc ::rnotebook::Configure {path words} {
    RequireNotebook $path
    set parsed [ParseOptions $path $words]
    StoreOptions $path $parsed
    Restyle $path [dict exists $parsed -background]
    AddMissingTabs $path
    Redraw $path
    return ""
}

# Checks the option words and their values, and returns the known options as a list
# of name value pairs, in the order given; unknown names are left out.
proc ::rnotebook::ParseOptions {path words} {
    variable OptionNames
    variable Synonyms
    if {[llength $words] % 2} {
        return -code error "value for \"[lindex $words end]\" missing"
    }
    set parsed {}
    foreach {word value} $words {
        if {[dict exists $Synonyms $word]} {
            set name [dict get $Synonyms $word]
        } else {
            set name [tcl::prefix match -error {} $OptionNames $word]
        }
        if {$name ne ""} {
            lappend parsed $name [CheckValue $path $name $value]
        }
    }
    return $parsed
}

proc ::rnotebook::CheckValue {path name value} {
    switch -- $name {
        -borderwidth - -height - -padx {
            set pixels [winfo pixels $path $value]
            if {$pixels < 0} {
                return -code error "bad $name \"$value\": must not be negative"
            }
            return $pixels
        }
        -nbtab {
            set count [string trim $value]
            if {![regexp {^[0-9]{1,9}$} $count]} {
                return -code error "bad -nbtab \"$value\": must be a number of tabs"
            }
            return [CheckTabCount -nbtab $value [Decimal $count]]
        }
        -tabs {
            CheckTabCount -tabs $value [llength $value]  ;# Tcl's own error for a malformed list
            return $value
        }
        -background - -foreground {
            winfo rgb $path $value         ;# Tk's own error for an unknown colour
            return $value
        }
    }
    return $value
}

proc ::rnotebook::StoreOptions {path parsed} {
    variable Options
    foreach {name value} $parsed {
        switch -- $name {
            -tabs {
                dict set Options($path) -tabs $value
                dict set Options($path) -nbtab [llength $value]
            }
            -rexx {
                dict set Options($path) -command "setDolvan $value"
            }
            default {
                dict set Options($path) $name $value
            }
        }
    }
}

proc ::rnotebook::Option {path name} {
    variable Options
    dict get $Options($path) $name
}

# Applies the colours and border width to every part; the page frames are recoloured
# only when the background was given, so that a page coloured by the program keeps
# its colour otherwise.
proc ::rnotebook::Restyle {path withPages} {
    variable Colours
    set bg [Option $path -background]
    set fg [Option $path -foreground]
    set bd [Option $path -borderwidth]
    set colours [TabColours $path $bg]
    set Colours($path) $colours
    variable Looks
    set Looks($path) [dict create current [LookOfTab $path 1] other [LookOfTab $path 0]]
    $path configure -background $bg
    $path.tabs configure -background $bg
    $path.tabs.focus configure -background $fg
    $path.tabs.accent configure -background [dict get $colours accent]
    $path.tabs.arrows configure -background $bg
    foreach arrow [winfo children $path.tabs.arrows] {
        $arrow configure -background $bg -foreground $fg -activeforeground $fg \
                -activebackground [dict get $colours arrow]
    }
    if {[Modern $path]} {
        set edge [Edge $path]
        $path.body configure -background $bg -borderwidth $bd -relief flat \
                -highlightthickness $edge -highlightbackground [dict get $colours border] \
                -highlightcolor [dict get $colours border]
    } else {
        $path.body configure -background $bg -borderwidth $bd
    }
    $path.body.join configure -background $bg
    foreach n [Tabs $path] {
        Style $path $n
        if {$withPages && [winfo exists $path.body.f$n]} {
            $path.body.f$n configure -background $bg
        }
    }
}

# The colours of the tabs for a notebook of background bg: the current tab has the
# page's colour, the others a shade of it, the one under the pointer (and an arrow
# under it) a lighter one.
# The modern look takes its border, accent and tab colours from the palette, the
# tab colours only while the background is the palette's own.
proc ::rnotebook::TabColours {path bg} {
    set colours [dict create current $bg other [Shade $path $bg 0.9] \
            hover [Shade $path $bg 0.95] arrow [Shade $path $bg 0.94] \
            border $bg accent $bg disabled #a3a3a3]
    if {[Modern $path]} {
        variable Palette
        set colours [dict merge $colours [dict filter $Palette($path) key border accent disabled]]
        if {[ColourValue $path $bg] eq [ColourValue $path [dict get $Palette($path) background]]} {
            dict set colours other [dict get $Palette($path) trough]
            dict set colours hover [dict get $Palette($path) active]
            dict set colours arrow [dict get $Palette($path) active]
        } else {
            dict set colours other [Shade $path $bg 0.95]
            dict set colours hover [Shade $path $bg 0.92]
        }
    }
    return $colours
}

proc ::rnotebook::ColourValue {window colour} {
    winfo rgb $window $colour
}

# Gives tab n the look of the current tab or of another one.
proc ::rnotebook::Style {path n} {
    set tab $path.tabs.b$n
    if {[winfo exists $tab]} {
        $tab configure {*}[TabLook $path $n]
    }
}

# The options that give tab n its look (made by Restyle).
proc ::rnotebook::TabLook {path n} {
    variable Current
    variable Looks
    dict get $Looks($path) [expr {$n eq $Current($path) ? "current" : "other"}]
}

# The options that give the current tab or another one its look: colours, border,
# and whether it takes the keyboard focus (only the current tab does). The classic
# tab is a raised button; the modern one is flat, edged by a thin line in the
# palette's border colour.
proc ::rnotebook::LookOfTab {path current} {
    variable Colours
    set colours $Colours($path)
    set bd [Option $path -borderwidth]
    set fg [Option $path -foreground]
    if {$current} {
        set fill [dict get $colours current]
        set hover $fill
        set takeFocus 1
    } else {
        set fill [dict get $colours other]
        set hover [dict get $colours hover]
        set takeFocus 0
    }
    set look [list -background $fill -activebackground $hover -foreground $fg \
            -activeforeground $fg -borderwidth $bd -takefocus $takeFocus]
    if {[Modern $path]} {
        set border [dict get $colours border]
        lappend look -relief flat -highlightthickness [Edge $path] \
                -highlightbackground $border -highlightcolor $border \
                -disabledforeground [dict get $colours disabled]
    } else {
        lappend look -relief [expr {$bd > 0 ? "raised" : "flat"}]
    }
    return $look
}

proc ::rnotebook::Modern {path} {
    variable Modern
    return $Modern($path)
}

# Thickness of the line that edges the page area and the tabs: the border width in
# the classic look, a thin line in the modern one.
proc ::rnotebook::Edge {path} {
    set bd [Option $path -borderwidth]
    expr {[Modern $path] ? min($bd, [Size $path edge]) : $bd}
}

# A colour darker than the given one by the factor, or lighter for a dark colour.
proc ::rnotebook::Shade {window color factor} {
    lassign [winfo rgb $window $color] red green blue
    if {$red + $green + $blue < 3 * 65535 / 4} {
        set mix [expr {1.0 - $factor}]
        foreach part {red green blue} {
            set $part [expr {[set $part] + (65535 - [set $part]) * $mix}]
        }
    } else {
        foreach part {red green blue} {
            set $part [expr {[set $part] * $factor}]
        }
    }
    format #%02x%02x%02x [expr {int($red) >> 8}] [expr {int($green) >> 8}] \
            [expr {int($blue) >> 8}]
}

# ---------------------------------------------------------------------------
# Tabs and pages.

# Adds the tabs up to the tab count that do not exist; a number whose tab or page the
# program destroyed stays free.
proc ::rnotebook::AddMissingTabs {path} {
    set count [Option $path -nbtab]
    for {set n 1} {$n <= $count} {incr n} {
        if {![winfo exists $path.tabs.b$n] && ![winfo exists $path.body.f$n]} {
            AddTab $path $n
        }
    }
    Restack $path
}

# Keeps the arrows, the focus bar, the accent line and the cover above the tabs.
proc ::rnotebook::Restack {path} {
    foreach part {tabs.arrows tabs.focus tabs.accent body.join} {
        raise $path.$part
    }
}

# Creates tab n and its page frame; returns the frame's path.
proc ::rnotebook::AddTab {path n} {
    variable Tabs
    set label [lindex [Option $path -tabs] [expr {$n - 1}]]
    if {$label eq ""} {
        set label $n
    }
    set row $path.tabs
    set tab [button $row.b$n -text $label -highlightthickness 0 -padx [Size $path labelPadX] \
            -pady [Size $path labelPadY] -command [list Rnotebook:raise $path $n] {*}[TabLook $path $n]]
    if {[catch {frame $path.body.f$n -borderwidth 0 -highlightthickness 0 \
            -background [Option $path -background]} message details]} {
        destroy $tab
        return -options $details $message
    }
    bindtags $tab [list $tab RnotebookTab RnotebookWheel [winfo toplevel $path] all]
    $row create window 0 0 -anchor nw -window $tab -tags [list tab t$n]
    if {$Tabs($path) eq {} || $n > [lindex $Tabs($path) end]} {
        lappend Tabs($path) $n
    } else {
        set Tabs($path) [lsort -integer [linsert $Tabs($path) 0 $n]]
    }
    Schedule $path 0
    return $path.body.f$n
}

proc ::rnotebook::Tabs {path} {
    variable Tabs
    return $Tabs($path)
}

# Shows page n ("current" for the page shown, 0 for page 1), hides the page shown
# before, and runs the notebook's command with the page number.
proc ::rnotebook::Raise {path page} {
    variable Current
    set n [ResolvePage $path $page]
    set frame $path.body.f$n
    if {![winfo exists $frame]} {
        return -code error "bad window path name \"$frame\""
    }
    RequireNotebook $path
    set old $Current($path)
    if {$old ne $n} {
        if {[winfo exists $path.body.f$old]} {
            grid remove $path.body.f$old
        }
        set Current($path) $n
        Style $path $old
        Style $path $n
        PlaceTab $path $old
        PlaceTab $path $n
    }
    grid $frame -in $path.body -row 0 -column 0 -sticky nsew
    ScrollIntoView $path $n
    Decorate $path
    Refit $path
    set command [Option $path -command]
    if {$command ne ""} {
        uplevel #0 $command [list $n]
    }
    return ""
}

proc ::rnotebook::ResolvePage {path page} {
    variable Current
    set page [string trim $page]
    if {$page eq "current"} {
        set page [expr {[info exists Current($path)] ? $Current($path) : 0}]
    } elseif {![regexp {^[0-9]+$} $page]} {
        return $page
    }
    set page [Decimal $page]
    return [expr {$page eq "0" ? 1 : $page}]
}

# A page number for a new tab: a positive whole number.
proc ::rnotebook::PageNumber {n} {
    set number [string trim $n]
    if {![regexp {^[0-9]{1,9}$} $number] || [Decimal $number] eq "0"} {
        return -code error "bad page number \"$n\": must be a positive whole number"
    }
    return [Decimal $number]
}

# A count of tabs that a notebook can hold, or an error naming the option.
proc ::rnotebook::CheckTabCount {name value count} {
    variable MostTabs
    if {$count > $MostTabs} {
        set shown [expr {[string length $value] > 40 ? "[string range $value 0 39]..." : $value}]
        return -code error "bad $name \"$shown\": a notebook holds at most $MostTabs tabs"
    }
    return $count
}

# Decimal digits without leading zeros ("007" is 7, not an octal number).
proc ::rnotebook::Decimal {digits} {
    set digits [string trimleft $digits 0]
    return [expr {$digits eq "" ? 0 : $digits}]
}

# The path of page n's frame or tab button, or "" when it does not exist.
proc ::rnotebook::PartPath {path n prefix} {
    set n [string trim $n]
    if {$n eq "current"} {
        variable Current
        if {![info exists Current($path)]} {
            return ""
        }
        set n $Current($path)
    } elseif {[regexp {^[0-9]+$} $n]} {
        set n [Decimal $n]
    }
    set part $path.$prefix$n
    return [expr {[winfo exists $part] ? $part : ""}]
}

# The number of the page shown; 0 when none is (a notebook without pages, or
# whose page shown the program destroyed).
proc ::rnotebook::CurrentPage {path} {
    variable Current
    RequireNotebook $path
    set n $Current($path)
    return [expr {$n ne "0" && [winfo exists $path.body.f$n] ? $n : 0}]
}

proc ::rnotebook::RequireNotebook {path} {
    variable Current
    if {![info exists Current($path)]} {
        return -code error "\"$path\" is not a notebook"
    }
}

# The notebook that holds window w (w itself included), or "".
proc ::rnotebook::EnclosingNotebook {w} {
    variable Current
    while {$w ne ""} {
        if {[info exists Current($w)]} {
            return $w
        }
        if {![winfo exists $w] || [winfo toplevel $w] eq $w} {
            return ""
        }
        set w [winfo parent $w]
    }
    return ""
}

# The notebook and page number of a tab button, or two empty values.
proc ::rnotebook::TabOf {w} {
    variable Current
    if {[regexp {^(.+)\.tabs\.b([0-9]+)$} $w -> path n] && [info exists Current($path)]} {
        return [list $path $n]
    }
    return {{} {}}
}

# ---------------------------------------------------------------------------
# Drawing: the row of tabs, the join, the size of the page area.

proc ::rnotebook::RowHeight {path} {
    set step [Size $path step]
    set bd [Option $path -borderwidth]
    set height [Option $path -height]
    foreach n [Tabs $path] {                ;# never lower than the labels need
        set need [expr {[winfo reqheight $path.tabs.b$n] - $bd + $step}]
        if {$need > $height} {
            set height $need
        }
    }
    return $height
}

# Lays out the row; with a page number, also scrolls that tab into view.
proc ::rnotebook::Redraw {path {see ""}} {
    Layout $path
    if {$see ne ""} {
        ScrollIntoView $path $see
    }
    Decorate $path
}

# The parts drawn over the row and the page area for the current and focused tabs.
proc ::rnotebook::Decorate {path} {
    PlaceCover $path
    PlaceFocusBar $path
    PlaceAccent $path
}

# Places every tab, left to right; each one once, so the row costs time in
# proportion to its tabs only when it is laid out anew (at idle time, after changes).
proc ::rnotebook::Layout {path} {
    variable Geometry
    variable RowHeight
    set row $path.tabs
    set padx [Option $path -padx]
    set rowHeight [RowHeight $path]
    set RowHeight($path) $rowHeight
    set geometry {}
    set x $padx
    foreach n [Tabs $path] {
        set width [winfo reqwidth $row.b$n]
        dict set geometry $n [TabBox $path $n $x $width]
        set x [expr {$x + $width + 2 * $padx}]
    }
    set Geometry($path) $geometry
    set total [expr {$x - $padx}]
    set wanted [expr {min($total, [winfo screenwidth $path] * 2 / 3)}]
    if {[$row cget -width] != $wanted || [$row cget -height] != $rowHeight} {
        $row configure -width $wanted -height $rowHeight
    }

    # Arrows to scroll the row appear when the tabs do not fit.
    set shown [winfo width $row]
    set arrows $row.arrows
    if {[winfo ismapped $row] && $total > $shown} {
        place $arrows -relx 1.0 -x 0 -y 0 -anchor ne -height [expr {$rowHeight - [Size $path step]}]
        incr total [winfo reqwidth $arrows]
    } else {
        place forget $arrows
    }
    $row configure -scrollregion [list 0 0 $total $rowHeight]
}

# Moves tab n to its place at x with the given width: the current tab stands higher
# than the others, and every tab reaches one border width below the row; returns
# the tab's {x y width height}.
proc ::rnotebook::TabBox {path n x width} {
    variable Current
    variable RowHeight
    set y [expr {$n eq $Current($path) ? 0 : [Size $path step]}]
    set height [expr {$RowHeight($path) - $y + [Edge $path]}]
    $path.tabs coords t$n $x $y
    $path.tabs itemconfigure t$n -height $height
    list $x $y $width $height
}

# Places tab n again where the last layout put it, after it was selected or left.
proc ::rnotebook::PlaceTab {path n} {
    variable Geometry
    if {[dict exists $Geometry($path) $n]} {
        lassign [dict get $Geometry($path) $n] x - width
        dict set Geometry($path) $n [TabBox $path $n $x $width]
    }
}

# Width of the part of the row in which tabs can be seen.
proc ::rnotebook::VisibleWidth {path} {
    set row $path.tabs
    if {![winfo ismapped $row]} {
        return [winfo reqwidth $row]
    }
    set width [winfo width $row]
    if {[winfo ismapped $row.arrows]} {
        incr width -[winfo reqwidth $row.arrows]
    }
    return $width
}

proc ::rnotebook::ScrollIntoView {path n} {
    variable Geometry
    if {![dict exists $Geometry($path) $n] || ![winfo ismapped $path.tabs]} return
    lassign [dict get $Geometry($path) $n] x - width
    set padx [Option $path -padx]
    set left [Left $path]
    set visible [VisibleWidth $path]
    if {$x - $padx < $left} {
        ScrollTo $path [expr {$x - $padx}]
    } elseif {$x + $width + $padx > $left + $visible} {
        ScrollTo $path [expr {$x + $width + $padx - $visible}]
    }
}

# Row coordinate shown at the row's left edge.
proc ::rnotebook::Left {path} {
    expr {round([$path.tabs canvasx 0])}
}

proc ::rnotebook::ScrollTo {path left} {
    $path.tabs xview scroll [expr {round($left) - [Left $path]}] units
}

# The arrows: scrolls the next hidden tab in that direction fully into view.
proc ::rnotebook::ScrollStep {path direction} {
    variable Geometry
    set padx [Option $path -padx]
    set left [Left $path]
    set right [expr {$left + [VisibleWidth $path]}]
    set target ""
    dict for {n box} $Geometry($path) {
        lassign $box x - width
        if {$direction > 0 && $x + $width + $padx > $right} {
            set target [expr {$x + $width + $padx - ($right - $left)}]
            break
        }
        if {$direction < 0 && $x - $padx < $left} {
            set target [expr {$x - $padx}]
        }
    }
    if {$target ne ""} {
        ScrollTo $path $target
        Decorate $path
    }
}

# Hides the page area's top border under the current tab, joining tab and page.
proc ::rnotebook::PlaceCover {path} {
    variable Current
    variable Geometry
    set cover $path.body.join
    set edge [Edge $path]
    set n $Current($path)
    if {$edge <= 0 || ![dict exists $Geometry($path) $n]} {
        place forget $cover
        return
    }
    lassign [dict get $Geometry($path) $n] x - width
    set x [expr {$x - [Left $path]}]
    set from [expr {max($x + $edge, 0)}]
    set to [expr {min($x + $width - $edge, [VisibleWidth $path])}]
    if {$to <= $from} {
        place forget $cover
        return
    }
    place $cover -in $path.body -bordermode ignore -x $from -y 0 \
            -width [expr {$to - $from}] -height $edge
}

# The modern look's accent line along the top of the current tab (which stands at
# the top of the row), inside its edge.
proc ::rnotebook::PlaceAccent {path} {
    variable Current
    set edge [Edge $path]
    PlaceBar $path accent [expr {[Modern $path] ? $Current($path) : ""}] $edge $edge \
            [Size $path accent]
}

# A bar under the label of the tab that has the keyboard focus.
proc ::rnotebook::PlaceFocusBar {path} {
    variable Focused
    variable RowHeight
    set inset [Size $path focusInset]
    PlaceBar $path focusbar $Focused($path) [expr {[Option $path -borderwidth] + $inset}] \
            [expr {$RowHeight($path) - $inset}] [Size $path focusBar]
}

# Shows the bar item tag across tab n, inset from its sides, at the given top and of
# the given height; hides it when n is "" or the tab has not been laid out.
proc ::rnotebook::PlaceBar {path tag n inset top height} {
    variable Geometry
    set row $path.tabs
    if {$n eq "" || ![dict exists $Geometry($path) $n]} {
        $row itemconfigure $tag -state hidden
        return
    }
    lassign [dict get $Geometry($path) $n] x - width
    $row coords $tag [expr {$x + $inset}] $top
    $row itemconfigure $tag -state normal -height $height \
            -width [expr {max($width - 2 * $inset, 1)}]
}

# Gives the page area the size of the largest page.
proc ::rnotebook::Refit {path} {
    variable PageSize
    set width 0
    set height 0
    foreach page [winfo children $path.body] {  ;# the page frames, and the small cover
        set width [expr {max($width, [winfo reqwidth $page])}]
        set height [expr {max($height, [winfo reqheight $page])}]
    }
    if {$PageSize($path) ne [list $width $height]} {
        set PageSize($path) [list $width $height]
        grid columnconfigure $path.body 0 -minsize $width
        grid rowconfigure $path.body 0 -minsize $height
    }
}

# Asks for one refresh at idle time: with layout = 1 the row is laid out anew, with
# again = 1 the current page is raised again.
proc ::rnotebook::Schedule {path again {layout 1}} {
    variable Pending
    variable RaiseAgain
    variable Relayout
    if {$again} {
        set RaiseAgain($path) 1
    }
    if {$layout} {
        set Relayout($path) 1
    }
    if {![info exists Pending($path)]} {
        set Pending($path) [after idle [list ::rnotebook::Refresh $path]]
    }
}

proc ::rnotebook::Refresh {path} {
    variable Pending
    variable RaiseAgain
    variable Relayout
    variable Current
    unset -nocomplain Pending($path)
    if {![info exists Current($path)] || ![winfo exists $path.tabs]} return
    if {$Relayout($path)} {
        set Relayout($path) 0
        Redraw $path
        Refit $path
    }
    if {$RaiseAgain($path)} {
        set RaiseAgain($path) 0
        if {[winfo exists $path.body.f[ResolvePage $path current]]} {
            Raise $path current
        }
    }
}

# ---------------------------------------------------------------------------
# User actions.

proc ::rnotebook::Click {tab} {
    lassign [TabOf $tab] path n
    if {$path ne "" && [Selectable $path $n]} {
        Activate $path $n click
    }
}

# Whether the user can raise page n: its tab is not disabled and its page frame
# has not been destroyed by the program.
proc ::rnotebook::Selectable {path n} {
    expr {[winfo exists $path.body.f$n] && [$path.tabs.b$n cget -state] ne "disabled"}
}

proc ::rnotebook::Hover {tab inside} {
    if {[$tab cget -state] ne "disabled"} {
        $tab configure -state [expr {$inside ? "active" : "normal"}]
    }
}

# Control-Tab on the toplevel, Left and Right on a tab: the next or previous page.
# The window the key was pressed in decides where the focus goes, since a class
# binding (the text widget's Control-Tab) may already have moved the focus.
proc ::rnotebook::KeyCycle {w direction} {
    set path [EnclosingNotebook $w]
    if {$path eq ""} return
    Cycle $path $direction $w
    return -code break
}

proc ::rnotebook::Wheel {w delta} {
    set path [EnclosingNotebook $w]
    if {$path ne "" && $delta != 0} {
        Cycle $path [expr {$delta > 0 ? -1 : 1}]
    }
}

# Raises the next page in that direction that the user can raise, wrapping around;
# origin is the window the key was pressed in, if any.
proc ::rnotebook::Cycle {path direction {origin ""}} {
    variable Current
    set tabs [Tabs $path]
    set count [llength $tabs]
    if {$count == 0} return
    set start [lsearch -exact $tabs $Current($path)]
    if {$start < 0} {
        set start [expr {$direction > 0 ? -1 : 0}]
    }
    for {set step 1} {$step <= $count} {incr step} {
        set n [lindex $tabs [expr {($start + $step * $direction) % $count}]]
        if {[Selectable $path $n]} {
            if {$n ne $Current($path)} {
                Activate $path $n key $origin
            }
            return
        }
    }
}

# Raises page n for the user and keeps the keyboard focus out of hidden pages: focus
# on a tab moves to the new current tab; focus in the old page, or a click, moves it
# to the first widget of the new page (or to its tab when the page has none). A key
# tells where the focus was by the window it was pressed in (origin).
proc ::rnotebook::Activate {path n how {origin ""}} {
    variable Current
    set old $Current($path)
    set focus [expr {$origin ne "" ? $origin : [focus -displayof $path]}]
    Raise $path $n
    if {![info exists Current($path)] || $n eq $old} return
    set tab $path.tabs.b$n
    if {[lindex [TabOf $focus] 0] eq $path} {
        focus $tab
    } elseif {[string first $path.body. $focus] == 0 || $how eq "click"} {
        update idletasks
        set first [ttk::focusFirst $path.body.f$n]
        focus [expr {$first ne "" ? $first : $tab}]
    }
}

proc ::rnotebook::TabFocus {tab hasFocus} {
    variable Focused
    lassign [TabOf $tab] path n
    if {$path eq ""} return
    if {$hasFocus} {
        set Focused($path) $n
    } elseif {$Focused($path) eq $n} {
        set Focused($path) ""
    }
    PlaceFocusBar $path
}

# A tab got a new size or place. Its first display, and a size other than the one the
# layout gave it (a new label or font), raise the current page again; the layout's own
# changes (selection, scrolling) do not.
proc ::rnotebook::TabConfigured {tab width height} {
    variable Placed
    variable Geometry
    lassign [TabOf $tab] path n
    if {$path eq ""} return
    set laid [lrange [expr {[dict exists $Geometry($path) $n]
                            ? [dict get $Geometry($path) $n] : {}}] 2 3]
    if {$laid ne [list $width $height]} {
        dict set Placed($path) $n 1
        Schedule $path 1
    } elseif {![dict exists $Placed($path) $n]} {
        dict set Placed($path) $n 1
        Schedule $path 1 0                 ;# shown as laid out: no new layout needed
    }
}

proc ::rnotebook::RowConfigured {row} {
    set path [EnclosingNotebook $row]
    if {$path ne ""} {
        Schedule $path 0
    }
}

proc ::rnotebook::TabDestroyed {tab} {
    variable Tabs
    variable Geometry
    variable Placed
    variable Focused
    lassign [TabOf $tab] path n
    if {$path eq "" || ![winfo exists $path]} return  ;# the whole notebook goes
    set Tabs($path) [lsearch -all -inline -exact -not $Tabs($path) $n]
    dict unset Geometry($path) $n
    dict unset Placed($path) $n
    if {$Focused($path) eq $n} {
        set Focused($path) ""
    }
    if {[winfo exists $path.tabs]} {
        $path.tabs delete t$n
    }
    Schedule $path 0
}

# The notebook is destroyed: its state goes with it.
proc ::rnotebook::Destroyed {path} {
    variable Pending
    if {[info exists Pending($path)]} {
        after cancel $Pending($path)
    }
    foreach name {Options Tabs Current Geometry Placed Focused Pending RaiseAgain PageSize
                  RowHeight Relayout Modern Palette Colours Looks Sizes} {
        variable $name
        unset -nocomplain ${name}($path)
    }
}

# Binds Control-Tab and Control-Shift-Tab on the toplevel, once.
proc ::rnotebook::InstallKeys {top} {
    foreach {sequence direction} {
        <Control-Tab> 1 <Control-Shift-Tab> -1 <Control-ISO_Left_Tab> -1
    } {
        if {[catch {bind $top $sequence} script]} continue  ;# keysym unknown here
        if {[string first ::rnotebook::KeyCycle $script] < 0} {
            bind $top $sequence "+::rnotebook::KeyCycle %W $direction"
        }
    }
}
