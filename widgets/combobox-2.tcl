# Combobox widget, second piece: the widget command, showing and hiding the drop-down
# list, and one small proc per user action. Ends by providing the package combobox 2.0.
# The first piece holds the state, the bindings, creation and the options.

# ---------------------------------------------------------------------------
# The widget command.

# The path's command. Items appended to the list (list insert end, as a program
# filling it does) are kept for later unless the list is shown; every other call
# goes on to Dispatch with all of its words.
proc combobox::WidgetCommand {w {name ""} {subcommand ""} {index ""} args} {
    if {$name eq "list" && $subcommand eq "insert" && $index eq "end"} {
        variable State
        variable Later
        if {![dict get $State($w) posted] && ![dict get $State($w) exposed]} {
            if {[info exists Later($w)]} {
                lappend Later($w) {*}$args
            } elseif {[llength $args]} {
                set Later($w) $args
            }
            return {}
        }
    }
    tailcall Dispatch $w {*}[lrange [info level 0] 2 end]
}

# Puts the items kept for later into the listbox.
proc combobox::Flush {w} {
    variable Later
    if {[info exists Later($w)]} {
        $w.popup.listbox insert end {*}$Later($w)
        unset Later($w)
    }
}

proc combobox::Dispatch {w args} {
    variable Subcommands
    if {![llength $args]} {
        return -code error "wrong # args: should be \"$w option ?arg ...?\""
    }
    set args [lassign $args name]
    set subcommand [tcl::prefix match -message option $Subcommands $name]
    switch -- $subcommand {
        bbox - delete - get - icursor - index - insert - scan - selection - xview {
            return [EntryCommand $w $subcommand $args]
        }
        cget {
            if {[llength $args] != 1} {
                return -code error "wrong # args: should be \"$w cget option\""
            }
            return [Cget $w [OptionName [lindex $args 0]]]
        }
        configure {
            return [Configure $w $args]
        }
        curselection {
            if {[llength $args]} {
                return -code error "wrong # args: should be \"$w curselection\""
            }
            return [$w.popup.listbox curselection]
        }
        list {
            return [ListCommand $w $args]
        }
        select {
            if {[llength $args] != 1} {
                return -code error "usage: $w select index"
            }
            Select $w [lindex $args 0]
        }
        open - close - toggle {
            if {[llength $args]} {
                return -code error "wrong # args: should be \"$w $subcommand\""
            }
            switch -- $subcommand {
                open   {Post $w}
                close  {Unpost $w}
                toggle {Toggle $w}
            }
        }
        subwidget {
            return [Subwidget $w $args]
        }
    }
    return {}
}

# The entry's own subcommands. The program may change the text whatever the state;
# errors name the combobox rather than its entry.
proc combobox::EntryCommand {w subcommand arguments} {
    set e $w.entry
    set state [$e cget -state]
    set unlock [expr {$subcommand in {delete insert} && $state ne "normal"}]
    if {$unlock} {
        $e configure -state normal
    }
    set failed [catch {$e $subcommand {*}$arguments} result]
    if {$unlock} {
        $e configure -state $state
    }
    if {$failed} {
        return -code error [string map [list $e $w] $result]
    }
    return $result
}

# list delete|get|index|insert|size ...: the items of the drop-down list.
proc combobox::ListCommand {w arguments} {
    variable State
    set lb $w.popup.listbox
    if {![llength $arguments]} {
        return -code error "wrong # args: should be \"$w list option ?arg ...?\""
    }
    set arguments [lassign $arguments name]
    set subcommand [tcl::prefix match -exact -message "list option" \
            {delete get index insert size} $name]
    set count [llength $arguments]
    set forms {
        delete {1 2 "first ?last?"} get {1 2 "first ?last?"} index {1 1 index}
        insert {1 -1 "index ?item ...?"} size {0 0 ""}
    }
    lassign [dict get $forms $subcommand] least most usage
    if {$count < $least || ($most >= 0 && $count > $most)} {
        return -code error [string trimright \
                "wrong # args: should be \"$w list $subcommand $usage" " "]\"
    }
    if {$subcommand eq "size"} {
        variable Later
        return [expr {[$lb size] + ([info exists Later($w)] ? [llength $Later($w)] : 0)}]
    }
    if {$subcommand eq "delete" && [DeleteItems $w {*}$arguments]} {
        set result {}
    } else {
        Flush $w
        set result [$lb $subcommand {*}$arguments]
    }
    if {$subcommand in {delete insert} && [dict get $State($w) posted]} {
        Layout $w
    }
    if {$subcommand in {delete insert}} {
        return {}
    }
    return $result
}

