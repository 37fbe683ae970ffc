#!/bin/sh
# Runs a command RUNS times, each with this script's standard input, and
# sends each run one of the SIGNALS (in turn) at a random moment in its first
# MOST milliseconds:
#   signal-early.sh RUNS 'SIGNAL...' MOST COMMAND WORD...
set -u
runs=$1
signals=$2
most=$3
shift 3
input=$(mktemp "${TMPDIR:-/tmp}/input.XXXXXX")
cat > "$input"
exec 2>/dev/null  # the shell says which signal ended each run
run=0
while [ "$run" -lt "$runs" ]; do
    set -- "$@"
    count=$(echo $signals | wc -w)
    signal=$(echo $signals | cut -d' ' -f$((run % count + 1)))
    delay=$(($(od -An -N2 -tu2 /dev/urandom) % (most * 1000 + 1)))
    "$@" < "$input" > /dev/null 2>&1 &
    pid=$!
    sleep "$(printf '0.%06d' "$delay")"
    kill -"$signal" "$pid" 2>/dev/null
    wait "$pid"
    run=$((run + 1))
done
rm -f "$input"
