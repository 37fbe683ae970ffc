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

# The Debian package, where the Debian tools are: its name, its Depends and
# where its files land.
if ! command -v dpkg-deb > /dev/null || ! command -v dpkg-shlibdeps > /dev/null; then
    echo "no dpkg-deb and dpkg-shlibdeps here: the Debian package is not checked"
    exit 0
fi
before=$(cat "$manifest")
cpack -G DEB --config "$build/CPackConfig.cmake" -B "$prefix" > "$prefix/cpack.txt" 2>&1 ||
    { cat "$prefix/cpack.txt"; echo "cpack failed"; exit 1; }
[ "$(cat "$manifest")" = "$before" ] || { echo "cpack changed the build's install manifest"; exit 1; }
package="$prefix/dolvan_2.0.0_$(dpkg --print-architecture).deb"
[ -e "$package" ] || { echo "cpack made no $(basename "$package"): $(ls "$prefix")"; exit 1; }
depends=$(dpkg-deb -f "$package" Depends)
for needed in "libtk8.6 | libtk9.0" libregina3 libc6 libstdc++6; do
    case "$depends" in
        *"$needed"*) ;;
        *) echo "the package's Depends lacks $needed: $depends"; exit 1 ;;
    esac
done
contents=$(dpkg-deb -c "$package" | awk '{ print $NF }')
for pattern in '\./usr/bin/dolvan' '\./usr/lib/[^/]*-linux-[^/]*/libdolvan\.so' '\./usr/share/man/man1/dolvan\.1' \
               '\./usr/share/doc/dolvan/README\.md' '\./usr/share/doc/dolvan/examples/tour\.rexx'; do
    echo "$contents" | grep -qx "$pattern" || { echo "the package lacks $pattern"; exit 1; }
done
echo "packaged: $(basename "$package"), Depends: $depends"
