# Screenshot of the tree widget: a small fileIcon tree with icons, an open folder,
# the selection and a scroll bar, saved as tree.png under $DOLVAN_SHOT_DIR
# (default /tmp). Run: xvfb-run -a tclsh tests/widgets/tree.shot.tcl
source [file join [file dirname [info script]] harness.tcl]
harness::load tree.tcl

# Little icons drawn pixel block by pixel block.
image create photo folderIcon -width 16 -height 16
folderIcon put #d9a43c -to 1 2 7 4
folderIcon put #e8b64c -to 1 4 15 14
folderIcon put #f4cc6c -to 1 6 15 14
image create photo fileIcon -width 16 -height 16
fileIcon put #8a8a8a -to 3 1 13 15
fileIcon put #ffffff -to 4 2 12 14
fileIcon put #c0c8d8 -to 5 5 11 6
fileIcon put #c0c8d8 -to 5 8 11 9
fileIcon put #c0c8d8 -to 5 11 9 12

wm title . "Tree"
ttk::frame .f -padding 8
pack .f -fill both -expand 1
ttk::label .f.title -text "Project files"
Tree:create .f.t -width 260 -height 300 -yscrollcommand {.f.s set} \
    -opencommand {opened} -closecommand {closed}
ttk::scrollbar .f.s -command {.f.t yview}
grid .f.title - -sticky w -pady {0 6}
grid .f.t .f.s -sticky nsew
grid columnconfigure .f 0 -weight 1
grid rowconfigure .f 1 -weight 1

foreach {node image} {
    /docs folderIcon /docs/manual.txt fileIcon /docs/notes.txt fileIcon /docs/images folderIcon
    /docs/images/logo.png fileIcon /src folderIcon /src/main.rexx fileIcon /src/tree.tcl fileIcon
    /src/widgets folderIcon /src/widgets/combobox.tcl fileIcon /tests folderIcon
    /tests/run.rexx fileIcon /README fileIcon /LICENSE fileIcon /build folderIcon
} {
    Tree:addnode .f.t $node -image $image -tags [list file]
}
for {set i 1} {$i <= 20} {incr i} {Tree:addnode .f.t /build/out$i.o -image fileIcon}
Tree:addnode .f.t /src/widgets/notebook.tcl -image fileIcon -font {TkDefaultFont}
Tree:open .f.t /docs
Tree:open .f.t /src
Tree:open .f.t /src/widgets
Tree:setselection .f.t /src/tree.tcl
update
focus -force .f.t
update

set dir [expr {[info exists env(DOLVAN_SHOT_DIR)] ? $env(DOLVAN_SHOT_DIR) : "/tmp"}]
file mkdir $dir
set shot [file join $dir tree.png]
exec import -window [winfo id .] $shot
puts "saved $shot"
exit
