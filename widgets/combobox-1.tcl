# Combobox widget, first piece: state, bindings, creation and options.
#
# A combobox is a frame of class Combobox that holds an entry and an arrow button; its
# drop-down list is an override-redirect toplevel (popup) holding a listbox and a
# scrollbar (vsb). The frame's own command moves to ::combobox::hull::<path> and the
# path becomes the widget command (::combobox::WidgetCommand, second piece).
# The keyboard focus stays in the entry while the list is shown: the entry's bindings
# steer the list, and a grab on the popup catches clicks outside it.
#
# Platform quirks worked around (X11):
# - A grab needs a viewable window, so the popup takes its grab from its <Map> event.
# - Only a global grab sees clicks outside the application; when another client holds
#   the pointer, a local grab is used instead.
# - Grabbing and releasing send FocusOut/FocusIn events (mode NotifyGrab/NotifyUngrab)
#   that are not real focus changes; the focus handlers ignore them.
# - The wheel arrives as buttons 4 and 5; <MouseWheel> is bound too for other servers
#   and for generated events.
# - Tk 8.6 photos have no partial alpha, so the arrow's anti-aliased edge pixels are
#   blended with the button's background.

namespace eval combobox {
    # Options($w): dict of option -> value for the combobox $w.
    variable Options
    # State($w): dict of the widget's run-time state:
    #   focusText  the entry's text when the entry last got the focus
    #   posted     1 while the list is shown
    #   savedSel   the list selection when the list was shown (restored on cancel)
    #   savedGrab  {window global?} of the grab that the popup's grab replaced
    #   hover      1 while the pointer is over the arrow button
    #   rows       the number of items the shown list has room for
    #   built      1 once the defaults are in place
    #   exposed    1 once the list's path was handed out: items then go straight in
    variable State
    # Later($w): items appended to the list but not yet inserted into the listbox,
    # which measures each item it takes; they go in, after the listbox's own, when
    # the list is first shown or otherwise needed.
    variable Later
    # Empty: the empty list that an emptied listbox takes (EmptyListbox).
    variable Empty
    # Arrows(colour,background,size): name of a cached arrow image.
    variable Arrows

    # Option name -> {database name, class, where it lives}. "entry" options take
    # their defaults from a Tk entry; the others have the default given here.
    # A synonym maps to the name it stands for.
    variable OptionTable {
        -background          {background Background entry}
        -bd                  -borderwidth
        -bg                  -background
        -borderwidth         {borderWidth BorderWidth entry}
        -command             {command Command {}}
        -commandstate        {commandState State normal}
        -cursor              {cursor Cursor {}}
        -editable            {editable Editable 1}
        -fg                  -foreground
        -font                {font Font entry}
        -foreground          {foreground Foreground entry}
        -height              {height Height 0}
        -highlightbackground {highlightBackground HighlightBackground entry}
        -highlightcolor      {highlightColor HighlightColor entry}
        -highlightthickness  {highlightThickness HighlightThickness entry}
        -image               {image Image {}}
        -maxheight           {maxHeight Height 10}
        -relief              {relief Relief entry}
        -selectbackground    {selectBackground Foreground entry}
        -selectborderwidth   {selectBorderWidth BorderWidth entry}
        -selectforeground    {selectForeground Background entry}
        -state               {state State normal}
        -takefocus           {takeFocus TakeFocus entry}
        -textvariable        {textVariable Variable entry}
        -value               {value Value {}}
        -width               {width Width entry}
        -xscrollcommand      {xScrollCommand ScrollCommand entry}
    }

    variable Subcommands {
        bbox cget close configure curselection delete get icursor index insert
        list open scan select selection subwidget toggle xview
    }
    variable Subwidgets {button entry listbox popup vsb}

    namespace eval hull {}
}

# ---------------------------------------------------------------------------
# Bindings: one tag per part, shared by all comboboxes.
# %W is the part; the procs find the combobox from it.

bind Combobox <Destroy> {combobox::Destroyed %W}

bind ComboboxEntry <FocusIn>       {combobox::EntryFocusIn %W %m}
bind ComboboxEntry <FocusOut>      {combobox::EntryFocusOut %W %m}
bind ComboboxEntry <ButtonPress-1> {if {[combobox::EntryPress %W]} break}
bind ComboboxEntry <Return>        {combobox::ReturnKey %W; break}
bind ComboboxEntry <KP_Enter>      {combobox::ReturnKey %W; break}
bind ComboboxEntry <Escape>        {if {[combobox::EscapeKey %W]} break}
bind ComboboxEntry <Down>          {combobox::DownKey %W; break}
bind ComboboxEntry <Alt-Down>      {combobox::DownKey %W; break}
bind ComboboxEntry <Alt-Up>        {if {[combobox::EscapeKey %W]} break}
foreach {sequence move} {
    <Up> up <Prior> page-up <Next> page-down <Home> first <End> last
} {
    bind ComboboxEntry $sequence "if {\[combobox::MoveKey %W $move\]} break"
}
unset -nocomplain sequence move
bind ComboboxEntry <Tab>           {combobox::Unpost [winfo parent %W]}
bind ComboboxEntry <<PrevWindow>>  {combobox::Unpost [winfo parent %W]}

