#!/bin/sh
# Runs commands in a fresh minimal Debian root, as a new machine would:
#   tools/fresh-root.sh SUITE 'command' ...        (as root; SUITE: bookworm, trixie, ...)
# makes the root with debootstrap in a new temporary folder from the Debian
# archive apt is configured with (tools/apt-archive.sh), as apt uses it: a
# mirror, its keyring, apt's proxies (for debootstrap and for apt in the
# root, which keeps the archive in its sources list), a local archive folder
# (mounted read-only at the same place in the root); mounts proc in it (the
# root's own /dev serves; the machine's is never mounted there), copies the
# checkout to /root/dolvan (the files git knows, with uncommitted
# changes and new files that are not ignored), and runs each command there in
# turn with sh, stopping at the first that fails, whose status it exits with.
# Whatever happens, it then ends every process running inside the root,
# unmounts all that is mounted below it and removes it, but only once nothing
# is mounted below it any more.  Prints how long each stage took.
set -eu
usage="usage: tools/fresh-root.sh SUITE 'command' ..."
suite=${1:?$usage}
shift
[ $# -gt 0 ] || { echo "$usage" >&2; exit 2; }
checkout=$(cd "$(dirname "$0")/.." && pwd)
found=$(sh "$checkout/tools/apt-archive.sh" tools/fresh-root.sh) || exit 2
mirror=$(printf '%s\n' "$found" | sed -n 1p)
keyring=$(printf '%s\n' "$found" | sed -n 2p)
[ "$(id -u)" -eq 0 ] || { echo "tools/fresh-root.sh: must run as root (debootstrap, mount, chroot)" >&2; exit 2; }
scratch=""   # the temporary folder: the root and debootstrap's log
root=""
child=""
stage_start=$(date +%s)
exec 3>&1 4>&2
say() { echo "fresh-root[$suite]: $*"; }
stage_done() {  # prints the time the stage just ended took
    now=$(date +%s)
    say "$1: $((now - stage_start)) s"
    stage_start=$now
}

# A command runs in the background so that a signal reaches the traps at once;
# INT and QUIT get their default handling back in it.
#   run [-g] [-o LOG] command ...
# -g: in a process group of its own, which the cleanup ends whole (for a
# command outside the root whose children work on it); -o: output to LOG.
run() {
    group=""
    if [ "$1" = -g ]; then group=setsid; shift; fi
    if [ "$1" = -o ]; then
        output=$2
        shift 2
        run ${group:+-g} "$@" > "$output" 2>&1
        return
    fi
    if env --default-signal=INT true 2> /dev/null; then
        $group env --default-signal=INT,QUIT "$@" 3>&- 4>&- &
    else
        $group "$@" 3>&- 4>&- &
    fi
    child=$!
    status=0
    wait "$child" || status=$?
    child=""
    return "$status"
}

mounts_below() {  # mount points in the scratch folder, deepest first
    awk -v r="$scratch" '$2 == r || index($2, r "/") == 1 { print $2 }' /proc/mounts | sort -r
}

processes_inside() {
    for entry in /proc/[0-9]*; do
        link=$(readlink "$entry/root" 2> /dev/null) || continue
        case $link in
            "$root" | "$root"/*) echo "${entry#/proc/}" ;;
        esac
    done
}

cleanup() {
    [ -n "$scratch" ] || return 0
    exec >&3 2>&4   # a signal may come while the output goes elsewhere
    trap '' INT TERM HUP
    cleanup_start=$(date +%s)
    if [ -n "$child" ]; then
        if [ -n "$group" ] && kill -s TERM -- "-$child" 2> /dev/null; then
            waited=0
            while kill -s 0 -- "-$child" 2> /dev/null && [ "$waited" -lt 10 ]; do
                sleep 1
                waited=$((waited + 1))
            done
            kill -s KILL -- "-$child" 2> /dev/null || true
        else
            kill "$child" 2> /dev/null || true
        fi
    fi
    round=0
    while pids=$(processes_inside) && [ -n "$pids" ]; do
        round=$((round + 1))
        if [ "$round" -gt 20 ]; then
            say "processes still running inside the root: $pids"
            break
        fi
        signal=TERM
        [ "$round" -gt 5 ] && signal=KILL
        # shellcheck disable=SC2086 # one word per process
        kill -s "$signal" $pids 2> /dev/null || true
        sleep 1
    done
    for point in $(mounts_below); do
        for _ in 1 2 3; do
            umount "$point" 2> /dev/null && break
            sleep 1
        done
        if grep -q " $point " /proc/mounts; then
            say "unmounting $point lazily"
            umount -l "$point" || true
        fi
    done
    if [ -n "$(mounts_below)" ]; then
        say "still mounted below the root, so it is left in place: $root"
        mounts_below
    elif rm -rf --one-file-system "$scratch"; then
        say "removed $root"
    else
        say "could not remove all of $scratch"
    fi
    scratch=""
    say "cleanup: $(($(date +%s) - cleanup_start)) s"
}
trap cleanup EXIT
trap 'cleanup; exit 130' INT
trap 'cleanup; exit 143' TERM
trap 'cleanup; exit 129' HUP

# The root goes where device nodes and programs work.
base=""
for candidate in "${TMPDIR:-/tmp}" /var/tmp /tmp; do
    [ -d "$candidate" ] || continue
    options=$(findmnt -n -o OPTIONS --target "$candidate" 2> /dev/null || echo unknown)
    case ",$options," in
        *,nodev,* | *,noexec,*) continue ;;
    esac
    base=$candidate
    break
done
[ -n "$base" ] || { echo "tools/fresh-root.sh: no temporary folder allows device nodes and programs; set TMPDIR" >&2; exit 2; }

if ! command -v debootstrap > /dev/null; then
    say "installing debootstrap"
    apt-get update -qq
    DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends debootstrap
fi

# apt's proxies: debootstrap takes them from the environment (where one set
# there already wins, as with apt), apt in the root from its configuration.
proxies=$(apt-config dump --format '%f "%v";%n' Acquire::http::Proxy Acquire::https::Proxy Acquire::ftp::Proxy)
http_proxy_apt="" https_proxy_apt=""
eval "$(apt-config shell http_proxy_apt Acquire::http::Proxy https_proxy_apt Acquire::https::Proxy)"
[ -n "${http_proxy:-}" ] || [ -z "$http_proxy_apt" ] || [ "$http_proxy_apt" = DIRECT ] || export http_proxy="$http_proxy_apt"
[ -n "${https_proxy:-}" ] || [ -z "$https_proxy_apt" ] || [ "$https_proxy_apt" = DIRECT ] ||
    export https_proxy="$https_proxy_apt"
# The archive's own keyring, where debootstrap can read it (a binary keyring).
keyring_option=""
case $keyring in
    /*.gpg) [ -r "$keyring" ] && keyring_option=--keyring=$keyring ;;
esac

scratch=$(mktemp -d "$base/dolvan-$suite.XXXXXX")
scratch=$(cd "$scratch" && pwd -P)
root=$scratch/root
mkdir "$root"
say "making the root in $root"
say "from $mirror"
# shellcheck disable=SC2086 # the keyring option is one word or none
if ! run -g -o "$scratch/debootstrap.log" debootstrap --variant=minbase $keyring_option "$suite" "$root" "$mirror"; then
    tail -n 20 "$scratch/debootstrap.log"
    say "debootstrap failed"
    exit 1
fi
stage_done debootstrap

cp /etc/resolv.conf "$root/etc/resolv.conf"
[ -z "$proxies" ] || printf '%s\n' "$proxies" > "$root/etc/apt/apt.conf.d/01proxy"
mount -t proc proc "$root/proc"
case $mirror in
    file:*)
        folder=/${mirror#file:}
        while [ "${folder#//}" != "$folder" ]; do folder=${folder#/}; done  # file:///srv/debian is /srv/debian
        mkdir -p "$root$folder"
        mount --bind "$folder" "$root$folder"
        mount -o remount,bind,ro "$root$folder"
        ;;
esac
mkdir -p "$root/root/dolvan"
cd "$checkout"
if git rev-parse --is-inside-work-tree > /dev/null 2>&1; then
    git ls-files --cached --others --exclude-standard | while IFS= read -r file; do
        if [ -e "$file" ] || [ -L "$file" ]; then printf '%s\n' "$file"; fi
    done | tar -cf - --no-recursion -T - | tar -xf - --no-same-owner -C "$root/root/dolvan"
else
    tar -cf - --exclude='./build*' --exclude=./.git . | tar -xf - --no-same-owner -C "$root/root/dolvan"
fi
stage_done "copying the checkout"

number=0
for command in "$@"; do
    number=$((number + 1))
    say "command $number: $command"
    status=0
    run chroot "$root" /usr/bin/env -i HOME=/root TERM="${TERM:-dumb}" DOLVAN_FRESH_ROOT=1 \
        PATH=/usr/local/sbin:/usr/local/bin:/usr/sbin:/usr/bin:/sbin:/bin \
        sh -c "cd /root/dolvan && $command" || status=$?
    stage_done "command $number (status $status)"
    if [ "$status" -ne 0 ]; then
        say "command $number failed with status $status: $command"
        exit "$status"
    fi
done
