# Start-up script: the callback queue, the file-type list and the destroy
# binding of the main window.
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
    set item [expr {$index >= $head && $index < $length ? [lindex $queue $index] : ""}]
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
