# Files read and written through the system encoding, compared with the same
# done through Tcl's own utf-8: `read N` for every N from 1 to 100, `gets`, and
# the two in turn, under every translation and with buffers of a few bytes,
# so that characters and line ends straddle the channel's buffers.  Sourced in
# dolvan's interpreter; gives one line per difference found and a last line
# with the number of comparisons made.
#
# Where Tcl's own utf-8 goes wrong, the reference is made otherwise:
# - Tcl 8.6's utf-8 reads a character of four bytes cut by a buffer's end as
#   four stray bytes, so under Tcl 8 it reads a copy of the file in which each
#   such character is a control character and one of three bytes (as many
#   bytes, split as Tcl 8 splits them between the halves of the surrogate pair
#   it holds), mapped back to the two halves.
# - Tcl's `gets` from a buffer of one to three bytes goes wrong at a lone CR
#   under some translations, for utf-8 and the system encoding alike; where it
#   does depends on how many bytes each character takes in Tcl, which differs
#   for those stand-ins and for stray bytes (two bytes through utf-8, three
#   through the system encoding).  With such texts `gets` is compared with
#   buffers of four bytes and more.
# - Where utf-8 fails to read with a small buffer (a stray byte after a CR),
#   what it reads with a buffer for the whole file is the reference.
# - Tcl fails to write characters of more than one byte through a buffer of a
#   few bytes whatever the encoding (its writer holds back more of what
#   overflows the buffer than the buffer takes): where utf-8 fails so, the
#   system encoding may too.
#
# Tcl 9's utf-8 refuses bytes that are not UTF-8 unless the channel's profile
# is tcl8, under which it reads each as a character of its own (cp1252's for
# 0x80 to 0x9F); the system encoding holds such a byte b as U+DC00 + b, so the
# texts with stray bytes are compared through that map, their stray bytes are
# from 0xA0 to 0xFF and their other characters are none of those.

namespace eval channelTexts {
    variable sizes {}
    for {set n 1} {$n <= 100} {incr n} { lappend sizes $n }
    variable translations {auto lf cr crlf binary}
    variable bufferSizes {1 2 3 4 5 7 4096}
    variable compared 0
    variable differences {}

    # The texts as bytes: every kind of character and line end, a CR last in
    # a file and CRs before and after multi-byte characters at each offset.
    variable valid [list \
        "line one\r\nline two\r\nthree\rx\r\n" \
        "a\xC3\xA9\r\n\xE2\x82\xAC\r\xF0\x9F\x93\xB7\n\r\r\nz\xF0\x9F\x98\x80\r\xED\x95\x9C\r\n\xC3\xA9\xF4\x8F\xBF\xBF\r" \
        [string repeat "\xE2\x82\xAC\r\xF0\x9F\x93\xB7\r\n\xC3\xA9\n" 3] \
        "x[string repeat "\xF0\x9F\x93\xB7\r\n\r\xC3\xA9" 3]" \
        "xy[string repeat "\r\xE2\x82\xAC\r\n\xF0\x9F\x98\x80" 3]\n"]
    # Stray bytes: Latin-1, lone continuation bytes, a character cut by the
    # next one, by a CR or by the end of the file.
    variable stray [list \
        "caf\xE9\r\n\xA0\xFF\r\xE2\xBFA\r\n\xC3\r\n\xED\x95\x9C\xBF\xFE\r" \
        "\xF0\x9F\x93\xB7\xE9\r\n\r\xA9\r\xE2\xBF\xE2\xBF\xED\x95\x9C\n\xC3\r\xF0\x9F\x93\xB7end\xEC\xA0"]

    variable strayMap {}
    for {set b 0xA0} {$b <= 0xFF} {incr b} { lappend strayMap [format %c $b] [format %c [expr {0xDC00 + $b}]] }

    proc writeBytes {path bytes} {
        set f [open $path wb]
        puts -nonewline $f $bytes
        close $f
    }

