#!/bin/bash
# A whole game against the computer played by keys alone under the screen
# reader Orca, on a private X server with its own session and accessibility
# buses and the window manager openbox. Not a ctest test (Orca is large and
# slow to start); run it by hand after a build:
#   tests/a11y/orca-game.sh [APP_FOLDER]   (default build/app)
# Needs xvfb openbox xdotool imagemagick at-spi2-core orca. Orca runs with
# speech and braille off (a machine without audio would block it in
# speech-dispatcher) and writes its debug log, which shows what it would say.
# Prints the shots keyed, whether both programs are still running at the end,
# and counts from Orca's log; the last screen goes to the output folder.
set -uo pipefail

app="$(cd "${1:-$(dirname "$0")/../../build/app}" && pwd)" || exit 1
for tool in Xvfb openbox xdotool import dbus-daemon orca; do
    command -v "$tool" >/dev/null || { echo "$tool is not installed"; exit 1; }
done
out="$(mktemp -d "${TMPDIR:-/tmp}/tarnok-orca.XXXXXX")"
mkdir -p "$out/home" "$out/xdg" "$out/app"
chmod 700 "$out/xdg"
export HOME="$out/home" XDG_RUNTIME_DIR="$out/xdg"
cp -r "$app/Tarnok" "$app"/*.so "$app/Sound" "$app/Tarnok.html" "$out/app/" 2>/dev/null
# Quick shots: no sound, no animation, no pauses, the computer a beginner.
printf '%s\r\n' '[General]' 'Application=Tarnok v1.4' 'AppHelpFile=Tarnok.html' 'CurName=Вы' \
    '[Options]' 'GameSound=0' 'FlagAnimateBomb=0' 'StepAnimateBomb=500' 'FlagAnimateExplode=0' \
    'NMove=30' 'NPeriod=5000' 'NExplode=20' 'FlagShowEmptyCell=-1' 'FlagLevel=2' 'ValColorMe=2' \
    'ValColorAdver=1' 'FlagMeColorRnd=-1' 'FlagAdverColorRnd=-1' 'ShipBlinkInterval=500' \
    'PauseInterval=0' '[Network]' 'LocalPortNum=184' 'TextIPAdver=' 'OptionServer=-1' |
    iconv -f utf-8 -t cp1251 >"$out/app/Tarnok.ini"

pids=()
cleanup() {
    local p
    for p in "${pids[@]}"; do kill "$p" 2>/dev/null; done
    wait 2>/dev/null
}
trap cleanup EXIT
Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp 3>"$out/display" >"$out/xvfb.log" 2>&1 &
pids+=($!)
for ((i = 0; i < 100; i++)); do [[ -s "$out/display" ]] && break; sleep 0.05; done
export DISPLAY=":$(head -n 1 "$out/display")"
openbox --sm-disable >"$out/wm.log" 2>&1 </dev/null &
pids+=($!)
dbus-daemon --session --nofork --print-address=1 >"$out/bus" 2>/dev/null &
pids+=($!)
for ((i = 0; i < 100; i++)); do [[ -s "$out/bus" ]] && break; sleep 0.05; done
DBUS_SESSION_BUS_ADDRESS="$(head -n 1 "$out/bus")"
export DBUS_SESSION_BUS_ADDRESS
/usr/libexec/at-spi-bus-launcher --launch-immediately --a11y=1 >"$out/launcher.log" 2>&1 &
pids+=($!)
sleep 1
orca --replace --disable speech --disable braille --debug-file="$out/orca-debug.txt" \
    >"$out/orca.log" 2>&1 &
orca_pid=$!
pids+=("$orca_pid")
sleep 4
kill -0 "$orca_pid" 2>/dev/null || { echo "Orca did not stay up"; cat "$out/orca.log"; exit 1; }

cd "$out/app" || exit 1
QT_QPA_PLATFORM=xcb QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1 ./Tarnok >"$out/game.log" 2>&1 &
game_pid=$!
pids+=("$game_pid")
win=""
for ((i = 0; i < 100; i++)); do
    win="$(xdotool search --onlyvisible --name "Тарнок" 2>/dev/null | head -n 1)"
    [[ -n "$win" ]] && break
    sleep 0.2
done
[[ -n "$win" ]] || { echo "no window named Тарнок"; exit 1; }
sleep 2
start=$SECONDS
# Enter is "Авто" (the focus starts on it); Tab reaches "Готово"; Space presses it.
xdotool key --delay 300 Return Tab space
sleep 1
# The adversary sea has the focus: to А1, then every cell, Space fires, Right
# moves on, row by row, until the game's message box opens.
xdotool key --delay 100 Prior Home
shots=0
for ((row = 0; row < 10; row++)); do
    for ((col = 0; col < 10; col++)); do
        kill -0 "$game_pid" 2>/dev/null || break 2
        xdotool key --delay 60 space
        shots=$((shots + 1))
        ((col < 9)) && xdotool key --delay 60 Right
        (($(xdotool search --onlyvisible --name "Тарнок" 2>/dev/null | wc -l) > 1)) && break 2
    done
    xdotool key --delay 60 Down Home
done
sleep 1
ended=$(($(xdotool search --onlyvisible --name "Тарнок" 2>/dev/null | wc -l) > 1))
# Enter closes the box, Escape the Admirals table.
xdotool key --delay 300 Return
sleep 1
xdotool key --delay 300 Escape
sleep 2
import -window root "$out/end.png" 2>/dev/null
echo "cells keyed: $shots in $((SECONDS - start)) s; the game's end box shown: $((ended))"
kill -0 "$game_pid" 2>/dev/null && echo "game: running" || echo "game: gone"
kill -0 "$orca_pid" 2>/dev/null && echo "orca: running" || echo "orca: gone"
log="$out/orca-debug.txt"
echo "Orca: $(grep -c 'focus: for \[table cell' "$log") focus events on cells," \
    "$(grep -c "мимо'" "$log") utterances with 'мимо', $(grep -c "убит'" "$log") with 'убит'," \
    "$(grep -c 'Traceback' "$log") tracebacks; $(grep -o 'label | Вы [^]|]*!' "$log" | sort -u | tr '\n' ' ')"
echo "logs and the last screen: $out"
