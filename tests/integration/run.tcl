# Runs the dolvan binary on the cases of one case file, under an X server of
# its own, and checks each run's standard output, standard error, exit status
# and whatever the case checks afterwards.
#
#   tclsh run.tcl <dolvan binary> <case file> [<case name pattern>]
#
# A case file is Tcl: each `case name {field value ...}` describes one run.
#   rexx      the REXX program; the check routines of checks.rexx are appended
#   file      the program's file name in the case folder (default <name>.rexx)
#   command   the words after the binary; %p is the program file, %d the case folder (default %p)
#   stdin     text fed to standard input (default none)
#   env       NAME value pairs for the run; the value -unset removes the variable
#   status    the exit status (default 0), or the name of the signal that ended the run (SIGQUIT)
#   stdout, stderr              exact texts expected (default: stdout anything, stderr empty)
#   stdout-match, stderr-match  regular expressions instead
#   wrap      a prefix command for the run, e.g. {unshare ...}; %d and %p are replaced
#   skip      a Tcl script that returns why the case cannot run here, or an empty text
#   windowsShot  1 when the program takes its screenshot (DOLVAN_SHOT) on Windows
#             too; else DOLVAN_SHOT is unset there and no screenshot looked for
#   after     a Tcl script run afterwards in the case folder; it returns an
#             empty text, or what went wrong
# In expected texts %dolvan stands for the binary's path and %d for the case folder
# (%D for the same as the program's Tcl names it: under Wine, on the drive Z:);
# %t is the folder of the runner and its helper scripts.  A case file may look
# at ::tkVersion (the Tk that dolvan loads), ::tk9 (whether it is Tk 9) and
# ::windows (whether the binary is the Windows build under Wine, run through
# tools/windows/dolvan-wine.sh), and skip a case there with notOnWindows.
# There every line of a run's standard error must end in CR LF exactly once,
# and no line of its standard output or of a file readFile reads in more than
# one CR (an LF alone may be the program's own: a value it says); their CR LF
# reads as LF.
# Every run is stopped after a minute (a case's `limit` field sets other
# seconds), so that no case can hang the suite.

# What a case shows of a program's output reaches this runner's own output
# whatever the locale: Tcl 9 would refuse to write what its encoding lacks.
catch {fconfigure stdout -profile tcl8}
set dolvan [file normalize [lindex $argv 0]]
set caseFile [file normalize [lindex $argv 1]]
set pattern [expr {[llength $argv] > 2 ? [lindex $argv 2] : "*"}]
set here [file dirname [file normalize [info script]]]
set windows [info exists env(DOLVAN_WINDOWS_BIN)]
# How the binary names itself (its argument 0): under Wine, dolvan.exe's
# Windows path.
set dolvanShown [expr {$windows ? "Z:[string map {/ \\} $env(DOLVAN_WINDOWS_BIN)/dolvan.exe]" : $dolvan}]
set workRoot [file join [pwd] integration-runs [file rootname [file tail $caseFile]]]

# A byte that is not UTF-8 (a program printing a Latin-1 name) reads as Tcl 8
# reads it, as the character of that code: Tcl 9 would refuse the read.
proc readText {path} {
    set f [open $path r]
    fconfigure $f -encoding utf-8 -translation lf
    catch {fconfigure $f -profile tcl8}
    set text [read $f]
    close $f
    return $text
}

# What is wrong with the line ends of a text a program wrote: on Windows no
# line ends in more than one CR, and, where every LF ends a line (strict),
# each ends in CR LF.  An empty text when nothing is.
proc lineEndProblem {text {strict 1}} {
    if {!$::windows} { return "" }
    if {[regexp {\r\r+\n} $text]} { return "a line ends in more than one CR before its LF" }
    if {$strict && [regexp {(?:^|[^\r])\n} $text]} { return "a line ends in LF without CR" }
    return ""
}

# A text as the expected texts give it: on Windows its CR LF as LF.
proc asLines {text} {
    if {$::windows} { return [string map {\r\n \n} $text] }
    return $text
}

# A file a program wrote, as the expected texts give it; an error on Windows
# where a line of it ends in more than one CR.
proc readFile {path} {
    set text [readText $path]
    if {[set problem [lineEndProblem $text 0]] ne ""} { error "$path: $problem" }
    return [asLines $text]
}

# A case's field, or the default when the case has none.
proc field {fields key default} {
    if {[dict exists $fields $key]} { return [dict get $fields $key] }
    return $default
}

