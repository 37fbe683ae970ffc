#!/bin/sh
# Leaves Tcl/Tk 9.0 as the only Tcl/Tk on the system and runs the whole test
# suite of the ordinary build there: installs tcl9.0 and tk9.0, purges every
# Tcl/Tk 8.6 package (and what depends on them), checks that no 8.6 library or
# shell is left, configures build/ again so that the tests find tclsh9.0, and
# runs ctest; then tries the installed Debian package, if there is one.
# It removes packages from the system, so it runs in a scratch root made by
# tools/fresh-root.sh (after the README's main command), or anywhere with
# DOLVAN_FRESH_ROOT=1.
set -eu
cd "$(dirname "$0")/.."
[ "${DOLVAN_FRESH_ROOT:-}" = 1 ] || {
    echo "tools/tcltk9-only.sh removes Tcl/Tk 8.6 from this system; run it in a scratch root (tools/fresh-root.sh)," \
         "or set DOLVAN_FRESH_ROOT=1" >&2
    exit 2
}
export DEBIAN_FRONTEND=noninteractive
apt-get install -y -qq -o Dpkg::Use-Pty=0 --no-install-recommends tcl9.0 tk9.0
installed() {  # the installed packages among the arguments
    for package in "$@"; do
        if dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q "install ok installed"; then
            echo "$package"
        fi
    done
}
# shellcheck disable=SC2046 # one word per package
set -- $(installed tcl tk tcl8.6 tk8.6 libtcl8.6 libtk8.6 tcl8.6-dev tk8.6-dev tcl-dev tk-dev)
[ $# -eq 0 ] || apt-get purge -y -qq -o Dpkg::Use-Pty=0 "$@"
left=$(dpkg-query -W -f='${Status} ${Package}\n' | awk '/install ok installed/ && $4 ~ /8\.6/ { print $4 }')
files=$(find /usr /etc -name 'libtcl8.6*' -o -name 'libtk8.6*' -o -name 'tclsh8.6' -o -name 'wish8.6' | tr '\n' ' ')
if [ -n "$left" ] || [ -n "$files" ]; then
    echo "Tcl/Tk 8.6 is still there: $left $files"
    exit 1
fi
echo "Tcl/Tk 8.6 removed; Tcl $(echo 'puts [info patchlevel]' | tclsh9.0) is all there is"

jobs=$(nproc)
cmake -S . -B build -UTCLSH
grep -q '^TCLSH:FILEPATH=.*tclsh9\.0$' build/CMakeCache.txt || { grep '^TCLSH' build/CMakeCache.txt; exit 1; }
cmake --build build -j"$jobs"
status=0
ctest --test-dir build --output-on-failure --no-tests=error -j"$jobs" || status=$?
if dpkg-query -W -f='${Status}' dolvan 2>/dev/null | grep -q "install ok installed"; then
    tools/package-check.sh --installed || status=1
fi
exit "$status"
