# Tests of the combobox widget text. Run: xvfb-run -a tclsh tests/widgets/combobox.test.tcl
# The commands are written as the REXX functions build them: the path first, then the
# subcommand words, then each argument in double quotes; options at creation as
# "-option {value}". User input comes from event generate, and at the end from real
# pointer and key events sent through the X server with xdotool.
source [file join [file dirname [info script]] harness.tcl]
harness::load combobox-1.tcl combobox-2.tcl

namespace eval t {}

# A fresh combobox .cb (in toplevel $top when given) with $count items "Item 1" ...
proc t::make {count args} {
    catch {destroy .cb}
    uplevel #0 [list combobox::combobox .cb {*}$args]
    pack .cb -padx 10 -pady 10
    if {$count} {
        .cb list insert end {*}[lmap i [lseq 1 $count] {set x "Item $i"}]
    }
    update
    harness::drain
    return .cb
}
proc t::lseq {from to} {
    set result {}
    for {set i $from} {$i <= $to} {incr i} {lappend result $i}
    return $result
}
proc t::posted {w} {dict get $::combobox::State($w) posted}
# A key press in the entry; keysym may carry modifiers, as in Alt-Down.
proc t::key {w keysym} {
    set modifiers [lrange [split $keysym -] 0 end-1]
    set keysym [lindex [split $keysym -] end]
    event generate $w.entry <[join [concat $modifiers KeyPress $keysym] -]>
    update
}
proc t::focusEntry {w} {
    focus -force $w.entry
    update
}
proc t::listbox {w} {return $w.popup.listbox}
# The number of item rows the shown list has room for.
proc t::rows {w} {
    set lb [listbox $w]
    expr {[winfo height $lb] / ([font metrics [$lb cget -font] -linespace] + 1)}
}
# The screen coordinates of the middle of item $i of the list.
proc t::itemPoint {w i} {
    set lb [listbox $w]
    lassign [$lb bbox $i] x y width height
    list [expr {$x + 5}] [expr {$y + $height / 2}]
}

wm geometry . +0+0
update

# ---------------------------------------------------------------------------
# What the text defines, and loading it again in a separate interpreter.

harness::check "package combobox 2.0" {package present combobox} 2.0
harness::checkTrue "creation command exists" {[llength [info commands ::combobox::combobox]] == 1}
harness::checkTrue "no helper leaks into the global namespace" \
        {[llength [info commands ::Post]] + [llength [info commands ::Unpost]] == 0}

proc t::loadInChild {} {
    set child [interp create]
    $child eval {package require Tk}
    foreach file {tklib/startup.tcl widgets/combobox-1.tcl widgets/combobox-2.tcl} {
        set f [open [file join $::harness::root $file]]
        fconfigure $f -encoding utf-8
        $child eval [read $f]
        close $f
    }
    set result [$child eval {
        set windows [winfo children .]
        combobox::combobox .c -command {setDolvan picked}
        .c list insert "end" "x" "y"
        .c select "1"
        list [package present combobox] $windows [.c get] $dolvancommandlist
    }]
    interp delete $child
    return $result
}
harness::check "loads cleanly in a second interpreter, creating no window" \
        {t::loadInChild} {2.0 {} y {{picked .c y}}}

# ---------------------------------------------------------------------------
# Creation, options and the widget command.

harness::check "creation returns the path" {
    destroy .cb
    set r [combobox::combobox .cb -width {12} -command {setDolvan chosen}]
    list $r [.cb cget -width] [winfo class .cb]
} {.cb 12 Combobox}

harness::check "defaults of the own options" {
    t::make 0
    lmap o {-command -commandstate -cursor -editable -height -image -maxheight -state -value} {
        .cb cget $o
    }
} {{} normal {} 1 0 {} 10 normal {}}

harness::check "entry options default to those of an entry" {
    entry .plain
    set r [lmap o {-background -borderwidth -relief -font -foreground -selectbackground
                   -width -highlightthickness} {
        expr {[.cb cget $o] eq [.plain cget $o]}
    }]
    destroy .plain
    set r
} {1 1 1 1 1 1 1 1}