proc writeFile {path text} {
    set f [open $path w]
    fconfigure $f -encoding utf-8 -translation lf
    puts -nonewline $f $text
    close $f
}

set checks [readText [file join $here checks.rexx]]

# An X server of our own for this case file; it ends when the runner does.
proc startDisplay {} {
    set chan [open "|Xvfb -displayfd 1 -screen 0 1280x1024x24 -nolisten tcp 2>/dev/null" r]
    if {[gets $chan number] < 0} {
        puts stderr "Xvfb did not start"
        exit 2
    }
    set ::env(DISPLAY) :$number
    return $chan
}

proc stopDisplay {chan} {
    catch {exec kill [pid $chan]}
    catch {close $chan}
}

proc substitute {text folder program} {
    string map [list %dolvan $::dolvanShown %D [tclFolder $folder] %d $folder %p $program %t $::here] $text
}

# A folder here as the program's Tcl names it: under Wine, on the drive Z:.
proc tclFolder {folder} { expr {$::windows ? "Z:$folder" : $folder} }

# Under Wine: a Windows path as a path here (the C: drive is the Wine
# prefix's, Z: is the root), and why a case cannot hold on Windows, or
# nothing elsewhere.
proc unixPath {path} {
    set path [string map {\\ /} $path]
    if {[regexp {^[Zz]:(.*)$} $path -> rest]} { return $rest }
    if {[regexp {^[Cc]:(.*)$} $path -> rest]} { return $::env(WINEPREFIX)/drive_c$rest }
    return $path
}
proc notOnWindows {why} { expr {$::windows ? "Windows: $why" : ""} }

# The screenshot a program saves in its auto mode (DOLVAN_SHOT): in
# $DOLVAN_SHOT_DIR when that is set (the build keeps the pictures there for a
# reviewer), else in the case folder (%d).
proc shotFile {name} {
    if {[info exists ::env(DOLVAN_SHOT_DIR)] && $::env(DOLVAN_SHOT_DIR) ne ""} {
        file mkdir $::env(DOLVAN_SHOT_DIR)
        return [file join $::env(DOLVAN_SHOT_DIR) $name]
    }
    return %d/$name
}

# The width and height of a PNG file, or an empty list when it is none.
proc pngSize {file} {
    if {![file isfile $file]} { return {} }
    set f [open $file rb]
    set head [read $f 24]
    close $f
    if {[string range $head 0 7] ne "\x89PNG\r\n\x1a\n"} { return {} }
    binary scan [string range $head 16 23] II width height
    return [list $width $height]
}

# What is wrong with the screenshot shot (%d standing for the case folder), or
# an empty text when it is a PNG of at least minWidth x minHeight.  A program
# under Wine cannot run ImageMagick's import: there no screenshot is looked
# for, but from a program whose case says it takes its own (windowsShot).
set shotsTaken 1
proc shotProblem {shot minWidth minHeight} {
    if {!$::shotsTaken} { return "" }
    set file [string map [list %d [pwd]] $shot]
    set size [pngSize $file]
    if {$size eq ""} { return "no PNG screenshot $file" }
    lassign $size width height
    if {$width < $minWidth || $height < $minHeight} { return "the screenshot $file is only ${width}x$height" }
    return ""
}

# Why a case that sends real X events with xdotool, or whose program takes a
# screenshot with ImageMagick's import, cannot run here; or nothing.  A
# program sends the events through the command xdotool that checks.rexx's
# useXdotool makes, which under Wine starts the program DOLVAN_XDOTOOL names.
proc needsXdotool {} {
    expr {[auto_execok xdotool] eq "" ? "xdotool is not installed" : ""}
}
if {$windows} { set env(DOLVAN_XDOTOOL) [lindex [auto_execok xdotool] 0] }
proc needsImport {} {
    if {$::windows} { return [notOnWindows "a program under Wine cannot run ImageMagick's import"] }
    expr {[auto_execok import] eq "" ? "ImageMagick's import is not installed" : ""}
}

