# Tests of the multi-column listbox text (widgets/mclistbox-1.tcl and -2.tcl).
# Commands are written as the REXX functions build them (TkMCListbox,
# TkMCListboxColumnAdd, TkInsert, ...). User input comes from event generate, and
# in the last group from real pointer and key events sent with xdotool.
# Run: xvfb-run -a tclsh tests/widgets/mclistbox.test.tcl
source [file join [file dirname [info script]] harness.tcl]
harness::load mclistbox-1.tcl mclistbox-2.tcl

# A fresh listbox .m with three columns, packed and drawn.
proc newListbox {args} {
    destroy .m
    harness::drain
    mclistbox::mclistbox .m {*}$args
    .m column add name -label {Name}
    .m column add size -label {Size} -width {10}
    .m column add date -label {Date}
    pack .m -fill both -expand 1
    update
    return .m
}

proc fill {count} {
    for {set i 0} {$i < $count} {incr i} {
        .m insert "end" "n$i s$i d$i"
    }
    update
}

# The middle of a row in window coordinates, from its bounding box.
proc rowPoint {index} {
    lassign [.m bbox $index] x y width height
    list [expr {max($x, 0) + 10}] [expr {$y + $height / 2}]
}

proc click {index args} {
    lassign [rowPoint $index] x y
    event generate .m <ButtonPress-1> -x $x -y $y {*}$args
    event generate .m <ButtonRelease-1> -x $x -y $y {*}$args
    update
}

proc key {keysym} {
    focus -force .m
    update
    event generate .m <KeyPress-$keysym>
    update
}

proc labelOf {column} {
    dict get $mclistbox::Col(.m) $column label
}

# --- What the texts define ---------------------------------------------------

harness::check "package version" {package present mclistbox} 1.02
harness::checkTrue "creation command" {[llength [info commands ::mclistbox::mclistbox]] == 1}
harness::check "no window made at load time" {winfo children .} {}

# Both pieces evaluate again, in order, in a second interpreter with Tk.
harness::check "pieces evaluate in a new interpreter" {
    set child [interp create]
    $child eval {package require Tk; wm withdraw .}
    foreach piece {mclistbox-1.tcl mclistbox-2.tcl} {
        set f [open [file join $harness::root widgets $piece]]
        set text [read $f]
        close $f
        $child eval $text
    }
    set result [$child eval {list [package present mclistbox] [winfo children .] \
        [mclistbox::mclistbox .x] [.x size]}]
    interp delete $child
    set result
} {1.02 {} .x 0}

# --- Creation and widget options ---------------------------------------------

harness::check "TkMCListbox returns the path" {
    set r [mclistbox::mclistbox .m -width {40} -height {5}]
    list $r [.m cget -width] [.m cget -height] [winfo exists .m]
} {.m 40 5 1}
destroy .m

# Defaults: those of a plain listbox and label, and the fixed ones.
listbox .referenceListbox
label .referenceLabel
mclistbox::mclistbox .m
foreach {option source key} {
    -background listbox -background   -borderwidth listbox -borderwidth
    -cursor listbox -cursor           -exportselection listbox -exportselection
    -font listbox -font               -foreground listbox -foreground
    -height listbox -height           -highlightthickness listbox -highlightthickness
    -relief listbox -relief           -selectbackground listbox -selectbackground
    -selectmode listbox -selectmode   -setgrid listbox -setgrid
    -takefocus listbox -takefocus
    -labelanchor label -anchor        -labelbackground label -background
    -labelfont label -font            -labelforeground label -foreground
    -labelheight label -height        -labelimage label -image
} {
    set expected [.reference[string totitle $source] cget $key]
    harness::check "default $option" [list .m cget $option] $expected
}
destroy .referenceListbox .referenceLabel
foreach {option expected} {
    -width 0 -columnborderwidth 0 -columnbd 0 -columnrelief flat -fillcolumn {}
    -labelborderwidth 1 -labelbd 1 -labelrelief raised -labels 1
    -resizablecolumns 1 -selectcommand {} -xscrollcommand {} -yscrollcommand {}
} {
    harness::check "default $option" [list .m cget $option] $expected
}

# The widget's own sizes at a screen of dpi dots per inch (with a font of a fixed
# height in pixels): the labels' default border and their padding, what a row takes
# beyond its text, where a cell's text begins, and how near a label's edge the
# pointer starts a resize.
proc scaledSizes {dpi} {
    harness::atDpi $dpi {
        newListbox -font {Helvetica -20}
        .m insert end {Earth 1 today}
        update
        set canvas ::mclistbox::widget::.m
        set text [lindex [lmap id [$canvas find all] {
            expr {[$canvas type $id] eq "text" && [$canvas itemcget $id -text] eq "Earth" ? $id : [continue]}
        }] 0]
        set inset [expr {[.m cget -borderwidth] + [.m cget -highlightthickness]}]
        set label [dict get $::mclistbox::Col(.m) name label]
        set width [winfo width $label]
        set zone 0
        while {[mclistbox::ResizeEdge .m name [expr {$width - $zone - 1}] $width] eq "name"} {incr zone}
        list [.m cget -labelborderwidth] [$label cget -padx] [$label cget -pady] \
            [expr {[dict get $::mclistbox::View(.m) rowHeight] - [font metrics {Helvetica -20} -linespace]}] \
            [expr {round([lindex [$canvas coords $text] 0]) - $inset}] $zone
    }
}
set at96 [scaledSizes 96]
harness::check "at 192 dpi its sizes are twice as large" {scaledSizes 192} [lmap size $at96 {expr {2 * $size}}]
destroy .m

