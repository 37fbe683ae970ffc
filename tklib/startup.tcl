# Start-up script: the callback queue, the file-type list, the destroy
# binding of the main window, and the look of the widgets.
bind . <Destroy> {setDolvan Quit %W}
set dolvanFileTypes {}
set dolvancommandcount 0

# The queue is kept oldest first in ::dolvan::queue, from index ::dolvan::head
# on, so that queueing and taking an item cost the same however many items
# wait.  dolvancommandlist shows the waiting items newest first whenever it is
# read; a program that writes dolvancommandlist replaces the queue with it.
namespace eval dolvan {
    variable queue {}
    variable head 0
}

# Names the main window after the program's file without its extension, as
# wish names it after its script ("notes" for notes.rexx, "a.b" for
# a.b.rexx), or "dolvan" for a program without a file.  The program's own
# title replaces it.  The name is taken as text: no "~" is a home folder.
proc dolvan::NameWindow {file} {
    set separators [expr {$::tcl_platform(platform) eq "windows" ? {[/\\:]} : {/}}]
    regsub ".*$separators" $file {} name
    regsub {(.)\.[^.]*$} $name {\1} name
    wm title . [expr {$name eq "" ? "dolvan" : $name}]
}

proc dolvan::ShowQueue {args} {
    variable queue
    variable head
    set ::dolvancommandlist [lreverse [lrange $queue $head end]]
}

proc dolvan::ReplaceQueue {args} {
    variable queue
    variable head
    set queue [lreverse $::dolvancommandlist]
    set head 0
}

# Takes the item that the newest-first list holds at index count (the count
# just decremented) and drops it and everything older.
proc dolvan::Take {count} {
    variable queue
    variable head
    set length [llength $queue]
    set index [expr {$length - 1 - $count}]
    set item ""  ;# taken as it is: expr would read an item that looks like a number as one
    if {$index >= $head && $index < $length} { set item [lindex $queue $index] }
    set head [expr {max($head, $index + 1)}]
    if {$count <= 0 || $head >= $length} {
        set queue {}
        set head 0
    } elseif {$head > 64 && 2 * $head > $length} {
        set queue [lrange $queue $head end]
        set head 0
    }
    return $item
}

# Whether anything but a window could still queue an item: a timer or idle
# callback, or a channel's event handler.
proc dolvan::CallbackPending {} {
    if {[llength [after info]]} { return 1 }
    foreach channel [chan names] {
        foreach event {readable writable} {
            if {![catch {chan event $channel $event} script] && $script ne ""} { return 1 }
        }
    }
    return 0
}

# Waits for an item once the main window is gone, for as long as something
# could still queue one.  vwait cannot tell when the last timer has run
# without queueing, so the wait looks again every tenth of a second.
proc dolvan::WaitWithoutWindows {} {
    while {$::dolvancommandcount == 0} {
        if {![CallbackPending]} { error "no callback can come: the main window has been destroyed" }
        set look [after 100 {set ::dolvancommandcount $::dolvancommandcount}]
        vwait ::dolvancommandcount
        after cancel $look
    }
}

# The wait with a timeout: takes the oldest item as the wait script does, but
# waits at most ms milliseconds for one (0: only the events already pending are
# handled).  Gives "+" and the item, or "-" when nothing came.  HandleEvent
# breaks the loop once a signal has come, for REXX to act on it.
proc dolvan::TimedWait {ms} {
    global dolvancommandcount dolvan
    if {$dolvancommandcount == 0} {
        if {$ms == 0} {
            HandlePending
        } else {
            set deadline [expr {[clock milliseconds] + $ms}]
            while {$dolvancommandcount == 0} {
                set left [expr {$deadline - [clock milliseconds]}]
                if {$left <= 0} break
                HandleEvent $left
            }
        }
        if {$dolvancommandcount == 0} { return - }
    }
    set dolvancommandcount [expr $dolvancommandcount-1]
    return +[set dolvan [Take $dolvancommandcount]]
}

