#!/bin/sh
# Runs dolvan in a folder of its own that another user can read, as that user
# (nobody) when the caller is root, so that a case does not depend on where
# the checkout lies (under /root, say):
#   as-another-user.sh FOLDER 'SETUP' FILE... -- DOLVAN WORD...
# FOLDER is made anew (mode 755) with copies of the FILEs and of DOLVAN; SETUP
# is a shell command run in it first, as the caller; then the copy of DOLVAN
# runs there with the WORDs.
set -eu
folder=$1
setup=$2
shift 2
rm -rf "$folder"
mkdir -p "$folder"
chmod 755 "$folder"
while [ "$1" != "--" ]; do
    cp "$1" "$folder/"
    shift
done
shift
cp "$1" "$folder/dolvan"
shift
case ${LSAN_OPTIONS:-} in   # the sanitizers' suppressions must be readable too
    suppressions=*)
        suppressions=${LSAN_OPTIONS#suppressions=}
        suppressions=${suppressions%%:*}
        cp "$suppressions" "$folder/lsan.supp"
        LSAN_OPTIONS="suppressions=$folder/lsan.supp${LSAN_OPTIONS#suppressions="$suppressions"}"
        ;;
esac
cd "$folder"
sh -c "$setup"
if [ "$(id -u)" -eq 0 ]; then
    exec setpriv --reuid=65534 --regid=65534 --clear-groups ./dolvan "$@"
fi
exec ./dolvan "$@"
