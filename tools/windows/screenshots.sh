#!/bin/sh
# Regenerates the Windows pictures in docs/images from the zip tools/windows.sh
# made, under Wine on a virtual X server of its own, with a Wine prefix of its
# own: the widget tour in Windows' own look (tour-windows.png) and in the
# modern look (tour-windows-modern.png), and the log viewer at 96, 144 and
# 192 dpi side by side (windows-dpi.png).  Each picture is the program's
# window as Wine draws it, frame included, taken from outside while the
# program waits.
#   tools/windows/screenshots.sh        (after tools/windows.sh)
set -eu
here=$(cd "$(dirname "$0")/../.." && pwd)
version=$(sed -n 's/^project(dolvan VERSION \([0-9.]*\).*/\1/p' "$here/CMakeLists.txt")
package=dolvan-$version-win64
zip=$here/build-windows/$package.zip
[ -e "$zip" ] || { echo "tools/windows/screenshots.sh: no $zip: run tools/windows.sh first" >&2; exit 1; }
scratch=$(mktemp -d)
display=""
cleanup() {
    wineserver -k > /dev/null 2>&1 || true
    wineserver -w > /dev/null 2>&1 || true
    [ -z "$display" ] || kill "$xvfb" 2> /dev/null || true
    rm -rf "$scratch"
}
trap cleanup EXIT
cd "$scratch"
cmake -E tar xf "$zip"
Xvfb -displayfd 4 -screen 0 1920x1200x24 -nolisten tcp 4> display.txt 2> /dev/null &
xvfb=$!
while [ ! -s display.txt ]; do sleep 0.1; done
display=:$(cat display.txt)
export DISPLAY=$display WINEPREFIX=$scratch/wine WINEDEBUG=-all WINEDLLOVERRIDES=winemenubuilder.exe=d
wineboot -i > /dev/null 2>&1 || true
wine reg add 'HKCU\Software\Wine\X11 Driver' /v Managed /t REG_SZ /d N /f > /dev/null 2>&1

# shot FILE TITLE PROGRAM WORD...: runs the program with dolvan.exe, waits
# for its window of that title, gives it a moment to draw, saves it, ends it.
shot() {
    file=$1
    title=$2
    shift 2
    wine "$package/bin/dolvan.exe" "$@" > /dev/null 2>&1 &
    window=$(timeout 60 xdotool search --sync --onlyvisible --name "^$title\$" | head -1)
    sleep 3
    eval "$(xdotool getwindowgeometry --shell "$window")"  # X, Y, WIDTH, HEIGHT
    import -window root -crop "${WIDTH}x$HEIGHT+$X+$Y" +repage "$file"  # the screen as shown, over the window
    wineserver -k > /dev/null 2>&1 || true
    wineserver -w > /dev/null 2>&1 || true
}

dpi() {  # dpi N: Wine reports N dots per inch to the programs started next
    wine reg add 'HKCU\Control Panel\Desktop' /v LogPixels /t REG_DWORD /d "$1" /f > /dev/null 2>&1
    wineserver -k > /dev/null 2>&1 || true
    wineserver -w > /dev/null 2>&1 || true
}

dpi 96
shot "$here/docs/images/tour-windows.png" 'dolvan widget tour' "$package/examples/tour.rexx"
DOLVAN_LOOK=modern shot "$here/docs/images/tour-windows-modern.png" 'dolvan widget tour' "$package/examples/tour.rexx"
echo "docs/images/tour-windows.png, docs/images/tour-windows-modern.png"

mkdir -p logs/old
printf '2027-01-05 10:00:01 INFO start\r\n2027-01-05 10:00:02 ERROR disk full\r\n' > logs/app.log
printf '2027-01-05 10:00:01 INFO GET /\r\n' > 'logs/web [1].log'
printf '2027-01-05 10:00:01 WARN old\r\n' > logs/old/2026-12.log
for n in 96 144 192; do
    dpi "$n"
    shot "logs-$n.png" 'Logs: logs' "$package/examples/logviewer.rexx" logs
done
convert logs-96.png logs-144.png logs-192.png -bordercolor white -border 8 -background white -gravity north \
    +append "$here/docs/images/windows-dpi.png"
echo "docs/images/windows-dpi.png"
