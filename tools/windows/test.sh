#!/bin/sh
# The Windows build's tests, under Wine: the installer (installed, tried and
# uninstalled: msi-test.sh), the unit tests (cross-built with the build), then
# the integration suite against the zip unpacked into an empty folder, each
# case file under an X server of its own.  One wineserver serves
# the whole run; a case that cannot hold on Windows says why it is skipped.
#   tools/windows/test.sh BUILD-WINDOWS-FOLDER PACKAGE-NAME
set -eu
cd "$(dirname "$0")/../.."
here=$(pwd)
out=$1
package=$2
: "${WINEPREFIX:?}"
unpacked=$out/unpacked
rm -rf "$unpacked" "$out/runs"
mkdir -p "$unpacked" "$out/runs"
(cd "$unpacked" && cmake -E tar xf "$out/$package.zip")
export DOLVAN_WINDOWS_BIN="$unpacked/$package/bin"
export DOLVAN_WINDOWS_TCLSH="$out/prefix/bin/tclsh86.exe"  # plain Tcl/Tk, which some cases compare with
export DOLVAN_WINDOWS_READ_BOX="$out/dolvan/tests/read_box.exe"  # runs dolvanw.exe as Explorer would

# The wineserver and Wine's services start here, away from the pipes of the
# runs: a service that kept a run's output open would hold its runner forever.
wineserver -p > /dev/null 2>&1 < /dev/null
wine wineboot > /dev/null 2>&1 < /dev/null || true
cleanup() {
    wineserver -k > /dev/null 2>&1 || true
    wineserver -w > /dev/null 2>&1 || true
}
trap cleanup EXIT

status=0
echo "windows tests: the installer"
xvfb-run -a tools/windows/msi-test.sh "$out" "$package" || status=1

echo "windows tests: unit tests"
ctest --test-dir "$out/dolvan" --output-on-failure --no-tests=error || status=1

echo "windows tests: integration suite"
jobs=1  # one at a time: the focus and the foreground window belong to the wineserver, which all runs share
ls "$here"/tests/integration/*.test | xargs -P "$jobs" -I{} sh -c '
    name=$(basename "$1" .test)
    mkdir -p "$2/runs/$name" && cd "$2/runs/$name"
    if tclsh "$3/tests/integration/run.tcl" "$3/tools/windows/dolvan-wine.sh" "$1" > output.txt 2>&1; then
        echo "ok   $name: $(tail -1 output.txt)"
    else
        echo "FAIL $name: $(tail -1 output.txt)"; sed -n "/^FAIL/,/^ok /p" output.txt | head -40
        touch failed
    fi' sh {} "$out" "$here"
grep -h '^skip' "$out"/runs/*/output.txt || true
if ls "$out"/runs/*/failed > /dev/null 2>&1; then status=1; fi
exit "$status"
