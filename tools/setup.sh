#!/bin/sh
# Installs what dolvan needs to build, run and test, when it is missing:
# the compiler and CMake, GoogleTest, Regina REXX, Tcl/Tk 8.6, an X server for
# headless runs and fonts.  Uses apt-get (through sudo when not root).
set -eu
packages="g++ make cmake libgtest-dev clang libclang-rt-14-dev valgrind regina-rexx libregina3-dev tcl8.6 tk8.6 xvfb xauth xdotool x11-apps fonts-dejavu-core imagemagick"
missing=""
for package in $packages; do
    if ! dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q "install ok installed"; then
        missing="$missing $package"
    fi
done
[ -z "$missing" ] && exit 0
if [ "$(id -u)" -eq 0 ]; then sudo=""; else sudo="sudo"; fi
echo "Installing:$missing"
$sudo apt-get update -qq
DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq --no-install-recommends $missing
