# The resources of the Windows binaries, read back with icoutils' wrestool:
# each says in its version resource that it is dolvan of the project's
# version, with its own file name and a description; the launchers carry
# dolvan's icon (the images of common/icon/dolvan.ico) and the manifest's
# settings, and run in the subsystem they are made for (console or GUI).
#   tclsh resources.tcl VERSION SOURCE_DIR FILE KIND [FILE KIND ...]
# KIND is console or gui (a launcher of that subsystem), library (a version
# resource only) or manifest (the manifest only: regina.exe).
lassign $argv version sourceDir
set failures 0
proc fail {file text} {
    puts "FAIL [file tail $file]: $text"
    incr ::failures
}

proc readFile {path} {
    set f [open $path rb]
    set bytes [read $f]
    close $f
    return $bytes
}

proc readBinary {command} {
    set f [open |$command rb]
    set bytes [read $f]
    close $f
    return $bytes
}

# The subsystem field of the PE header: 2 for a GUI program, 3 for a console one.
proc subsystem {file} {
    set f [open $file rb]
    set bytes [read $f 4096]
    close $f
    binary scan $bytes @60iu header
    binary scan $bytes @[expr {$header + 0x5C}]su value
    return $value
}

proc checkVersion {file} {
    set raw [readBinary [list wrestool -x --raw --type=16 $file]]
    set at [string first "\xbd\x04\xef\xfe" $raw]  ;# VS_FIXEDFILEINFO's signature
    if {$at < 0} { return [fail $file "no version resource"] }
    binary scan $raw @[expr {$at + 8}]iuiuiuiu fileHigh fileLow productHigh productLow
    foreach {what high low} [list file $fileHigh $fileLow product $productHigh $productLow] {
        set numbers [format %d.%d.%d [expr {$high >> 16}] [expr {$high & 0xFFFF}] [expr {$low >> 16}]]
        if {$numbers ne $::version} { fail $file "$what version numbers $numbers, not $::version" }
    }
    set text [encoding convertfrom unicode $raw]
    foreach {key expected} [list ProductName dolvan ProductVersion $::version FileVersion $::version \
            OriginalFilename [file tail $file] FileDescription *?] {
        if {![regexp "$key\u0000+(\[^\u0000\]*)" $text -> value]} {
            fail $file "no $key in the version resource"
        } elseif {![string match $expected $value]} {
            fail $file "$key is \"$value\", not \"$expected\""
        }
    }
}

# The icon group, as an .ico file, holds the images of dolvan.ico.
proc checkIcon {file} {
    set folder [file join [pwd] icons-[file tail $file]]
    file delete -force $folder
    file mkdir $folder/ours $folder/embedded
    file copy [file join $::sourceDir common icon dolvan.ico] $folder/ours/icon.ico
    set f [open $folder/embedded/icon.ico wb]
    puts -nonewline $f [readBinary [list wrestool -x --type=14 $file]]
    close $f
    set images {}
    foreach which {ours embedded} {
        if {[catch {exec icotool -x -o $folder/$which $folder/$which/icon.ico} message]} {
            file delete -force $folder
            return [fail $file "no icon: $message"]
        }
        dict set images $which [lsort [glob -nocomplain -tails -directory $folder/$which *.png]]
    }
    if {[dict get $images ours] ne [dict get $images embedded]} {
        fail $file "icon images [dict get $images embedded], not [dict get $images ours]"
    } else {
        foreach image [dict get $images ours] {
            if {[readFile $folder/ours/$image] ne [readFile $folder/embedded/$image]} {
                fail $file "icon image $image differs from dolvan.ico's"
            }
        }
    }
    file delete -force $folder
}

# What the manifest must say, element by element: its text or an attribute of it.
set manifestSettings {
    activeCodePage          {}               UTF-8
    dpiAware                {}               true/pm
    dpiAwareness            {}               PerMonitorV2,PerMonitor
    supportedOS             Id               {{8e0f7a12-bfb3-4fe8-b9a5-48fd50a15a9a}}
    assemblyIdentity        name             Microsoft.Windows.Common-Controls
    assemblyIdentity        version          6.0.0.0
    assemblyIdentity        publicKeyToken   6595b64144ccf1df
}
proc checkManifest {file} {
    set manifest [readBinary [list wrestool -x --raw --type=24 $file]]
    regsub -all {<!--.*?-->} $manifest {} manifest
    foreach {element attribute expected} $::manifestSettings {
        if {$attribute eq ""} {
            set found [regexp "<$element\\M\[^>\]*>\\s*(\[^<\]*?)\\s*</$element>" $manifest -> value]
        } else {
            set found [regexp "<$element\\M\[^>\]*\\s$attribute=\"(\[^\"\]*)\"" $manifest -> value]
        }
        if {!$found} {
            fail $file "the manifest has no $element [expr {$attribute eq "" ? "text" : $attribute}]"
        } elseif {$value ne $expected} {
            fail $file "the manifest's $element $attribute is \"$value\", not \"$expected\""
        }
    }
}

foreach {file kind} [lrange $argv 2 end] {
    if {$kind eq "manifest"} {
        checkManifest $file
        continue
    }
    checkVersion $file
    if {$kind eq "library"} continue
    set expected [dict get {console 3 gui 2} $kind]
    if {[subsystem $file] != $expected} { fail $file "subsystem [subsystem $file], not $expected ($kind)" }
    checkIcon $file
    checkManifest $file
}
puts "[expr {[llength $argv] / 2 - 1}] binaries, $failures failures"
exit [expr {$failures > 0}]
