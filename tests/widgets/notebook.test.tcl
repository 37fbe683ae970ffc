# Tests of the tabbed notebook text (widgets/notebook.tcl).
# Run:  xvfb-run -a tclsh tests/widgets/notebook.test.tcl
# The commands are written as dolvan's functions build them: TkNotebook gives
# "Rnotebook:create .nb -opt {value}", the other five give every word braced.
# The last part sends real pointer and key events with xdotool when it is installed,
# and a screenshot is saved as notebook.png under $DOLVAN_SHOT_DIR (default /tmp).

source [file join [file dirname [info script]] harness.tcl]

harness::load
set globalProcsBefore [info procs]
set windowsBefore [winfo children .]
harness::evalFile [file join $harness::root widgets notebook.tcl]
set globalProcsAdded [lsort [lmap p [info procs] {
    expr {$p in $globalProcsBefore ? [continue] : $p}
}]]
wm geometry . +0+0

# ---------------------------------------------------------------------------
# Helpers.

# A new notebook .nb in a visible main window, with an empty queue.
proc fresh {args} {
    destroy .nb
    set nb [Rnotebook:create .nb {*}$args]
    pack .nb -fill both -expand 1
    update
    harness::drain
    return $nb
}

# The labels of tabs 1..max, "-" for a tab that does not exist.
proc labels {nb max} {
    set result {}
    for {set n 1} {$n <= $max} {incr n} {
        set tab [Rnotebook:button $nb $n]
        lappend result [expr {$tab eq "" ? "-" : [$tab cget -text]}]
    }
    return $result
}

# The number of the page shown: the one page frame managed in the page area.
proc shown {nb} {
    set pages [grid slaves $nb.body]
    if {[llength $pages] != 1} {
        return "pages [llength $pages]"
    }
    return [string range [lindex $pages 0] [string length $nb.body.f] end]
}

