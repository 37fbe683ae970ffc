# Saves a picture of a filled multi-column listbox with a scrollbar as
# $DOLVAN_SHOT_DIR/mclistbox.png (default /tmp). Run with xvfb-run -a tclsh.
source [file join [file dirname [info script]] harness.tcl]
harness::load mclistbox-1.tcl mclistbox-2.tcl

set dir /tmp
if {[info exists env(DOLVAN_SHOT_DIR)]} {
    set dir $env(DOLVAN_SHOT_DIR)
}
file mkdir $dir

wm title . "Multi-column listbox"
mclistbox::mclistbox .m -width {60} -height {12} -fillcolumn {path} \
    -selectmode {extended} -yscrollcommand {.sb set} -highlightthickness {0}
ttk::scrollbar .sb -command {.m yview}
.m column add name -label {Name} -width {18}
.m column add size -label {Size} -width {8}
.m column add date -label {Modified} -width {12}
.m column add path -label {Folder} -width {20}
set files {
    {README.md 1.2K 2026-12-01 /work/dolvan}
    {startup.tcl 694 2026-12-20 /work/dolvan/tklib}
    {mclistbox-1.tcl 21K 2026-12-22 /work/dolvan/widgets}
    {mclistbox-2.tcl 48K 2026-12-22 /work/dolvan/widgets}
    {loader.cpp 12K 2026-12-18 /work/dolvan/common}
    {rxpack.cpp 31K 2026-12-18 /work/dolvan/common}
    {catalogue.cpp 18K 2026-12-19 /work/dolvan/tklib}
    {harness.tcl 2.4K 2026-12-21 /work/dolvan/tests/widgets}
}
for {set i 0} {$i < 4} {incr i} {
    foreach row $files {
        .m insert end [lreplace $row 0 0 "[lindex $row 0]"]
    }
}
.m selection set 2
.m selection set 5
.m itemconfigure 7 -foreground {#b00000}
pack .sb -side right -fill y
pack .m -side left -fill both -expand 1
update
focus -force .m
.m activate 5
update
after 300
update
set file [file join $dir mclistbox.png]
exec import -window [winfo id .] $file
puts "saved $file"
exit