# list delete first ?last? with indexes that are numbers or end, without the
# listbox measuring items it need not: the items kept for later in the range are
# dropped without going into the listbox, and a listbox that was never handed out
# is emptied at once when every item goes. Returns 0, having done nothing, when
# the listbox's own delete is needed.
proc combobox::DeleteItems {w first {last ""}} {
    variable Later
    variable State
    set kept [info exists Later($w)]
    set private [expr {![dict get $State($w) exposed]}]
    if {!$kept && !$private} {
        return 0
    }
    if {$last eq ""} {
        set last $first
    }
    set lb $w.popup.listbox
    set shown [$lb size]
    set total [expr {$shown + ($kept ? [llength $Later($w)] : 0)}]
    set range {}
    foreach index [list $first $last] {
        if {$index eq "end"} {
            lappend range [expr {$total - 1}]
        } elseif {[string is integer -strict $index]} {
            lappend range [expr {int($index)}]
        } else {
            return 0
        }
    }
    lassign $range first last
    set first [expr {max(0, $first)}]
    set last [expr {min($total - 1, $last)}]
    if {$first > $last} {
        return 1
    }
    if {$private && $first == 0 && $last == $total - 1 && $shown > 0} {
        EmptyListbox $w
        unset -nocomplain Later($w)
        return 1
    }
    if {!$kept} {
        return 0
    }
    if {$first < $shown} {
        $lb delete $first [expr {min($last, $shown - 1)}]
    }
    if {$last >= $shown} {
        set Later($w) [lreplace $Later($w) [expr {max($first, $shown) - $shown}] \
                [expr {$last - $shown}]]
        if {![llength $Later($w)]} {
            unset Later($w)
        }
    }
    return 1
}

# Empties the listbox as its delete of every item would, without its measuring
# each item it drops: it takes an empty list through -listvariable, and its
# selection, active item, anchor and view are reset as that delete resets them.
proc combobox::EmptyListbox {w} {
    variable Empty
    set lb $w.popup.listbox
    $lb selection clear 0 end
    set Empty {}
    $lb configure -listvariable ::combobox::Empty
    $lb configure -listvariable {}
    $lb activate 0
    $lb selection anchor 0
    $lb yview 0
}

# subwidget ?name?: the names of the parts, or the path of one.
proc combobox::Subwidget {w arguments} {
    variable Subwidgets
    if {[llength $arguments] > 1} {
        return -code error "wrong # args: should be \"$w subwidget ?name?\""
    }
    if {![llength $arguments]} {
        return $Subwidgets
    }
    set name [lindex $arguments 0]
    switch -exact -- $name {
        button  {return $w.button}
        entry   {return $w.entry}
        listbox {
            variable State
            Flush $w
            dict set State($w) exposed 1
            return $w.popup.listbox
        }
        popup   {return $w.popup}
        vsb     {return $w.popup.vsb}
    }
    return -code error "unknown subwidget $name"
}

# The numeric index of an existing item; "end" is the last item.
proc combobox::ItemIndex {w index} {
    set lb $w.popup.listbox
    set size [$lb size]
    set i [$lb index $index]
    if {$i == $size && ![string is integer -strict $index]} {
        incr i -1
    }
    if {$i < 0 || $i >= $size} {
        return -code error "item index \"$index\" out of range"
    }
    return $i
}

# select index: the program chooses an item.
proc combobox::Select {w index} {
    Flush $w
    set i [ItemIndex $w $index]
    Unpost $w
    Choose $w $i
}

