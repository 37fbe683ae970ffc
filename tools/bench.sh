#!/bin/sh
# Builds dolvan and runs its benchmarks (bench/run.py), installing what they
# compare against: Python's tkinter, wish and GNU time.
set -eu
cd "$(dirname "$0")/.."
tools/setup.sh
missing=""
for package in python3 python3-tk time; do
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
