# What a program finds of the look: the options of a fresh widget of each
# classic kind, the main window's, and the ttk theme with its main colours,
# one line each.  Sourced in dolvan, it returns the lines; run by tclsh
#   tclsh look-probe.tcl SOURCE_DIR
# it loads a plain Tk with dolvan's widget texts (which add to the option
# database of their own) and prints the same lines for comparison.
namespace eval lookprobe {
    proc Lines {} {
        set lines {}
        foreach kind {button label entry listbox text scrollbar frame labelframe
                checkbutton radiobutton scale spinbox menubutton menu canvas message
                toplevel panedwindow} {
            set w [$kind .lookprobe]
            if {$kind eq "toplevel"} { wm withdraw $w }
            set values {}
            foreach entry [$w configure] {
                if {[llength $entry] == 5} { lappend values [lindex $entry 0] [lindex $entry 4] }
            }
            destroy $w
            lappend lines "$kind $values"
        }
        foreach option {-background -highlightbackground -highlightcolor -relief -borderwidth} {
            lappend lines ". $option [. cget $option]"
        }
        lappend lines "ttk theme [ttk::style theme use]"
        foreach style {. TButton TEntry TScrollbar} {
            set values {}
            foreach option {-background -foreground -bordercolor -fieldbackground
                    -selectbackground -troughcolor} {
                lappend values $option [ttk::style lookup $style $option]
            }
            lappend lines "ttk $style $values"
        }
        lappend lines "ttk layout [ttk::style layout Vertical.TScrollbar]"
        return [join $lines \n]
    }
}
if {[info commands ::tk] eq ""} {
    package require Tk
    foreach text {tree combobox-1 combobox-2 mclistbox-1 mclistbox-2 notebook} {
        source [file join [lindex $argv 0] widgets $text.tcl]
    }
    puts [lookprobe::Lines]
    exit
}
lookprobe::Lines