harness::check "synonyms and abbreviations of options" {
    .cb configure -bg {#eeeeee} -maxh {4}
    list [.cb cget -background] [.cb cget -maxheight] [.cb configure -bg] \
            [lrange [.cb configure -maxheight] 0 3]
} {{#eeeeee} 4 {-bg -background} {-maxheight maxHeight Height 10}}

harness::check "colours and font reach the list" {
    .cb configure -foreground {#123456} -font {Helvetica 14}
    lmap o {-background -foreground -font} {[t::listbox .cb] cget $o}
} {{#eeeeee} #123456 {Helvetica 14}}

harness::checkTrue "configure lists every option" {
    [llength [.cb configure]] == 27 && [lindex [.cb configure] 0 0] eq "-background"
}

foreach {name script message} {
    "ambiguous option"        {.cb cget -b}
        {ambiguous option "-b": must be -background, -bd, -bg, -borderwidth, -command, -commandstate, -cursor, -editable, -fg, -font, -foreground, -height, -highlightbackground, -highlightcolor, -highlightthickness, -image, -maxheight, -relief, -selectbackground, -selectborderwidth, -selectforeground, -state, -takefocus, -textvariable, -value, -width, or -xscrollcommand}
    "bad -state"              {.cb configure -state {off}}
        {bad state value "off": must be disabled or normal}
    "bad -commandstate"       {.cb configure -commandstate {x}}
        {bad commandstate value "x": must be disabled or normal}
    "bad -height"             {.cb configure -height {-2}}
        {expected non-negative integer but got "-2"}
    "bad -editable"           {.cb configure -editable {maybe}}
        {expected boolean value but got "maybe"}
    "missing value"           {.cb configure -state {disabled} -width}
        {value for "-width" missing}
    "unknown subcommand"      {.cb frobnicate}
        {bad option "frobnicate": must be bbox, cget, close, configure, curselection, delete, get, icursor, index, insert, list, open, scan, select, selection, subwidget, toggle, or xview}
    "ambiguous subcommand"    {.cb s}
        {ambiguous option "s": must be bbox, cget, close, configure, curselection, delete, get, icursor, index, insert, list, open, scan, select, selection, subwidget, toggle, or xview}
    "list subcommand exact"   {.cb list ins "end" "a"}
        {bad list option "ins": must be delete, get, index, insert, or size}
    "select without index"    {.cb select}
        {usage: .cb select index}
    "select with two indexes" {.cb select "1" "2"}
        {usage: .cb select index}
    "unknown subwidget"       {.cb subwidget "scrollbar"}
        {unknown subwidget scrollbar}
    "entry errors name the combobox" {.cb insert "end"}
        {wrong # args: should be ".cb insert index text"}
    "select outside the list" {.cb select "0"}
        {item index "0" out of range}
} {
    harness::checkError $name $script $message
}
harness::check "a bad -state keeps the old value" {.cb cget -state} normal

harness::check "a bad option at creation leaves no widget" {
    destroy .cb
    catch {combobox::combobox .cb -nosuch {1}} message
    list $message [winfo exists .cb] [info commands .cb] [info exists combobox::State(.cb)]
} [list {bad option "-nosuch": must be -background, -bd, -bg, -borderwidth, -command, -commandstate, -cursor, -editable, -fg, -font, -foreground, -height, -highlightbackground, -highlightcolor, -highlightthickness, -image, -maxheight, -relief, -selectbackground, -selectborderwidth, -selectforeground, -state, -takefocus, -textvariable, -value, -width, or -xscrollcommand} 0 {} 0]

harness::check "subwidget names and paths" {
    t::make 0
    list [.cb subwidget] [lmap n [.cb subwidget] {.cb subwidget $n}] [.cb subw "entry"] \
            [winfo class [.cb subwidget "vsb"]] [winfo toplevel [.cb subwidget "popup"]]
} {{button entry listbox popup vsb} {.cb.button .cb.entry .cb.popup.listbox .cb.popup .cb.popup.vsb} .cb.entry TScrollbar .cb.popup}

harness::check "entry subcommands act on the shown text" {
    .cb insert "end" "hello world"
    .cb delete "0" "6"
    .cb icursor "2"
    list [.cb get] [.cb index "insert"] [.cb cget -value] [.cb index "end"]
} {world 2 world 5}

harness::check "list subcommands" {
    .cb list insert "end" "a" "b" "c d"
    .cb list insert "0" "first"
    set r [list [.cb list size] [.cb list get "0"] [.cb list get "1" "end"] [.cb list index "end"]]
    .cb list delete "0"
    .cb list delete "1" "end"
    lappend r [.cb list get "0" "end"] [.cb list size]
} {4 first {a b {c d}} 4 a 1}

harness::check "image on the button, and back to the arrow" {
    image create photo t::dot -width 6 -height 6
    .cb configure -image {t::dot}
    set r [list [.cb.button cget -image]]
    .cb configure -image {}
    lappend r [string match image* [.cb.button cget -image]]
} {t::dot 1}
harness::checkError "an image that does not exist" {.cb configure -image {nosuch}} \
        {image "nosuch" doesn't exist}

# Items appended while the list is hidden reach its listbox only when they are
# needed; every list subcommand must see them in order before that.
foreach {name script expected} {
    "size, get and index"   {list [.cb list size] [.cb list get 0 end] [.cb list index end]}
                            {5 {a b {c d} e f} 5}
    "insert at an index"    {.cb list insert 1 z; .cb list get 0 end}  {a z b {c d} e f}
    "delete a range"        {.cb list delete 1 3; .cb list get 0 end}  {a f}
    "select the last item"  {.cb select end; list [.cb get] [.cb curselection]}  {f 4}
    "curselection"          {.cb select 1; .cb list insert end g; list [.cb curselection] [.cb list size]}
                            {1 6}
    "open the list"         {.cb open; update; list [[t::listbox .cb] size] [winfo ismapped .cb.popup.vsb]}
                            {5 0}
} {
    t::make 0
    .cb list insert "end" "a" "b" "c d"
    .cb list insert "end" "e"
    .cb list insert "end"
    .cb list insert "end" "f"
    harness::check "items appended before the list is shown: $name" $script $expected
    .cb close
}
# Deleting while some items are in the listbox and some are kept for later must do
# what a plain listbox holding them all does.
foreach range {
    {0 end} end 4 {2 4} {-5 1} {3 100} {4 2} active {1 end} 10 {0x1 3}
} {
    t::make 0
    .cb list insert "end" "a" "b" "c"
    .cb select "1"
    .cb list insert "end" "d" "e" "f"
    listbox .reference
    .reference insert end a b c d e f
    .reference selection set 1
    .reference activate 1
    .cb list delete {*}$range
    .reference delete {*}$range
    harness::check "delete $range with items kept for later" {
        list [.cb list size] [.cb list get 0 end] [.cb curselection]
    } [list [.reference size] [.reference get 0 end] [.reference curselection]]
    destroy .reference
}
# Emptying a list that has been in the listbox must leave the listbox as its own
# delete of every item leaves it (a combobox whose listbox was handed out still
# uses that), for the items inserted afterwards too.
proc t::listboxState {lb} {
    list [$lb size] [$lb curselection] [$lb index active] [$lb index anchor] \
            [$lb yview] [$lb cget -listvariable] [$lb get 0 end]
}
foreach {name count index view range} {
    "a selected item"       10  3  0 {0 end}
    "scrolled down"         30 20 12 {0 end}
    "numbers past the ends" 30 29 20 {-3 100}
} {
    t::make $count
    combobox::combobox .twin
    set twin [.twin subwidget listbox]
    .twin list insert end {*}[lmap i [t::lseq 1 $count] {set x "Item $i"}]
    foreach cb {.cb .twin} {
        $cb select $index
        [t::listbox $cb] yview $view
        $cb list delete {*}$range
    }
    harness::check "the listbox emptied whole: $name" {t::listboxState [t::listbox .cb]} \
            [t::listboxState $twin]
    foreach cb {.cb .twin} {
        $cb list insert end "p" "q" "r" "s" "t"
        $cb list size
        $cb list get 0
    }
    harness::check "the listbox emptied whole, then filled: $name" {t::listboxState [t::listbox .cb]} \
            [t::listboxState $twin]
    foreach cb {.cb .twin} {
        $cb select 1
    }
    harness::check "the listbox emptied whole, filled, an item chosen: $name" \
            {t::listboxState [t::listbox .cb]} [t::listboxState $twin]
    destroy .twin
}
harness::check "the list emptied and filled again while it is shown" {
    t::make 12
    .cb open
    update
    .cb list delete 0 end
    update
    set r [list [winfo ismapped .cb.popup.vsb] [.cb list size]]
    .cb list insert end {*}[t::lseq 1 11]
    update
    lappend r [winfo ismapped .cb.popup.vsb] [[t::listbox .cb] size]
    .cb close
    set r
} {0 0 1 11}
harness::check "items appended while the list is shown go in at once" {
    t::make 9
    .cb open
    update
    .cb list insert "end" "x" "y"
    update
    list [[t::listbox .cb] get end] [winfo ismapped .cb.popup.vsb] [.cb list size]
} {y 1 11}
harness::check "the listbox handed out holds every item, also those appended later" {
    t::make 0
    .cb list insert "end" "a" "b"
    set lb [.cb subwidget "listbox"]
    set r [list [$lb get 0 end]]
    .cb list insert "end" "c"
    lappend r [$lb get 0 end] [.cb list size]
} {{a b} {a b c} 3}
harness::check "a closed list with appended items opens on the entry's value" {
    t::make 3
    .cb list insert "end" "x" "Item 2" "z"
    .cb configure -value "z"
    .cb open
    update
    list [[t::listbox .cb] curselection] [[t::listbox .cb] size]
} {5 6}
.cb close

# ---------------------------------------------------------------------------
# -command: on select, on a changed text (Return, leaving), on -value.

harness::check "select makes the value, selects the item and runs -command" {
    t::make 5 -command {setDolvan chosen}
    .cb select "2"
    .cb select "end"
    .cb select "end"
    list [.cb get] [.cb curselection] [harness::drain]
} {{Item 5} 4 {{chosen .cb {Item 3}} {chosen .cb {Item 5}} {chosen .cb {Item 5}}}}

harness::check "-value shows the text and runs -command" {
    .cb configure -value {Some [text] $here}
    list [.cb get] [.cb cget -value] [harness::drain]
} {{Some [text] $here} {Some [text] $here} {{chosen .cb {Some [text] $here}}}}

harness::check "-value at creation runs -command given after it" {
    destroy .cb
    combobox::combobox .cb -value {v0} -command {setDolvan chosen}
    harness::drain
} {{chosen .cb v0}}

harness::check "Return runs -command only for a changed text" {
    t::make 3 -command {setDolvan chosen}
    t::focusEntry .cb
    t::key .cb Return
    .cb insert "end" "typed"
    t::key .cb Return
    t::key .cb Return
    harness::drain
} {{chosen .cb typed}}

harness::check "leaving the entry runs -command for a changed text" {
    entry .other
    pack .other
    t::focusEntry .cb
    .cb insert "end" "+more"
    focus -force .other
    update
    t::focusEntry .cb
    focus -force .other
    update
    destroy .other
    harness::drain
} {{chosen .cb typed+more}}

harness::check "-commandstate disabled suppresses -command" {
    .cb configure -commandstate {disabled}
    .cb select "0"
    .cb configure -value {quiet}
    .cb configure -commandstate {normal}
    list [.cb get] [harness::drain]
} {quiet {}}

harness::check "a Tcl -command gets the path and the value as two words" {
    set ::t::got {}
    .cb configure -command {lappend ::t::got}
    .cb select "1"
    set ::t::got
} {.cb {Item 2}}

harness::check "-textvariable follows the value" {
    .cb configure -command {} -textvariable {::t::text}
    .cb select "0"
    set r [list $::t::text]
    set ::t::text "set by the program"
    lappend r [.cb cget -value]
} {{Item 1} {set by the program}}

# ---------------------------------------------------------------------------
# The drop-down list: size, scrollbar, placement, grab.

foreach {name count options rows scrollbar} {
    "12 items: 10 shown and a scrollbar"  12 {}               10 1
    "5 items: all shown, no scrollbar"     5 {}                5 0
    "-height 3 of 5 items"                 5 {-height {3}}     3 1
    "-maxheight 4 of 12 items"            12 {-maxheight {4}}  4 1
    "empty list: one empty row"            0 {}                1 0
} {
    harness::check "list size: $name" [list apply {{count options} {
        t::make $count {*}$options
        .cb open
        update
        set r [list [t::posted .cb] [t::rows .cb] \
                [winfo ismapped .cb.popup.vsb]]
        .cb close
        update
        set r
    }} $count $options] [list 1 $rows $scrollbar]
}

harness::check "the list opens under the combobox, as wide as it" {
    t::make 12
    .cb open
    update
    set r [list [winfo rootx .cb.popup] [winfo rooty .cb.popup] [winfo width .cb.popup]]
    .cb close
    update
    expr {$r eq [list [winfo rootx .cb] [expr {[winfo rooty .cb] + [winfo height .cb]}] \
            [winfo width .cb]] ? "under" : $r}
} under

# The combobox's own sizes at a screen of dpi dots per inch: the arrow button's
# padding, the field's margin, the list's ring and padding, and what the shown
# list takes beyond its rows (with a font of a fixed height in pixels).
proc t::scaledSizes {dpi} {
    harness::atDpi $dpi {
        t::make 3 -font {Helvetica -20}
        .cb open
        update
        set lb [t::listbox .cb]
        set rows [expr {[dict get $::combobox::State(.cb) rows] *
                ([font metrics [$lb cget -font] -linespace] + 1 + 2 * [$lb cget -selectborderwidth])}]
        set r [list [.cb.button cget -padx] [lindex [dict get [grid info .cb.entry] -padx] 0] \
                [.cb.popup cget -highlightthickness] [dict get [grid info $lb] -padx] \
                [dict get [grid info $lb] -pady] [expr {[winfo height .cb.popup] - $rows}]]
        .cb close
        update
        set r
    }
}
set t::at96 [t::scaledSizes 96]
harness::check "at 192 dpi its sizes are twice as large" {t::scaledSizes 192} [lmap size $t::at96 {expr {2 * $size}}]

harness::check "near the bottom right corner the list stays on screen" {
    toplevel .corner
    set sw [winfo screenwidth .]
    set sh [winfo screenheight .]
    wm geometry .corner +[expr {$sw - 120}]+[expr {$sh - 60}]
    combobox::combobox .corner.cb
    .corner.cb list insert end {*}[t::lseq 1 30]
    pack .corner.cb
    update
    .corner.cb open
    update
    set p .corner.cb.popup
    set r [list [expr {[winfo rootx $p] + [winfo width $p] <= $sw}] \
            [expr {[winfo rooty $p] + [winfo height $p] == [winfo rooty .corner.cb]}] \
            [expr {[winfo rooty $p] >= 0}]]
    destroy .corner
    update
    set r
} {1 1 1}

harness::check "the list takes the grab and gives back the one it replaced" {
    toplevel .dialog
    wm geometry .dialog +300+0
    combobox::combobox .dialog.cb
    .dialog.cb list insert end a b c
    pack .dialog.cb
    update
    grab .dialog
    .dialog.cb open
    update
    set r [list [grab current]]
    .dialog.cb close
    update
    lappend r [grab current] [grab status .dialog]
    grab release .dialog
    destroy .dialog
    set r
} {.dialog.cb.popup .dialog local}

harness::check "toggle opens and closes" {
    t::make 3
    .cb toggle
    update
    set r [t::posted .cb]
    .cb toggle
    update
    lappend r [t::posted .cb] [winfo ismapped .cb.popup] [grab current]
} {1 0 0 {}}

# ---------------------------------------------------------------------------
# Keyboard.

harness::check "Down opens, moves, Return chooses" {
    t::make 12 -command {setDolvan chosen}
    t::focusEntry .cb
    t::key .cb Down
    set r [list [t::posted .cb] [.cb curselection]]
    t::key .cb Down
    t::key .cb Down
    lappend r [.cb curselection]
    t::key .cb Return
    lappend r [t::posted .cb] [.cb get] [harness::drain]
} {1 {} 1 0 {Item 2} {{chosen .cb {Item 2}}}}

harness::check "the list opens on the item that is the value" {
    t::key .cb Alt-Down
    set r [list [t::posted .cb] [.cb curselection]]
    t::key .cb Escape
    set r
} {1 1}

harness::check "moving keys" {
    t::key .cb Down
    set r {}
    foreach keysym {Next Next Next Prior Home End Up Down Down} {
        t::key .cb $keysym
        lappend r [.cb curselection]
    }
    t::key .cb Escape
    set r
} {10 11 11 2 0 11 10 11 11}

harness::check "Escape closes without choosing and keeps the old selection" {
    t::key .cb Down
    t::key .cb End
    t::key .cb Escape
    list [t::posted .cb] [.cb get] [.cb curselection] [harness::drain]
} {0 {Item 2} 1 {}}

harness::check "Escape with the list closed is left to other bindings" {
    set ::t::escaped 0
    bind .cb.entry <Escape> {set ::t::escaped 1}
    t::key .cb Escape
    bind .cb.entry <Escape> {}
    set ::t::escaped
} 1

harness::check "Tab closes the list and moves on" {
    entry .next
    pack .next
    t::focusEntry .cb
    t::key .cb Down
    event generate .cb.entry <Tab>
    update
    set r [list [t::posted .cb] [focus]]
    destroy .next
    set r
} {0 .next}

# ---------------------------------------------------------------------------
# Mouse (generated events).

harness::check "arrow button opens; hover highlights; release on an item chooses it" {
    t::make 12 -command {setDolvan chosen}
    event generate .cb.button <ButtonPress-1>
    event generate .cb.button <ButtonRelease-1>
    update
    set r [list [t::posted .cb] [focus]]
    set lb [t::listbox .cb]
    lassign [t::itemPoint .cb 4] x y
    # The grab sends motion to the window under the real pointer: move it there.
    event generate $lb <Motion> -x $x -y $y -warp 1
    update
    lappend r [.cb curselection]
    event generate $lb <ButtonRelease-1> -x $x -y $y
    update
    lappend r [t::posted .cb] [.cb get] [harness::drain]
} {1 .cb.entry 4 0 {Item 5} {{chosen .cb {Item 5}}}}

harness::check "release on the empty space below the items chooses nothing" {
    t::make 3 -height {6} -command {setDolvan chosen}
    .cb open
    update
    set lb [t::listbox .cb]
    event generate $lb <ButtonRelease-1> -x 5 -y [expr {[winfo height $lb] - 3}]
    update
    set r [list [t::posted .cb] [harness::drain]]
    .cb close
    set r
} {1 {}}

harness::check "a click outside the list closes it and chooses nothing" {
    t::make 12 -command {setDolvan chosen}
    .cb open
    update
    event generate .cb.popup <ButtonPress-1> -x 0 -y 0 \
            -rootx [expr {[winfo rootx .cb.popup] + [winfo width .cb.popup] + 20}] \
            -rooty [winfo rooty .cb.popup]
    update
    list [t::posted .cb] [grab current] [harness::drain]
} {0 {} {}}

harness::check "wheel scrolls the list: MouseWheel and buttons 4/5" {
    t::make 40
    .cb open
    update
    set lb [t::listbox .cb]
    set r {}
    event generate $lb <MouseWheel> -delta -120
    lappend r [$lb nearest 0]
    event generate $lb <ButtonPress-5>
    event generate $lb <ButtonPress-5>
    lappend r [$lb nearest 0]
    event generate $lb <ButtonPress-4>
    lappend r [$lb nearest 0]
    event generate $lb <MouseWheel> -delta 120
    lappend r [$lb nearest 0]
    .cb close
    update
    set r
} {3 9 6 3}

# ---------------------------------------------------------------------------
# -editable 0 and -state disabled.

harness::check "-editable 0: typing changes nothing, a click opens the list" {
    t::make 4 -editable {0} -value {Item 2}
    t::focusEntry .cb
    t::key .cb x
    set r [list [.cb get]]
    event generate .cb.entry <ButtonPress-1> -x 5 -y 5
    update
    lappend r [t::posted .cb] [.cb curselection]
    event generate .cb.entry <Escape>
    update
    .cb insert "end" "!"
    lappend r [.cb get]
} {{Item 2} 1 1 {Item 2!}}

harness::check "-state disabled: items can be added, the list cannot be opened" {
    t::make 2 -state {disabled}
    .cb list insert "end" "Item 3"
    .cb open
    .cb toggle
    event generate .cb.button <ButtonPress-1>
    t::focusEntry .cb
    t::key .cb Down
    update
    list [.cb list size] [t::posted .cb] [winfo ismapped .cb.popup] [.cb.entry cget -state]
} {3 0 0 disabled}

harness::check "-state disabled while the list is shown closes it" {
    .cb configure -state {normal}
    .cb open
    update
    set r [t::posted .cb]
    .cb configure -state {disabled}
    update
    lappend r [t::posted .cb] [grab current]
} {1 0 {}}

harness::check "-value and select work while disabled" {
    .cb configure -value {shown}
    set r [list [.cb get]]
    .cb select "0"
    lappend r [.cb get]
} {shown {Item 1}}

# ---------------------------------------------------------------------------
# Lifetime: separate state, destruction frees everything.

harness::check "two comboboxes share nothing" {
    t::make 3
    combobox::combobox .cb2 -maxheight {2}
    .cb2 list insert end x
    .cb select "1"
    list [.cb cget -maxheight] [.cb2 cget -maxheight] [.cb2 get] [.cb2 list size]
} {10 2 {} 1}

harness::check "destroying frees the command and the state; the path can be reused" {
    .cb open
    update
    destroy .cb .cb2
    update
    set r [list [info commands .cb] [info exists combobox::Options(.cb)] \
            [info exists combobox::State(.cb2)] [info exists combobox::Later(.cb2)] [grab current]]
    lappend r [combobox::combobox .cb] [.cb list size]
    destroy .cb
    set r
} {{} 0 0 0 {} .cb 0}

# ---------------------------------------------------------------------------
# Real pointer and key events through the X server.

proc t::xdo {args} {
    exec xdotool {*}$args
    after 120
    update
}
proc t::xclick {window x y} {
    xdo mousemove --sync [expr {[winfo rootx $window] + $x}] [expr {[winfo rooty $window] + $y}]
    xdo click 1
}

proc t::realEvents {} {
    t::make 12 -command {setDolvan chosen}
    entry .after
    pack .after
    update
    set r {}
    # Type into the entry, leave it with Tab: the changed text is announced.
    t::xclick .cb.entry 10 5
    t::xdo type "abc"
    t::xdo key Tab
    lappend r [focus] [harness::drain]
    # Arrow button, Down twice, Return.
    t::xclick .cb.button 4 4
    t::xdo key Down Down
    t::xdo key Return
    lappend r [t::posted .cb] [harness::drain]
    # Arrow button, then a click outside the list closes it.
    t::xclick .cb.button 4 4
    lappend r [t::posted .cb]
    t::xclick .cb.popup [expr {[winfo width .cb.popup] + 30}] 5
    lappend r [t::posted .cb] [harness::drain]
    # Press on the arrow, drag to an item, release there.
    t::xdo mousemove --sync [expr {[winfo rootx .cb.button] + 4}] [expr {[winfo rooty .cb.button] + 4}]
    t::xdo mousedown 1
    lassign [t::itemPoint .cb 6] x y
    set lb [t::listbox .cb]
    t::xdo mousemove --sync [expr {[winfo rootx $lb] + $x}] [expr {[winfo rooty $lb] + $y}]
    t::xdo mousemove --sync [expr {[winfo rootx $lb] + $x + 1}] [expr {[winfo rooty $lb] + $y}]
    t::xdo mouseup 1
    lappend r [t::posted .cb] [harness::drain]
    # Wheel in the open list.
    t::xclick .cb.button 4 4
    t::xdo mousemove --sync [expr {[winfo rootx $lb] + 10}] [expr {[winfo rooty $lb] + 10}]
    t::xdo click 5
    lappend r [$lb nearest 0]
    t::xdo key Escape
    lappend r [t::posted .cb]
    destroy .after
    return $r
}

if {[auto_execok xdotool] eq ""} {
    puts "xdotool not found: skipping the tests with real X events"
} else {
    foreach w [winfo children .] {
        if {[winfo toplevel $w] eq $w} {destroy $w}
    }
    harness::check "real pointer and key events" {t::realEvents} \
            {.after {{chosen .cb abc}} 0 {{chosen .cb {Item 2}}} 1 0 {} 0 {{chosen .cb {Item 7}}} 2 0}
}

harness::finish
