#!/bin/sh
# The Windows build's tests, under Wine: the installer (installed, tried and
# uninstalled: msi-test.sh), the unit tests (cross-built with the build), then
# the integration suite against the zip unpacked into an empty folder, each
# case file under an X server of its own, with the Tcl/Tk that runs by default
# (9.0), then a smoke run of a few cases (hello, a queued callback, the tour's
# auto mode) with Tcl/Tk 8.6.  One wineserver serves the whole run; a case that
# cannot hold on Windows says why it is skipped.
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

# The case files given (a pattern of case names after a file's name, as in
# queue.test:waits-for-*), each in its own folder under runs/LABEL, with the
# Tcl/Tk that DOLVAN_TCLTK names, or the default.
run_cases() {  # run_cases LABEL CASE-FILE[:PATTERN]...
    label=$1
    shift
    for file_pattern in "$@"; do
        file=${file_pattern%%:*}
        pattern=${file_pattern#"$file"}
        name=$(basename "$file" .test)
        mkdir -p "$out/runs/$label/$name"
        if (cd "$out/runs/$label/$name" &&
            tclsh "$here/tests/integration/run.tcl" "$here/tools/windows/dolvan-wine.sh" "$file" ${pattern:+"${pattern#:}"} \
                > output.txt 2>&1); then
            echo "ok   $label $name: $(tail -1 "$out/runs/$label/$name/output.txt")"
        else
            echo "FAIL $label $name: $(tail -1 "$out/runs/$label/$name/output.txt")"
            sed -n "/^FAIL/,/^ok /p" "$out/runs/$label/$name/output.txt" | head -40
            touch "$out/runs/$label/$name/failed"
        fi
    done
}

status=0
echo "windows tests: the installer"
xvfb-run -a tools/windows/msi-test.sh "$out" "$package" || status=1

echo "windows tests: unit tests"
DOLVAN_TCLTK=8.6 ctest --test-dir "$out/dolvan" --output-on-failure --no-tests=error || status=1

# One case file at a time: the focus and the foreground window belong to the
# wineserver, which all runs share.
# DOLVAN_WINDOWS_TCLSH is the plain Tcl/Tk that some cases compare with: the
# version that runs.
echo "windows tests: integration suite, with the default Tcl/Tk (9.0)"
unset DOLVAN_TCLTK
export DOLVAN_WINDOWS_TCLSH="$out/prefix/bin/tclsh90.exe"
run_cases suite "$here"/tests/integration/*.test
echo "windows tests: smoke run, Tcl/Tk 8.6"
export DOLVAN_TCLTK=8.6 DOLVAN_WINDOWS_TCLSH="$out/prefix/bin/tclsh86.exe"
run_cases tcltk8.6 "$here/tests/integration/hello.test" "$here/tests/integration/queue.test:waits-for-a-pressed-button" \
    "$here/tests/integration/tour.test:auto"
grep -h '^skip' "$out"/runs/*/*/output.txt || true
if ls "$out"/runs/*/*/failed > /dev/null 2>&1; then status=1; fi
exit "$status"