# Unless -width is set, the widget asks for the width of its shown columns.
harness::check "the requested width follows the columns" {
    newListbox
    set cw [font measure [.m cget -font] 0]
    set inset [expr {2 * ([.m cget -borderwidth] + [.m cget -highlightthickness])}]
    set r [list [expr {[winfo reqwidth .m] - $inset == 50 * $cw}]]
    .m column configure size -visible 0
    update
    lappend r [expr {[winfo reqwidth .m] - $inset == 40 * $cw}]
    .m configure -width 12
    update
    lappend r [expr {[winfo reqwidth .m] - $inset == 12 * $cw}]
    .m configure -width 0
    .m column add more -width 5
    update
    lappend r [expr {[winfo reqwidth .m] - $inset == 45 * $cw}]
    destroy .m
    mclistbox::mclistbox .m
    update
    lappend r [expr {[winfo reqwidth .m] - $inset == 20 * $cw}]
} {1 1 1 1 1}
destroy .m
mclistbox::mclistbox .m

harness::check "aliases and abbreviations" {
    .m configure -bd {3} -bg {white} -fg {navy} -labelbg {gray90} -labelfg {black} -columnbo {2}
    list [.m cget -borderwidth] [.m cget -background] [.m cget -foreground] \
        [.m cget -labelbackground] [.m cget -labelforeground] [.m cget -columnborderwidth] \
        [.m cget -resiz]
} {3 white navy gray90 black 2 1}
harness::check "configure of one option" {.m configure -bd} {-borderwidth borderWidth BorderWidth 1 3}
harness::check "TkGetConfig of an alias" {.m configure "-bd"} {-borderwidth borderWidth BorderWidth 1 3}
harness::check "configure lists every option" {
    set all [.m configure]
    list [llength $all] [lindex $all [lsearch -index 0 $all -bd]] [lsearch -index 0 $all -yscrollcommand] >= 0
} {41 {-bd -borderwidth} 40 >= 0}
harness::check "boolean values are stored as 0 or 1" {
    .m configure -labels {no} -resizablecolumns {yes}
    set r [list [.m cget -labels] [.m cget -resizablecolumns]]
    .m configure -labels 1
    set r
} {0 1}

foreach {name script message} {
    "negative width refused" {.m configure -width {-1}}      {bad width "-1": must be a number of characters from 0}
    "unknown option"        {.m configure -foo {1}}          {bad option "-foo": must be -background, -bd, -bg, -borderwidth, -columnbd, -columnborderwidth, -columnrelief, -cursor, -exportselection, -fg, -fillcolumn, -font, -foreground, -height, -highlightbackground, -highlightcolor, -highlightthickness, -labelanchor, -labelbackground, -labelbd, -labelbg, -labelborderwidth, -labelfg, -labelfont, -labelforeground, -labelheight, -labelimage, -labelrelief, -labels, -relief, -resizablecolumns, -selectbackground, -selectborderwidth, -selectcommand, -selectforeground, -selectmode, -setgrid, -takefocus, -width, -xscrollcommand, or -yscrollcommand}
    "bad boolean"           {.m configure -labels {maybe}}   {expected boolean value but got "maybe"}
    "bad colour"            {.m configure -selectbackground {nocolour}} {unknown color name "nocolour"}
    "bad relief"            {.m configure -labelrelief {wavy}} {bad relief "wavy": must be flat, groove, raised, ridge, solid, or sunken}
    "missing value"         {.m configure -width {10} -height} {value for "-height" missing}
    "missing creation value" {mclistbox::mclistbox .n -width} {value for "-width" missing}
} {
    harness::checkError $name $script $message
}
harness::checkTrue "ambiguous option" {
    [catch {.m cget -label} message] && [string match {ambiguous option "-label": must be *} $message]
}
harness::check "a failing configure changes nothing" {
    catch {.m configure -width {30} -labels {maybe}}
    list [.m cget -width] [.m cget -labels] [winfo exists .n]
} {0 1 0}
destroy .m

harness::check "creation with a bad option leaves no widget" {
    list [catch {mclistbox::mclistbox .m -bogus {1}}] [winfo exists .m] \
        [info exists mclistbox::Opt(.m)] [llength [info commands .m]]
} {1 0 0 0}

# --- Columns ---------------------------------------------------------------