    proc readBytes {path} {
        set f [open $path rb]
        set bytes [read $f]
        close $f
        return $bytes
    }

    # A channel on the file, the translation first: binary sets the encoding.
    proc openWith {path access encoding translation bufferSize} {
        set f [open $path $access]
        fconfigure $f -translation $translation -buffersize $bufferSize -encoding $encoding
        if {$encoding ne [encoding system]} { catch {fconfigure $f -profile tcl8} }
        return $f
    }

    # What each way of reading gives: each result with tell and eof after it.
    proc readPieces {f size} {
        set got {}
        while {![eof $f]} { lappend got [read $f $size] [tell $f] [eof $f] }
        return $got
    }
    proc readLines {f} {
        set got {}
        while {[gets $f line] >= 0} { lappend got $line [tell $f] [eof $f] }
        lappend got [eof $f]
    }
    proc readInTurn {f size} {
        set got {}
        while {![eof $f]} {
            lappend got [gets $f] [tell $f] [eof $f]
            lappend got [read $f $size] [tell $f] [eof $f]
        }
        return $got
    }

    # The ways as {label script}, the script run with the channel as f.
    proc readWays {} {
        variable sizes
        set ways [list lines {readLines $f}]
        foreach n $sizes { lappend ways "read $n" "readPieces \$f $n" }
        foreach n {1 2 3 7} { lappend ways "gets and read $n" "readInTurn \$f $n" }
        return $ways
    }

    proc differ {what got want} {
        variable differences
        if {[llength $differences] < 20} { lappend differences "$what: got [list $got] want [list $want]" }
    }

    proc readWith {path encoding translation bufferSize script} {
        set f [openWith $path r $encoding $translation $bufferSize]
        if {[catch $script result]} { set result "error: $result" }
        close $f
        return $result
    }

    # The bytes utf-8 reads in place of the file's, and the map that turns
    # what it gives into what the system encoding must: under Tcl 8, each
    # character of four bytes becomes U+0001 and U+0800 (the next character
    # U+0002 and U+0801, ...).
    proc stoodIn {bytes map} {
        if {[string length [encoding convertfrom utf-8 "\xF0\x9F\x93\xB7"]] == 1} { return [list $bytes $map] }
        set k 0
        foreach sequence [lsort -unique [regexp -all -inline {[\xF0-\xF4][\x80-\xBF]{3}} $bytes]] {
            set halves [encoding convertfrom utf-8 $sequence]
            set standIns [format %c%c [incr k] [expr {0x7FF + $k}]]
            set bytes [string map [list $sequence [encoding convertto utf-8 $standIns]] $bytes]
            lappend map [string index $standIns 0] [string index $halves 0] [string index $standIns 1] [string index $halves 1]
        }
        return [list $bytes $map]
    }

    # Reads the file every way through the system encoding and through
    # utf-8 with the same buffer; map turns what utf-8 gives into what the
    # system encoding must.
    proc compareReads {label bytes map} {
        variable translations
        variable bufferSizes
        variable compared
        set path [file join [pwd] text.txt]
        set reference [file join [pwd] reference.txt]
        writeBytes $path $bytes
        lassign [stoodIn $bytes $map] referenceBytes map
        writeBytes $reference $referenceBytes
        foreach translation $translations {
            foreach {way script} [readWays] {
                set whole [string map $map [readWith $reference utf-8 $translation 4096 $script]]
                foreach bufferSize $bufferSizes {
                    if {$map ne {} && ![string match "read *" $way] && $bufferSize < 4} continue
                    set want [string map $map [readWith $reference utf-8 $translation $bufferSize $script]]
                    if {[string match "error: *" $want]} { set want $whole }
                    set got [readWith $path [encoding system] $translation $bufferSize $script]
                    incr compared
                    if {$got ne $want} { differ "$label, -translation $translation -buffersize $bufferSize, $way" $got $want }
                }
            }
        }
    }

