#!/bin/bash
# Checks of the game's data files, run by CTest.
#
#   check-assets.sh files APP_DIR ASSETS_SOURCE_DIR
#       the nine cues in APP_DIR/Sound are PCM WAVE files, the Russian and the
#       English help are beside them, well-formed and alike (check-help.py),
#       and the desktop entry and the metainfo pass their validators (each
#       check only where its validator is installed)
#   check-assets.sh install BUILD_DIR CMAKE APPDIR DATADIR BINDIR SHAREDIR APP_ID
#       installs BUILD_DIR into a temporary prefix and checks the installed tree
#   check-assets.sh help-faults ASSETS_SOURCE_DIR
#       the help check passes the helps as they are and fails on copies of
#       them spoilt in each way it looks for
set -uo pipefail

failures=0
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }
pass() { echo "ok:   $*"; }

# Little-endian unsigned number of LEN bytes at OFFSET of FILE.
le() { od -An -t u"$3" -j "$2" -N "$3" "$1" | tr -d ' '; }

check_wav() { # file
    local f=$1 size
    [ -f "$f" ] || { fail "$f is missing"; return; }
    size=$(stat -c %s "$f")
    if [ "$(head -c 4 "$f")" != RIFF ] || [ "$(dd if="$f" bs=1 skip=8 count=8 2>/dev/null)" != "WAVEfmt " ]; then
        fail "$f is not a RIFF/WAVE file"; return
    fi
    [ "$(le "$f" 4 4)" -eq $((size - 8)) ] || { fail "$f: RIFF size $(le "$f" 4 4) for $size bytes"; return; }
    local format channels rate bits
    format=$(le "$f" 20 2) channels=$(le "$f" 22 2) rate=$(le "$f" 24 4) bits=$(le "$f" 34 2)
    [ "$format" -eq 1 ] || { fail "$f: format $format, not PCM"; return; }
    [ "$channels" -eq 1 ] && [ "$rate" -eq 22050 ] && [ "$bits" -eq 16 ] ||
        { fail "$f: $channels channel(s), $rate Hz, $bits bit"; return; }
    # Find the data chunk after fmt and check that it holds at least 50 ms.
    local pos=$((20 + $(le "$f" 16 4))) id len
    while [ $((pos + 8)) -le "$size" ]; do
        id=$(dd if="$f" bs=1 skip="$pos" count=4 2>/dev/null)
        len=$(le "$f" $((pos + 4)) 4)
        if [ "$id" = data ]; then
            [ $((pos + 8 + len)) -le "$size" ] || { fail "$f: data chunk runs past the end"; return; }
            [ "$len" -ge $((22050 * 2 / 20)) ] || { fail "$f: only $len bytes of sound"; return; }
            pass "$f: PCM mono 22050 Hz 16 bit, $((len * 1000 / 44100)) ms"
            return
        fi
        pos=$((pos + 8 + len + (len & 1)))
    done
    fail "$f has no data chunk"
}

here=$(dirname "$(readlink -f "${BASH_SOURCE[0]}")")

check_help() { # file title
    local f=$1 title=$2
    [ -f "$f" ] || { fail "$f is missing"; return; }
    if grep -q '<meta charset="utf-8">' "$f" && iconv -f UTF-8 -t UTF-8 "$f" >/dev/null 2>&1 &&
        grep -q "<title>$title" "$f"; then
        pass "$f: UTF-8 HTML"
    else
        fail "$f is not the game's UTF-8 help"
    fi
}

# Both helps in the folder DIR, and each well-formed with its links working.
check_helps() { # dir
    check_help "$1/Tarnok.html" 'Тарнок'
    check_help "$1/Tarnok.en.html" 'Tarnok'
    if ! command -v python3 >/dev/null; then
        echo "skip: python3 is not installed, the helps' structure is not checked"; return
    fi
    local out
    if out=$(python3 "$here/check-help.py" "$1/Tarnok.html" "$1/Tarnok.en.html" 2>&1); then
        echo "$out"
    else
        fail "the helps in $1:"$'\n'"$out"
    fi
}

