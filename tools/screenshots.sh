#!/bin/sh
# Regenerates the pictures in docs/images: each example runs in its "auto"
# mode under a virtual X server and saves its window (DOLVAN_SHOT).
set -eu
here=$(cd "$(dirname "$0")/.." && pwd)
mkdir -p "$here/docs/images"
cd "$here/examples"
for program in *.rexx; do
    name=${program%.rexx}
    DOLVAN_SHOT="$here/docs/images/$name.png" xvfb-run -a -s "-screen 0 1280x1024x24" \
        "$here/build/dolvan" "$program" auto > /dev/null
    echo "docs/images/$name.png"
done
