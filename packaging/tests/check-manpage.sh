#!/bin/bash
# The manual page renders without a warning in any locale, as man shows it:
# in a UTF-8 locale with the Russian button names in Cyrillic, in the C and
# POSIX locales (an ASCII device) with them spelled in Latin letters, and for
# the other devices man may be asked for (latin1, PostScript).
#   check-manpage.sh PAGE
set -euo pipefail

page="$1"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT

fail() {
    echo "FAIL: $*" >&2
    exit 1
}
command -v man >/dev/null || {
    echo "man is not installed: the manual page is not checked"
    exit 77
}

# The installed form is compressed; man reads both.
gzip -9 -n -c "$page" >"$work/tarnok.6.gz"

# render LOCALE FILE EXPECTED [MAN OPTIONS...]
render() {
    local locale="$1" file="$2" expected="$3"
    shift 3
    env -i PATH=/usr/bin:/bin LC_ALL="$locale" MANWIDTH=80 MANPAGER=cat PAGER=cat \
        man --warnings "$@" -l "$file" >"$work/out" 2>"$work/err" ||
        fail "man ended with status $? under LC_ALL=$locale${*:+ $*}"
    [[ ! -s "$work/err" ]] ||
        fail "warnings under LC_ALL=$locale${*:+ $*} for ${file##*/}: $(cat "$work/err")"
    [[ -z "$expected" ]] || col -b <"$work/out" | grep -q -- "$expected" ||
        fail "under LC_ALL=$locale${*:+ $*} the page does not show \"$expected\""
}

for file in "$page" "$work/tarnok.6.gz"; do
    render C "$file" "Auto (Avto),"
    render POSIX "$file" "Ready (Gotovo)"
    render C.UTF-8 "$file" "Auto (Авто),"
    render C "$file" "Ready (Gotovo)" -Tlatin1
    render C "$file" "" -Tps
done
# What lintian runs on an installed page.
env -i PATH=/usr/bin:/bin LC_ALL=C.UTF-8 MANROFFSEQ='' MANWIDTH=80 \
    man --warnings -E UTF-8 -l -Tutf8 -Z "$work/tarnok.6.gz" >/dev/null 2>"$work/err"
[[ ! -s "$work/err" ]] || fail "lintian's rendering warns: $(cat "$work/err")"
echo "manual page ok: no warning in the C, POSIX and UTF-8 locales"
