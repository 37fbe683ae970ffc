#!/bin/sh
# The installer under Wine, as a Windows user's machine would see it, in the
# Wine prefix of WINEPREFIX, under an X server (xvfb-run): an older build
# installed silently, this one over it (one product is left, and the older
# one will not go back over it), then its files, Start-menu entries,
# associations and PATH entry; a program run by the installed dolvan.exe,
# through its association (which runs dolvanw.exe) and by dolvanw.exe with no
# console (its message box); then a silent uninstall, after which nothing of
# it is left.
#   tools/windows/msi-test.sh BUILD-WINDOWS-FOLDER PACKAGE-NAME
set -eu
cd "$(dirname "$0")/../.."
out=$1
package=$2
version=${package#dolvan-}
version=${version%-win64}
: "${WINEPREFIX:?}"
work=$out/msi-test
rm -rf "$work"
mkdir -p "$work"
msi=$out/$package.msi
older=$work/dolvan-older-win64.msi
stage=$out/stage/$package
installed="$WINEPREFIX/drive_c/Program Files/dolvan"
bin='C:\Program Files\dolvan\bin'
menus="$WINEPREFIX/drive_c/ProgramData/Microsoft/Windows/Start Menu/Programs
$WINEPREFIX/drive_c/users/$(id -un)/AppData/Roaming/Microsoft/Windows/Start Menu/Programs"
environment='HKLM\System\CurrentControlSet\Control\Session Manager\Environment'
uninstall='HKLM\Software\Microsoft\Windows\CurrentVersion\Uninstall'
failures=0
check() {  # check WHAT COMMAND...: runs the command, a test
    what=$1
    shift
    if "$@"; then echo "ok   msi: $what"; else echo "FAIL msi: $what"; failures=$((failures + 1)); fi
}

# The data of a registry value (the key's default without a name), or nothing.
value() {
    if [ $# -eq 1 ]; then set -- "$1" /ve; else set -- "$1" /v "$2"; fi
    wine reg query "$@" 2> /dev/null | tr -d '\r' | sed -n 's/^.*    REG_[A-Z_]*    //p' | head -1
}
has_key() { wine reg query "$1" > /dev/null 2>&1; }
no_key() { ! has_key "$1"; }
# The installed products named dolvan, as their versions and product codes,
# one a line.
products() {
    wine reg query "$uninstall" /s 2> /dev/null | tr -d '\r' |
        awk '/^HKEY/ { code = $0; sub(/.*\\/, "", code); name = ""; version = "" }
             /    DisplayName    REG_SZ    dolvan$/ { name = 1 }
             /    DisplayVersion    REG_SZ    / { version = $3 }
             name && version { print version, code; name = "" }'
}
product_code() { msiinfo export "$1" Property | tr -d '\r' | sed -n 's/^ProductCode\t//p'; }
# The system's PATH as its entries, one a line, without empty ones.
path_entries() { value "$environment" PATH | tr ';' '\n' | sed '/^$/d'; }
same() { [ "$1" = "$2" ] || { printf '  got:      %s\n  expected: %s\n' "$1" "$2"; return 1; }; }
matches() { printf '%s\n' "$1" | grep -q -- "$2" || { printf '  got: %s\n' "$1"; return 1; }; }
msiexec_status() { status=0; wine msiexec "$@" > /dev/null 2>&1 || status=$?; echo "$status"; }
# The folder "dolvan" of the Start menu: Windows puts a per-machine
# installation's entries into the menu of all users; Wine into the menu of
# the user who installs.
menu_folder() { printf '%s\n' "$menus" | while read -r menu; do [ -d "$menu/dolvan" ] && echo "$menu/dolvan"; done; }
shortcut_says() { { strings -a "$1"; strings -a -el "$1"; } | grep -qF -- "$2"; }

check "nothing of dolvan installed before" same "$(products)" ""
check "no PATH entry of dolvan's before" same "$(path_entries | grep -cxF "$bin")" 0
path_before=$(value "$environment" PATH)

# An older build, another build of this version over it, then this one over
# that (each build has a product code of its own).
rebuild=$work/dolvan-rebuild-win64.msi
tools/windows/msi.sh "$out" "$package" 1.9.0 "$older" > /dev/null
tools/windows/msi.sh "$out" "$package" "$version" "$rebuild" > /dev/null
check "the older build installs" same "$(msiexec_status /i "$older" /qn)" 0
check "the older build is installed" same "$(products)" "1.9.0 $(product_code "$older")"
check "a newer build installs over it" same "$(msiexec_status /i "$rebuild" /qn)" 0
check "one product is left, the newer" same "$(products)" "$version $(product_code "$rebuild")"
check "this build installs over another of its version" same "$(msiexec_status /i "$msi" /qn)" 0
check "one product is left, this one" same "$(products)" "$version $(product_code "$msi")"
# (1603, a fatal error, as Linux sees it: its low 8 bits)
check "the older build does not go back over this one" same "$(msiexec_status /i "$older" /qn)" $((1603 % 256))
check "this one stays" same "$(products)" "$version $(product_code "$msi")"

# What it put where.
check "Program Files\\dolvan holds bin, docs, examples, lib" same "$(ls "$installed" | tr '\n' ' ')" "bin docs examples lib "
for folder in bin lib examples docs; do
    check "$folder\\ is the zip's" diff -r "$stage/$folder" "$installed/$folder"
done
menu=$(menu_folder)
check "the Start menu has a folder dolvan" [ -n "$menu" ]
tour="$menu/dolvan widget tour.lnk"
reference="$menu/dolvan function reference.lnk"
check "the Start menu's folder holds the tour and the reference" \
    same "$(ls "$menu" 2> /dev/null | tr '\n' '|')" "dolvan function reference.lnk|dolvan widget tour.lnk|"
check "the tour runs dolvanw.exe" shortcut_says "$tour" "$bin\\dolvanw.exe"
check "on the tour" shortcut_says "$tour" '"C:\Program Files\dolvan\examples\tour.rexx"'
check "the reference opens in Notepad" shortcut_says "$reference" 'notepad.exe'
check "the reference is functions.md" shortcut_says "$reference" '"C:\Program Files\dolvan\docs\functions.md"'
for extension in .rexx .rex; do
    check "$extension files are REXX programs of dolvan's" same "$(value "HKCR\\$extension")" dolvan.rexx
done
check "a REXX program shows dolvan's icon" same "$(value 'HKCR\dolvan.rexx\DefaultIcon')" "$bin\\dolvanw.exe,0"
check "Open is the verb of a double click" same "$(value 'HKCR\dolvan.rexx\shell')" open
check "Open runs dolvanw.exe" same "$(value 'HKCR\dolvan.rexx\shell\open\command')" "\"$bin\\dolvanw.exe\" \"%1\" %*"
check "Run in console is a verb" same "$(value 'HKCR\dolvan.rexx\shell\console')" "Run in console"
check "Run in console runs dolvan.exe" \
    same "$(value 'HKCR\dolvan.rexx\shell\console\command')" "\"$bin\\dolvan.exe\" \"%1\" %*"
check "Edit opens Notepad" matches "$(value 'HKCR\dolvan.rexx\shell\edit\command')" '^"C:\\windows\\system32\\notepad.exe" "%1"$'
check "bin\\ is on the system's PATH once" same "$(path_entries | grep -cxF "$bin")" 1

# Programs run from the installation.  which.rexx tells which program ran it
# and with which Tcl library, and ends with status 5.
cd "$work"
cat > which.rexx << 'EOF'
parse arg words
call lineout 'which.txt', TkTcl('info nameofexecutable') '|' words '|' TkTcl('info library')
call lineout 'which.txt'
say 'ran'
exit 5
EOF
cat > fails.rexx << 'EOF'
say 'where nobody sees it'
call lineout 'stderr', 'a message for the box'
exit 6
EOF
run_status() { status=0; "$@" > run.txt 2>&1 || status=$?; echo "$status"; }
rm -f which.txt
check "dolvan.exe runs a program, with its status" same "$(run_status wine "$bin\\dolvan.exe" which.rexx a b)" 5
check "with its own Tcl/Tk" matches "$(cat which.txt run.txt 2> /dev/null)" \
    '^C:/Program Files/dolvan/bin/dolvan.exe | a b | C:/Program Files/dolvan/lib/tcl'
rm -f which.txt
check "a REXX file opens with its status" same "$(run_status wine start /wait /unix "$work/which.rexx")" 5
check "with dolvanw.exe" matches "$(cat which.txt 2> /dev/null)" '^C:/Program Files/dolvan/bin/dolvanw.exe |'
check "dolvanw.exe with no console gives the program's status" \
    same "$(run_status wine "$out/dolvan/tests/read_box.exe" "$bin\\dolvanw.exe" fails.rexx)" 6
check "and shows what it wrote to standard error in a box" \
    same "$(tr -d '\r' < run.txt)" "$(printf 'box: dolvan\na message for the box\nend of box')"
cd - > /dev/null

# The uninstall leaves nothing behind.
check "it uninstalls" same "$(msiexec_status /x "$msi" /qn)" 0
check "no product is left" same "$(products)" ""
check "no file is left" [ ! -e "$installed" ]
check "no Start-menu entry is left" same "$(menu_folder)" ""
for key in 'HKCR\.rexx' 'HKCR\.rex' 'HKCR\dolvan.rexx' 'HKLM\Software\dolvan'; do
    check "no key $key is left" no_key "$key"
done
check "PATH has its entries of before" \
    same "$(path_entries | tr '\n' ';')" "$(printf '%s\n' "$path_before" | tr ';' '\n' | sed '/^$/d' | tr '\n' ';')"
# Wine leaves the separator of a removed entry behind (an empty entry, where
# Wine's cmd stops looking for programs): the next run starts from the PATH
# of before.
wine reg add "$environment" /v PATH /t REG_EXPAND_SZ /d "$path_before" /f > /dev/null 2>&1

echo "msi: $failures failed"
[ "$failures" -eq 0 ]