    # The text as pieces of size characters, no piece ending inside a
    # surrogate pair (Tcl 8 holds a character beyond U+FFFF as two).
    proc pieces {text size} {
        set pieces {}
        for {set at 0} {$at < [string length $text]} {set at [expr {$end + 1}]} {
            set end [expr {$at + $size - 1}]
            scan [string index $text $end] %c code
            if {[info exists code] && $code >= 0xD800 && $code < 0xDC00} { incr end }
            unset -nocomplain code
            lappend pieces [string range $text $at $end]
        }
        return $pieces
    }

    # The file's bytes once the text is written in pieces with puts, and then
    # line by line; "error" when the write fails.
    proc writeWith {path text encoding translation bufferSize size} {
        set f [openWith $path w $encoding $translation $bufferSize]
        set failed [catch {
            foreach piece [pieces $text $size] { puts -nonewline $f $piece }
            foreach line [split $text \n] { puts $f $line }
            flush $f
        }]
        catch {close $f}
        return [expr {$failed ? "error" : [readBytes $path]}]
    }

    # Writes the text through the system encoding and compares the bytes with
    # utf-8's reference; where utf-8 itself fails with that buffer the write
    # may fail too.
    proc compareWrites {label text} {
        variable translations
        variable compared
        set path [file join [pwd] written.txt]
        foreach translation $translations {
            foreach size {1 2 3 5 100} {
                set want [writeWith $path $text utf-8 $translation 4096 $size]
                foreach bufferSize {1 3 4 4096} {
                    set got [writeWith $path $text [encoding system] $translation $bufferSize $size]
                    incr compared
                    if {$got eq $want} continue
                    if {$got eq "error" && [writeWith $path $text utf-8 $translation $bufferSize $size] eq "error"} continue
                    differ "$label written, -translation $translation -buffersize $bufferSize, pieces of $size" $got $want
                }
            }
        }
    }

    # Stray bytes come back as they were: read through the system encoding
    # and written again, they are the file's bytes.
    proc compareRoundTrip {label bytes} {
        variable compared
        set path [file join [pwd] text.txt]
        set copy [file join [pwd] copy.txt]
        writeBytes $path $bytes
        foreach bufferSize {4 7 4096} {
            set text [readWith $path [encoding system] lf $bufferSize {read $f}]
            foreach size {1 2 3 5 100} {
                set got [writeWith $copy $text [encoding system] lf $bufferSize $size]
                incr compared
                if {$got ne "$bytes$bytes\n"} { differ "$label round trip, pieces of $size, -buffersize $bufferSize" $got "$bytes$bytes\n" }
            }
        }
    }

    proc run {} {
        variable valid
        variable stray
        variable strayMap
        set k 0
        foreach bytes $valid {
            compareReads "text [incr k]" $bytes {}
            compareWrites "text $k" [encoding convertfrom utf-8 $bytes]
        }
        foreach bytes $stray {
            compareReads "stray bytes [incr k]" $bytes $strayMap
            compareRoundTrip "stray bytes $k" $bytes
        }
        # A character cut in two by the script: its high half alone is
        # written as utf-8 writes it.  A byte held as U+DC00 + b is b again.
        set path [file join [pwd] written.txt]
        set half "a[format %c 0xD83D]"
        set want [writeWith $path $half utf-8 lf 4096 100]
        set got [writeWith $path $half [encoding system] lf 4096 100]
        if {$got ne $want} { differ "a high surrogate alone written" $got $want }
        set got [writeWith $path [format %c 0xDCE9] [encoding system] lf 4096 100]
        if {$got ne "\xE9\xE9\n"} { differ "an escaped byte written" $got "\xE9\xE9\n" }
        incr ::channelTexts::compared 2
    }
}

channelTexts::run
join [concat $channelTexts::differences [list "$channelTexts::compared compared"]] \n