# Makes item $i the value and selects it in the list, then runs -command.
proc combobox::Choose {w i} {
    variable State
    set lb $w.popup.listbox
    set value [$lb get $i]
    SetText $w $value
    $w.entry icursor end
    $lb selection clear 0 end
    $lb selection set $i
    $lb activate $i
    ShowItem $lb $i
    dict set State($w) focusText $value
    RunCommand $w $value
}

# Replaces the entry's text, also while the user may not edit it.
proc combobox::SetText {w text} {
    set e $w.entry
    set state [$e cget -state]
    if {$state ne "normal"} {
        $e configure -state normal
    }
    $e delete 0 end
    $e insert 0 $text
    if {$state ne "normal"} {
        $e configure -state $state
    }
}

# Runs -command at global level with the path and the value appended.
proc combobox::RunCommand {w value} {
    variable Options
    set command [dict get $Options($w) -command]
    if {$command ne "" && [dict get $Options($w) -commandstate] eq "normal"} {
        uplevel #0 $command [list $w $value]
    }
}

# Runs -command when the entry's text differs from the text it had on getting the focus.
proc combobox::CheckChanged {w} {
    variable State
    set text [$w.entry get]
    if {$text ne [dict get $State($w) focusText]} {
        dict set State($w) focusText $text
        RunCommand $w $text
    }
}

# ---------------------------------------------------------------------------
# Showing and hiding the list.

proc combobox::Toggle {w} {
    variable State
    if {[dict get $State($w) posted]} {
        Unpost $w
    } else {
        Post $w
    }
}

# Shows the list under the entry (above it when there is no room below), with the
# item that equals the entry's text highlighted.
proc combobox::Post {w} {
    variable Options
    variable State
    if {[dict get $State($w) posted] || [dict get $Options($w) -state] eq "disabled"
            || ![winfo viewable $w]} {
        return
    }
    Flush $w
    set lb $w.popup.listbox
    set current [lindex [$lb curselection] 0]
    dict set State($w) savedSel $current
    set text [$w.entry get]
    if {$current eq "" || [$lb get $current] ne $text} {
        set current [lsearch -exact [$lb get 0 end] $text]
    }
    $lb selection clear 0 end
    if {$current >= 0} {
        $lb selection set $current
        $lb activate $current
    }
    dict set State($w) posted 1
    Layout $w
    if {$current >= 0} {
        ShowItem $lb $current
    }
    wm deiconify $w.popup
    raise $w.popup
    UpdateLook $w
}

# Sizes the list (rows, scrollbar) and places it on screen. The popup's geometry
# alone sets the list's size: configuring the listbox's -height would make it measure
# every item again.
proc combobox::Layout {w} {
    variable Options
    variable State
    set p $w.popup
    set lb $p.listbox
    set size [$lb size]
    set rows [dict get $Options($w) -height]
    if {$rows == 0} {
        set rows [expr {min($size, [dict get $Options($w) -maxheight])}]
    }
    set rows [expr {max(1, $rows)}]
    set lineHeight [expr {[font metrics [$lb cget -font] -linespace] + 1
                          + 2 * [$lb cget -selectborderwidth]}]

    # No more rows than fit on the screen, below or above the combobox.
    set pady [dict get [grid info $lb] -pady]  ;# the popup's ring and the list's padding, top and bottom
    set border [expr {2 * [$p cget -highlightthickness] + [lindex $pady 0] + [lindex $pady end]}]
    set top [winfo rooty $w]
    set bottom [expr {$top + [winfo height $w]}]
    set screenHeight [winfo screenheight $w]
    set room [expr {max($screenHeight - $bottom, $top) - $border}]
    set rows [expr {max(1, min($rows, $room / $lineHeight))}]
    dict set State($w) rows $rows
    if {$size > $rows} {
        grid $p.vsb
    } else {
        grid remove $p.vsb
    }

    set height [expr {$rows * $lineHeight + $border}]
    set width [winfo width $w]
    set y $bottom
    if {$y + $height > $screenHeight} {
        set y [expr {max(0, $top - $height)}]
    }
    set x [winfo rootx $w]
    set x [expr {max(0, min($x, [winfo screenwidth $w] - $width))}]
    wm geometry $p ${width}x${height}+${x}+${y}
}

