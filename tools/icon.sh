#!/bin/sh
# Renders dolvan's icon from its drawing, common/icon/dolvan.svg, into the
# files the builds take, which are kept in the repository beside it (so that a
# build needs no SVG renderer): dolvan-<size>.png for each size Windows uses,
# 16 to 256 pixels, and dolvan.ico holding them all (the largest as PNG, the
# others as bitmaps, as Windows reads them).  Needs rsvg-convert (librsvg2-bin)
# and icotool (icoutils).
#   tools/icon.sh
set -eu
cd "$(dirname "$0")/../common/icon"
sizes="16 20 24 32 40 48 64 256"
for tool in rsvg-convert icotool; do
    command -v "$tool" > /dev/null || { echo "tools/icon.sh: needs $tool (apt-get install librsvg2-bin icoutils)" >&2; exit 1; }
done
bitmaps=""
for size in $sizes; do
    rsvg-convert -w "$size" -h "$size" dolvan.svg -o "dolvan-$size.png"
    [ "$size" -eq 256 ] || bitmaps="$bitmaps dolvan-$size.png"
done
# shellcheck disable=SC2086 # one word per file
icotool -c -o dolvan.ico $bitmaps -r dolvan-256.png
for size in $sizes; do echo "common/icon/dolvan-$size.png"; done
echo "common/icon/dolvan.ico"
