#!/bin/sh
# Runs a REXX program with the REXX interpreter's own command instead of
# dolvan, whose path comes first (as the runner passes it); the library form
# of the package is found beside the dolvan binary.  A library built with the
# sanitizers needs their runtime loaded first into the uninstrumented command.
# For the Windows build under Wine, regina.exe of the unpacked zip runs, which
# finds dolvan.dll in its own folder.
if [ -n "${DOLVAN_WINDOWS_BIN:-}" ]; then
    shift
    exec wine "$DOLVAN_WINDOWS_BIN/regina.exe" "$@"
fi
build=$(dirname "$1")
shift
LD_LIBRARY_PATH="$build${LD_LIBRARY_PATH:+:$LD_LIBRARY_PATH}"
export LD_LIBRARY_PATH
if ldd "$build/libdolvan.so" | grep -q libasan; then
    LD_PRELOAD="$(ldd "$build/libdolvan.so" | awk '/libasan|libubsan/ { print $3 }' | tr '\n' ' ')"
    ASAN_OPTIONS="detect_leaks=0${ASAN_OPTIONS:+:$ASAN_OPTIONS}"
    export LD_PRELOAD ASAN_OPTIONS
fi
exec regina "$@"