# The timed wait's handling of events, in plain forms that commands of the
# package's own replace where the loaded Tcl lets it make them: those end
# however busy callbacks that re-arm themselves keep the event loop, and let a
# signal end the wait for REXX to act on.  Here update handles everything
# until nothing is left, and a signal ends the process while vwait waits.
proc dolvan::HandlePending {} { update }

proc dolvan::HandleEvent {ms} {
    set look [after [expr {min($ms, 1 << 30)}] {set ::dolvancommandcount $::dolvancommandcount}]
    vwait ::dolvancommandcount
    after cancel $look
}

set dolvancommandlist {}
trace add variable dolvancommandlist read dolvan::ShowQueue
trace add variable dolvancommandlist write dolvan::ReplaceQueue

proc setDolvan args {
    global dolvancommandcount
    if {[llength $args] == 2 && [lindex $args 0] eq "Quit"} {
        if {[lindex $args 1] ne "."} return
        set args [list Quit]
    }
    lappend ::dolvan::queue $args
    set dolvancommandcount [expr $dolvancommandcount+1]
}

# A binding's callback that queues its words and then stops the event's other
# bindings (the class's, the toplevel's, all): break through the binding.
proc dolvan::QueueAndBreak args {
    setDolvan {*}$args
    return -code break
}

# A binding command (bind, a canvas's or a text's tag bind) whose last word is
# a literal script, made with a break after the script as a command of its
# own, whatever the script ends with: a backslash at its very end stays the
# backslash it was instead of joining the break to the script's last line.
# The command judges its words as it would without the break.
proc dolvan::BindWithBreak args {
    set script [lindex $args end]
    if {[regexp {\\+$} $script slashes] && [string length $slashes] % 2} { append script \\ }
    tailcall {*}[lreplace $args end end $script\nbreak]
}

# Ties a scroll bar and a scrollable widget together in the direction of the
# scroll bar's -orient: the bar moves the widget's view, and the widget's view
# sets the bar.  A bar that is no scroll bar is refused before anything
# changes; the widget is configured first, so a widget that cannot scroll
# that way leaves the bar as it was.
proc dolvan::AttachScrollbar {bar widget} {
    if {![IsScrollbar $bar]} {
        set class [winfo class $bar]
        set article [expr {[string match -nocase {[aeiou]*} $class] ? "an" : "a"}]
        return -code error "$bar is $article $class, not a scroll bar"
    }
    set axis [expr {[string match h* [$bar cget -orient]] ? "x" : "y"}]
    $widget configure -${axis}scrollcommand [list $bar set]
    $bar configure -command [list $widget ${axis}view]
    return $widget
}

# Whether window is a scroll bar: a classic one, or a ttk one, whose class is
# TScrollbar or whose style is that or derived from it (Slim.Vertical.TScrollbar).
proc dolvan::IsScrollbar {window} {
    if {[winfo class $window] in {Scrollbar TScrollbar}} { return 1 }
    expr {![catch {$window cget -style} style] && [regexp {(^|\.)TScrollbar$} $style]}
}

# A background error (an after script, a binding, a widget's Tcl command) is
# written to standard error and the internal trace, and the program goes on:
# Tk's own handler opens a modal dialog, which no unattended program answers.
# A bgerror procedure of the program's own still gets it, as Tcl's handler
# hands it on, and what that procedure does reaches Tcl as it did it (a break
# drops the background errors still waiting, as under tclsh); an interp
# bgerror handler of the program's replaces this one.
proc dolvan::BackgroundError {message options} {
    set own [namespace which -command ::bgerror]
    if {$own ne "" && [namespace origin $own] ne "::tk::dialog::error::bgerror"} {
        catch {::tcl::Bgerror $message $options} result resultOptions
        dict incr resultOptions -level
        return -options $resultOptions $result
    }
    set completion [Completion $message $options]
    if {$completion eq ""} return  ;# ok: nothing happened
    lassign $completion message info
    set text "dolvan: background error: $message\n$info"
    if {[namespace which -command ReportBackgroundError] eq ""} {
        puts stderr $text
    } else {
        ReportBackgroundError $text
    }
}
interp bgerror {} dolvan::BackgroundError

