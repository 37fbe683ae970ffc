#!/bin/sh
# Regenerates the pictures in docs/images: each example runs in its "auto"
# mode under a virtual X server, in a scratch folder, and saves its window
# (DOLVAN_SHOT).  The file browser shows the tests folder of this repository;
# the recipes (examples/recipes) give docs/images/recipe-<name>.png.
set -eu
here=$(cd "$(dirname "$0")/.." && pwd)
mkdir -p "$here/docs/images"
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
cd "$scratch"
for program in "$here"/examples/*.rexx; do
    name=$(basename "$program" .rexx)
    case $name in
        filebrowser) words="auto $here/tests" ;;
        todo) words="auto todo.txt" ;;
        *) words="auto" ;;
    esac
    DOLVAN_SHOT="$here/docs/images/$name.png" xvfb-run -a -s "-screen 0 1280x1024x24" \
        "$here/build/dolvan" "$program" $words > /dev/null
    echo "docs/images/$name.png"
done
for program in "$here"/examples/recipes/*.rexx; do
    name=recipe-$(basename "$program" .rexx)
    DOLVAN_SHOT="$here/docs/images/$name.png" xvfb-run -a -s "-screen 0 1280x1024x24" \
        "$here/build/dolvan" "$program" auto > /dev/null
    echo "docs/images/$name.png"
done