# <Map> of the popup: take the grab, remembering the one it replaces.
proc combobox::PopupMapped {p} {
    variable State
    set w [winfo parent $p]
    if {![info exists State($w)] || ![dict get $State($w) posted]} {
        return
    }
    set saved {}
    set old [grab current $p]
    if {$old ne "" && $old ne $p} {
        set saved [list $old [expr {[grab status $old] eq "global"}]]
    }
    dict set State($w) savedGrab $saved
    if {[catch {grab -global $p}]} {
        catch {grab $p}
    }
}

# Gives the grab back to the window that had it before the list was shown.
proc combobox::RestoreGrab {w} {
    variable State
    lassign [dict get $State($w) savedGrab] window global
    dict set State($w) savedGrab {}
    if {$window ne "" && [winfo exists $window]} {
        if {$global} {
            catch {grab -global $window}
        } else {
            catch {grab $window}
        }
    }
}

# Hides the list; the list selection goes back to what it was when it was shown.
# Returns 1 when the list was shown.
proc combobox::Unpost {w} {
    variable State
    if {![dict get $State($w) posted]} {
        return 0
    }
    dict set State($w) posted 0
    catch {grab release $w.popup}
    wm withdraw $w.popup
    RestoreGrab $w
    set lb $w.popup.listbox
    $lb selection clear 0 end
    set saved [dict get $State($w) savedSel]
    if {$saved ne "" && $saved < [$lb size]} {
        $lb selection set $saved
        $lb activate $saved
    }
    UpdateLook $w
    return 1
}

# ---------------------------------------------------------------------------
# User actions.

proc combobox::EntryFocusIn {e mode} {
    variable State
    set w [winfo parent $e]
    UpdateFocusRing $w 1
    if {$mode ni {NotifyGrab NotifyUngrab}} {
        dict set State($w) focusText [$e get]
    }
}

# Leaving the entry while the list is hidden announces a changed text.
proc combobox::EntryFocusOut {e mode} {
    variable State
    set w [winfo parent $e]
    UpdateFocusRing $w 0
    if {$mode ni {NotifyGrab NotifyUngrab} && ![dict get $State($w) posted]} {
        CheckChanged $w
    }
}

# A click on an entry that cannot be typed into opens or closes the list.
# Returns 1 when the click was used.
proc combobox::EntryPress {e} {
    variable Options
    set w [winfo parent $e]
    if {[dict get $Options($w) -state] eq "disabled" || [dict get $Options($w) -editable]} {
        return 0
    }
    focus $e
    Toggle $w
    return 1
}

# Return chooses the highlighted item while the list is shown; otherwise it
# announces a changed text.
proc combobox::ReturnKey {e} {
    variable State
    set w [winfo parent $e]
    if {[dict get $State($w) posted]} {
        set i [lindex [$w.popup.listbox curselection] 0]
        Unpost $w
        if {$i ne ""} {
            Choose $w $i
            return
        }
    }
    CheckChanged $w
}

proc combobox::EscapeKey {e} {
    return [Unpost [winfo parent $e]]
}

proc combobox::DownKey {e} {
    variable State
    set w [winfo parent $e]
    if {[dict get $State($w) posted]} {
        Move $w down
    } else {
        Post $w
    }
}

# Up, Prior, Next, Home and End move in the list while it is shown; returns 1 then.
proc combobox::MoveKey {e how} {
    variable State
    set w [winfo parent $e]
    if {![dict get $State($w) posted]} {
        return 0
    }
    Move $w $how
    return 1
}

# Moves the highlight: up, down, page-up, page-down, first or last.
proc combobox::Move {w how} {
    variable State
    set lb $w.popup.listbox
    set size [$lb size]
    if {!$size} {
        return
    }
    set page [expr {max(1, [dict get $State($w) rows] - 1)}]
    set current [lindex [$lb curselection] 0]
    if {$current eq ""} {
        set i [expr {$how in {up page-up last} ? $size - 1 : 0}]
    } else {
        set i [dict get [dict create up [expr {$current - 1}] down [expr {$current + 1}] \
                page-up [expr {$current - $page}] page-down [expr {$current + $page}] \
                first 0 last [expr {$size - 1}]] $how]
    }
    set i [expr {max(0, min($size - 1, $i))}]
    $lb selection clear 0 end
    $lb selection set $i
    $lb activate $i
    ShowItem $lb $i
}