# What a background completion other than ok is, in Tcl's own words (those of
# its default handler): its message and its error information.  A return (any
# level above 0) is code 2; a break, a continue or another code has no message
# of its own, and its error information begins with the words.  Nothing for ok.
proc dolvan::Completion {message options} {
    set code [expr {[dict get $options -level] != 0 ? 2 : [dict get $options -code]}]
    set info [expr {[dict exists $options -errorinfo] ? [dict get $options -errorinfo] : ""}]
    switch -- $code {
        0 { return {} }
        1 { return [list $message $info] }
        3 { set message {invoked "break" outside of a loop} }
        4 { set message {invoked "continue" outside of a loop} }
        default { set message "command returned bad code: $code" }
    }
    return [list $message $message$info]
}

# An image takes over the command of its name: a name already held by a
# command that is no image is refused.  (No name, or words that are no name,
# are left to image create.)
proc dolvan::FreeImageName {args} {
    if {[llength $args] != 1} return
    set name [lindex $args 0]
    if {[namespace which -command $name] ne "" && [catch {image type $name}]} {
        return -code error "image name \"$name\" is taken by a Tcl command"
    }
}

proc setFileTypes {type args} {
    global dolvanFileTypes
    if {$type == {clear}} {set dolvanFileTypes {}; return}
    lappend dolvanFileTypes [list $type $args]
}

# Gives the main window, and every other toplevel that has no icon of its
# own, dolvan's icon, from PNG images of its sizes as hexadecimal text.  The
# window system keeps a copy of the pixels, so the images go again at once; a
# program's own wm iconphoto still takes the place of this one.
proc dolvan::SetIcon {args} {
    set images {}
    foreach data $args {
        lappend images [image create photo ::dolvan::icon[llength $images] -format png \
                -data [binary decode hex $data]]
    }
    wm iconphoto . -default {*}$images
    image delete {*}$images
}

# Sizes that the looks and the composite widgets give in pixels are pixels at
# 96 dots per inch, drawn at the screen's scale: Tk's scaling (pixels per
# point, 4/3 at 96 dpi) in steps of a quarter, never below 1, the steps
# Windows scales by; a screen of about 96 dpi draws them exactly as given.
# Each is worked out when it is used, so a widget made after the program set
# tk scaling follows the new scale.
proc dolvan::Scale {} {
    expr {max(4, round([tk scaling] * 3)) / 4.0}
}

# A padding, a width or a height at the screen's scale.
proc dolvan::Pixels {pixels} {
    expr {round($pixels * [Scale])}
}

# A line's width at the screen's scale, in whole multiples so that it stays
# sharp: a 1-pixel line stays 1 pixel wide until the scale reaches 2.
proc dolvan::LinePixels {pixels} {
    expr {$pixels * int([Scale])}
}

# The look of the widgets.  dolvan sets ::dolvan::look (modern, classic, or on
# Windows windows) before this script; evaluated without it (as the widget
# tests do), the script leaves Tk's own look.  The palette's colours are the
# modern look's, or the system's in the Windows look; the composite widgets
# read both variables when they draw.
namespace eval dolvan {
    variable look
    if {![info exists look]} { set look classic }
    variable palette {
        background #eff0f1 foreground #1f2328 field #ffffff border #b9bec6
        selectbackground #3874d8 selectforeground #ffffff active #e0e3e7
        pressed #d0d4da trough #e3e5e8 disabled #8b9098 accent #3874d8
        button #e0e3e7 thumb #c3c8cf thumbactive #a3aab4
        inactiveselectbackground #c9d7f0
    }

    # The palette of the Windows look: the same keys, in the colours of the
    # system, which follow the user's settings.
    variable SystemPalette {
        background SystemButtonFace foreground SystemButtonText field SystemWindow
        border SystemButtonShadow selectbackground SystemHighlight
        selectforeground SystemHighlightText active System3dLight
        pressed SystemScrollbar trough System3dLight disabled SystemGrayText
        accent SystemHighlight button SystemButtonFace thumb SystemScrollbar
        thumbactive SystemButtonShadow inactiveselectbackground System3dLight
    }

