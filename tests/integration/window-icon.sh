#!/bin/sh
# Runs a program (the words after the title) and, once its window of that
# title shows an icon, writes the window's icon property (_NET_WM_ICON, as
# xprop prints it) to icon.txt in the current folder, for the program to read:
# it waits for the file.  After some 30 seconds without one, the file says so.
#   window-icon.sh TITLE COMMAND WORD...
title=$1
shift
"$@" &
run=$!
looks=0
until xprop -len 16000000 -name "$title" -notype 32c _NET_WM_ICON 2> /dev/null > icon.tmp && grep -q '^_NET_WM_ICON = ' icon.tmp; do
    looks=$((looks + 1))
    [ "$looks" -lt 300 ] || { echo "no window \"$title\" with an icon" > icon.tmp; break; }
    sleep 0.1
done
mv icon.tmp icon.txt  # whole, as the program looks for it
wait "$run"
