#!/bin/sh
# Installs a build into a scratch folder and checks what lands where; then
# removes it again as the README says (from the install manifest).
set -eu
build=$1
prefix=$(mktemp -d)
manifest="$build/install_manifest.txt"
[ -e "$manifest" ] && cp "$manifest" "$prefix.manifest"   # a real installation's list is kept
trap 'rm -rf "$prefix"; [ -e "$prefix.manifest" ] && mv "$prefix.manifest" "$manifest"' EXIT
cmake --install "$build" --prefix "$prefix" > /dev/null
for file in bin/dolvan lib/libdolvan.so share/man/man1/dolvan.1 share/doc/dolvan/README.md \
            share/doc/dolvan/examples/hello.rexx; do
    [ -e "$prefix/$file" ] || { echo "missing after install: $file"; exit 1; }
done
if command -v man > /dev/null; then
    man -l "$prefix/share/man/man1/dolvan.1" 2>/dev/null | grep -q "run a REXX program with a Tk graphical interface" ||
        { echo "the manual page does not format"; exit 1; }
fi
"$prefix/bin/dolvan" -h 2>&1 | grep -q "Version: dolvan 2.0.0" || { echo "the installed binary does not run"; exit 1; }
xargs rm -f < "$manifest"
left=$(find "$prefix" -type f | wc -l)
[ "$left" -eq 0 ] || { echo "left after uninstalling: $(find "$prefix" -type f)"; exit 1; }
echo "installed and removed"