bind ComboboxButton <ButtonPress-1> {combobox::ButtonPress %W}
bind ComboboxButton <Enter>         {combobox::ButtonHover %W 1}
bind ComboboxButton <Leave>         {combobox::ButtonHover %W 0}

bind ComboboxList <Motion>          {combobox::ListHover %W %x %y}
bind ComboboxList <ButtonRelease-1> {combobox::ListRelease %W %x %y}
bind ComboboxList <MouseWheel>      {combobox::ListWheel %W [expr {-%D / 40.0}]}
bind ComboboxList <4>               {combobox::ListWheel %W -3}
bind ComboboxList <5>               {combobox::ListWheel %W 3}

# Events on the popup itself are those outside the list (redirected by the
# grab); on Windows the global grab gives the popup every pointer event, so
# that its motion over the list highlights too.
bind ComboboxPopup <Map>             {combobox::PopupMapped %W}
bind ComboboxPopup <ButtonPress>     {combobox::PopupPress %W %b %X %Y}
bind ComboboxPopup <Motion>          {combobox::PopupDrag %W %X %Y}
bind ComboboxPopup <B1-Motion>       {combobox::PopupDrag %W %X %Y}
bind ComboboxPopup <ButtonRelease-1> {combobox::PopupRelease %W %X %Y}

# ---------------------------------------------------------------------------
# Creation.

# combobox::combobox path ?option value ...?  creates the widget; returns the path.
proc combobox::combobox {w args} {
    frame $w -class Combobox -takefocus 0
    if {[catch {Build $w $args} message options]} {
        catch {destroy $w}
        return -options $options $message
    }
    return $w
}

