# Start-up script: the callback queue, the file-type list and the destroy binding of the main window.
bind . <Destroy> {setDolvan Quit %W}
set dolvanFileTypes {}
set dolvancommandlist {}
set dolvancommandcount 0
proc setDolvan args {
    global dolvancommandlist dolvancommandcount
    if {[llength $args] == 2 && [lindex $args 0] eq "Quit"} {
        if {[lindex $args 1] ne "."} return
        set args [list Quit]
    }
    set dolvancommandlist [linsert $dolvancommandlist 0 $args]
    set dolvancommandcount [expr $dolvancommandcount+1]
}
proc setFileTypes {type args} {
    global dolvanFileTypes
    if {$type == {clear}} {set dolvanFileTypes {}; return}
    lappend dolvanFileTypes [list $type $args]
}
