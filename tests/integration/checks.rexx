/* Check routines appended to every test program. */
check:
  parse arg checkGot, checkWant, checkLabel
  if checkGot == checkWant then return 0
  say 'not ok' checkLabel': got ['checkGot'] want ['checkWant']'
  return 1

/* Tk 9 words some results and messages of its own differently: the first
   text is Tk 8.6's, the second Tk 9's. */
byTk:
  parse arg byTk8, byTk9
  if TkTcl('package vsatisfies [package provide Tk] 9-') then return byTk9
  return byTk8

/* Makes xdotool a command of the program's Tcl: "xdotool WORD..." sends real
   pointer and key events through the X server, as the program of that name
   does.  Under Wine a Windows program's Tcl starts no program of the
   system's: the command goes through Wine's start there, and a window named
   by its id after --window (an id of Windows', which xdotool cannot use) is
   given as its place on the screen instead.  Wine passes the events on to
   Tk a while after xdotool has sent them: the command lets Tk take them
   before it returns. */
useXdotool:
  call TkTcl 'proc xdotool {args} {',
    'if {[tk windowingsystem] ne "win32"} { return [exec xdotool {*}$args] };',
    'set words {};',
    'while {[llength $args]} {',
    '    set args [lassign $args word];',
    '    if {$word ne "--window"} { lappend words $word; continue };',
    '    set args [lassign $args id x y];',
    '    set w [winfo pathname $id];',
    '    lappend words [expr {[winfo rootx $w] + $x}] [expr {[winfo rooty $w] + $y}] };',
    'exec start /wait /unix $::env(DOLVAN_XDOTOOL) {*}$words;',
    'update; after 250; update }'
  return
