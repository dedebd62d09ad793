#!/bin/bash
# Runs the game on a private X server with its own session bus and the real
# accessibility bus (at-spi2-core), and reads it through AT-SPI with pyatspi:
# what a screen reader sees. Exits 77 (skipped) when a part is not installed.
# Usage: atspi-test.sh GAME READER [ru|en] (the window's language, Russian by
# default)
set -uo pipefail

game="$1"
reader="$2"
language="${3:-ru}"
python=/usr/bin/python3
launcher=/usr/libexec/at-spi-bus-launcher

skip() {
    echo "skipped: $* (packages xvfb at-spi2-core python3-pyatspi dbus)"
    exit 77
}
for tool in Xvfb dbus-daemon dbus-send; do
    command -v "$tool" >/dev/null || skip "$tool is not installed"
done
[[ -x "$launcher" ]] || skip "$launcher is not installed"
[[ -x "$python" ]] && "$python" -c 'import pyatspi' 2>/dev/null || skip "pyatspi is not installed"

# Qt wants a private runtime folder.
[[ -n "${XDG_RUNTIME_DIR:-}" && -d "$XDG_RUNTIME_DIR" ]] && chmod 700 "$XDG_RUNTIME_DIR"

tmp="$(mktemp -d "${TMPDIR:-/tmp}/tarnok-atspi.XXXXXX")"
pids=()
cleanup() {
    local p
    for p in "${pids[@]}"; do kill "$p" 2>/dev/null; done
    wait 2>/dev/null
    rm -rf "$tmp"
}
trap cleanup EXIT

wait_for() { # seconds, then a command that succeeds when ready
    local tries=$(($1 * 20))
    shift
    for ((i = 0; i < tries; i++)); do
        "$@" >/dev/null 2>&1 && return 0
        sleep 0.05
    done
    return 1
}

Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp 3>"$tmp/display" >"$tmp/xvfb.log" 2>&1 &
pids+=($!)
wait_for 30 test -s "$tmp/display" || {
    cat "$tmp/xvfb.log"
    echo "Xvfb did not start"
    exit 1
}
export DISPLAY=":$(head -n 1 "$tmp/display")"

# A window manager, when there is one, gives the window the activation.
if command -v openbox >/dev/null; then
    openbox --sm-disable >"$tmp/wm.log" 2>&1 </dev/null &
    pids+=($!)
fi

dbus-daemon --session --nofork --print-address=1 >"$tmp/bus" 2>"$tmp/bus.log" &
pids+=($!)
wait_for 5 test -s "$tmp/bus" || {
    cat "$tmp/bus.log"
    echo "the session bus did not start"
    exit 1
}
DBUS_SESSION_BUS_ADDRESS="$(head -n 1 "$tmp/bus")"
export DBUS_SESSION_BUS_ADDRESS

"$launcher" --launch-immediately --a11y=1 >"$tmp/launcher.log" 2>&1 &
pids+=($!)
wait_for 10 dbus-send --session --print-reply --dest=org.a11y.Bus /org/a11y/bus \
    org.a11y.Bus.GetAddress || {
    cat "$tmp/launcher.log"
    echo "the accessibility bus did not start"
    exit 1
}

mkdir "$tmp/state"
QT_QPA_PLATFORM=xcb QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1 QT_ACCESSIBILITY=1 \
    TARNOK_A11Y_LANGUAGE="$language" "$game" "$tmp/state" >"$tmp/game.log" 2>&1 &
game_pid=$!
pids+=("$game_pid")

"$python" "$reader" "$tmp/state" "$language"
reader_status=$?
wait "$game_pid"
game_status=$?
# The game's own output only when something went wrong.
if ((reader_status != 0 || game_status != 0)); then
    echo "--- game (exit $game_status) ---"
    cat "$tmp/game.log"
fi
((reader_status == 0 && game_status == 0))