    # The classic widgets' defaults in the modern look: option patterns and
    # palette keys (or, with =, the value itself; "size N" and "line N" are N
    # pixels at the screen's scale, as a size or as a line).  Of entries of the same
    # priority Tk takes the latest, so what one class has of its own (a field's
    # white, a menu's accent) follows the entries for all.
    variable ClassicOptions {
        *background               background
        *foreground               foreground
        *activeBackground         active
        *activeForeground         foreground
        *disabledForeground       disabled
        *highlightBackground      background
        *highlightColor           accent
        *selectBackground         selectbackground
        *selectForeground         selectforeground
        *inactiveSelectBackground inactiveselectbackground
        *insertBackground         foreground
        *troughColor              trough
        *selectColor              field
        *readonlyBackground       background
        *disabledBackground       background
        *Button.background        button
        *Button.activeBackground  pressed
        *Button.relief            =flat
        *Checkbutton.offRelief    =flat
        *Radiobutton.offRelief    =flat
        *Menubutton.background    button
        *Menubutton.activeBackground pressed
        *Entry.background         field
        *Entry.relief             =flat
        *Spinbox.background       field
        *Spinbox.relief           =flat
        *Spinbox.buttonBackground button
        *Spinbox.buttonUpRelief   =flat
        *Spinbox.buttonDownRelief =flat
        *Combobox.background      field
        *Listbox.background       field
        *Listbox.relief           =flat
        *Text.background          field
        *Text.relief              =flat
        *Labelframe.borderWidth   {line 1}
        *Menu.activeBackground    selectbackground
        *Menu.activeForeground    selectforeground
        *Menu.activeBorderWidth   =0
        *Menu.selectColor         foreground
        *Scrollbar.background     thumb
        *Scrollbar.activeBackground thumbactive
        *Scrollbar.borderWidth    =0
        *Scrollbar.elementBorderWidth =0
        *Scrollbar.relief         =flat
        *Scrollbar.activeRelief   =flat
        *Scrollbar.width          {size 10}
        *Scale.borderWidth        =0
        *Scale.sliderRelief       =flat
        *Scale.troughColor        thumb
        *Scale.width              {size 8}
        *Scale.sliderLength       {size 20}
    }

    # The fields, and our combobox, which is one: a line in the border colour
    # that turns to the accent with the focus, drawn by the focus highlight
    # (the multi-column listbox takes a listbox's).  Its width comes one step
    # above widgetDefault, as the widget texts, evaluated after this script,
    # give every widget no highlight at widgetDefault, and of two entries of
    # the same priority Tk takes the latest.
    variable FieldClasses {Entry Spinbox Listbox Text Combobox}

    # The sizes in pixels that the theme clam has in Tk 8.6, in its script or
    # in its elements (style, option, value): the modern look scales them on a
    # screen of a larger scale.  Tk 9's themes give theirs in points.
    variable ClamSizes {
        TButton       -padding         5
        TMenubutton   -padding         5
        TMenubutton   -arrowsize       5
        Toolbutton    -padding         2
        TCheckbutton  -padding         2
        TCheckbutton  -indicatormargin {1 1 4 1}
        TCheckbutton  -indicatorsize   10
        TRadiobutton  -padding         2
        TRadiobutton  -indicatormargin {1 1 4 1}
        TRadiobutton  -indicatorsize   10
        TEntry        -padding         1
        TCombobox     -padding         1
        TCombobox     -arrowsize       14
        TSpinbox      -padding         {2 0 10 0}
        TSpinbox      -arrowsize       10
        TNotebook.Tab -padding         {6 2 6 2}
        Heading       -padding         3
        TLabelframe   -labelmargins    {0 0 0 4}
        Sash          -sashthickness   6
        TScrollbar    -arrowsize       14
        TScale        -arrowsize       14
        TScale        -sliderlength    30
        TProgressbar  -arrowsize       14
        Treeview      -rowheight       20
        Treeview      -indent          20
    }
}