# Builds the parts of $w and applies the defaults, the option database and $args.
proc combobox::Build {w arguments} {
    variable Options
    variable State
    variable OptionTable
    rename ::$w ::combobox::hull::$w
    interp alias {} ::$w {} ::combobox::WidgetCommand $w
    set State($w) [dict create focusText {} posted 0 savedSel {} savedGrab {} hover 0 \
            rows 1 built 0 exposed 0]

    set e [entry $w.entry]
    set b [button $w.button -takefocus 0 -relief flat -borderwidth 0 \
            -highlightthickness 0 -padx [dolvan::Pixels 4] -pady 0 -cursor {}]
    set p [toplevel $w.popup -class ComboboxPopup -borderwidth 0 \
            -highlightthickness [dolvan::LinePixels 1] \
            -highlightbackground #a0a0a0 -highlightcolor #a0a0a0 -cursor {}]
    wm withdraw $p
    wm overrideredirect $p 1
    catch {wm attributes $p -type combo}
    set lb [listbox $p.listbox -exportselection 0 -selectmode browse -activestyle none \
            -relief flat -borderwidth 0 -highlightthickness 0 -takefocus 0 -width 1 -height 1 \
            -yscrollcommand [list $p.vsb set]]
    ttk::scrollbar $p.vsb -orient vertical -command [list $lb yview]

    bindtags $e [list $e ComboboxEntry Entry [winfo toplevel $w] all]
    bindtags $b [list $b ComboboxButton]
    bindtags $lb [list $lb ComboboxList]

    # The frame's background matches the entry's, so its padding reads as the
    # field's margin; the popup's highlight ring is the list's thin border.  The
    # sizes are pixels at 96 dpi, drawn at the screen's scale.
    grid $e -row 0 -column 0 -sticky nsew -padx [list [dolvan::Pixels 3] 0]
    grid $b -row 0 -column 1 -sticky ns
    grid columnconfigure $w 0 -weight 1
    grid rowconfigure $w 0 -weight 1
    grid $lb -row 0 -column 0 -sticky nsew -padx [dolvan::Pixels 3] -pady [dolvan::Pixels 1]
    grid $p.vsb -row 0 -column 1 -sticky ns
    grid columnconfigure $p 0 -weight 1
    grid rowconfigure $p 0 -weight 1

    # Defaults: the entry's for the entry options, the table's for the others; then
    # whatever the option database says for this combobox.
    set Options($w) {}
    dict for {option row} $OptionTable {
        if {[llength $row] == 1} continue
        lassign $row dbName dbClass default
        if {$default eq "entry"} {
            set default [lindex [$e configure $option] 4]
        }
        dict set Options($w) $option $default
        if {$option eq "-value"} continue   ;# the entry holds the value
        set fromDatabase [option get $w $dbName $dbClass]
        if {$fromDatabase ne ""} {
            set default $fromDatabase
        }
        Apply $w $option $default
    }
    $e configure -borderwidth 0 -relief flat -highlightthickness 0
    dict set State($w) built 1
    UpdateLook $w

    # The given options; -value comes last so that -command already holds.
    if {[llength $arguments] % 2} {
        return -code error "value for \"[lindex $arguments end]\" missing"
    }
    foreach {option value} $arguments {
        set option [OptionName $option]
        if {$option eq "-value"} {
            set valueGiven $value
        } else {
            Apply $w $option $value
        }
    }
    if {[info exists valueGiven]} {
        Apply $w -value $valueGiven
    }
}

# <Destroy> of the frame: drop the widget command and the widget's state.
proc combobox::Destroyed {w} {
    variable Options
    variable State
    variable Later
    if {![info exists State($w)]} {
        return   ;# a frame of this class that is no combobox, or a failed creation
    }
    if {[dict get $State($w) posted]} {
        catch {grab release $w.popup}
        RestoreGrab $w
    }
    catch {rename ::$w {}}
    unset -nocomplain Options($w) State($w) Later($w)
}

# ---------------------------------------------------------------------------
# Options.

# The full option name for a name or a unique abbreviation, synonyms resolved.
proc combobox::OptionName {name} {
    variable OptionTable
    set option [tcl::prefix match -message option [dict keys $OptionTable] $name]
    set row [dict get $OptionTable $option]
    if {[llength $row] == 1} {
        return $row
    }
    return $option
}

# The configure description of one option (a synonym gives {-bg -background}).
proc combobox::Describe {w option} {
    variable OptionTable
    variable Options
    set row [dict get $OptionTable $option]
    if {[llength $row] == 1} {
        return [list $option $row]
    }
    lassign $row dbName dbClass default
    if {$default eq "entry"} {
        set default [lindex [$w.entry configure $option] 3]
    }
    return [list $option $dbName $dbClass $default [Cget $w $option]]
}

proc combobox::Cget {w option} {
    variable Options
    if {$option eq "-value"} {
        return [$w.entry get]
    }
    return [dict get $Options($w) $option]
}

# configure ?option? ?value option value ...?
proc combobox::Configure {w arguments} {
    variable OptionTable
    switch -- [llength $arguments] {
        0 {
            set result {}
            foreach option [dict keys $OptionTable] {
                lappend result [Describe $w $option]
            }
            return $result
        }
        1 {
            set name [lindex $arguments 0]
            set option [tcl::prefix match -message option [dict keys $OptionTable] $name]
            return [Describe $w $option]
        }
    }
    if {[llength $arguments] % 2} {
        return -code error "value for \"[lindex $arguments end]\" missing"
    }
    foreach {name value} $arguments {
        Apply $w [OptionName $name] $value
    }
    return {}
}

# Sets one option (full name) after checking its value; a bad value leaves the old one.
proc combobox::Apply {w option value} {
    variable Options
    variable State
    set e $w.entry
    set b $w.button
    set lb $w.popup.listbox
    set hull ::combobox::hull::$w
    switch -- $option {
        -background {
            $e configure -background $value -readonlybackground $value
            $lb configure -background $value
            $w.popup configure -background $value
        }
        -borderwidth - -relief {
            $hull configure $option $value
        }
        -highlightbackground - -highlightcolor - -highlightthickness {
            $hull configure $option $value
        }
        -font - -foreground - -selectbackground - -selectborderwidth - -selectforeground {
            $e configure $option $value
            $lb configure $option $value
        }
        -takefocus - -textvariable - -width - -xscrollcommand {
            $e configure $option $value
        }
        -cursor {
            $hull configure -cursor $value
            foreach part [list $b $lb $w.popup] {
                $part configure -cursor $value
            }
        }
        -command {}
        -commandstate - -state {
            set value [tcl::prefix match -message "[string range $option 1 end] value" \
                    {disabled normal} $value]
        }
        -editable {
            if {![string is boolean -strict $value]} {
                return -code error "expected boolean value but got \"$value\""
            }
        }
        -height - -maxheight {
            if {![string is integer -strict $value] || $value < 0} {
                return -code error "expected non-negative integer but got \"$value\""
            }
        }
        -image {
            if {$value ne "" && [catch {image type $value}]} {
                return -code error "image \"$value\" doesn't exist"
            }
        }
        -value {
            SetText $w $value
            dict set State($w) focusText $value
            RunCommand $w $value
            return
        }
    }
    dict set Options($w) $option $value
    if {[dict get $State($w) posted]} {
        if {$option eq "-state" && $value eq "disabled"} {
            Unpost $w
        } elseif {$option in {-height -maxheight -font}} {
            Layout $w
        }
    }
    if {$option in {-background -foreground -font -state -editable -image -cursor
                    -highlightbackground -highlightcolor}} {
        UpdateLook $w
    }
}

# Brings the parts' state, colours, cursors and arrow in line with the options.
proc combobox::UpdateLook {w} {
    variable Options
    variable State
    if {![dict get $State($w) built]} return   ;# still filling in the defaults
    set o $Options($w)
    set e $w.entry
    set b $w.button
    set hull ::combobox::hull::$w
    set disabled [expr {[dict get $o -state] eq "disabled"}]
    set editable [expr {!$disabled && [dict get $o -editable]}]

    if {$disabled} {
        $e configure -state disabled
        set background [$e cget -disabledbackground]
        set arrowColour [$e cget -disabledforeground]
    } else {
        $e configure -state [expr {$editable ? "normal" : "readonly"}]
        set background [dict get $o -background]
        set arrowColour [Mix [dict get $o -foreground] $background 0.75 $w]
    }
    set cursor [dict get $o -cursor]
    if {$cursor eq ""} {
        set cursor [expr {$editable ? "xterm" : ""}]
    }
    $e configure -cursor $cursor
    $hull configure -background $background

    set buttonBackground $background
    if {!$disabled && ([dict get $State($w) hover] || [dict get $State($w) posted])} {
        set buttonBackground [Mix #000000 $background 0.08 $w]
    }
    set image [dict get $o -image]
    if {$image eq ""} {
        set size [expr {max(3, round([font metrics [dict get $o -font] -linespace] * 0.28))}]
        set image [ArrowImage $arrowColour $buttonBackground $size $w]
    }
    $b configure -image $image -background $buttonBackground \
            -activebackground $buttonBackground -state normal
    UpdateFocusRing $w
}

# The frame draws the focus ring while the entry has the focus.
proc combobox::UpdateFocusRing {w {focused {}}} {
    variable Options
    if {$focused eq ""} {
        set focused [expr {[focus -displayof $w] eq "$w.entry"}]
    }
    set colour [expr {$focused ? "highlightcolor" : "highlightbackground"}]
    ::combobox::hull::$w configure -highlightbackground [dict get $Options($w) -$colour]
}

# Colour that is $share of colour a and the rest of colour b, as #rrggbb.
proc combobox::Mix {a b share w} {
    lassign [winfo rgb $w $a] ar ag ab
    lassign [winfo rgb $w $b] br bg bb
    set mixed #
    foreach x [list $ar $ag $ab] y [list $br $bg $bb] {
        append mixed [format %02x [expr {round(($x * $share + $y * (1 - $share)) / 257.0)}]]
    }
    return $mixed
}

# A downward chevron of the given half-width in $colour, its edges blended with
# $background; images are cached by colour, background and size.
proc combobox::ArrowImage {colour background size w} {
    variable Arrows
    set colour [Mix $colour $colour 1 $w]
    set background [Mix $background $background 1 $w]
    set key $colour,$background,$size
    if {[info exists Arrows($key)] && $Arrows($key) in [image names]} {
        return $Arrows($key)
    }
    set half [expr {max(0.7, $size / 4.0)}]   ;# half the stroke width
    set width [expr {2 * $size + 1}]
    set top [expr {$half + 0.5}]
    set height [expr {int(ceil($top + $size + $half + 0.5))}]
    set centre [expr {$width / 2.0}]
    set image [image create photo -width $width -height $height]
    set samples 4
    for {set y 0} {$y < $height} {incr y} {
        for {set x 0} {$x < $width} {incr x} {
            set hits 0
            for {set sy 0} {$sy < $samples} {incr sy} {
                for {set sx 0} {$sx < $samples} {incr sx} {
                    set px [expr {$x + ($sx + 0.5) / $samples}]
                    set py [expr {$y + ($sy + 0.5) / $samples}]
                    # Distance from the point to the two strokes of the V.
                    set dx [expr {abs($px - $centre)}]
                    set d [expr {abs(($py - $top) - ($size - $dx)) / sqrt(2)}]
                    if {$d <= $half && $py <= $top + $size + 0.7 * $half
                            && $dx <= $size + 0.5 * $half} {
                        incr hits
                    }
                }
            }
            set share [expr {double($hits) / ($samples * $samples)}]
            if {$share > 0.1} {
                $image put [Mix $colour $background $share $w] -to $x $y
            }
        }
    }
    set Arrows($key) $image
    return $image
}