# Runs one case; returns the list of what went wrong.
proc runCase {name fields} {
    set folder [file join $::workRoot $name]
    file delete -force $folder
    file mkdir $folder
    set program [file join $folder [field $fields file $name.rexx]]
    if {[dict exists $fields rexx]} {
        writeFile $program "[dict get $fields rexx]\nexit\n$::checks"
    }
    set words {}
    foreach word [field $fields command %p] {
        lappend words [substitute $word $folder $program]
    }
    set wrap {}
    foreach word [field $fields wrap {}] {
        lappend wrap [substitute $word $folder $program]
    }
    set unset {}
    set assigned {}
    set ::shotsTaken [expr {!$::windows || [field $fields windowsShot 0]}]
    foreach {variable value} [field $fields env {}] {
        if {!$::shotsTaken && $variable eq "DOLVAN_SHOT"} { set value -unset }  ;# no screenshots there
        if {$value eq "-unset"} {
            lappend unset -u $variable
        } else {
            lappend assigned $variable=[substitute $value $folder $program]
        }
    }
    set environment [concat $unset $assigned]   ;# env takes its options first
    set out [file join $folder stdout.txt]
    set err [file join $folder stderr.txt]
    # Standard input as UTF-8 bytes, whatever the runner's own encoding (a
    # fresh root has no UTF-8 locale, and exec's << would use that).
    set input [list < $folder.stdin]
    writeFile $folder.stdin [field $fields stdin ""]
    set status 0
    set here [pwd]
    cd $folder
    if {[catch {exec env {*}$environment timeout -s KILL [field $fields limit 60] {*}$wrap $::dolvan {*}$words {*}$input > $out 2> $err} message options]} {
        set code [dict get $options -errorcode]
        if {[lindex $code 0] eq "CHILDSTATUS"} {
            set status [lindex $code 2]
        } elseif {[lindex $code 0] eq "CHILDKILLED"} {
            set status [lindex $code 2]
        } else {
            set status "not run: $message"
        }
    }
    cd $here

    set problems {}
    foreach stream {stdout stderr} file [list $out $err] strict {0 1} {
        set text [readText $file]
        if {[set problem [lineEndProblem $text $strict]] ne ""} { lappend problems "$stream: $problem" }
        set $stream [asLines $text]
    }
    set want [field $fields status 0]
    if {$status != $want} { lappend problems "exit status $status, expected $want" }
    if {[string match "*not ok*" $stdout]} { lappend problems "a check failed" }
    foreach stream {stdout stderr} {
        set got [set $stream]
        if {[dict exists $fields $stream]} {
            set expected [substitute [dict get $fields $stream] $folder $program]
            if {$got ne $expected} { lappend problems "$stream differs: expected {$expected}" }
        } elseif {[dict exists $fields $stream-match]} {
            set expression [substitute [dict get $fields $stream-match] $folder $program]
            if {![regexp -- $expression $got]} { lappend problems "$stream does not match {$expression}" }
        } elseif {$stream eq "stderr" && $got ne ""} {
            lappend problems "unexpected standard error"
        }
    }
    if {[dict exists $fields after]} {
        cd $folder
        if {[catch {apply [list {folder program} [dict get $fields after]] $folder $program} result]} {
            set result "after-check failed: $result"
        }
        cd $here
        if {$result ne ""} { lappend problems $result }
    }
    if {[llength $problems]} {
        lappend problems "stdout: {$stdout}" "stderr: {$stderr}"
    }
    return $problems
}

# The version of the Tk that dolvan loads here, for case files whose expected
# texts differ where Tk 9 words its results differently.
proc loadedTkVersion {} {
    set program [file join $::workRoot tk-version.rexx]
    writeFile $program "say TkTcl('package provide Tk')\n"
    if {[catch {exec $::dolvan $program 2>@1} version]} { set version 8.6 }
    file delete $program
    return $version
}

file mkdir $workRoot
set display [startDisplay]
set tkVersion [loadedTkVersion]
set tk9 [package vsatisfies $tkVersion 9-]

set cases {}
proc case {name fields} {
    if {[string match $::pattern $name]} { lappend ::cases $name $fields }
}
source -encoding utf-8 $caseFile  ;# the case files are UTF-8, whatever the locale
set failed 0
foreach {name fields} $cases {
    if {[dict exists $fields skip] && [set reason [apply [list {} [dict get $fields skip]]]] ne ""} {
        puts "skip $name: $reason"
        continue
    }
    set problems [runCase $name $fields]
    if {[llength $problems]} {
        incr failed
        puts "FAIL $name"
        foreach problem $problems { puts "    $problem" }
    } else {
        puts "ok   $name"
    }
}
stopDisplay $display
puts "[expr {[llength $cases] / 2}] cases, $failed failed"
exit [expr {$failed ? 1 : 0}]