# The option database entries and the ttk theme of the modern look.  Every
# entry has the widgetDefault priority, so X resources and a program's own
# options and entries still win; the main window, made before the entries,
# takes what the database now says for it.
proc dolvan::UseModernLook {} {
    variable palette
    variable ClassicOptions
    variable FieldClasses
    foreach {pattern key} $ClassicOptions {
        switch -glob -- $key {
            =*       { set value [string range $key 1 end] }
            {size *} { set value [Pixels [lindex $key 1]] }
            {line *} { set value [LinePixels [lindex $key 1]] }
            default  { set value [dict get $palette $key] }
        }
        option add $pattern $value widgetDefault
    }
    foreach class $FieldClasses {
        option add *$class.highlightBackground [dict get $palette border] widgetDefault
        option add *$class.highlightThickness [LinePixels 1] 21  ;# widgetDefault is 20
    }
    foreach {option name class} {-background background Background
            -highlightbackground highlightBackground HighlightBackground
            -highlightcolor highlightColor HighlightColor} {
        . configure $option [option get . $name $class]
    }
    UseModernTheme
    if {[tk windowingsystem] eq "x11"} { bind Button <Map> {dolvan::button::Mapped %W} }
}

# On X11 a classic button's -default (active or normal) takes 5 pixels on
# every side for a ring that only a raised button draws: in the modern look, whose
# buttons are flat, a default button would stand taller than its neighbours
# and show nothing.  So there a button that has a -default when it is first
# shown keeps Tk's own at disabled and wears the look's mark instead: for
# active, a ring in the accent colour drawn by the highlight, within the size
# of a plain button (its padding gives up the ring's width).  What the
# program gave for -default, the padding and the highlight is kept apart from
# what is drawn: the widget command answers with it and takes changes of it,
# Tk judging every option and value as its own command does, and the ring is
# drawn on top of it (-padx 30 is drawn as 28 beside a ring of 2).  Deleting
# the widget command destroys the button, as with Tk's own.  (A button shown
# without -default and given one later keeps Tk's own drawing.)  The look of
# a button is settled when it is mapped, so that making buttons costs nothing
# more.
namespace eval dolvan::button {
    variable asked   ;# path -> the kept options as the program gave them (a dict)
    variable alias   ;# path -> the name the widget command has now
    variable kept {-default -padx -pady -highlightthickness -highlightbackground -highlightcolor}
    variable ring 2  ;# the ring's width in pixels at 96 dpi
}

proc dolvan::button::Mapped {path} {
    variable asked
    if {![info exists asked($path)] && [winfo exists $path] && [winfo class $path] eq "Button" &&
            [IsTkCommand ::$path] && [::$path cget -default] ne "disabled"} {
        Take $path
    }
}

# Whether command is a command of Tk's, not one of the program's: a button
# whose command the program renamed, or replaced, keeps Tk's own drawing.
proc dolvan::button::IsTkCommand {command} {
    expr {[namespace which -command $command] eq $command && [catch {info args $command}] &&
            [interp alias {} $command] eq "" && [namespace origin $command] eq $command}
}

proc dolvan::button::Widget {path} { return ::dolvan::button::widget$path }

proc dolvan::button::Take {path} {
    variable asked
    variable alias
    variable kept
    set widget [Widget $path]
    rename ::$path $widget
    interp alias {} ::$path {} ::dolvan::button::Command $path
    set alias($path) ::$path
    trace add command ::$path {rename delete} [list ::dolvan::button::Moved $path]
    trace add command $widget delete [list ::dolvan::button::Forget $path]
    set asked($path) {}
    foreach option $kept { dict set asked($path) $option [$widget cget $option] }
    Mark $path
}

# The program renamed the widget command, or deleted it, which destroys the
# button.
proc dolvan::button::Moved {path old new op} {
    variable alias
    if {$op eq "rename"} {
        set alias($path) $new
    } else {
        unset alias($path)
        destroy $path
    }
}

