#!/bin/sh
# Runs a Windows program under Wine, quietly, with the DLLs of a folder (the
# cross-built Regina, Tcl and Tk) found where Windows looks for them:
#   wine-run.sh DLL-FOLDER PROGRAM.exe WORD...
# WINEPREFIX, when set, names the Wine prefix to use.
set -eu
folder=$1
shift
WINEPATH="Z:$folder${WINEPATH:+;$WINEPATH}"
WINEDEBUG=${WINEDEBUG:--all}
WINEDLLOVERRIDES=${WINEDLLOVERRIDES:-winemenubuilder.exe=d}
export WINEPATH WINEDEBUG WINEDLLOVERRIDES
exec wine "$@"
