#!/bin/sh
# The archive the tools take from apt's configuration (tools/apt-archive.sh),
# read from configurations made here, one folder each, that APT_CONFIG names
# as apt itself would take it; and the tools that fetch from the archive stop
# with one line when apt names none.
#   sh tests/archive-reading.sh SOURCE-FOLDER
set -eu
source_dir=$1
command -v apt-config > /dev/null || { echo "no apt here: nothing to read"; exit 77; }  # skipped
helper=$source_dir/tools/apt-archive.sh
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
passed=0
failed=0

# configure NAME: a new configuration folder for a bookworm system, with no
# sources yet; prints its folder.
configure() {
    folder=$scratch/$1
    mkdir -p "$folder/etc/apt/apt.conf.d" "$folder/etc/apt/sources.list.d"
    printf 'Dir "%s/";\n' "$folder" > "$folder/apt.conf"
    printf 'PRETTY_NAME="Debian GNU/Linux 12 (bookworm)"\nVERSION_CODENAME=bookworm\nID=debian\n' > "$folder/etc/os-release"
    printf '%s\n' "$folder"
}

outcome() {  # outcome NAME PROBLEM: counts the case, prints it
    if [ -z "$2" ]; then
        passed=$((passed + 1))
        echo "ok   $1"
    else
        failed=$((failed + 1))
        echo "FAIL $1: $2"
    fi
}

# expect NAME URI KEY: the helper, given case NAME's configuration, prints URI
# and KEY.
expect() {
    status=0
    got=$(APT_CONFIG=$scratch/$1/apt.conf sh "$helper" test 2> "$scratch/$1.err") || status=$?
    want=$(printf '%s\n%s' "$2" "$3")
    problem=""
    if [ "$status" -ne 0 ]; then
        problem="status $status: $(cat "$scratch/$1.err")"
    elif [ "$got" != "$want" ]; then
        problem="printed {$got}, expected {$want}"
    fi
    outcome "$1" "$problem"
}

# refused NAME TOOL COMMAND...: the command, given case NAME's
# configuration, exits with status 2 and one line on standard error that
# begins with the name TOOL and says what to configure.
refused() {
    name=$1
    tool=$2
    shift 2
    status=0
    APT_CONFIG=$scratch/$name/apt.conf timeout 120 "$@" > "$scratch/$name.out" 2> "$scratch/$name.err" < /dev/null ||
        status=$?  # a tool that went on regardless is stopped
    lines=$(wc -l < "$scratch/$name.err")
    problem=""
    if [ "$status" -ne 2 ]; then
        problem="status $status"
    elif [ "$lines" -ne 1 ]; then
        problem="$lines lines on standard error: $(cat "$scratch/$name.err")"
    elif ! grep -q "^$tool: apt names no Debian archive .*: add one there" "$scratch/$name.err"; then
        problem="standard error: $(cat "$scratch/$name.err")"
    elif [ -s "$scratch/$name.out" ]; then
        problem="standard output: $(cat "$scratch/$name.out")"
    fi
    outcome "$name ($tool)" "$problem"
}

keyring=/usr/share/keyrings/debian-archive-keyring.gpg

# The one-line form: comments, deb-src and the security archive passed over,
# the options' keyring taken.
f=$(configure one-line)
cat > "$f/etc/apt/sources.list" << EOF
# deb http://commented.example/debian bookworm main
deb-src http://source-only.example/debian bookworm main
deb http://security.example/debian-security bookworm-security main
deb [arch=amd64 signed-by=$keyring] http://mirror.example/debian bookworm main contrib  # the mirror
EOF
expect one-line http://mirror.example/debian "$keyring"

# The deb822 form: a disabled stanza, the security suite and one without main
# passed over; a local folder as it stands.
f=$(configure deb822)
cat > "$f/etc/apt/sources.list.d/debian.sources" << EOF
Types: deb
URIs: http://disabled.example/debian
Suites: bookworm
Components: main
Enabled: no

Types: deb
URIs: http://security.example/debian-security
Suites: bookworm-security
Components: main

Types: deb deb-src
# a comment inside a stanza
URIs: http://contrib-only.example/debian
Suites: bookworm
Components: contrib

types: deb-src deb
uris: file:/srv/mirror/debian http://second.example/debian
suites: bookworm bookworm-updates
components: main
EOF
expect deb822 file:/srv/mirror/debian ""

# The sources list before its parts folder; files apt ignores are ignored.
f=$(configure list-first)
echo "deb http://from-the-list.example/debian bookworm main" > "$f/etc/apt/sources.list"
echo "deb http://saved.example/debian bookworm main" > "$f/etc/apt/sources.list.d/0-old.list.save"
printf 'Types: deb\nURIs: http://parts.example/debian\nSuites: bookworm\nComponents: main\n' \
    > "$f/etc/apt/sources.list.d/00-debian.sources"
expect list-first http://from-the-list.example/debian ""

f=$(configure ignored-names)
printf 'Types: deb\nURIs: http://disabled-by-name.example/debian\nSuites: bookworm\nComponents: main\n' \
    > "$f/etc/apt/sources.list.d/a.sources.disabled"
printf 'Types: deb\nURIs: http://bad name.example/debian\nSuites: bookworm\nComponents: main\n' \
    > "$f/etc/apt/sources.list.d/b c.sources"
printf 'Types: deb\nURIs: http://parts.example/debian\nSuites: bookworm\nComponents: main\n' \
    > "$f/etc/apt/sources.list.d/debian.sources"
expect ignored-names http://parts.example/debian ""

# An archive of another vendor's for the same release, read first, gives way
# to the one signed with Debian's keyring; one for no Debian release never
# counts.
f=$(configure vendor-first)
cat > "$f/etc/apt/sources.list.d/00-vendor.sources" << EOF
Types: deb
URIs: https://vendor.example/debian
Suites: bookworm
Components: main
Signed-By: /usr/share/keyrings/vendor.gpg

Types: deb
URIs: https://nodistro.example/node
Suites: nodistro
Components: main
EOF
cat > "$f/etc/apt/sources.list.d/debian.sources" << EOF
Types: deb
URIs: http://deb.example/debian
Suites: bookworm
Components: main
Signed-By: $keyring
EOF
expect vendor-first http://deb.example/debian "$keyring"

# A release named by its alias; a key given inline is not a keyring to name.
f=$(configure alias-and-inline-key)
cat > "$f/etc/apt/sources.list.d/debian.sources" << EOF
Types: deb
URIs: http://stable.example/debian
Suites: stable
Components: main
Signed-By:
 -----BEGIN PGP PUBLIC KEY BLOCK-----
 .
 mQINBGP... (not a real key)
 -----END PGP PUBLIC KEY BLOCK-----
EOF
expect alias-and-inline-key http://stable.example/debian ""

# None that serves: the tools stop at once, before anything else, with one line.
f=$(configure none)
cat > "$f/etc/apt/sources.list" << EOF
deb http://security.example/debian-security bookworm-security main
deb https://vendor.example/debian cloud-sdk-bookworm main
deb http://deb.example/debian bookworm contrib non-free
EOF
refused none tools/apt-archive.sh sh "$helper"
refused none tools/windows.sh sh "$source_dir/tools/windows.sh"
refused none tools/fresh-root.sh sh "$source_dir/tools/fresh-root.sh" bookworm true

echo "$passed passed, $failed failed"
[ "$failed" -eq 0 ]
