#!/bin/sh
# Builds dolvan for 64-bit Windows on Debian and packs the zip a Windows user
# unpacks and runs, and the installer of the same files:
#   tools/windows.sh [--test]
# Installs what it needs with apt-get (through sudo when not root): mingw-w64
# with POSIX threads, Wine, Xvfb, CMake, a host compiler, wixl and msitools,
# icoutils.  Fetches the sources of Tcl/Tk 8.6 and 9.0 and Regina with
# apt-get source from the Debian archive that apt is configured with
# (tools/apt-archive.sh: a mirror or a proxy as apt uses it), through a
# sources list and state folder of its own (the system's apt configuration is
# not touched), cross-builds them, then dolvan, into build-windows/, packs
# build-windows/dolvan-<version>-win64.zip and builds
# build-windows/dolvan-<version>-win64.msi from its files (tools/windows/msi.sh).
# With --test it then tries the installer and runs the unit tests and the
# integration suite under Wine and Xvfb, against the zip unpacked into an
# empty folder.
set -eu
cd "$(dirname "$0")/.."
here=$(pwd)
test_too=no
case "${1:-}" in
    "") ;;
    --test) test_too=yes ;;
    *) echo "usage: tools/windows.sh [--test]" >&2; exit 2 ;;
esac
found=$(sh tools/apt-archive.sh tools/windows.sh) || exit 2  # before anything is installed
archive=$(printf '%s\n' "$found" | sed -n 1p)
keyring=$(printf '%s\n' "$found" | sed -n 2p)
out=$here/build-windows
prefix=$out/prefix
version=$(sed -n 's/^project(dolvan VERSION \([0-9.]*\).*/\1/p' CMakeLists.txt)
package=dolvan-$version-win64
jobs=$(nproc)
say() { echo "windows: $*"; }
start=$(date +%s)
step_start=$start
step() {  # step NAME: prints how long the step before took
    now=$(date +%s)
    [ -z "${step_name:-}" ] || say "$step_name: $((now - step_start)) s"
    step_name=$1
    step_start=$now
}

step "install"
packages="g++-mingw-w64-x86-64-posix wine wine64 xvfb xauth cmake make g++ tcl googletest x11-apps x11-utils imagemagick
          fonts-dejavu-core xdotool procps xz-utils icoutils wixl msitools"
missing=""
for p in $packages; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing="$missing $p"
done
if [ -n "$missing" ]; then
    sudo=""
    [ "$(id -u)" -eq 0 ] || sudo=sudo
    pty=""
    [ -c /dev/pts/ptmx ] || pty="-o Dpkg::Use-Pty=0"
    say "installing:$missing"
    $sudo apt-get update -qq
    # shellcheck disable=SC2086 # one word per package or option
    $sudo env DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends $pty $missing
fi

# The sources, from the archive the system's own entries name, with their
# keyring: a deb-src list of our own for the suites that hold the versions
# wanted.
step "sources"
sources=$out/sources
mkdir -p "$sources/lists/partial" "$sources/archives/partial"
{
    for suite in bookworm trixie; do
        echo "deb-src ${keyring:+[signed-by=$keyring] }$archive $suite main"
    done
} > "$sources/sources.list"
apt_private() {
    apt-get -o Dir::Etc::SourceList="$sources/sources.list" -o Dir::Etc::SourceParts=- \
        -o Dir::State::Lists="$sources/lists" -o Dir::Cache::Archives="$sources/archives" \
        -o APT::Sandbox::User=root "$@"
}
fetch() {  # fetch PACKAGE/SUITE ORIG-TARBALL-PATTERN: downloads the source once, unpacks its original tarball
    if ! ls "$sources"/$2 > /dev/null 2>&1; then
        [ -e "$sources/updated" ] || { apt_private update -qq && touch "$sources/updated"; }
        (cd "$sources" && apt_private source --download-only -qq "$1")
    fi
}
fetch tcl8.6/bookworm 'tcl8.6_8.6.13*.orig.tar.*'
fetch tk8.6/bookworm 'tk8.6_8.6.13*.orig.tar.*'
fetch tcl9.0/trixie 'tcl9.0_9.0.1*.orig.tar.*'
fetch tk9.0/trixie 'tk9.0_9.0.1*.orig.tar.*'
fetch regina-rexx/trixie 'regina-rexx_3.9.5*.orig.tar.*'
unpack() {  # unpack ORIG-TARBALL-PATTERN FOLDER
    [ -d "$out/src/$2" ] && return 0
    mkdir -p "$out/src"
    tar -xf "$(ls "$sources"/$1 | head -1)" -C "$out/src"
}
unpack 'tcl8.6_8.6.13*.orig.tar.*' tcl8.6.13
unpack 'tk8.6_8.6.13*.orig.tar.*' tk8.6.13
unpack 'tcl9.0_9.0.1*.orig.tar.*' tcl9.0.1
unpack 'tk9.0_9.0.1*.orig.tar.*' tk9.0.1
unpack 'regina-rexx_3.9.5*.orig.tar.*' "$(ls "$sources" | sed -n 's/^regina-rexx_\(3\.9\.5[^.]*\)\.orig.*/regina-rexx-\1/p' | head -1)"
regina_src=$(ls -d "$out"/src/regina-rexx-3.9.5* | head -1)