# Scrolls the list as little as needed to show item $i. Works from the row count,
# so it is right also before the list has been mapped.
proc combobox::ShowItem {lb i} {
    variable State
    set rows [dict get $State([winfo parent [winfo parent $lb]]) rows]
    set first [expr {round([lindex [$lb yview] 0] * [$lb size])}]
    if {$i < $first} {
        $lb yview $i
    } elseif {$i >= $first + $rows} {
        $lb yview [expr {$i - $rows + 1}]
    }
}

proc combobox::ButtonPress {b} {
    variable Options
    variable State
    set w [winfo parent $b]
    if {[dict get $Options($w) -state] eq "disabled"} {
        return
    }
    if {[focus -displayof $w] ne "$w.entry"} {
        dict set State($w) focusText [$w.entry get]
        focus $w.entry
    }
    Toggle $w
}

proc combobox::ButtonHover {b inside} {
    variable State
    set w [winfo parent $b]
    dict set State($w) hover $inside
    UpdateLook $w
}

# The item under the pointer follows it.
proc combobox::ListHover {lb x y} {
    set i [ItemAt $lb $x $y]
    if {$i >= 0 && $i ne [lindex [$lb curselection] 0]} {
        $lb selection clear 0 end
        $lb selection set $i
        $lb activate $i
    }
}

# Releasing the button over an item chooses it.
proc combobox::ListRelease {lb x y} {
    set w [winfo parent [winfo parent $lb]]
    set i [ItemAt $lb $x $y]
    if {$i >= 0} {
        Unpost $w
        Choose $w $i
    }
}

# The index of the item at window coordinates x y of the listbox, or -1.
proc combobox::ItemAt {lb x y} {
    if {$x < 0 || $x >= [winfo width $lb] || $y < 0 || $y >= [winfo height $lb]} {
        return -1
    }
    set i [$lb nearest $y]
    set box [$lb bbox $i]
    if {$i < 0 || ![llength $box]} {
        return -1
    }
    lassign $box - top - height
    if {$y < $top || $y >= $top + $height + 2 * [$lb cget -selectborderwidth] + 1} {
        return -1
    }
    return $i
}

# The wheel scrolls the list by whole lines; the highlight stays under the pointer.
proc combobox::ListWheel {lb lines} {
    set lines [expr {$lines < 0 ? int(floor($lines)) : int(ceil($lines))}]
    $lb yview scroll $lines units
    lassign [winfo pointerxy $lb] x y
    ListHover $lb [expr {$x - [winfo rootx $lb]}] [expr {$y - [winfo rooty $lb]}]
}

# A press outside the list (the grab sends it to the popup) closes the list.
proc combobox::PopupPress {p button x y} {
    if {$button <= 3 && ![Inside $p $x $y]} {
        Unpost [winfo parent $p]
    }
}

# Dragging from the arrow button into the list highlights the item under the pointer;
# releasing there chooses it.
proc combobox::PopupDrag {p x y} {
    set lb $p.listbox
    ListHover $lb [expr {$x - [winfo rootx $lb]}] [expr {$y - [winfo rooty $lb]}]
}

proc combobox::PopupRelease {p x y} {
    set lb $p.listbox
    if {[Inside $lb $x $y]} {
        ListRelease $lb [expr {$x - [winfo rootx $lb]}] [expr {$y - [winfo rooty $lb]}]
    }
}

# Whether the screen point x y lies in window $win.
proc combobox::Inside {win x y} {
    set left [winfo rootx $win]
    set top [winfo rooty $win]
    expr {$x >= $left && $x < $left + [winfo width $win]
          && $y >= $top && $y < $top + [winfo height $win]}
}

package provide combobox 2.0
