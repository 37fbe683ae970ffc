#!/bin/sh
# Builds dolvan and runs its benchmarks, installing what they compare against
# or count with: Python's tkinter, wish, GNU time and valgrind.  bench/run.py
# first (calls, buttons, start-up, the queue), then bench/callgrind.py (the
# call loops in instructions and in time beside tkinter's), then each composite
# widget beside its ttk peer.
set -eu
cd "$(dirname "$0")/.."
tools/setup.sh
missing=""
for package in python3 python3-tk time valgrind; do
    dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q "install ok installed" || missing="$missing $package"
done
if [ -n "$missing" ]; then
    if [ "$(id -u)" -eq 0 ]; then sudo=""; else sudo="sudo"; fi
    $sudo apt-get update -qq
    DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq --no-install-recommends $missing
fi
cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo
cmake --build build -j"$(nproc)"
python3 bench/run.py build
printf '\n'
python3 bench/callgrind.py build
# The composite widgets against their ttk peers, each under an X server of its own.
for bench in "tclsh bench/tree.bench.tcl" "build/dolvan bench/tree.bench.rexx" \
             "tclsh bench/notebook.bench.tcl" "build/dolvan bench/notebook.bench.rexx" \
             "tclsh bench/mclistbox.bench.tcl" "python3 bench/mclistbox.bench.py build" \
             "tclsh bench/combobox.bench.tcl" "build/dolvan bench/combobox.bench.rexx"; do
    printf '\n## %s\n' "$bench"
    # shellcheck disable=SC2086  # the words of the command
    xvfb-run -a $bench
done