host=x86_64-w64-mingw32
# Both versions go into the one prefix: their DLLs are named apart (tcl86.dll
# and tk86.dll, tcl90.dll and tcl9tk90.dll beside Tcl 9's libtommath.dll) and
# so are their script folders (lib/tcl8.6 and lib/tk8.6, lib/tcl9.0 and
# lib/tk9.0, and the modules' lib/tcl8 and lib/tcl9); zlib1.dll, of whichever
# Tcl was installed last, serves both.  Tcl 9 and Tk 9 are built without their
# script libraries attached to the DLL as a zip archive, so that they find
# them beside bin\ as 8.6 does.
build_tcltk() {  # build_tcltk TCL-FOLDER TK-FOLDER TCL-DLL TK-DLL CONFIGURE-OPTION...: each once
    tcl=$1 tk=$2 tcl_dll=$3 tk_dll=$4
    shift 4
    step "$tcl"
    if [ ! -e "$prefix/bin/$tcl_dll" ]; then
        (cd "$out/src/$tcl/win" && ./configure -q --host=$host --enable-64bit --prefix="$prefix" "$@" > /dev/null &&
            make -s -j"$jobs" > /dev/null && make -s install > /dev/null)
    fi
    step "$tk"
    if [ ! -e "$prefix/bin/$tk_dll" ]; then
        (cd "$out/src/$tk/win" && ./configure -q --host=$host --enable-64bit --prefix="$prefix" "$@" \
            --with-tcl="$out/src/$tcl/win" > /dev/null && make -s -j"$jobs" > /dev/null && make -s install > /dev/null)
    fi
}
build_tcltk tcl8.6.13 tk8.6.13 tcl86.dll tk86.dll
build_tcltk tcl9.0.1 tk9.0.1 tcl90.dll tcl9tk90.dll --disable-zipfs
step "regina"
if [ ! -e "$prefix/bin/regina.dll" ] || [ -n "$(find tools/windows/regina.mk tools/windows/binary-streams.c \
        -newer "$prefix/bin/regina.dll")" ]; then  # built afresh when the way it is built has changed
    rm -rf "$out/regina"
    mkdir -p "$out/regina"
    make -s -C "$out/regina" -f "$here/tools/windows/regina.mk" -j"$jobs" SRCDIR="$regina_src" PREFIX="$prefix" install
fi
step "googletest"
if [ ! -e "$prefix/lib/libgtest.a" ]; then
    cmake -S /usr/src/googletest -B "$out/googletest" -DCMAKE_TOOLCHAIN_FILE="$here/cmake/mingw-w64.cmake" \
        -DDOLVAN_WINDOWS_PREFIX="$prefix" -DCMAKE_INSTALL_PREFIX="$prefix" -DBUILD_GMOCK=OFF \
        -Dgtest_disable_pthreads=ON > /dev/null
    cmake --build "$out/googletest" -j"$jobs" > /dev/null
    cmake --install "$out/googletest" > /dev/null
fi

# One Wine prefix for the build's own runs and the tests, quiet, with windows
# that close at once.
export WINEPREFIX="$out/wine" WINEDEBUG=-all WINEDLLOVERRIDES=winemenubuilder.exe=d
step "wine"
if [ ! -e "$WINEPREFIX/.dolvan-ready" ]; then
    wineboot -i > /dev/null 2>&1 || true
    wine reg add 'HKCU\Software\Wine\X11 Driver' /v Managed /t REG_SZ /d N /f > /dev/null 2>&1
    touch "$WINEPREFIX/.dolvan-ready"
fi

step "dolvan"
cmake -S . -B "$out/dolvan" -DCMAKE_TOOLCHAIN_FILE="$here/cmake/mingw-w64.cmake" -DDOLVAN_WINDOWS_PREFIX="$prefix" \
    -DCMAKE_BUILD_TYPE=Release > /dev/null
cmake --build "$out/dolvan" -j"$jobs"

step "zip"
stage=$out/stage/$package
rm -rf "$out/stage"
mkdir -p "$stage/bin" "$stage/lib" "$stage/docs"
cp "$out/dolvan/dolvan.exe" "$out/dolvan/dolvanw.exe" "$out/dolvan/dolvan.dll" "$prefix"/bin/regina.exe \
    "$prefix"/bin/regina.dll "$prefix"/bin/tcl86.dll "$prefix"/bin/tk86.dll "$prefix"/bin/tcl90.dll \
    "$prefix"/bin/tcl9tk90.dll "$prefix"/bin/libtommath.dll "$prefix"/bin/zlib1.dll "$prefix"/bin/*.mtb "$stage/bin/"
cp -r "$prefix/lib/tcl8.6" "$prefix/lib/tk8.6" "$prefix/lib/tcl8" "$prefix/lib/tcl9.0" "$prefix/lib/tk9.0" \
    "$prefix/lib/tcl9" "$stage/lib/"
cp -r examples "$stage/"
cp README.md docs/*.md "$stage/docs/"
cp -r docs/images "$stage/docs/"
cp tools/windows/README.txt "$stage/README.txt"
rm -f "$out/$package.zip"
(cd "$out/stage" && cmake -E tar cf "$out/$package.zip" --format=zip "$package")
say "$out/$package.zip: $(du -h "$out/$package.zip" | cut -f1)"

step "msi"
tools/windows/msi.sh "$out" "$package" "$version" "$out/$package.msi"
say "$out/$package.msi: $(du -h "$out/$package.msi" | cut -f1)"

if [ "$test_too" = yes ]; then
    step "tests"
    status=0
    tools/windows/test.sh "$out" "$package" || status=$?
    step "done"
    say "total: $(($(date +%s) - start)) s"
    exit "$status"
fi
step "done"
say "total: $(($(date +%s) - start)) s"
