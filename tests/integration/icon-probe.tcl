# Which icons a window shows: sourced in dolvan with the file window-icon.sh
# wrote and the folder of dolvan's icon images, iconProbe::Lines gives one
# line per icon of the property, "WIDTHxHEIGHT dolvan" when its pixels are
# those of dolvan's image of that size (its opaque pixels: the window system
# may blend the edges), else "WIDTHxHEIGHT other".
namespace eval iconProbe {
    proc Lines {file folder} {
        set f [open $file]
        set text [read $f]
        close $f
        if {![regexp {^_NET_WM_ICON = (.*)$} [string trim $text] -> numbers]} { return [string trim $text] }
        set numbers [regexp -all -inline {\d+} $numbers]
        set lines {}
        while {[llength $numbers] >= 2} {
            lassign $numbers width height
            set count [expr {$width * $height}]
            if {[llength $numbers] < $count + 2} { lappend lines "${width}x$height cut short"; break }
            set pixels [lrange $numbers 2 [expr {$count + 1}]]
            set numbers [lrange $numbers [expr {$count + 2}] end]
            set kind [expr {[IsDolvans $width $height $pixels $folder] ? "dolvan" : "other"}]
            lappend lines "${width}x$height $kind"
        }
        join $lines \n
    }

    # Whether the pixels (ARGB numbers, by rows) are those of dolvan's image of
    # that size: every opaque one the image's colour, and most of them opaque.
    proc IsDolvans {width height pixels folder} {
        set file [file join $folder dolvan-$width.png]
        if {$width != $height || ![file exists $file]} { return 0 }
        set image [image create photo -file $file]
        set opaque 0
        set same 0
        set index 0
        for {set y 0} {$y < $height} {incr y} {
            for {set x 0} {$x < $width} {incr x} {
                set pixel [lindex $pixels $index]
                incr index
                if {($pixel >> 24) != 255} continue
                incr opaque
                set rgb [list [expr {($pixel >> 16) & 255}] [expr {($pixel >> 8) & 255}] [expr {$pixel & 255}]]
                if {[lrange [$image get $x $y] 0 2] eq $rgb} { incr same }
            }
        }
        image delete $image
        expr {$opaque > $width * $height / 2 && $same == $opaque}
    }
}
