#!/bin/sh
# Installs what dolvan needs to build, run, test and package, when it is
# missing: the compiler and CMake, GoogleTest, clang with its sanitizer and
# libFuzzer runtime, valgrind, Regina REXX, Tcl/Tk 8.6 with the plain tclsh
# name, an X server for headless runs, fonts, and the tools the Debian package
# is made with.  Uses apt-get (through sudo when not root); the package names
# are the same on Debian 12 and 13.  Elsewhere it says in one line what to
# install and fails.
set -eu
packages="g++ make cmake libgtest-dev clang libclang-rt-dev valgrind regina-rexx libregina3-dev procps
          tcl tcl8.6 tk8.6 xvfb xauth xdotool x11-apps x11-utils fonts-dejavu-core imagemagick dpkg-dev file"
if ! command -v apt-get > /dev/null || ! command -v dpkg-query > /dev/null; then
    echo "tools/setup.sh: no apt-get here; install by hand: a C++20 compiler, make, CMake 3.25 or later," \
         "GoogleTest, clang with its sanitizer and libFuzzer runtime, valgrind, Regina REXX with rexxsaa.h," \
         "Tcl/Tk 8.6 or 9.0 with a tclsh, Xvfb with xauth and xvfb-run, xdotool, xwd, xprop, DejaVu fonts, ImageMagick, kill" >&2
    exit 1
fi
missing=""
for package in $packages; do
    if ! dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q "install ok installed"; then
        missing="$missing $package"
    fi
done
[ -z "$missing" ] && exit 0
if [ "$(id -u)" -eq 0 ]; then
    sudo=""
elif command -v sudo > /dev/null; then
    sudo="sudo"
else
    echo "tools/setup.sh: not root and no sudo; as root, run: apt-get install$missing" >&2
    exit 1
fi
pty=""
[ -c /dev/pts/ptmx ] || pty="-o Dpkg::Use-Pty=0"   # no pseudo-terminals (a fresh root): no progress bar
echo "Installing:$missing"
$sudo apt-get update -qq
# shellcheck disable=SC2086 # one word per package or option
$sudo env DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends $pty $missing
