#!/bin/sh
# Runs a command and sends it signals at random moments once it has begun:
#   signal-later.sh 'SIGNAL...' MOST-MILLISECONDS 'MARKER...' COMMAND WORD...
# For each marker in turn it waits until that file exists (the program writes
# it when it gets there), then sends the next of the signals (the last one
# again when there are more markers than signals) between 0 and
# MOST-MILLISECONDS later.  The exit status is the command's.
set -u
signals=$1
most=$2
markers=$3
shift 3
for marker in $markers; do rm -f "$marker"; done
exec 3<&0
"$@" <&3 3<&- &  # standard input too: an asynchronous command gets none of its own
pid=$!
for marker in $markers; do
    signal=${signals%% *}
    [ "$signal" = "$signals" ] || signals=${signals#* }
    tries=0
    while [ ! -e "$marker" ] && [ "$tries" -lt 2000 ] && kill -0 "$pid" 2>/dev/null; do
        sleep 0.01
        tries=$((tries + 1))
    done
    delay=$(($(od -An -N2 -tu2 /dev/urandom) % (most + 1)))
    sleep "$(printf '%d.%03d' $((delay / 1000)) $((delay % 1000)))"
    kill -"$signal" "$pid" 2>/dev/null
done
wait "$pid"