# Each spoilt copy of the helps (a sed script for the Russian and one for the
# English file) must make check-help.py fail; the copies as they are must pass.
help_faults() { # src
    local src=$1 dir
    dir=$(mktemp -d)
    trap 'rm -rf "$dir"' RETURN
    command -v python3 >/dev/null || { fail "python3 is not installed"; return; }
    local cases=(
        'as they are||'
        'an entry left out of the contents||/<li><a href="#battle">/d'
        'a link to no anchor||s/href="#levels"/href="#level"/'
        'a table row left out||/<tr><td>3 cells</d'
        'a paragraph left out||/^<p>The chosen options/d'
        'a section left out||/<h2 id="stats">/,/<h2 id="admirals">/{/<h2 id="admirals">/!d}'
        'Russian text outside lang="ru"||s/Ship moved/Корабль успешно перемещен/'
        'Russian that loses its lang="ru"||s/<span lang="ru">м<\/span>/<span>м<\/span>/'
        'an element never closed||0,/<\/p>/s/<\/p>//'
        'an element closed by another||s/<b>Dragging.<\/b>/<b>Dragging.<\/i>/'
        'the wrong language||s/<html lang="en">/<html lang="ru">/'
        'an id used twice|s/id="stats"/id="rules"/|'
        'a Russian link to no anchor|s/href="#settings">файла/href="#setting">файла/|'
        'a section left out of the Russian file|/<h2 id="language">/,/<h2 id="settings">/{/<h2 id="settings">/!d}|'
    )
    local entry name ru en status
    for entry in "${cases[@]}"; do
        IFS='|' read -r name ru en <<<"$entry"
        cp "$src/help/Tarnok.html" "$dir/Tarnok.html"
        cp "$src/help/Tarnok.en.html" "$dir/Tarnok.en.html"
        [ -z "$ru" ] || sed -i -e "$ru" "$dir/Tarnok.html"
        [ -z "$en" ] || sed -i -e "$en" "$dir/Tarnok.en.html"
        if [ -n "$ru$en" ] && cmp -s "$src/help/Tarnok.html" "$dir/Tarnok.html" &&
            cmp -s "$src/help/Tarnok.en.html" "$dir/Tarnok.en.html"; then
            fail "$name: the sed script changed nothing"; continue
        fi
        python3 "$here/check-help.py" "$dir/Tarnok.html" "$dir/Tarnok.en.html" >"$dir/out" 2>&1
        status=$?
        if [ -z "$ru$en" ]; then
            if [ "$status" -eq 0 ]; then pass "$name: passes"; else fail "$name: $(cat "$dir/out")"; fi
        elif [ "$status" -eq 1 ] && grep -q '^FAIL: ' "$dir/out"; then
            # A crash of the checker would exit 1 too, but say nothing of a fault.
            pass "$name: $(head -1 "$dir/out")"
        else
            fail "$name: not caught (status $status)"
        fi
    done
    # A file that is not UTF-8.
    cp "$src/help/Tarnok.html" "$dir/Tarnok.html"
    cp "$src/help/Tarnok.en.html" "$dir/Tarnok.en.html"
    printf '\xff' >>"$dir/Tarnok.en.html"
    python3 "$here/check-help.py" "$dir/Tarnok.html" "$dir/Tarnok.en.html" >"$dir/out" 2>&1
    status=$?
    if [ "$status" -eq 1 ] && grep -q '^FAIL: .*not UTF-8' "$dir/out"; then
        pass "a file that is not UTF-8: caught"
    else
        fail "a file that is not UTF-8: not caught (status $status)"
    fi
}

validate_desktop() { # file
    if ! command -v desktop-file-validate >/dev/null; then
        echo "skip: desktop-file-validate is not installed (package desktop-file-utils)"; return
    fi
    local out
    if out=$(desktop-file-validate "$1" 2>&1) && [ -z "$out" ]; then
        pass "desktop-file-validate $1"
    else
        fail "desktop-file-validate $1: $out"
    fi
}

validate_metainfo() { # file
    if ! command -v appstreamcli >/dev/null; then
        echo "skip: appstreamcli is not installed (package appstream)"; return
    fi
    local out
    if out=$(appstreamcli validate --no-net "$1" 2>&1); then
        pass "appstreamcli validate --no-net $1"
    else
        fail "appstreamcli validate --no-net $1: $out"
    fi
}