# Processes events until the expression holds or the time runs out; returns the value.
proc waitFor {expression {milliseconds 2000}} {
    set end [expr {[clock milliseconds] + $milliseconds}]
    while {![uplevel #0 [list expr $expression]] && [clock milliseconds] < $end} {
        after 20
        update
    }
    return [uplevel #0 [list expr $expression]]
}

proc count {needle haystack} {
    regexp -all -- [string map {: \\: . \\.} $needle] $haystack
}

# ---------------------------------------------------------------------------
# What the text defines.

harness::check load-no-windows {winfo children .} $windowsBefore
harness::check load-global-procs {set globalProcsAdded} {Rnotebook:addtab Rnotebook:button Rnotebook:config Rnotebook:create Rnotebook:current Rnotebook:frame Rnotebook:raise}
harness::check load-again {harness::evalFile [file join $harness::root widgets notebook.tcl]} ""

# A second interpreter with its own Tk evaluates the text cleanly too.
harness::check load-other-interpreter {
    set i [interp create]
    $i eval {package require Tk; wm withdraw .}
    $i eval [list source [file join $harness::root tklib startup.tcl]]
    $i eval [list source [file join $harness::root widgets notebook.tcl]]
    set result [$i eval {Rnotebook:create .nb -tabs {A B}; Rnotebook:button .nb 2}]
    interp delete $i
    set result
} .nb.tabs.b2

# ---------------------------------------------------------------------------
# Creation, defaults and options.

destroy .nb
harness::check create-result {Rnotebook:create .nb} .nb
harness::check create-default-tabs {labels .nb 2} {1 -}
harness::check create-paths {list [Rnotebook:frame .nb 1] [Rnotebook:button .nb 1]} \
        {.nb.body.f1 .nb.tabs.b1}
harness::check create-raises-1 {shown .nb} 1
pack .nb
update
frame .probe
harness::check default-look {
    list [.nb.tabs.b1 cget -borderwidth] [.nb.body cget -borderwidth] \
         [.nb.tabs.b1 cget -foreground] [.nb.body.f1 cget -background] [winfo height .nb.tabs]
} [list 2 2 black [.probe cget -background] 30]
destroy .probe

# Options are applied in the order given; the labels that result.
foreach {name options expected} {
    tabs-three        {-tabs {One Two Three}}          {One Two Three - - -}
    tabs-then-count   {-tabs {A B C} -nbtab 5}          {A B C 4 5 -}
    count-then-tabs   {-nbtab 5 -tabs {A B}}            {A B - - - -}
    empty-label       {-tabs {A {} C}}                 {A 2 C - - -}
    label-with-blank  {-tabs {{Two words} x}}          {{Two words} x - - - -}
    no-tabs           {-nbtab 0}                       {- - - - - -}
    unknown-ignored   {-frobnicate 1 -text hi -tabs A}  {A - - - - -}
    abbreviation      {-ta {P Q}}                      {P Q - - - -}
    padded-count      {-nbtab { 03 }}                  {1 2 3 - - -}
} {
    destroy .nb
    harness::check options-$name [list labels [Rnotebook:create .nb {*}$options] 6] $expected
}

harness::check frame-missing {fresh -tabs {A B C}; Rnotebook:frame .nb 5} ""
harness::check button-missing {Rnotebook:button .nb 4} ""
harness::check frame-forms {
    list [Rnotebook:frame .nb { 02 }] [Rnotebook:frame .nb current] [Rnotebook:button .nb current]
} {.nb.body.f2 .nb.body.f1 .nb.tabs.b1}
harness::check frame-not-a-notebook {Rnotebook:frame .nothing 1} ""

harness::check options-applied {
    fresh -borderwidth 4 -padx 6 -height 40 -foreground blue -background white -tabs {A B}
    list [.nb.tabs.b1 cget -borderwidth] [.nb.body cget -borderwidth] [winfo x .nb.tabs.b1] \
         [winfo height .nb.tabs] [.nb.tabs.b2 cget -foreground] [.nb.body.f2 cget -background] \
         [expr {[winfo x .nb.tabs.b2] - [winfo x .nb.tabs.b1] - [winfo width .nb.tabs.b1]}]
} {4 4 6 40 blue white 12}
harness::check options-synonyms {
    fresh -bd 3 -fg red -bg yellow
    list [.nb.tabs.b1 cget -borderwidth] [.nb.tabs.b1 cget -foreground] [.nb.body cget -background]
} {3 red yellow}

# The command runs at creation, with page 1, before the notebook is even shown.
destroy .nb
Rnotebook:create .nb -tabs {A B} -command {setDolvan tab}
harness::check create-command-queues-1 {harness::drain} {{tab 1}}
destroy .nb
harness::check create-no-tabs-no-command {
    Rnotebook:create .nb -nbtab 0 -command {setDolvan tab}
    harness::drain
} {}

foreach {name options message} {
    bad-count    {-nbtab abc}          {bad -nbtab "abc": must be a number of tabs}
    too-many     {-nbtab 999999999}    {bad -nbtab "999999999": a notebook holds at most 10000 tabs}
    bad-colour   {-background nosuch}  {unknown color name "nosuch"}
    negative-bd  {-borderwidth -3}     {bad -borderwidth "-3": must not be negative}
    bad-list     {-tabs {a "b}}        {unmatched open quote in list}
    no-value     {-tabs {A B} -height} {value for "-height" missing}
} {
    destroy .nb
    harness::checkError create-$name [list Rnotebook:create .nb {*}$options] $message
    harness::check create-$name-leaves-nothing {
        list [winfo exists .nb] [info exists ::rnotebook::Current(.nb)]
    } {0 0}
}
destroy .nb
harness::checkError create-too-many-labels {Rnotebook:create .nb -tabs [lrepeat 10001 x]} \
        "bad -tabs \"[string range [lrepeat 10001 x] 0 39]...\": a notebook holds at most 10000 tabs"
harness::check create-too-many-labels-leaves-nothing {winfo exists .nb} 0
fresh
harness::checkError config-too-many {Rnotebook:config {.nb} {-nbtab} {10001}} \
        {bad -nbtab "10001": a notebook holds at most 10000 tabs}
harness::check config-too-many-adds-none {llength [::rnotebook::Tabs .nb]} 1
destroy .nb
harness::checkError create-taken-path {Rnotebook:create .nb; Rnotebook:create .nb} \
        {window name "nb" already exists in parent}
harness::checkError create-bad-parent {Rnotebook:create .no.nb} {bad window path name ".no"}

# ---------------------------------------------------------------------------
# Rnotebook:config, called as TkNotebookConfig builds it (every word braced).

fresh -tabs {A B C} -command {setDolvan tab}
harness::check config-result {Rnotebook:config {.nb} {-nbtab} {5}} ""
harness::check config-nbtab-grows {labels .nb 6} {A B C 4 5 -}
harness::check config-tabs-grows {
    Rnotebook:config {.nb} {-tabs} {W X Y Z V U}
    labels .nb 7
} {A B C 4 5 U -}
harness::check config-tabs-never-removes {
    Rnotebook:config {.nb} {-tabs} {Q}
    labels .nb 7
} {A B C 4 5 U -}
harness::check config-colours {
    Rnotebook:config {.nb} {-foreground} {red} {-background} {#eeeeee}
    list [.nb.tabs.b1 cget -foreground] [.nb.tabs.b6 cget -foreground] \
         [.nb.body.f6 cget -background] [.nb.body cget -background]
} {red red #eeeeee #eeeeee}
harness::check config-command {
    Rnotebook:config {.nb} {-command} {setDolvan chosen}
    Rnotebook:raise {.nb} {2}
    harness::drain
} {{chosen 2}}
harness::check config-rexx-shorthand {
    Rnotebook:config {.nb} {-rexx} {picked}
    Rnotebook:raise {.nb} {3}
    harness::drain
} {{picked 3}}
harness::checkError config-not-a-notebook {Rnotebook:config {.nothing} {-nbtab} {2}} \
        {".nothing" is not a notebook}
harness::checkError config-bad-value {Rnotebook:config {.nb} {-foreground} {green} {-nbtab} {x}} \
        {bad -nbtab "x": must be a number of tabs}
harness::check config-bad-value-changes-nothing {.nb.tabs.b1 cget -foreground} red
harness::checkError config-odd-words {Rnotebook:config {.nb} {-padx}} {value for "-padx" missing}

# ---------------------------------------------------------------------------
# Rnotebook:addtab.

fresh -tabs {A B C}
harness::check addtab-result {Rnotebook:addtab {.nb} {7}} .nb.body.f7
harness::check addtab-label {labels .nb 8} {A B C - - - 7 -}
harness::check addtab-keeps-count {
    Rnotebook:config {.nb} {-nbtab} {4}
    labels .nb 8
} {A B C 4 - - 7 -}
harness::check addtab-order {
    update
    expr {[winfo x .nb.tabs.b3] < [winfo x .nb.tabs.b4] && [winfo x .nb.tabs.b4] < [winfo x .nb.tabs.b7]}
} 1
harness::checkError addtab-duplicate {Rnotebook:addtab {.nb} {2}} \
        {window name "b2" already exists in parent}
foreach n {0 abc -1 1.5 {}} {
    harness::checkError addtab-bad-number-$n [list Rnotebook:addtab .nb $n] \
            "bad page number \"$n\": must be a positive whole number"
}
harness::checkError addtab-not-a-notebook {Rnotebook:addtab {.nothing} {1}} \
        {".nothing" is not a notebook}

# ---------------------------------------------------------------------------
# Rnotebook:raise.

fresh -tabs {A B C} -command {setDolvan tab}
foreach {name page expected} {
    raise-3       3        {3 {{tab 3}}}
    raise-current current  {3 {{tab 3}}}
    raise-0       0        {1 {{tab 1}}}
    raise-padded  { 02 }   {2 {{tab 2}}}
} {
    harness::check $name [list apply {{page} {
        set result [Rnotebook:raise .nb $page]
        list [shown .nb] [harness::drain] {*}$result
    }} $page] $expected
}
harness::check raise-hides-previous {
    Rnotebook:raise {.nb} {1}
    update
    list [winfo ismapped .nb.body.f1] [winfo ismapped .nb.body.f2]
} {1 0}
foreach page {9 abc} {
    harness::checkError raise-missing-$page [list Rnotebook:raise .nb $page] \
            "bad window path name \".nb.body.f$page\""
}
harness::check raise-command-global {
    set ::seen {}
    Rnotebook:config .nb -command {lappend seen}
    Rnotebook:raise .nb 2
    Rnotebook:raise .nb 3
    set ::seen
} {2 3}
harness::checkError raise-command-error {
    Rnotebook:config .nb -command {error boom}
    Rnotebook:raise .nb 1
} boom
Rnotebook:config .nb -command {}

# ---------------------------------------------------------------------------
# Rnotebook:current: the page shown, as raises, clicks and keys change it; 0
# while no page is.

foreach {name steps expected} {
    current-after-create   {fresh -tabs {A B C}}                              1
    current-after-raise    {fresh -tabs {A B C}; Rnotebook:raise {.nb} {3}}   3
    current-raise-0        {Rnotebook:raise {.nb} {0}}                        1
    current-after-click    {event generate .nb.tabs.b2 <ButtonPress-1>; update} 2
    current-after-invoke   {.nb.tabs.b3 invoke}                               3
    current-after-key      {focus -force .nb.tabs.b3; update; event generate .nb.tabs.b3 <Control-Tab>; update} 1
    current-failed-raise   {catch {Rnotebook:raise {.nb} {9}}}                1
    current-no-pages       {fresh -nbtab 0}                                   0
    current-added-not-shown {Rnotebook:addtab {.nb} {1}}                      0
    current-page-destroyed {fresh -tabs {A B}; Rnotebook:raise .nb 2; destroy .nb.body.f2} 0
} {
    harness::check $name "$steps; Rnotebook:current {.nb}" $expected
}
harness::check current-is-a-number-in-the-page-paths {
    fresh -tabs {A B C}
    Rnotebook:raise {.nb} {002}
    set n [Rnotebook:current {.nb}]
    list $n [Rnotebook:frame .nb $n] [shown .nb]
} {2 .nb.body.f2 2}
foreach {name path} {
    current-not-a-notebook  .
    current-no-such-window  .nothing
} {
    harness::checkError $name [list Rnotebook:current $path] "\"$path\" is not a notebook"
}
harness::checkError current-usage {Rnotebook:current} {wrong # args: should be "Rnotebook:current path"}

# ---------------------------------------------------------------------------
# Look: the current tab stands higher and is joined to its page by the cover.

proc coverMatches {nb n} {
    set info [place info $nb.body.join]
    if {$info eq ""} {
        return none
    }
    set bd [$nb.body cget -borderwidth]
    set tab $nb.tabs.b$n
    expr {[dict get $info -x] == [winfo x $tab] + $bd
          && [dict get $info -width] == [winfo width $tab] - 2 * $bd
          && [dict get $info -height] == $bd}
}
fresh -tabs {Alpha Beta Gamma}
harness::check join-under-current {coverMatches .nb 1} 1
harness::check current-stands-higher {
    list [winfo y .nb.tabs.b1] [expr {[winfo y .nb.tabs.b2] > 0}] \
         [expr {[winfo height .nb.tabs.b1] > [winfo height .nb.tabs.b2]}]
} {0 1 1}
harness::check join-follows-raise {Rnotebook:raise .nb 3; update; coverMatches .nb 3} 1
harness::check join-none-without-border {fresh -borderwidth 0; coverMatches .nb 1} none
# Pages of different sizes: the page area takes the largest, so switching never
# resizes the notebook.
harness::check switching-keeps-size {
    fresh -tabs {Small Large Medium}
    frame .nb.body.f1.x -width 50 -height 20
    frame .nb.body.f2.x -width 400 -height 250
    frame .nb.body.f3.x -width 200 -height 300
    foreach n {1 2 3} {pack .nb.body.f$n.x}
    update
    set sizes {}
    foreach n {1 2 3 1} {
        Rnotebook:raise .nb $n
        update
        lappend sizes [winfo width .nb]x[winfo height .nb]
    }
    list [llength [lsort -unique $sizes]] [expr {[winfo height .nb.body.f1] >= 300}] \
         [expr {[winfo width .nb.body.f1] >= 400}]
} {1 1 1}
harness::check only-current-takes-focus {
    fresh -tabs {A B C}
    lmap n {1 2 3} {.nb.tabs.b$n cget -takefocus}
} {1 0 0}

# ---------------------------------------------------------------------------
# The modern look, chosen at start-up by ::dolvan::look and coloured by
# ::dolvan::palette: flat tabs edged by a thin line, the current one in the page's
# colour with an accent line along its top; options the program gives still win.

namespace eval ::dolvan {}
set palette {background #eff0f1 foreground #1f2328 field #ffffff border #b9bec6
    selectbackground #3874d8 selectforeground #ffffff active #e0e3e7 pressed #d0d4da
    trough #e3e5e8 disabled #8b9098 accent #3874d8}

# The colours of the notebook's pixels at the x y pairs (relative to the notebook),
# as #rrggbb, from a screenshot (imagemagick's import).
proc pixels {nb args} {
    update
    set file [file join [expr {[info exists ::env(TMPDIR)] ? $::env(TMPDIR) : "/tmp"}] nb[pid].png]
    exec import -window [winfo id $nb] $file
    set shot [image create photo -file $file]
    file delete $file
    set colours [lmap {x y} $args {format #%02x%02x%02x {*}[$shot get $x $y]}]
    image delete $shot
    return $colours
}
# Where tab n stands in the notebook: its left, top, width and height.
proc tabBox {nb n} {
    set tab $nb.tabs.b$n
    list [expr {[winfo rootx $tab] - [winfo rootx $nb]}] [expr {[winfo rooty $tab] - [winfo rooty $nb]}] \
         [winfo width $tab] [winfo height $tab]
}

set ::dolvan::look modern
set ::dolvan::palette $palette
harness::check modern-defaults {
    fresh -tabs {Alpha Beta Gamma}
    list [.nb.tabs.b2 cget -relief] [.nb.tabs.b2 cget -highlightthickness] \
         [.nb.tabs.b1 cget -borderwidth] [.nb.body cget -background] \
         [.nb.tabs.b1 cget -background] [.nb.tabs.b2 cget -background] \
         [.nb.tabs.b2 cget -activebackground] [.nb.tabs.b2 cget -foreground] \
         [.nb.tabs.b2 cget -highlightbackground]
} {flat 1 2 #eff0f1 #eff0f1 #e3e5e8 #e0e3e7 #1f2328 #b9bec6}
# On the screen: the accent line tops the current tab; the page area's edge shows
# under the other tabs and not under the current one.
proc modernPicture {nb} {
    update
    set points {}
    set bodyTop [expr {[winfo rooty $nb.body] - [winfo rooty $nb]}]
    foreach n {1 2 3} {
        lassign [tabBox $nb $n] x y width
        set middle [expr {$x + $width / 2}]
        lappend points $middle [expr {$y + 2}] $middle $bodyTop
    }
    list picture {*}[pixels $nb {*}$points]
}
if {[auto_execok import] ne ""} {
    harness::check modern-picture {modernPicture .nb} \
            {picture #3874d8 #eff0f1 #e3e5e8 #b9bec6 #e3e5e8 #b9bec6}
    harness::check modern-picture-follows-raise {
        Rnotebook:raise .nb 2
        modernPicture .nb
    } {picture #e3e5e8 #b9bec6 #3874d8 #eff0f1 #e3e5e8 #b9bec6}
}
harness::check modern-options-win {
    fresh -tabs {A B} -background white -foreground red
    list [.nb.body cget -background] [.nb.tabs.b1 cget -background] [.nb.tabs.b1 cget -foreground] \
         [expr {[.nb.tabs.b2 cget -background] ni {white #e3e5e8}}] [.nb.body.f2 cget -background]
} {white white red 1 white}
harness::check modern-config-recolours {
    Rnotebook:config .nb -background #eff0f1 -foreground #1f2328
    list back [.nb.tabs.b2 cget -background] [.nb.tabs.b2 cget -foreground]
} {back #e3e5e8 #1f2328}
# A palette without some keys (or no palette at all) falls back to the usual colours.
foreach {name value} {partial-palette {accent #ff0000} no-palette {}} {
    if {$value eq ""} {
        unset ::dolvan::palette
    } else {
        set ::dolvan::palette $value
    }
    harness::check modern-$name {
        fresh -tabs {A B}
        list colours [.nb.body cget -background] [.nb.tabs.b2 cget -highlightbackground] \
             [.nb.tabs.accent cget -background]
    } [list colours #eff0f1 #b9bec6 [expr {$value eq "" ? "#3874d8" : "#ff0000"}]]
}
set ::dolvan::look classic
harness::check classic-by-name {
    fresh -tabs {A B}
    list [.nb.tabs.b1 cget -relief] [.nb.body cget -relief] [winfo ismapped .nb.tabs.accent]
} {raised raised 0}
# The Windows look draws the modern notebook in its palette (the system's colours there).
set ::dolvan::look windows
set ::dolvan::palette [dict replace $palette accent #0078d7 border #a0a0a0]
harness::check windows-look-draws-the-modern-one {
    fresh -tabs {A B}
    list [.nb.tabs.b2 cget -relief] [.nb.tabs.b2 cget -highlightbackground] [.nb.tabs.accent cget -background] \
         [winfo ismapped .nb.tabs.accent]
} {flat #a0a0a0 #0078d7 1}
set ::dolvan::look modern
set ::dolvan::palette $palette

# The notebook's sizes at a screen of dpi dots per inch, in the modern look:
# the defaults of -height and -borderwidth, the tabs' padding, how much lower the
# other tabs stand, the accent line and the edge, the focus bar, the arrows' padding.
proc scaledSizes {dpi} {
    harness::atDpi $dpi {
        fresh -tabs {A B}
        focus -force .nb.tabs.b1
        update
        list [dict get $::rnotebook::Options(.nb) -height] [dict get $::rnotebook::Options(.nb) -borderwidth] \
            [.nb.tabs.b1 cget -padx] [.nb.tabs.b1 cget -pady] \
            [expr {[winfo y .nb.tabs.b2] - [winfo y .nb.tabs.b1]}] \
            [winfo height .nb.tabs.accent] [.nb.body cget -highlightthickness] \
            [winfo height .nb.tabs.focus] [.nb.tabs.arrows.next cget -padx]
    }
}
set at96 [scaledSizes 96]
harness::check sizes-follow-the-scale {scaledSizes 192} [lmap size $at96 {expr {2 * $size}}]
unset ::dolvan::look

# ---------------------------------------------------------------------------
# When the command runs: once at creation, once more when first shown (however many
# tabs appear), once per user switch, and again after a tab's size changes.

destroy .nb
Rnotebook:create .nb -tabs {A B C D E F} -command {setDolvan tab}
pack .nb -fill both -expand 1
update
harness::check first-show-raises-again {harness::drain} {{tab 1} {tab 1}}
harness::check click-raises-once {
    event generate .nb.tabs.b2 <ButtonPress-1>
    update
    list [shown .nb] [harness::drain]
} {2 {{tab 2}}}
harness::check label-change-relayout {
    .nb.tabs.b1 configure -text "A much longer label"
    update
    list [expr {[winfo x .nb.tabs.b2] >= [winfo x .nb.tabs.b1] + [winfo width .nb.tabs.b1]}] \
         [harness::drain]
} {1 {{tab 2}}}
harness::check disabled-tab-click {
    .nb.tabs.b3 configure -state disabled
    event generate .nb.tabs.b3 <ButtonPress-1>
    update
    list [shown .nb] [harness::drain]
} {2 {}}
harness::check invoke-raises {.nb.tabs.b4 invoke; list [shown .nb] [harness::drain]} {4 {{tab 4}}}

# ---------------------------------------------------------------------------
# Keyboard and wheel.

proc pagesWithEntries {nb} {
    foreach n [lsort -integer [lmap f [winfo children $nb.body] {
        if {![regexp {\.f([0-9]+)$} $f -> n]} continue
        set n
    }]] {
        entry $nb.body.f$n.e
        pack $nb.body.f$n.e -padx 10 -pady 10
    }
}
fresh -tabs {A B C D}
pagesWithEntries .nb
entry .outside
pack .outside
update
focus -force .nb.body.f1.e
update
foreach {name sequence expected} {
    ctrl-tab              <Control-Tab>           {2 .nb.body.f2.e}
    ctrl-tab-again        <Control-Tab>           {3 .nb.body.f3.e}
    ctrl-shift-tab        <Control-Shift-Tab>     {2 .nb.body.f2.e}
    ctrl-iso-left-tab     <Control-ISO_Left_Tab>  {1 .nb.body.f1.e}
    ctrl-shift-tab-wraps  <Control-ISO_Left_Tab>  {4 .nb.body.f4.e}
    ctrl-tab-wraps        <Control-Tab>           {1 .nb.body.f1.e}
} {
    harness::check key-$name [list apply {{sequence} {
        event generate [focus] $sequence
        update
        list [shown .nb] [focus]
    }} $sequence] $expected
}
harness::check key-skips-disabled {
    .nb.tabs.b2 configure -state disabled
    event generate [focus] <Control-Tab>
    update
    .nb.tabs.b2 configure -state normal
    list [shown .nb] [focus]
} {3 .nb.body.f3.e}
harness::check key-outside-notebook {
    focus -force .outside
    update
    event generate .outside <Control-Tab>
    update
    list [shown .nb] [expr {[focus] ne ".outside"}]
} {3 1}
harness::check key-on-tab {
    focus -force .nb.tabs.b3
    update
    event generate .nb.tabs.b3 <Right>
    update
    set after [list [shown .nb] [focus]]
    event generate .nb.tabs.b4 <Left>
    update
    lappend after [shown .nb] [focus]
} {4 .nb.tabs.b4 3 .nb.tabs.b3}
harness::check click-moves-focus-into-page {
    focus -force .outside
    update
    event generate .nb.tabs.b1 <ButtonPress-1>
    update
    list [shown .nb] [focus]
} {1 .nb.body.f1.e}
# A text binds Control-Tab itself and moves the focus on (here into the other
# notebook); the page still switches and the focus goes into the new page.
harness::check key-from-text {
    Rnotebook:create .other -tabs {X Y}
    pack .other
    text .nb.body.f1.t -width 10 -height 2
    pack .nb.body.f1.t
    update
    focus -force .nb.body.f1.t
    update
    event generate .nb.body.f1.t <Control-Tab>
    update
    set result [list [shown .nb] [focus] [shown .other] [.nb.body.f1.t get 1.0 end-1c]]
    destroy .nb.body.f1.t .other
    Rnotebook:raise .nb 1
    set result
} {2 .nb.body.f2.e 1 {}}
harness::check keys-bound-once {
    Rnotebook:create .other
    list [count ::rnotebook::KeyCycle [bind . <Control-Tab>]] \
         [count ::rnotebook::KeyCycle [bind . <Control-ISO_Left_Tab>]] [bind . <Destroy>]
} {1 1 {setDolvan Quit %W}}
destroy .other
foreach {name window event expected} {
    wheel-down-tab   .nb.tabs.b1  {<Button-5>}              2
    wheel-down-row   .nb.tabs     {<Button-5>}              3
    wheel-up         .nb.tabs.b2  {<Button-4>}              2
    mousewheel-down  .nb.tabs     {<MouseWheel> -delta -120} 3
    mousewheel-up    .nb.tabs     {<MouseWheel> -delta 120}  2
} {
    harness::check $name [list apply {{window event} {
        event generate $window {*}$event
        update
        shown .nb
    }} $window $event] $expected
}
destroy .outside

# ---------------------------------------------------------------------------
# Many tabs: the row scrolls, the current tab is kept in view.

set labels {}
for {set i 1} {$i <= 50} {incr i} {
    lappend labels "Tab $i"
}
wm geometry . 500x200
fresh -tabs $labels
proc tabInView {nb n} {
    set tab $nb.tabs.b$n
    set visible [expr {[winfo width $nb.tabs] - [winfo width $nb.tabs.arrows]}]
    expr {[winfo x $tab] >= 0 && [winfo x $tab] + [winfo width $tab] <= $visible}
}
harness::check overflow-arrows {winfo ismapped .nb.tabs.arrows} 1
harness::check overflow-raise-last {Rnotebook:raise .nb 50; update; tabInView .nb 50} 1
harness::check overflow-raise-first {Rnotebook:raise .nb 1; update; tabInView .nb 1} 1
harness::check overflow-arrow-scrolls {
    .nb.tabs.arrows.next invoke
    update
    expr {[.nb.tabs canvasx 0] > 0}
} 1
harness::check overflow-key-keeps-in-view {
    focus -force .nb.tabs.b1
    event generate .nb.tabs.b1 <Left>
    update
    list [shown .nb] [tabInView .nb 50]
} {50 1}
wm geometry . {}

# ---------------------------------------------------------------------------
# State: per notebook, freed on destroy; tabs removed by the program.

fresh -tabs {A B C} -command {setDolvan one}
Rnotebook:create .nc -tabs {X Y} -command {setDolvan two}
pack .nc
update
harness::drain
harness::check two-notebooks-apart {
    Rnotebook:raise .nb 3
    Rnotebook:raise .nc 2
    list [shown .nb] [shown .nc] [labels .nc 3] [harness::drain]
} {3 2 {X Y -} {{one 3} {two 2}}}
harness::check destroyed-tab {
    destroy .nb.tabs.b2
    Rnotebook:raise .nb 1
    focus -force .nb.tabs.b1
    event generate .nb.tabs.b1 <Right>
    update
    shown .nb
} 3
harness::check destroyed-page {
    Rnotebook:create .nd -tabs {A B C} -command {setDolvan three}
    pack .nd
    update
    harness::drain
    destroy .nd.body.f2
    event generate .nd.tabs.b2 <ButtonPress-1>
    update
    set result [list [shown .nd] [harness::drain]]
    focus -force .nd.tabs.b1
    event generate .nd.tabs.b1 <Right>
    update
    lappend result [shown .nd] [harness::drain] [winfo exists .bgerrorDialog]
    destroy .nd
    set result
} {1 {} 3 {{three 3}} 0}
harness::check destroyed-tab-not-recreated {
    Rnotebook:config .nb -nbtab 4
    labels .nb 5
} {A - C 4 -}
harness::check destroy-frees-state {
    destroy .nb
    update
    lmap name [info vars ::rnotebook::*] {
        if {![array exists $name] || ![info exists ${name}(.nb)]} continue
        set name
    }
} {}
harness::check other-survives {Rnotebook:raise .nc 1; shown .nc} 1
destroy .nc
harness::drain

# ---------------------------------------------------------------------------
# A notebook in its own toplevel, driven by real X events (xdotool), and its picture.

toplevel .top -padx 12 -pady 12
wm geometry .top +40+40
Rnotebook:create .top.nb -tabs {General Network Advanced} -command {setDolvan tab}
set page [Rnotebook:frame .top.nb 1]
label $page.l1 -text "Name:" ; entry $page.e1
label $page.l2 -text "Mail:" ; entry $page.e2
checkbutton $page.c -text "Start at login"
grid $page.l1 $page.e1 -sticky w -padx 8 -pady 6
grid $page.l2 $page.e2 -sticky w -padx 8 -pady 6
grid $page.c - -sticky w -padx 8 -pady 6
$page.e1 insert end "Ada Lovelace"
$page.e2 insert end "ada@example.org"
set page [Rnotebook:frame .top.nb 2]
label $page.l -text "Proxy host:" ; entry $page.e
grid $page.l $page.e -sticky w -padx 8 -pady 6
set page [Rnotebook:frame .top.nb 3]
label $page.l -text "Nothing to see here yet."
pack $page.l -padx 8 -pady 8
pack .top.nb -fill both -expand 1
update
harness::drain

if {[auto_execok xdotool] eq ""} {
    puts "xdotool not found: skipping the tests with real X events"
} else {
    raise .top
    focus -force .top.nb.body.f1.e1
    update
    set tab .top.nb.tabs.b3
    exec xdotool mousemove [expr {[winfo rootx $tab] + [winfo width $tab] / 2}] \
            [expr {[winfo rooty $tab] + [winfo height $tab] / 2}] click 1
    harness::check x-click-tab {list [waitFor {[shown .top.nb] == 3}] [harness::drain]} {1 {{tab 3}}}
    exec xdotool click 5
    harness::check x-wheel-wraps {waitFor {[shown .top.nb] == 1}} 1
    focus -force .top.nb.body.f1.e1
    update
    exec xdotool key ctrl+Tab
    harness::check x-ctrl-tab {
        list [waitFor {[shown .top.nb] == 2}] [focus]
    } {1 .top.nb.body.f2.e}
    exec xdotool key ctrl+shift+Tab
    harness::check x-ctrl-shift-tab {
        list [waitFor {[shown .top.nb] == 1}] [focus]
    } {1 .top.nb.body.f1.e1}
    harness::drain
}

Rnotebook:raise .top.nb 1
focus .top.nb.body.f1.e1
update
after 100
update
if {[auto_execok import] eq ""} {
    puts "import (imagemagick) not found: no screenshot"
} else {
    set shotDir [expr {[info exists env(DOLVAN_SHOT_DIR)] ? $env(DOLVAN_SHOT_DIR) : "/tmp"}]
    file mkdir $shotDir
    set shot [file join $shotDir notebook.png]
    file delete $shot
    exec import -window [winfo id .top] $shot
    harness::checkTrue screenshot-saved {[file size $::shot] > 0}
    puts "screenshot: $shot"
}

harness::finish
