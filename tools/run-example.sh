#!/bin/sh
# Runs a REXX program with dolvan.  With a display it opens real windows; on a
# machine without one it runs the program under a virtual X server, passing it
# the word "auto" so that it clicks through itself and ends, and saving its
# screenshot as build/<program>.png (and any file it writes in build/).
set -eu
here=$(cd "$(dirname "$0")/.." && pwd)
program=${1:?usage: tools/run-example.sh program.rexx}
shift
if [ -n "${DISPLAY:-}" ]; then
    exec "$here/build/dolvan" "$program" "$@"
fi
DOLVAN_SHOT=${DOLVAN_SHOT:-$here/build/$(basename "$program" .rexx).png}
export DOLVAN_SHOT
program=$(cd "$(dirname "$program")" && pwd)/$(basename "$program")
cd "$here/build"   # what the program writes in its auto mode lands beside the screenshot
status=0
xvfb-run -a -s "-screen 0 1280x1024x24" "$here/build/dolvan" "$program" auto "$@" || status=$?
[ -e "$DOLVAN_SHOT" ] && echo "screenshot: $DOLVAN_SHOT"
exit $status