# The button is gone: its widget command goes with it, under whatever name.
proc dolvan::button::Forget {path args} {
    variable asked
    variable alias
    unset -nocomplain asked($path)
    if {[info exists alias($path)]} {
        set name $alias($path)
        unset alias($path)
        trace remove command $name {rename delete} [list ::dolvan::button::Moved $path]
        rename $name {}
    }
}

# Draws the program's options with the mark of its -default: for active, the
# ring in the highlight on top of the program's, paid for from the padding;
# nothing for normal.
proc dolvan::button::Mark {path} {
    variable asked
    variable ring
    set drawn [dict replace $asked($path) -default disabled]
    if {[dict get $asked($path) -default] eq "active"} {
        set accent [dict get $::dolvan::palette accent]
        set width [::dolvan::Pixels $ring]
        dict set drawn -highlightbackground $accent
        dict set drawn -highlightcolor $accent
        foreach {option change} [list -highlightthickness $width -padx -$width -pady -$width] {
            set pixels [winfo pixels $path [dict get $asked($path) $option]]
            dict set drawn $option [expr {max(0, max(0, $pixels) + $change)}]
        }
    }
    [Widget $path] configure {*}$drawn
}

# The widget command of a button with the mark: cget and configure with the
# program's values of the kept options, everything else as Tk's.  An error
# reads as Tk's would, naming the command as it is called now.
proc dolvan::button::Command {path args} {
    variable alias
    set widget [Widget $path]
    set subcommand [lindex $args 0]
    set code [catch {
        if {[string length $subcommand] > 1 && [string first $subcommand cget] == 0} {
            Cget $path {*}[lrange $args 1 end]
        } elseif {[string length $subcommand] > 1 && [string first $subcommand configure] == 0} {
            Configure $path {*}[lrange $args 1 end]
        } else {
            $widget {*}$args
        }
    } result options]
    if {$code == 1} {
        set name [expr {[namespace qualifiers $alias($path)] eq "" ? [namespace tail $alias($path)] : $alias($path)}]
        set result [string map [list $widget $name] $result]
    }
    dict incr options -level
    return -options $options $result
}

proc dolvan::button::Cget {path args} {
    variable asked
    set widget [Widget $path]
    set value [$widget cget {*}$args]  ;# Tk's own checks and messages
    set option [lindex [$widget configure [lindex $args 0]] 0]
    if {[dict exists $asked($path) $option]} { return [dict get $asked($path) $option] }
    return $value
}

# Tk takes the options as given (and refuses them as its own command does);
# the kept ones among them are read back as the program's, and drawn anew.
proc dolvan::button::Configure {path args} {
    variable asked
    set widget [Widget $path]
    if {[llength $args] == 0} { return [lmap entry [$widget configure] {Asked $path $entry}] }
    if {[llength $args] == 1} { return [Asked $path [$widget configure {*}$args]] }
    set result [$widget configure {*}$args]
    set changed 0
    foreach {option value} $args {
        set option [lindex [$widget configure $option] 0]
        if {[dict exists $asked($path) $option]} {
            dict set asked($path) $option [$widget cget $option]
            set changed 1
        }
    }
    if {$changed} { Mark $path }
    return $result
}

# An entry of configure's, with the program's value where the option is kept.
proc dolvan::button::Asked {path entry} {
    variable asked
    set option [lindex $entry 0]
    if {[llength $entry] == 5 && [dict exists $asked($path) $option]} { lset entry 4 [dict get $asked($path) $option] }
    return $entry
}

# Gives a clam style one flat colour: clam draws the edges inside the border
# in -lightcolor and -darkcolor, which follow the fill here, also in the
# states of the map (state colour ...).
proc dolvan::FlatStyle {style colour map} {
    ttk::style configure $style -background $colour -lightcolor $colour -darkcolor $colour
    ttk::style map $style -background $map -lightcolor $map -darkcolor $map
}