case ${1:-} in
files)
    app=$2 src=$3
    [ -d "$app/Sound" ] || fail "no folder Sound beside the executable in $app"
    for n in 1 2 3 4 5 6 7 8 9; do check_wav "$app/Sound/$n.wav"; done
    check_helps "$app"
    validate_desktop "$src/desktop/io.github.tarnok.Tarnok.desktop"
    validate_metainfo "$src/desktop/io.github.tarnok.Tarnok.metainfo.xml"
    ;;
install)
    build=$2 cmake=$3 appdir=$4 datadir=$5 bindir=$6 share=$7 id=$8
    prefix=$(mktemp -d)
    trap 'rm -rf "$prefix"' EXIT
    if ! "$cmake" --install "$build" --prefix "$prefix" >"$prefix.log" 2>&1; then
        cat "$prefix.log"; rm -f "$prefix.log"; fail "cmake --install"; exit 1
    fi
    rm -f "$prefix.log"
    exe=$prefix/$appdir/Tarnok
    [ -x "$exe" ] && [ ! -L "$exe" ] && pass "$appdir/Tarnok" || fail "no executable $appdir/Tarnok"
    [ "$(readlink -f "$prefix/$bindir/tarnok")" = "$(readlink -f "$exe")" ] &&
        pass "$bindir/tarnok -> $(readlink "$prefix/$bindir/tarnok")" || fail "$bindir/tarnok does not lead to $appdir/Tarnok"
    # The sound and network modules the game loads from beside its executable.
    for module in libtarnok_sound.so libtarnok_network.so; do
        [ -f "$prefix/$appdir/$module" ] && pass "$appdir/$module" || fail "no $appdir/$module"
    done
    for link in Sound Tarnok.html Tarnok.en.html; do
        [ -L "$prefix/$appdir/$link" ] && [ "$(readlink -f "$prefix/$appdir/$link")" = "$(readlink -f "$prefix/$datadir/$link")" ] ||
            fail "$appdir/$link does not lead to $datadir/$link"
        case $(readlink "$prefix/$appdir/$link") in /*) fail "$appdir/$link is an absolute link" ;; esac
    done
    # What the game sees beside its executable, through the links.
    for n in 1 2 3 4 5 6 7 8 9; do check_wav "$prefix/$appdir/Sound/$n.wav"; done
    check_helps "$prefix/$appdir"
    validate_desktop "$prefix/$share/applications/$id.desktop"
    validate_metainfo "$prefix/$share/metainfo/$id.metainfo.xml"
    for size in 16 32 48 64 128 256; do
        icon=$prefix/$share/icons/hicolor/${size}x$size/apps/$id.png
        [ "$(od -An -t x1 -j 16 -N 8 "$icon" 2>/dev/null | tr -d ' ')" = "$(printf '%08x%08x' "$size" "$size")" ] ||
            fail "$icon is not a $size px PNG"
    done
    [ -f "$prefix/$share/icons/hicolor/scalable/apps/$id.svg" ] || fail "no scalable icon"
    # The metainfo together with the desktop entry and the icons it leads to.
    if command -v appstreamcli >/dev/null; then
        if out=$(appstreamcli validate-tree --no-net "$prefix" 2>&1); then
            pass "appstreamcli validate-tree --no-net"
        else
            fail "appstreamcli validate-tree --no-net: $out"
        fi
    fi
    grep -qx "Icon=$id" "$prefix/$share/applications/$id.desktop" || fail "desktop entry names another icon"
    grep -qx "Exec=tarnok" "$prefix/$share/applications/$id.desktop" && [ "$(basename "$bindir/tarnok")" = tarnok ] ||
        fail "desktop entry does not start bin/tarnok"
    ;;
help-faults)
    help_faults "$2"
    ;;
*)
    echo "usage: $0 files APP_DIR SOURCE_DIR | install BUILD_DIR CMAKE APPDIR DATADIR BINDIR SHAREDIR APP_ID | help-faults SOURCE_DIR" >&2
    exit 2
    ;;
esac

[ "$failures" -eq 0 ] || { echo "$failures check(s) failed"; exit 1; }
echo "all checks passed"
