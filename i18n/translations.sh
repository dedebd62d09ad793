#!/usr/bin/env bash
# The game's translations: Russian is the source language; tarnok_en.ts holds
# the English of every text, tarnok_ru.ts only the Russian plural forms.
#
#   translations.sh update LUPDATE ROOT   brings both .ts files up to date with
#                                         the sources (new texts come in unfinished)
#   translations.sh check LUPDATE LRELEASE ROOT
#                                         fails when a text of the sources is
#                                         missing from a .ts file or has no
#                                         finished translation there
set -euo pipefail

mode=$1
lupdate=$2
if [[ $mode == check ]]; then
    lrelease=$3
    root=$4
else
    root=$3
fi
sources=("$root"/app "$root"/battle "$root"/core "$root"/game "$root"/net "$root"/settings "$root"/ui)

run_lupdate() { # ts-file [options...]
    local ts=$1
    shift
    "$lupdate" -silent -locations none -no-obsolete -extensions cpp,h "$@" \
        "${sources[@]}" -ts "$ts" >/dev/null
}

update_all() { # folder holding tarnok_en.ts and tarnok_ru.ts
    run_lupdate "$1/tarnok_en.ts" -source-language ru -target-language en
    run_lupdate "$1/tarnok_ru.ts" -source-language ru -target-language ru -pluralonly
}

case $mode in
update)
    update_all "$root/i18n"
    ;;
check)
    work=$(mktemp -d)
    trap 'rm -rf "$work"' EXIT
    cp "$root"/i18n/tarnok_en.ts "$root"/i18n/tarnok_ru.ts "$work"/
    update_all "$work"
    status=0
    for ts in tarnok_en.ts tarnok_ru.ts; do
        if ! diff -u "$root/i18n/$ts" "$work/$ts" >"$work/$ts.diff"; then
            echo "i18n/$ts is not up to date with the sources (run scripts/update-translations):"
            cat "$work/$ts.diff"
            status=1
        fi
        report=$("$lrelease" "$work/$ts" -qm "$work/${ts%.ts}.qm" 2>&1)
        echo "$ts: $report"
        if grep -q 'type="unfinished"\|type="vanished"\|type="obsolete"' "$work/$ts"; then
            echo "$ts has texts without a finished translation:"
            grep -B3 'type="unfinished"' "$work/$ts" | grep '<source>' || true
            status=1
        fi
        if ! grep -q ' 0 unfinished' <<<"$report"; then
            echo "lrelease counts unfinished translations in $ts"
            status=1
        fi
    done
    exit $status
    ;;
*)
    echo "usage: $0 update LUPDATE ROOT | check LUPDATE LRELEASE ROOT" >&2
    exit 2
    ;;
esac