# The ttk theme clam in the palette's colours, with flat buttons and fields,
# a focus ring of the accent colour, check and radio indicators filled with
# it when on, and scroll bars without arrows.
proc dolvan::UseModernTheme {} {
    variable palette
    dict with palette {}
    ttk::style theme settings clam {
        ttk::style configure . -background $background -foreground $foreground \
                -bordercolor $border -lightcolor $background -darkcolor $background \
                -troughcolor $trough -fieldbackground $field -insertcolor $foreground \
                -selectbackground $selectbackground -selectforeground $selectforeground \
                -focuscolor $accent
        ttk::style map . -background [list disabled $background active $active] \
                -foreground [list disabled $disabled] \
                -selectbackground {} -selectforeground {}
        foreach style {TButton TMenubutton} {
            FlatStyle $style $button [list disabled $background pressed $border active $pressed]
            ttk::style map $style -bordercolor [list focus $accent alternate $accent]
        }
        foreach style {TEntry TCombobox TSpinbox} {
            ttk::style configure $style -lightcolor $field -darkcolor $field
            ttk::style map $style -bordercolor [list focus $accent] \
                    -lightcolor [list focus $accent] -darkcolor [list focus $accent]
        }
        ttk::style map TCombobox -background [list active $active pressed $pressed] \
                -fieldbackground [list {readonly focus} $selectbackground readonly $button]
        foreach style {TCheckbutton TRadiobutton} {
            ttk::style configure $style -indicatorbackground $field -indicatorforeground $accent \
                    -upperbordercolor $border -lowerbordercolor $border
            set on [list {!disabled selected} $accent {!disabled alternate} $accent]
            ttk::style map $style -indicatorbackground [list disabled $background {*}$on pressed $pressed] \
                    -indicatorforeground [list {!disabled selected} $field] \
                    -upperbordercolor $on -lowerbordercolor $on
        }
        FlatStyle TScrollbar $thumb [list active $thumbactive pressed $thumbactive]
        ttk::style configure TScrollbar -troughcolor $trough -bordercolor $trough -gripcount 0 \
                -arrowcolor $foreground
        foreach orient {Vertical Horizontal} {
            set sticky [expr {$orient eq "Vertical" ? "ns" : "ew"}]
            ttk::style layout $orient.TScrollbar [list $orient.Scrollbar.trough -sticky $sticky \
                    -children [list $orient.Scrollbar.thumb -expand 1 -sticky nswe]]
        }
        ttk::style configure TNotebook -bordercolor $border
        FlatStyle TNotebook.Tab $button [list selected $background active $pressed]
        FlatStyle Heading $button [list active $pressed]
        ttk::style configure Heading -relief flat
        ttk::style configure Treeview -background $field -fieldbackground $field
        ttk::style map Treeview -background [list disabled $background selected $selectbackground] \
                -foreground [list disabled $disabled selected $selectforeground]
        FlatStyle TProgressbar $accent {}
        ttk::style configure TProgressbar -bordercolor $accent
        ttk::style configure TLabelframe -relief solid -borderwidth [LinePixels 1]
        ttk::style configure Sash -gripcount 0
        if {[Scale] > 1 && [package vcompare $::tk_version 9.0] < 0} { ScaleClam }
    }
    ttk::style theme use clam
}

# Gives clam's sizes in pixels (Tk 8.6's) the screen's scale.
proc dolvan::ScaleClam {} {
    variable ClamSizes
    foreach {style option sizes} $ClamSizes {
        ttk::style configure $style $option [lmap size $sizes {Pixels $size}]
    }
    ttk::style map TNotebook.Tab -padding [list selected [lmap size {6 4 6 2} {Pixels $size}]]
}

# The Windows look: Tk's own widgets and ttk's native theme as Tk draws them
# on Windows, the palette in the system's colours for the composite widgets
# and the program, and the system's accent colour for the focus highlight
# of the widgets that ask for one (the main window's too, made before the entry).
proc dolvan::UseWindowsLook {} {
    variable palette
    variable SystemPalette
    set palette $SystemPalette
    option add *highlightColor SystemHighlight widgetDefault
    . configure -highlightcolor [option get . highlightColor HighlightColor]
}

switch -- $dolvan::look {
    modern  { dolvan::UseModernLook }
    windows { dolvan::UseWindowsLook }
}
