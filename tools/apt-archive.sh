#!/bin/sh
# The Debian archive this system's apt is configured with, for the tools that
# fetch from it by themselves (debootstrap, a sources list of their own):
#   tools/apt-archive.sh [TOOL]
# prints the archive's URI on one line and on the next its Signed-By (a
# keyring or a fingerprint; an empty line when the entry names none, or holds
# its key inline).  The archive is that of the first entry, in the order apt
# reads its sources (the sources list, then the .list and .sources files of
# its parts folder by name), that is enabled, of type deb, for this system's
# release (the codename of its os-release, or stable, testing, unstable,
# ...) and with the component main; one signed by Debian's archive keyring,
# or by none named, comes before another.  The folders are apt's own:
# APT_CONFIG names another configuration, as for apt.  A mirror, a file:
# folder and whatever else apt uses is printed as it stands.  With none, one
# line on standard error, beginning with TOOL, says what to configure, and
# the status is 2.
set -eu
tool=${1:-tools/apt-archive.sh}
if ! command -v apt-config > /dev/null; then
    echo "$tool: no apt here (apt-config): run it on Debian, whose apt names the archive to use" >&2
    exit 2
fi
list="" parts="" root=""
eval "$(apt-config shell list Dir::Etc::SourceList/f parts Dir::Etc::SourceParts/d root Dir/)"

# The release's codename, read (never run) from the system's os-release.
codename=""
for release in "${root}etc/os-release" "${root}usr/lib/os-release"; do
    [ -r "$release" ] || continue
    codename=$(sed -n 's/^VERSION_CODENAME=["'\'']\{0,1\}\([^"'\'']*\).*/\1/p' "$release" | head -1)
    break
done

# The files apt reads, in its order: the parts whose names apt accepts.
files() {
    [ -f "$list" ] && printf '%s\n' "$list"
    [ -d "$parts" ] || return 0
    # shellcheck disable=SC2012 # the names are those apt accepts: no blanks, no newlines
    ls "$parts" | LC_ALL=C sort | grep -E '^[A-Za-z0-9_.-]+\.(list|sources)$' | while IFS= read -r name; do
        printf '%s\n' "$parts$name"
    done
}

# One line "URI<tab>Signed-By" for each matching entry, in the files' order.
entries() {
    files | while IFS= read -r file; do
        case $file in
            *.sources) format=deb822 ;;
            *) format=oneline ;;
        esac
        awk -v format="$format" -v wanted="$codename oldoldstable oldstable stable testing unstable sid" '
            BEGIN { n = split(wanted, w, " "); for (i = 1; i <= n; i++) release[w[i]] = 1 }
            function has(list, word,    parts, count, i) {
                count = split(list, parts, /[ \t]+/)
                for (i = 1; i <= count; i++) if (parts[i] == word) return 1
                return 0
            }
            function forRelease(suites,    parts, count, i) {
                count = split(suites, parts, /[ \t]+/)
                for (i = 1; i <= count; i++) if (parts[i] in release) return 1
                return 0
            }
            function first(list,    parts) { split(list, parts, /[ \t]+/); return parts[1] }
            function emit(uri, suites, components, key) {
                if (uri != "" && forRelease(suites) && has(components, "main")) printf "%s\t%s\n", uri, key
            }
            # deb [options] URI suite component...
            format == "oneline" {
                sub(/#.*/, "")
                if ($1 != "deb") next
                line = $0
                sub(/^[ \t]*deb[ \t]+/, "", line)
                options = ""
                if (line ~ /^\[/) {
                    options = substr(line, 2, index(line, "]") - 2)
                    line = substr(line, index(line, "]") + 1)
                }
                key = ""
                count = split(options, option, /[ \t]+/)
                for (i = 1; i <= count; i++) if (option[i] ~ /^signed-by=/) key = substr(option[i], 11)
                count = split(line, word, /[ \t]+/)
                start = word[1] == "" ? 2 : 1
                components = ""
                for (i = start + 2; i <= count; i++) components = components " " word[i]
                emit(word[start], word[start + 1], components, key)
                next
            }
            # Stanzas of fields; a line that begins with a blank continues the field before it.
            function stanza() {
                if (has(field["types"], "deb") && tolower(field["enabled"]) != "no")
                    emit(first(field["uris"]), field["suites"], field["components"], inlineKey ? "" : field["signed-by"])
                delete field
                name = ""
                inlineKey = 0
            }
            /^#/ { next }
            /^[ \t]*$/ { stanza(); next }
            /^[ \t]/ { if (name == "signed-by") inlineKey = 1; next }
            {
                name = tolower(substr($0, 1, index($0, ":") - 1))
                value = substr($0, index($0, ":") + 1)
                gsub(/^[ \t]+|[ \t]+$/, "", value)
                field[name] = value
            }
            END { if (format == "deb822") stanza() }
        ' "$file"
    done
}

found=$(entries)
chosen=$(printf '%s\n' "$found" | awk -F '\t' '$1 != "" && ($2 == "" || $2 ~ /debian-archive-keyring/) { print; exit }')
[ -n "$chosen" ] || chosen=$(printf '%s\n' "$found" | awk -F '\t' '$1 != "" { print; exit }')
if [ -z "$chosen" ]; then
    echo "$tool: apt names no Debian archive for ${codename:-this release} with the component main (in $list or ${parts}): add one there, as a deb entry of Debian's archive or of a mirror of it" >&2
    exit 2
fi
printf '%s\n' "$chosen" | cut -f1
printf '%s\n' "$chosen" | cut -f2