newListbox
harness::check "column names in display order" {.m column names} {name size date}
harness::check "column cget of the defaults" {
    list [.m column cget "name" "-width"] [.m column cget "name" "-label"] \
        [.m column cget "size" "-width"] [.m column cget "date" "-position"] \
        [.m column cget "name" "-visible"] [.m column cget "name" "-resizable"] \
        [.m column cget "name" "-font"] [.m column cget "name" "-background"]
} [list 20 Name 10 2 1 1 [.m cget -font] [.m cget -background]]
harness::checkError "existing column" {.m column add name -label {Again}} {column "name" already exists}
harness::check "unnamed columns" {
    .m column add
    .m column add -label {Fifth}
    list [.m column names] [.m column cget column-4 -label]
} {{name size date column-3 column-4} Fifth}
harness::check "column delete" {
    .m column delete "column-3"
    .m column delete "column-4"
    .m column names
} {name size date}
harness::check "unnamed column after a deletion takes a free number" {
    .m column add
    .m column add
    set r [.m column names]
    .m column delete column-3
    .m column delete column-4
    set r
} {name size date column-3 column-4}
harness::check "position start, a number and a move" {
    .m column add first -position {start}
    .m column add second -position {1}
    set r [list [.m column names]]
    .m column configure first -position {4}
    lappend r [.m column names]
    .m column delete first second
    lappend r [.m column names]
} {{first second name size date} {second name size date first} {name size date}}
harness::check "column names may be abbreviated" {.m column cget "si" "-wi"} 10
foreach {name script message} {
    "position beyond the last column" {.m column add x -position {4}} {bad position "4": must be start, end or a number from 0 to 3}
    "move beyond the last column"     {.m column configure name -position {3}} {bad position "3": must be start, end or a number from 0 to 2}
    "visible not a boolean"           {.m column configure name -visible {perhaps}} {expected boolean value but got "perhaps"}
    "resizable not a boolean"         {.m column add x -resizable {2x}} {expected boolean value but got "2x"}
    "unknown column"                  {.m column cget "nope" "-width"} {bad column "nope": must be name, size, or date}
    "unknown column option"           {.m column cget "name" "-colour"} {bad option "-colour": must be -background, -bitmap, -font, -foreground, -image, -label, -position, -resizable, -sortorder, -visible, or -width}
    "column subcommand"               {.m column frob} {bad option "frob": must be add, cget, configure, delete, names, or nearest}
    "column delete usage"             {.m column delete} {wrong # args: should be ".m column delete name ?name ...?"}
    "column nearest usage"            {.m column nearest} {wrong # args: should be ".m column nearest x"}
    "column names usage"              {.m column names x} {wrong # args: should be ".m column names"}
} {
    harness::checkError $name $script $message
}
harness::check "a failed column add adds nothing" {.m column names} {name size date}
harness::check "ambiguous column name" {
    .m column add sample
    set r [catch {.m column cget "s" "-width"} message]
    .m column delete sample
    list $r $message
} {1 {ambiguous column "s": must be name, size, date, or sample}}
harness::check "column configure with one option" {.m column configure "name" -width} {-width width Width 20 20}
harness::check "column configure lists every option" {
    lmap d [.m column configure "size"] {list [lindex $d 0] [lindex $d 4]}
} [list {-background #ffffff} {-bitmap {}} [list -font [.m cget -font]] {-foreground #000000} {-image {}} {-label Size} {-position 1} {-resizable 1} {-sortorder none} {-visible 1} {-width 10}]
harness::check "columns follow the listbox colours unless set" {
    .m column configure date -background {yellow}
    .m configure -background {gray95} -foreground {blue}
    set r [list [.m column cget name -background] [.m column cget date -background] [.m column cget date -foreground]]
    .m column configure date -background {} -font {Courier 12}
    .m column configure date -font {}
    lappend r [.m column cget date -background] [expr {[.m column cget date -font] eq [.m cget -font]}]
    .m configure -background {#ffffff} -foreground {#000000}
    set r
} {gray95 yellow blue gray95 1}
harness::check "TkMCListboxColumnNearest at x 5" {.m column nearest "5"} name
harness::check "column nearest across the columns" {
    set x0 [winfo x [labelOf size]]
    set x1 [expr {$x0 + [winfo width [labelOf size]] + 2}]
    list [.m column nearest [expr {$x0 + 5}]] [.m column nearest [expr {$x1 + 2}]] \
        [.m column nearest 100000] [.m column nearest -20]
} {size date date name}
harness::check "hidden columns are skipped" {
    .m column configure name -visible {0}
    update
    set r [list [.m column nearest 5] [winfo ismapped [labelOf name]]]
    .m column configure name -visible {1}
    update
    lappend r [winfo ismapped [labelOf name]]
} {size 0 1}
harness::check "labels show the column label text" {
    .m column configure size -label {Bytes}
    [labelOf size] cget -text
} Bytes

# --- Rows --------------------------------------------------------------------

newListbox -exportselection 0
harness::check "TkInsert with a short row" {
    .m insert "end" "a b"
    .m get "0"
} {a b {}}
harness::check "insert several rows, at an index" {
    .m insert "end" "c d e" {f g h}
    .m insert "1" "x y z"
    list [.m size] [.m get "0" "end"]
} {4 {{a b {}} {x y z} {c d e} {f g h}}}
harness::check "cells past the last column are dropped" {
    .m insert "end" "1 2 3 4 5"
    .m get "end"
} {1 2 3}
harness::check "cells with blanks and brackets stay whole" {
    .m insert "end" {{hello world} {[clock seconds]} {$x}}
    .m get "end"
} {{hello world} {[clock seconds]} {$x}}
harness::check "column add on filled rows gives empty cells" {
    .m column add extra
    .m column add early -position {1}
    set r [list [.m get 0] [.m get 1] [.m column names]]
    .m column delete extra early
    lappend r [.m get 1]
} {{a {} b {} {}} {x {} y z {}} {name early size date extra} {x y z}}
harness::check "a moved column takes its cells" {
    .m column configure name -position {2}
    set r [.m get 0 2]
    .m column configure name -position {start}
    lappend r [.m get 1]
} {{b {} a} {y z x} {d e c} {x y z}}
harness::check "get and delete ranges" {
    set r [list [.m get "10"] [.m get "-3" "1"] [.m get "4" "100"]]
    .m delete "4" "end"
    .m delete "0"
    lappend r [.m get 0 end]
    .m delete "5" "9"
    lappend r [.m size]
} {{} {{a b {}} {x y z}} {{1 2 3} {{hello world} {[clock seconds]} {$x}}} {{x y z} {c d e} {f g h}} 3}
foreach {index expected} {
    end 3  active 0  anchor 0  e 3  7 7  -1 -1  @0,0 0  @5,100000 2
} {
    harness::check "index $index" [list .m index $index] $expected
}
harness::checkError "bad index" {.m index "nowhere"} {bad listbox index "nowhere": must be active, anchor, end, @x,y, or a number}
harness::check "nearest in and past the rows" {
    lassign [rowPoint 1] x y
    list [.m nearest $y] [.m nearest -50] [.m nearest 100000]
} {1 0 2}
harness::check "activate clamps" {
    .m activate "10"
    set r [.m index active]
    .m activate "-4"
    lappend r [.m index active]
} {2 0}
harness::check "bbox of a row in view and one outside" {
    list [llength [.m bbox 0]] [.m bbox 50]
} {4 {}}
harness::check "row colours with itemconfigure" {
    .m itemconfigure 1 -background {pink} -fg {red}
    set r [list [.m itemcget 1 -background] [.m itemconfigure 1 -foreground]]
    .m insert 0 "new row"
    lappend r [.m itemcget 2 -background] [.m itemcget 1 -background]
    .m delete 0
    .m itemconfigure 1 -background {}
    lappend r [.m itemcget 1 -background]
} {pink {-foreground foreground Foreground {} red} pink {} {}}
harness::checkError "itemconfigure out of range" {.m itemconfigure 9 -background {red}} {item number "9" out of range}
harness::checkError "itemconfigure bad colour" {.m itemconfigure 0 -background {nocolour}} {unknown color name "nocolour"}

foreach {name script message} {
    "no subcommand"   {.m}                {wrong # args: should be ".m option ?arg ...?"}
    "bad subcommand"  {.m frobnicate}     {bad option "frobnicate": must be activate, bbox, cget, column, configure, curselection, delete, get, index, insert, itemcget, itemconfigure, label, nearest, scan, see, selection, size, sort, xview, or yview}
    "activate usage"  {.m activate}       {wrong # args: should be ".m activate index"}
    "get usage"       {.m get}            {wrong # args: should be ".m get firstIndex ?lastIndex?"}
    "insert usage"    {.m insert}         {wrong # args: should be ".m insert index ?row ...?"}
    "delete usage"    {.m delete 1 2 3}   {wrong # args: should be ".m delete firstIndex ?lastIndex?"}
    "selection usage" {.m selection set}  {wrong # args: should be ".m selection option index ?index?"}
    "see usage"       {.m see}            {wrong # args: should be ".m see index"}
    "scan usage"      {.m scan mark 1}    {wrong # args: should be ".m scan mark|dragto x y"}
    "label usage"     {.m label bind}     {wrong # args: should be ".m label bind column ?sequence? ?script?"}
    "xview usage"     {.m xview scroll 1} {wrong # args: should be ".m xview scroll number units|pages"}
} {
    harness::checkError "usage: $name" $script $message
}
harness::checkTrue "ambiguous subcommand" {
    [catch {.m s} message] && [string match {ambiguous option "s": must be *} $message]
}
harness::check "subcommands may be abbreviated" {list [.m siz] [.m cu]} {3 {}}

# Rows appended one by one and many in one insert take different paths: both
# must refuse a malformed row whole and keep cells past the last column hidden.
newListbox
foreach {name script message} {
    "several rows at the end" {.m insert end "ok" "x \{y"}  {unmatched open brace in list}
    "one row at the end"      {.m insert end "x \{y"}       {unmatched open brace in list}
    "an open quote"           {.m insert end {"x y}}        {unmatched open quote in list}
    "at an index"             {.m insert 0 "ok" "x \{y"}    {unmatched open brace in list}
} {
    harness::check "a malformed row fails the insert: $name" [list apply {{script} {
        set failed [catch {uplevel #0 $script} message]
        list $failed $message [.m size]
    }} $script] [list 1 $message 0]
}
harness::check "rows with backslashes, quotes and braces keep their cells" {
    .m insert end {a\ b "c d" {e f}}
    .m insert end {a\ b "c d" {e f}} {g\x "h"}
    lmap row [.m get 0 end] {list {*}$row}
} {{{a b} {c d} {e f}} {{a b} {c d} {e f}} {gx h {}}}
harness::check "cells past the last column stay hidden, one row or many" {
    .m delete 0 end
    .m insert end "1 2 3 4 5"
    .m insert end "a b c d" "e f g h i"
    .m insert 1 "p q r s"
    set r [list [.m get 0 end]]
    .m column add last
    lappend r [.m get 0 end]
    .m column configure last -position 0
    lappend r [.m get 0 1]
    .m column delete last name
    lappend r [.m get 0 end]
} {{{1 2 3} {p q r} {a b c} {e f g}} {{1 2 3 {}} {p q r {}} {a b c {}} {e f g {}}} {{{} 1 2 3} {{} p q r}} {{2 3} {q r} {b c} {f g}}}
destroy .m
newListbox -exportselection 1
harness::check "the exported selection holds the shown cells only" {
    .m insert end "1 2 3 4 5" "a b"
    .m selection set 0 end
    selection get
} "1\t2\t3\na\tb"

# --- Selection and -selectcommand --------------------------------------------

newListbox -selectcommand {setDolvan sel} -exportselection 0
fill 10
harness::check "selection set, clear and includes" {
    .m selection "set" "2" "4"
    .m selection "clear" "3"
    list [.m curselection] [.m selection "includes" "2"] [.m selection "includes" "3"] [harness::drain]
} {{2 4} 1 0 {{sel 2 3 4} {sel 2 4}}}
harness::check "no callback when nothing changes" {
    .m selection set 2
    .m selection clear 7 9
    harness::drain
} {}
harness::check "insert and delete before the selection report new indexes" {
    .m insert 0 "first"
    .m insert end "last"
    .m delete 0
    .m delete 8
    harness::drain
} {{sel 3 5} {sel 2 4}}
harness::check "selection anchor clamps" {
    .m selection anchor 99
    .m index anchor
} 9
harness::check "a click selects one row (browse)" {
    .m selection clear 0 end
    harness::drain
    click 3
    list [.m curselection] [harness::drain] [.m index active] [focus -lastfor .m]
} {3 {{sel 3}} 3 .m}
harness::check "clicking the selected row again queues nothing" {
    click 3
    harness::drain
} {}
harness::check "dragging with button 1 moves the selection (browse)" {
    lassign [rowPoint 3] x y
    lassign [rowPoint 5] x5 y5
    event generate .m <ButtonPress-1> -x $x -y $y
    event generate .m <B1-Motion> -x $x -y $y5 -state 256
    event generate .m <ButtonRelease-1> -x $x -y $y5
    update
    list [.m curselection] [harness::drain]
} {5 {{sel 5}}}
harness::check "arrow keys move the selection" {
    key Down
    key Down
    key Up
    list [.m curselection] [harness::drain]
} {6 {{sel 6} {sel 7} {sel 6}}}
harness::check "Home, End, Prior and Next" {
    key End
    set r [.m curselection]
    key Home
    lappend r [.m curselection]
    key Next
    lappend r [expr {[.m curselection] > 0}]
    harness::drain
    set r
} {9 0 1}
harness::check "extended mode: shift-click, control-click, shift-arrow" {
    .m configure -selectmode {extended}
    click 1
    click 3 -state 1
    set r [list [.m curselection]]
    click 6 -state 4
    lappend r [.m curselection]
    key Down
    lappend r [.m curselection]
    event generate .m <Shift-KeyPress-Down>
    event generate .m <Shift-KeyPress-Down>
    update
    lappend r [.m curselection]
    event generate .m <KeyPress-Escape>
    lappend r [.m curselection] [llength [harness::drain]]
} {{1 2 3} {1 2 3 6} 7 {7 8 9} {} 7}
harness::check "multiple mode: clicks toggle" {
    .m configure -selectmode {multiple}
    .m selection clear 0 end
    click 2
    click 4
    click 2
    set r [.m curselection]
    .m configure -selectmode {browse}
    list $r [harness::drain]
} {4 {{sel 2} {sel 2 4} {sel 4}}}
harness::check "a failing -selectcommand is a background error, reported when idle" {
    set ::reported {}
    proc bgerror {message} {lappend ::reported $message}
    .m configure -selectcommand {noSuchCommand}
    .m selection set 8
    set r [list $::reported]
    update
    .m configure -selectcommand {setDolvan sel}
    .m selection clear 8
    harness::drain
    rename bgerror {}
    lappend r $::reported
} {{} {{invalid command name "noSuchCommand"}}}
harness::check "<<ListboxSelect>> after a user change" {
    set ::selected 0
    bind .m <<ListboxSelect>> {incr ::selected}
    click 0
    .m selection set 5
    set ::selected
} 1

# The display's selection: the selected rows, cells tab-separated; another
# listbox that takes it clears this one.
newListbox -selectcommand {setDolvan sel}
fill 3
harness::check "exported selection" {
    .m selection set 0 1
    selection get
} "n0\ts0\td0\nn1\ts1\td1"
harness::check "losing the display's selection clears it" {
    harness::drain
    mclistbox::mclistbox .other
    .other column add c
    .other insert end x
    .other selection set 0
    set r [list [.m curselection] [harness::drain] [selection own]]
    destroy .other
    set r
} {{} sel .other}

# The selection of rows appended one by one, after some rows were selected and
# others were inserted or deleted before them, must be what a Tk listbox's is.
foreach {name steps} {
    "select, insert before, select more"
        {{selection set 2} {insert 5 x} {selection set 5} {insert 0 y}}
    "select a range past the selected rows"
        {{selection set 1} {selection set 6 end} {selection clear 8} {insert end z}}
    "clear past the selected rows"
        {{selection set 3} {selection clear 5 end} {selection clear 0 2}}
    "delete across the selected rows"
        {{selection set 4 6} {delete 5 end} {insert end a b} {selection set end}}
    "insert into the selected rows"
        {{selection set 0 3} {insert 2 p q} {delete 0} {selection clear 4 100}}
} {
    newListbox -selectmode extended -exportselection 0
    fill 10
    listbox .reference -selectmode extended -exportselection 0
    for {set i 0} {$i < 10} {incr i} {.reference insert end "n$i s$i d$i"}
    foreach step $steps {
        .m {*}$step
        .reference {*}$step
    }
    update
    harness::check "selection after: $name" {
        list [.m curselection] [lmap i {0 5 9 11} {.m selection includes $i}]
    } [list [.reference curselection] [lmap i {0 5 9 11} {.reference selection includes $i}]]
    destroy .reference
}

# --- Sorting -------------------------------------------------------------------

# A listbox .m with the columns name, size and date, filled with rows given as
# {name size date} lists, and nothing queued.
proc sortable {rows args} {
    newListbox -exportselection 0 {*}$args
    .m insert end {*}$rows
    update
    harness::drain
}

# The cells of one column, top to bottom.
proc cells {column} {
    set at [lsearch -exact [.m column names] $column]
    lmap row [.m get 0 end] {lindex $row $at}
}

set sortRows {
    {b10 10 {}} {a2 9 x} {A1 010 y} {a10 -3 z} {{$x [y] {z}} +4 w} {é 4 v} {a2 1.5e1 u}
}
# column order kind, then the cells of column name and of column size after it.
foreach {name words names sizes} {
    "dictionary by default"       {name}                       {{$x [y] {z}} A1 a2 a2 a10 b10 é} {+4 010 9 1.5e1 -3 10 4}
    "ascii"                       {name increasing ascii}      {{$x [y] {z}} A1 a10 a2 a2 b10 é} {+4 010 -3 9 1.5e1 10 4}
    "decreasing dictionary"       {name decreasing}            {é b10 a10 a2 a2 A1 {$x [y] {z}}} {4 10 -3 9 1.5e1 010 +4}
    "an empty order and kind"     {name {} {}}                 {{$x [y] {z}} A1 a2 a2 a10 b10 é} {+4 010 9 1.5e1 -3 10 4}
    "abbreviated order and kind"  {na dec a}                   {é b10 a2 a2 a10 A1 {$x [y] {z}}} {4 10 9 1.5e1 -3 010 +4}
    "real, 010 is ten"            {size increasing real}       {a10 {$x [y] {z}} é a2 b10 A1 a2} {-3 +4 4 9 10 010 1.5e1}
    "real decreasing, stable"     {size decreasing real}       {a2 b10 A1 a2 {$x [y] {z}} é a10} {1.5e1 10 010 9 +4 4 -3}
} {
    harness::check "sort: $name" [list apply {{words} {
        sortable $::sortRows
        .m sort {*}$words
        list [cells name] [cells size]
    }} $words] [list $names $sizes]
}
harness::check "sort: integers in decimal, equal ones keep their order, beyond 64 bits" {
    sortable {{a 010} {b 9} {c 10} {d 99999999999999999999} {e -7} {f 007} {g { 8 }}}
    .m sort size increasing integer
    set r [list [cells name]]
    .m sort size decreasing integer
    lappend r [cells name]
} {{e f g b a c d} {d a c b g f e}}
harness::check "sort: rows keep their cells past the last column and short rows sort as empty" {
    sortable {{b 1 x hidden} {a} {c 2}}
    .m sort date
    list [.m get 0 end] $mclistbox::Rows(.m)
} {{{a {} {}} {c 2 {}} {b 1 x}} {a {c 2} {b 1 x hidden}}}
harness::check "sort: the selection, the row colours, the active and anchor rows stay on their rows" {
    sortable {{c 3} {a 1} {d 4} {b 2}} -selectmode extended -selectcommand {setDolvan sel}
    .m selection set 0
    .m selection set 2
    .m itemconfigure 3 -background pink
    .m activate 2
    .m selection anchor 3
    harness::drain
    .m sort name
    list [cells name] [.m curselection] [lmap i {0 1 2 3} {.m itemcget $i -background}] \
        [.m index active] [.m index anchor] [harness::drain]
} {{a b c d} {2 3} {{} pink {} {}} 3 1 {{sel 2 3}}}
harness::check "sort: nothing is queued while the selected rows keep their places" {
    sortable {{a 1} {b 2}} -selectcommand {setDolvan sel}
    .m selection set 1
    harness::drain
    .m sort name
    list [.m curselection] [harness::drain]
} {1 {}}
harness::check "sort: the label shows the order, the other labels none" {
    sortable {{a 1} {b 2}}
    .m column configure size -label {Bytes [$x]}
    .m sort size decreasing
    set r [list [[labelOf size] cget -text] [[labelOf name] cget -text] [.m column cget size -label] \
        [.m column cget size -sortorder] [.m column cget name -sortorder]]
    .m sort name
    lappend r [[labelOf size] cget -text] [[labelOf name] cget -text] [.m column cget size -sortorder]
} [list "Bytes \[\$x\] \u25bc" Name {Bytes [$x]} decreasing none {Bytes [$x]} "Name \u25b2" none]
harness::check "sort: -sortorder sets the mark alone" {
    sortable {{b 1} {a 2}}
    .m column configure name -sortorder inc
    .m column configure size -sortorder decreasing
    set r [list [cells name] [[labelOf name] cget -text] [[labelOf size] cget -text] \
        [.m column cget name -sortorder] [.m column configure size -sortorder]]
    .m column configure name -sortorder none -label First
    lappend r [[labelOf name] cget -text]
    .m column add later -sortorder increasing
    lappend r [[labelOf later] cget -text]
} [list {b a} "Name \u25b2" "Size \u25bc" increasing {-sortorder sortOrder SortOrder none decreasing} First "later \u25b2"]
harness::check "sort: the marks draw in the label font, not as a missing glyph" {
    sortable {{a 1}}
    .m sort name
    set font [[labelOf name] cget -font]
    list [expr {[font measure $font "\u25b2"] > 0}] [expr {[font measure $font "\u25bc"] > 0}] \
        [expr {[font measure $font "Name \u25b2"] > [font measure $font "Name "]}]
} {1 1 1}
foreach {name script message} {
    "unknown column"      {.m sort nope}                        {bad column "nope": must be name, size, date, or extra}
    "unknown order"       {.m sort name up}                     {bad order "up": must be increasing or decreasing}
    "unknown kind"        {.m sort name increasing float}       {bad kind "float": must be dictionary, ascii, integer, or real}
    "a word not a number" {.m sort size increasing integer}     {expected integer but got "many" (row 3, column "size")}
    "a real as integer"   {.m sort date increasing integer}     {expected integer but got "1.5" (row 1, column "date")}
    "an empty cell"       {.m sort name increasing real}        {expected floating-point number but got "" (row 4, column "name")}
    "a hexadecimal"       {.m sort extra increasing integer}    {expected integer but got "0x10" (row 0, column "extra")}
    "a hexadecimal real"  {.m sort extra decreasing real}       {expected floating-point number but got "0x10" (row 0, column "extra")}
    "sort usage"          {.m sort}                             {wrong # args: should be ".m sort column ?order? ?kind?"}
    "a frame"             {mclistbox::sort . name}              {"." is not a multi-column listbox}
    "no window"           {mclistbox::sort .nothing name}       {".nothing" is not a multi-column listbox}
    "a bad sortorder"     {.m column configure name -sortorder up} {bad sort order "up": must be increasing, decreasing, or none}
} {
    harness::check "sort refused: $name" [list apply {{script message} {
        sortable {{1 3 1.5} {2 1 2} {3 many 3} {{} 2 4}}
        .m column add extra
        .m insert 0 {9 9 9 0x10}
        set before [list [.m get 0 end] [lmap c [.m column names] {.m column cget $c -sortorder}]]
        set failed [catch {uplevel #0 $script} result]
        list $failed $result [expr {[list [.m get 0 end] [lmap c [.m column names] {.m column cget $c -sortorder}]] eq $before}]
    }} $script $message] [list 1 $message 1]
}
harness::check "sort refused: a long cell is shown shortened" {
    sortable [list [list a [string repeat x 60]]]
    catch {.m sort size increasing integer} message
    set message
} "expected integer but got \"[string repeat x 40]...\" (row 0, column \"size\")"
harness::check "sort: cells are never evaluated" {
    set ::evaluated 0
    sortable {{{[incr ::evaluated]} 1} {{$::evaluated} 2} {{"q" \{} 3}}
    .m sort name decreasing ascii
    list [cells name] $::evaluated
} {{{[incr ::evaluated]} {$::evaluated} {"q" \{}} 0}

# --- View, scrolling and the mouse wheel ---------------------------------------

newListbox -height {5} -width {20} -yscrollcommand {setDolvan ys} -xscrollcommand {setDolvan xs} -exportselection 0
harness::check "scroll callbacks at the first drawing" {harness::drain} {{xs 0.0 0.4} {ys 0.0 1.0}}
fill 50
harness::check "yview after filling" {
    list [.m yview] [harness::drain]
} {{0.0 0.1} {{ys 0.0 0.1}}}
harness::check "see, yview moveto and scroll" {
    .m see "30"
    update
    set r [list [.m nearest [lindex [rowPoint 30] 1]]]
    .m yview moveto {0.5}
    lappend r [lindex [.m yview] 0]
    .m yview scroll 2 units
    lappend r [lindex [.m yview] 0]
    .m yview scroll -1 pages
    lappend r [lindex [.m yview] 0]
    .m yview 0
    lappend r [.m yview]
} {30 0.5 0.54 0.48 {0.0 0.1}}
harness::check "the mouse wheel scrolls (buttons 4 and 5, <MouseWheel>)" {
    update
    harness::drain
    event generate .m <ButtonPress-5> -x 20 -y 40
    update
    set r [list [lindex [.m yview] 0]]
    event generate .m <ButtonPress-4> -x 20 -y 40
    update
    lappend r [lindex [.m yview] 0]
    event generate .m <MouseWheel> -x 20 -y 40 -delta -120
    update
    lappend r [lindex [.m yview] 0]
    event generate [labelOf size] <ButtonPress-5> -x 5 -y 5
    update
    lappend r [lindex [.m yview] 0] [llength [harness::drain]]
} {0.06 0.0 0.06 0.12 4}
harness::checkError "yview moveto needs a number" {.m yview moveto {half}} {expected floating-point number but got "half"}
harness::check "xview when the columns are wider than the window" {
    wm geometry . 200x200
    update
    set r [list [expr {[lindex [.m xview] 1] < 1.0}]]
    .m xview moveto {1.0}
    update
    lappend r [lindex [.m xview] 1]
    set before [.m column nearest 5]
    .m xview moveto {0}
    update
    lappend r $before [.m column nearest 5] [expr {[llength [harness::drain]] > 0}]
    wm geometry . {}
    update
    set r
} {1 1.0 size name 1}
harness::check "scan dragto moves the view" {
    .m yview 0
    .m scan mark 10 40
    .m scan dragto 10 20
    expr {[lindex [.m yview] 0] > 0}
} 1

# --- Label bindings and column resizing -------------------------------------

newListbox -exportselection 0
fill 5
harness::check "TkMCListboxLabelBind queues on a click" {
    .m label bind name <1> {setDolvan sortby name} 
    set label [labelOf name]
    event generate $label <ButtonPress-1> -x 30 -y 5
    event generate $label <ButtonRelease-1> -x 30 -y 5
    update
    harness::drain
} {{sortby name}}
harness::check "%W stands for the listbox path" {
    .m label bind size <3> {setDolvan three %W %x}
    event generate [labelOf size] <ButtonPress-3> -x 12 -y 5
    update
    harness::drain
} {{three .m 12}}
harness::check "label bind queries" {
    list [.m label bind name <1>] [.m label bind name] [.m label bind size <3>] \
        [.m label bind date <1>]
} {{setDolvan sortby name} <Button-1> {setDolvan three %W %x} {}}
harness::check "a literal script runs at global level" {
    .m label bind date <1> {set ::clickedLevel [info level]}
    event generate [labelOf date] <ButtonPress-1> -x 30 -y 5
    update
    set ::clickedLevel
} 0
harness::check "a + script adds to the binding" {
    .m label bind date <1> {+setDolvan also}
    event generate [labelOf date] <ButtonPress-1> -x 30 -y 5
    update
    list [harness::drain] [llength [split [.m label bind date <1>] \n]]
} {also 2}
harness::checkError "bad sequence" {.m label bind name <Nothing> {bell}} {bad event type or keysym "Nothing"}

harness::check "the edge of a label shows the resize cursor" {
    set label [labelOf name]
    set edge [expr {[winfo width $label] - 2}]
    event generate $label <Motion> -x $edge -y 5
    set r [list [$label cget -cursor]]
    event generate $label <Motion> -x 30 -y 5
    lappend r [$label cget -cursor]
} {sb_h_double_arrow {}}
harness::check "dragging an edge resizes the column and its neighbour" {
    set label [labelOf name]
    set edge [expr {[winfo width $label] - 2}]
    set before [list [winfo width $label] [winfo width [labelOf size]]]
    set rootX [expr {[winfo rootx $label] + $edge}]
    set rootY [expr {[winfo rooty $label] + 5}]
    event generate $label <ButtonPress-1> -x $edge -y 5 -rootx $rootX -rooty $rootY
    event generate $label <B1-Motion> -x [expr {$edge + 40}] -y 5 -rootx [expr {$rootX + 40}] -rooty $rootY -state 256
    event generate $label <ButtonRelease-1> -x [expr {$edge + 40}] -y 5 -rootx [expr {$rootX + 40}] -rooty $rootY
    update
    set after [list [winfo width $label] [winfo width [labelOf size]]]
    list [expr {[lindex $after 0] - [lindex $before 0]}] [expr {[lindex $after 1] - [lindex $before 1]}] \
        [harness::drain] [expr {[.m column cget name -width] > 20}]
} {40 -40 {} 1}
harness::check "without -resizablecolumns the edge runs the binding" {
    .m configure -resizablecolumns {0}
    set label [labelOf name]
    set edge [expr {[winfo width $label] - 2}]
    event generate $label <Motion> -x $edge -y 5
    event generate $label <ButtonPress-1> -x $edge -y 5
    event generate $label <ButtonRelease-1> -x $edge -y 5
    update
    list [$label cget -cursor] [harness::drain]
} {{} {{sortby name}}}
harness::check "a column that is not resizable keeps its edge for bindings" {
    .m configure -resizablecolumns {1}
    .m column configure name -resizable {0}
    set label [labelOf name]
    set edge [expr {[winfo width $label] - 2}]
    event generate $label <ButtonPress-1> -x $edge -y 5
    event generate $label <ButtonRelease-1> -x $edge -y 5
    update
    harness::drain
} {{sortby name}}

harness::check "-fillcolumn takes the remaining width" {
    .m configure -fillcolumn {date}
    wm geometry . 900x300
    update
    set r [expr {[winfo width [labelOf date]] > 20 * [font measure [.m cget -font] 0]}]
    wm geometry . {}
    update
    set r
} 1
harness::check "-labels 0 hides the header" {
    .m configure -labels {0}
    update
    set r [list [winfo ismapped .m.header] [lindex [.m bbox 0] 1]]
    .m configure -labels {1}
    update
    lappend r [winfo ismapped .m.header]
} [list 0 [expr {[.m cget -borderwidth] + [.m cget -highlightthickness]}] 1]

# --- Destruction --------------------------------------------------------------

harness::check "destroying frees the state and the command" {
    destroy .m
    set left {}
    foreach array {Opt Cols Col Rows Sel Item View Pending Changed Drag Scan} {
        if {[info exists mclistbox::${array}(.m)]} {lappend left $array}
    }
    list $left [llength [info commands .m]] [llength [info commands ::mclistbox::widget::.m]]
} {{} 0 0}
harness::check "two listboxes keep their own rows" {
    mclistbox::mclistbox .a -exportselection 0
    mclistbox::mclistbox .b -exportselection 0
    .a column add c
    .b column add c
    .a insert end x y
    .b insert end z
    set r [list [.a size] [.b size]]
    destroy .a
    lappend r [.b get 0]
    destroy .b
    set r
} {2 1 z}

# --- Real pointer and key events through the X server ---------------------------

if {[auto_execok xdotool] eq ""} {
    puts "SKIP: xdotool not found, no real pointer and key events sent"
} else {
    # Waits until the expression holds, at most two seconds.
    proc waitFor {expression} {
        for {set i 0} {$i < 40} {incr i} {
            update
            if {[uplevel #0 [list expr $expression]]} {return 1}
            after 50
        }
        return 0
    }
    newListbox -selectcommand {setDolvan sel} -height {6} -exportselection 0
    fill 40
    raise .
    focus -force .m
    update
    lassign [rowPoint 2] x y
    exec xdotool mousemove [expr {[winfo rootx .m] + $x}] [expr {[winfo rooty .m] + $y}] click 1
    harness::checkTrue "xdotool: a click selects the row" {[waitFor {[.m curselection] eq "2"}]}
    exec xdotool key Down
    harness::checkTrue "xdotool: Down moves the selection" {[waitFor {[.m curselection] eq "3"}]}
    exec xdotool click 5
    harness::checkTrue "xdotool: the wheel scrolls" {[waitFor {[lindex [.m yview] 0] > 0}]}
    harness::check "xdotool: the queued selections" {harness::drain} {{sel 2} {sel 3}}

    .m label bind name <1> {setDolvan sortby name} 
    set label [labelOf name]
    set width [winfo width $label]
    set edgeX [expr {[winfo rootx $label] + $width - 2}]
    set edgeY [expr {[winfo rooty $label] + [winfo height $label] / 2}]
    exec xdotool mousemove $edgeX $edgeY
    harness::checkTrue "xdotool: resize cursor on the edge" {[waitFor {[[labelOf name] cget -cursor] eq "sb_h_double_arrow"}]}
    exec xdotool mousedown 1 mousemove [expr {$edgeX + 15}] $edgeY sleep 0.1 mousemove [expr {$edgeX + 30}] $edgeY mouseup 1
    harness::checkTrue "xdotool: dragging the edge widens the column" \
        "\[waitFor {\[winfo width \[labelOf name\]\] >= [expr {$width + 25}]}\]"
    exec xdotool mousemove [expr {[winfo rootx $label] + 20}] $edgeY click 1
    harness::checkTrue "xdotool: a click on the label queues its command" \
        {[waitFor {[lsearch -exact $::dolvancommandlist {sortby name}] >= 0}]}
    destroy .m
}

harness::finish
