#!/bin/sh
# Runs a command under an X server of its own, whose process id is in
# XVFB_PID, so that a test may kill the server while the command runs.
# XVFB_DPI, when set, gives the server's dots per inch.
exec 3>&1
display=$(mktemp)
Xvfb -displayfd 5 -screen 0 800x600x24 ${XVFB_DPI:+-dpi "$XVFB_DPI"} -nolisten tcp 5>"$display" 2>/dev/null &
XVFB_PID=$!
while [ ! -s "$display" ]; do sleep 0.05; done
DISPLAY=:$(cat "$display")
rm -f "$display"
export DISPLAY XVFB_PID
"$@"
status=$?
kill "$XVFB_PID" 2>/dev/null
exit $status
