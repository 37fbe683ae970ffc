#!/bin/sh
# Runs a command and sends it a signal at a random moment once it has begun:
#   signal-later.sh SIGNAL MOST-MILLISECONDS MARKER COMMAND WORD...
# The signal goes out between 0 and MOST-MILLISECONDS after the file MARKER
# appears (the program writes it when it starts); the exit status is the
# command's.
set -u
signal=$1
most=$2
marker=$3
shift 3
rm -f "$marker"
"$@" &
pid=$!
tries=0
while [ ! -e "$marker" ] && [ "$tries" -lt 2000 ] && kill -0 "$pid" 2>/dev/null; do
    sleep 0.01
    tries=$((tries + 1))
done
delay=$(($(od -An -N2 -tu2 /dev/urandom) % (most + 1)))
sleep "$(printf '%d.%03d' $((delay / 1000)) $((delay % 1000)))"
kill -"$signal" "$pid" 2>/dev/null
wait "$pid"
