#!/bin/bash
# A whole game against the computer played by keys under the screen reader
# Orca with real speech: speech-dispatcher with espeak-ng into a PulseAudio
# null sink, Orca with its own preferences and debug file, the game on a
# private X server with its own session and accessibility buses. Checks that
# what Orca spoke (its "SPEECH OUTPUT" lines) holds my shots' results, the
# computer's shots, the turn passing and the end with the score, and that Up
# and Down on both seas read one cell (the game gives itself Orca's "Speak
# full row" off in Orca's preferences folder, $XDG_DATA_HOME/orca).
# Usage: orca-speech.sh APP_FOLDER. Exits 77 (skipped) when a part is missing.
# KEEP_OUT=1 keeps the logs (the folder is printed), ORCA_SPEECH_PAUSE=SEC
# waits that long with the game open before the keys, for a look by hand.
set -uo pipefail

app="$(cd "${1:-$(dirname "$0")/../../build/app}" && pwd)" || exit 1
source "$(dirname "$0")/orca-session.sh"
write_settings 18400
start_orca
start_game
if [[ -n "${ORCA_SPEECH_PAUSE:-}" ]]; then
    echo "$out"; env | grep -E "^(DISPLAY|DBUS_SESSION_BUS_ADDRESS|XDG_RUNTIME_DIR|HOME|SPEECHD_ADDRESS|PULSE_SERVER)=" | sed "s/^/export /" >"$out/env"
    sleep "$ORCA_SPEECH_PAUSE"
fi
start=$SECONDS
# Enter is "Авто" (the focus starts on it); Tab reaches "Готово", and again my
# sea: Up and Down move the first ship a row at a time, Escape takes the move
# back. Shift+Tab returns to "Готово"; Space presses it.
xdotool key --delay 300 Return Tab Tab
xdotool key --delay 400 Up Down Down Up Escape
xdotool key --delay 300 shift+Tab space
sleep 1
# The adversary's sea: the aim from Д5 to the top row, to its start, two rows
# down and one up, then to the bottom row.
xdotool key --delay 400 Prior Home Down Down Up Next
# Every cell in turn, row by row: Space fires, Right moves on, Down and Home
# start the next row; until the game's end box opens.
xdotool key --delay 100 Prior Home
shots=0
for ((row = 0; row < 10; row++)); do
    for ((col = 0; col < 10; col++)); do
        kill -0 "$game_pid" 2>/dev/null || break 2
        xdotool key --delay 120 space
        shots=$((shots + 1))
        ((col < 9)) && xdotool key --delay 120 Right
        (($(windows_shown) > 1)) && break 2
    done
    xdotool key --delay 40 Down Home
done
sleep 2
ended=$(($(windows_shown) > 1))
xdotool key --delay 300 Return
sleep 3
echo "cells keyed: $shots in $((SECONDS - start)) s; the end box shown: $ended"
kill -0 "$game_pid" 2>/dev/null || fail "the game is gone"
stop_orca
expect "my miss" "^$C, мимо$"
expect "my hit" "^$C, ранен$"
expect "my sinking" "^$C, убит$"
expect "the computer's shots" "^Компьютер: $C, (мимо|ранен|убит)$"
expect "the turn to the computer" "^Стреляет соперник$"
expect "the turn back to me" "^Вы стреляете$"
expect "the end's score" "^Счёт [0-9]+ : [0-9]+, выстрелов [0-9]+$"
expect "the end box" "Вы (выиграли|проиграли)!"
expect "the Admirals table" "^Адмиралы\. 1, (.*, )?выстрелов [0-9]+"
expect_cells_between "Up and Down on my sea" "^Ваше море$" "^escape"
expect_cells_between "Up and Down on its sea" "^page up" "^page down" Д1 А1 А2 А3 А2
expect_no_full_row
check_told
((faults == 0))
