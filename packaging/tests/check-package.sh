#!/bin/bash
# The Debian package as a person gets it: built from the sources by the
# README's one command, holding every file the game needs, and, unpacked into
# a temporary root, a game that starts and keeps its settings per user.
#   check-package.sh SOURCE_DIR WORK_DIR
set -euo pipefail

src="$1"
work="$2"
rm -rf "$work"
mkdir -p "$work"

fail() {
    echo "FAIL: $*" >&2
    exit 1
}

"$src/scripts/make-package" --build-dir "$work/build" </dev/null
deb="$(ls "$work"/build/tarnok_*_*.deb)"

# Every file of the installed game.
dpkg-deb -c "$deb" | awk '{print $6}' | sed 's|^\./|/|' >"$work/contents"
expected=(
    /usr/games/tarnok
    /usr/lib/games/tarnok/Tarnok
    /usr/lib/games/tarnok/libtarnok_network.so
    /usr/lib/games/tarnok/libtarnok_sound.so
    /usr/lib/games/tarnok/Sound
    /usr/lib/games/tarnok/Tarnok.html
    /usr/lib/games/tarnok/Tarnok.en.html
    /usr/lib/games/tarnok/translations
    /usr/share/games/tarnok/Tarnok.html
    /usr/share/games/tarnok/Tarnok.en.html
    /usr/share/games/tarnok/translations/tarnok_en.qm
    /usr/share/games/tarnok/translations/tarnok_ru.qm
    /usr/share/applications/io.github.tarnok.Tarnok.desktop
    /usr/share/metainfo/io.github.tarnok.Tarnok.metainfo.xml
    /usr/share/icons/hicolor/scalable/apps/io.github.tarnok.Tarnok.svg
    /usr/share/doc/tarnok/copyright
    /usr/share/doc/tarnok/changelog.gz
    /usr/share/man/man6/tarnok.6.gz
)
for n in 1 2 3 4 5 6 7 8 9; do expected+=("/usr/share/games/tarnok/Sound/$n.wav"); done
for size in 16 32 48 64 128 256; do
    expected+=("/usr/share/icons/hicolor/${size}x$size/apps/io.github.tarnok.Tarnok.png")
done
for f in "${expected[@]}"; do
    grep -qx -- "$f" "$work/contents" || fail "the package lacks $f"
done
dpkg-deb -f "$deb" Depends | grep -q 'qt6-translations-l10n' || fail "no dependency on qt6-translations-l10n"
dpkg-deb -f "$deb" Depends | grep -q 'libqt6widgets6' || fail "no dependency on the Qt libraries"

# The description as dpkg and apt show it: the summary, then paragraphs of
# lines each starting with one space, " ." between them, no list separators,
# and both languages of the game named.
dpkg-deb -I "$deb" control | sed -n '/^Description:/,/^[^ ]/p' | sed '1!{/^[^ ]/d}' >"$work/description"
head -n1 "$work/description" | grep -qx 'Description: naval battle against the computer or over the network' ||
    fail "the summary is $(head -n1 "$work/description")"
long="$(tail -n +2 "$work/description")"
[[ -n "$long" ]] || fail "no long description"
bad="$(grep -nv -e '^ [^ ;]' -e '^ \.$' <<<"$long" || true)"
[[ -z "$bad" ]] || fail "description lines not as dpkg wants them (one space, no ';'): $bad"
grep -qx ' \.' <<<"$long" || fail "the description is one block, with no paragraphs"
[[ "$(head -n1 <<<"$long")" != ' .' && "$(tail -n1 <<<"$long")" != ' .' ]] ||
    fail "the description starts or ends with an empty paragraph"
if awk 'length > 80 { found = 1 } END { exit !found }' <<<"$long"; then
    fail "a description line is longer than 80 characters"
fi
text="$(tr '\n' ' ' <<<"$long")"
[[ "$text" == *Russian*English* || "$text" == *English*Russian* ]] ||
    fail "the description does not name both languages: $text"

# Unpacked into a root of its own and started by two users in turn, one in a
# Russian locale and one in an English one: each gets a settings file of their
# own in the per-user place, with the Admirals table's default names in their
# language, and nothing is written beside the executable. Anna uses the
# screen reader Orca: the game gives itself Orca's "Speak full row" off in
# her Orca preferences; Boris does not, and nothing of Orca's is made for him.
root="$work/root"
dpkg-deb -x "$deb" "$root"
before="$(find "$root" -newer "$deb" | wc -l)"
declare -A locale=([anna]=ru_RU.UTF-8 [boris]=en_US.UTF-8)
declare -A admiral=([anna]=Адмирал [boris]=Admiral)
for user in anna boris; do
    home="$work/home-$user"
    mkdir -p -m 700 "$home/run"
    [[ $user == anna ]] && mkdir -p "$home/.local/share/orca"
    ini="$home/.config/Tarnok/Tarnok.ini"
    env -i PATH=/usr/bin:/bin HOME="$home" XDG_RUNTIME_DIR="$home/run" LANG="${locale[$user]}" \
        QT_QPA_PLATFORM=offscreen DBUS_SESSION_BUS_ADDRESS=disabled: \
        "$root/usr/games/tarnok" >"$work/$user.log" 2>&1 </dev/null &
    pid=$!
    # The first start writes the defaults once the window is up.
    for ((i = 0; i < 100; i++)); do
        [[ -s "$ini" ]] && break
        kill -0 "$pid" 2>/dev/null || break
        sleep 0.1
    done
    [[ -s "$ini" ]] || {
        cat "$work/$user.log" >&2
        fail "$user's game wrote no $ini"
    }
    rm "$ini"
    kill -TERM "$pid"
    status=0
    wait "$pid" || status=$?
    ((status == 0)) || fail "the game ended with status $status on SIGTERM"
    [[ -s "$ini" ]] || fail "shut-down wrote no $ini"
    lines="$(tr -cd '\n' <"$ini" | wc -c)"
    ((lines == 47)) || fail "$ini has $((lines + 1)) lines, not 48"
    # The file is in the Windows Cyrillic code page, its lines end in CR LF.
    iconv -f CP1251 -t UTF-8 "$ini" | tr -d '\r' | grep -qx "LiderName(1)=${admiral[$user]}" ||
        fail "$user's table does not start with ${admiral[$user]} (${locale[$user]})"
    orca="$home/.local/share/orca/app-settings/Tarnok.conf"
    if [[ $user == anna ]]; then
        grep -q '"readFullRowInGUITable": false' "$orca" || fail "no Orca preferences for the game in $orca"
    else
        [[ ! -e "$home/.local/share/orca" ]] || fail "Orca's folder made for a user without Orca"
    fi
done
after="$(find "$root" -newer "$deb" | wc -l)"
((after == before)) || fail "the game wrote into its installed folders"
[[ ! -e "$root/usr/lib/games/tarnok/Tarnok.ini" ]] || fail "a settings file beside the executable"
echo "package ok: $(basename "$deb"), $(wc -l <"$work/contents") entries"
