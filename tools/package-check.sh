#!/bin/sh
# Makes the Debian package from build/ (cpack -G DEB), installs it with
# apt-get and tries what it installed: dolvan runs the installed tour in its
# auto mode under a virtual X server, and the stock regina command runs a
# program that loads the installed library with RxFuncAdd.
#   tools/package-check.sh [--installed]    (--installed: only try what is installed)
# It installs a package on this system, so it runs in a scratch root made by
# tools/fresh-root.sh, or anywhere with DOLVAN_FRESH_ROOT=1.
set -eu
cd "$(dirname "$0")/.."
[ "${DOLVAN_FRESH_ROOT:-}" = 1 ] || {
    echo "tools/package-check.sh installs dolvan on this system; run it in a scratch root (tools/fresh-root.sh)," \
         "or set DOLVAN_FRESH_ROOT=1" >&2
    exit 2
}
if [ "${1:-}" != --installed ]; then
    rm -f build/dolvan_*.deb
    (cd build && cpack -G DEB)
    package=build/dolvan_2.0.0_$(dpkg --print-architecture).deb
    [ -e "$package" ] || { echo "no $package; cpack made: $(ls build/*.deb 2>&1)"; exit 1; }
    echo "Depends: $(dpkg-deb -f "$package" Depends)"
    (cd build && DEBIAN_FRONTEND=noninteractive apt-get install -y -qq -o Dpkg::Use-Pty=0 "./$(basename "$package")")
fi
[ "$(command -v dolvan)" = /usr/bin/dolvan ] || { echo "dolvan is not installed as /usr/bin/dolvan"; exit 1; }
docs=/usr/share/doc/dolvan
libdir=/usr/lib/$(dpkg-architecture -qDEB_HOST_MULTIARCH)
for file in "$docs/README.md" "$docs/functions.md" "$docs/examples/tour.rexx" /usr/share/man/man1/dolvan.1 \
            "$libdir/libdolvan.so"; do
    [ -e "$file" ] || { echo "missing after installing the package: $file"; exit 1; }
done
# The packages that hold the libraries dolvan uses here are the ones its
# Depends names.
depends=$(dpkg-query -W -f='${Depends}' dolvan)
for library in libregina.so.3 libtk8.6.so libtcl9tk9.0.so; do
    [ -e "$libdir/$library" ] || continue
    owner=$(dpkg -S "$libdir/$library" | cut -d: -f1)
    # shellcheck disable=SC2020 # each of the two separators becomes a line end
    echo "$depends" | tr ',|' '\n\n' | awk '{ print $1 }' | grep -qx "$owner" ||
        { echo "$library comes from $owner, which the Depends line does not name: $depends"; exit 1; }
    echo "$library: from $owner"
done

scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
cd "$scratch"   # what the programs write lands here
unset LD_LIBRARY_PATH
DOLVAN_SHOT=$scratch/tour.png xvfb-run -a -s "-screen 0 1280x1024x24" dolvan "$docs/examples/tour.rexx" auto \
    > tour.txt 2>&1 || { cat tour.txt; echo "the installed tour failed"; exit 1; }
[ -s tour.png ] || { cat tour.txt; echo "the installed tour saved no screenshot"; exit 1; }
echo "installed tour: ran and saved its screenshot"

cat > library.rexx <<'EOF'
if RxFuncAdd('TkLoadFuncs', 'dolvan', 'TkLoadFuncs') \= 0 then exit 10
call TkLoadFuncs
call TkLabel '.l', '-text', 'From the installed library'
call TkButton '.b', '-text', 'Done', '-rexx', 'done'
call TkPack '.l', '.b', '-side', 'top'
if TkCget('.l', '-text') \== 'From the installed library' then exit 11
call TkTcl 'after 100 {.b invoke}'
if TkWait() \== 'done' then exit 12
say 'library' TkVariable('VERSION')
call TkDropFuncs 'UNLOAD'
EOF
xvfb-run -a regina "$scratch/library.rexx" > library.txt 2>&1 || {
    status=$?
    cat library.txt
    echo "regina with the installed library failed (status $status)"
    exit 1
}
grep -q '^library dolvan 2\.0\.0' library.txt || { cat library.txt; echo "regina did not use the library"; exit 1; }
echo "installed library: $(cat library.txt)"
