# Screenshot of the combobox: a form with an editable, a non-editable and a disabled
# combobox, the first one with its list open. Saves combobox.png under
# $DOLVAN_SHOT_DIR (default /tmp). Run: xvfb-run -a tclsh tests/widgets/combobox.shot.tcl
source [file join [file dirname [info script]] harness.tcl]
harness::load combobox-1.tcl combobox-2.tcl

set dir /tmp
if {[info exists env(DOLVAN_SHOT_DIR)] && $env(DOLVAN_SHOT_DIR) ne ""} {
    set dir $env(DOLVAN_SHOT_DIR)
}
file mkdir $dir
set file [file join $dir combobox.png]

wm geometry . +0+0
. configure -padx 16 -pady 16
set row 0
foreach {label path options} {
    "Colour"    .colour {-editable 0 -value Teal}
    "Disabled"  .off    {-state disabled -value {Not available}}
    "Fruit"     .fruit  {}
} {
    grid [label .l$row -text $label] -row $row -column 0 -sticky w -padx {0 10} -pady 4
    combobox::combobox $path {*}$options
    grid $path -row $row -column 1 -sticky ew -pady 4
    incr row
}
grid columnconfigure . 1 -weight 1
grid [frame .spacer -height 200] -row $row -column 0 -columnspan 2
.fruit list insert end Apple Apricot Banana Blackberry Cherry Grape Kiwi Lemon Mango \
        Orange Peach Pear Plum
.colour list insert end Red Green Blue Teal
.fruit insert 0 Cherry
update
.fruit open
update
after 300
update
if {[catch {exec import -window root -crop 420x360+0+0 $file} message]} {
    puts stderr "screenshot failed: $message"
    exit 1
}
puts "saved $file"
exit 0
