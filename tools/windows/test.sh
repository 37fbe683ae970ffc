#!/bin/sh
# The Windows build's tests, under Wine and Xvfb: the unit tests (cross-built
# with the build), then the integration suite against the zip unpacked into an
# empty folder.  One X server and one wineserver serve the whole run.
#   tools/windows/test.sh BUILD-WINDOWS-FOLDER PACKAGE-NAME
set -eu
cd "$(dirname "$0")/../.."
out=$1
package=$2
: "${WINEPREFIX:?}"
unpacked=$out/unpacked
rm -rf "$unpacked"
mkdir -p "$unpacked"
(cd "$unpacked" && cmake -E tar xf "$out/$package.zip")
Xvfb :97 -screen 0 1280x1024x24 -nolisten tcp > /dev/null 2>&1 &
xvfb=$!
export DISPLAY=:97
export DOLVAN_WINDOWS_BIN="$unpacked/$package/bin"
export DOLVAN_WINDOWS_TCLSH="$out/prefix/bin/tclsh86.exe"  # plain Tcl/Tk, which some cases compare with
wineserver -p   # one wineserver for the whole run
cleanup() {
    kill "$xvfb" 2>/dev/null || true
    wineserver -k 2>/dev/null || true
    wineserver -w 2>/dev/null || true
}
trap cleanup EXIT
status=0
ctest --test-dir "$out/dolvan" --output-on-failure --no-tests=error -j"$(nproc)" || status=1
exit "$status"
