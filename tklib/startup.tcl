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

# Ties a scroll bar and a scrollable widget together in the direction of the
# scroll bar's -orient: the bar moves the widget's view, and the widget's view
# sets the bar.  The widget is configured first, so a widget that cannot
# scroll that way leaves the bar as it was.
proc dolvan::AttachScrollbar {bar widget} {
    set axis [expr {[string match h* [$bar cget -orient]] ? "x" : "y"}]
    $widget configure -${axis}scrollcommand [list $bar set]
    $bar configure -command [list $widget ${axis}view]
    return $widget
}

# A background error (an after script, a binding, a widget's Tcl command) is
# written to standard error and the internal trace, and the program goes on:
# Tk's own handler opens a modal dialog, which no unattended program answers.
# A bgerror procedure of the program's own still gets it, as Tcl's handler
# hands it on; an interp bgerror handler of the program's replaces this one.
proc dolvan::BackgroundError {message options} {
    set own [namespace which -command ::bgerror]
    if {$own ne "" && [namespace origin $own] ne "::tk::dialog::error::bgerror"} {
        return [::tcl::Bgerror $message $options]
    }
    set text "dolvan: background error: $message\n[dict get $options -errorinfo]"
    if {[namespace which -command ReportBackgroundError] eq ""} {
        puts stderr $text
    } else {
        ReportBackgroundError $text
    }
}
interp bgerror {} dolvan::BackgroundError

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

# The look of the widgets.  dolvan sets ::dolvan::look (modern or classic)
# before this script; evaluated without it (as the widget tests do), the script
# leaves Tk's own look.  The palette's colours are the modern look's; the
# composite widgets read both variables when they draw.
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

    # The classic widgets' defaults in the modern look: option patterns and
    # palette keys (or, with =, the value itself).  Of entries of the same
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
        *Labelframe.borderWidth   =1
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
        *Scrollbar.width          =10
    }
}

# The option database entries and the ttk theme of the modern look.  Every
# entry has the widgetDefault priority, so X resources and a program's own
# options and entries still win; the main window, made before the entries,
# takes what the database now says for it.
proc dolvan::UseModernLook {} {
    variable palette
    variable ClassicOptions
    foreach {pattern key} $ClassicOptions {
        set value [expr {[string index $key 0] eq "=" ? [string range $key 1 end] : [dict get $palette $key]}]
        option add $pattern $value widgetDefault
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
# of a plain button (its padding gives up the ring's width).  Its widget
# command answers and takes -default as the program gives it.  (A button
# shown without -default and given one later keeps Tk's own drawing.)  The
# look of a button is settled when it is mapped, so that making buttons
# costs nothing more.
namespace eval dolvan::button {
    variable default   ;# path -> the -default the program gave
    variable plain     ;# path -> the options the mark replaced
}

proc dolvan::button::Mapped {path} {
    variable default
    if {![info exists default($path)] && [winfo class $path] eq "Button" &&
            [$path cget -default] ne "disabled"} {
        Take $path
    }
}

proc dolvan::button::Take {path} {
    variable default
    variable plain
    set widget ::dolvan::button::widget$path
    rename ::$path $widget
    interp alias {} ::$path {} ::dolvan::button::Command $path
    trace add command $widget delete [list ::dolvan::button::Forget $path]
    set default($path) [$widget cget -default]
    set plain($path) {}
    foreach option {-highlightthickness -highlightbackground -highlightcolor -padx -pady} {
        lappend plain($path) $option [$widget cget $option]
    }
    $widget configure -default disabled
    Mark $path
}

proc dolvan::button::Forget {path args} {
    variable default
    variable plain
    unset -nocomplain default($path) plain($path)
    catch {interp alias {} ::$path {}}
}

# The mark of the default state: a ring of 2 pixels for active, taken from
# the padding; nothing for normal.
proc dolvan::button::Mark {path} {
    variable default
    variable plain
    set widget ::dolvan::button::widget$path
    $widget configure {*}$plain($path)
    if {$default($path) ne "active"} return
    set ring 2
    set accent [dict get $::dolvan::palette accent]
    $widget configure -highlightthickness $ring -highlightbackground $accent -highlightcolor $accent \
            -padx [expr {max(0, [winfo pixels $path [dict get $plain($path) -padx]] - $ring)}] \
            -pady [expr {max(0, [winfo pixels $path [dict get $plain($path) -pady]] - $ring)}]
}

# Whether word is an abbreviation of -default that Tk takes (-d alone is
# ambiguous).
proc dolvan::button::IsDefault {word} {
    expr {[string length $word] > 2 && [string first $word -default] == 0}
}

proc dolvan::button::Command {path subcommand args} {
    variable default
    set widget ::dolvan::button::widget$path
    if {[string length $subcommand] > 1 && [string first $subcommand configure] == 0} {
        if {[llength $args] == 1 && [IsDefault [lindex $args 0]]} {
            return [list -default default Default disabled $default($path)]
        }
        if {[llength $args] < 2} {
            set all [$widget configure {*}$args]
            if {[llength $args] == 0} {
                set at [lsearch -index 0 -exact $all -default]
                lset all $at 4 $default($path)
            }
            return $all
        }
        set options {}
        set given ""
        foreach {option value} $args {
            if {[IsDefault $option]} { set given $value } else { lappend options $option $value }
        }
        if {$given ne ""} {
            $widget configure -default $given  ;# Tk's own check of the value
            set default($path) [$widget cget -default]
            $widget configure -default disabled
        }
        set result [$widget configure {*}$options]
        if {$given ne ""} { Mark $path }
        return $result
    }
    if {[string length $subcommand] > 1 && [string first $subcommand cget] == 0 &&
            [llength $args] == 1 && [IsDefault [lindex $args 0]]} {
        return $default($path)
    }
    return [$widget $subcommand {*}$args]
}

# Gives a clam style one flat colour: clam draws the edges inside the border
# in -lightcolor and -darkcolor, which follow the fill here, also in the
# states of the map (state colour ...).
proc dolvan::FlatStyle {style colour map} {
    ttk::style configure $style -background $colour -lightcolor $colour -darkcolor $colour
    ttk::style map $style -background $map -lightcolor $map -darkcolor $map
}

# The ttk theme clam in the palette's colours, with flat buttons and fields,
# a focus ring of the accent colour and scroll bars without arrows.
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
            ttk::style map $style -indicatorbackground \
                    [list pressed $pressed disabled $background {!disabled alternate} $accent]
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
        ttk::style configure TLabelframe -relief solid -borderwidth 1
        ttk::style configure Sash -gripcount 0
    }
    ttk::style theme use clam
}

if {$dolvan::look eq "modern"} { dolvan::UseModernLook }
