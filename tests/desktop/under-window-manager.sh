#!/bin/bash
# Runs a test program on a private X server under a real window manager
# (openbox), which draws captions, places windows and answers their requests
# as a desktop does. Exits 77 (skipped) when the X server or the window
# manager is not installed.
set -uo pipefail

for tool in Xvfb openbox xprop xdotool xwininfo; do
    if ! command -v "$tool" >/dev/null; then
        echo "skipped: $tool is not installed (packages xvfb openbox x11-utils xdotool)"
        exit 77
    fi
done

tmp="$(mktemp -d "${TMPDIR:-/tmp}/tarnok-wm.XXXXXX")"
xvfb_pid=""
wm_pid=""
cleanup() {
    [[ -z "$wm_pid" ]] || kill "$wm_pid" 2>/dev/null
    [[ -z "$xvfb_pid" ]] || kill "$xvfb_pid" 2>/dev/null
    # An X server still starting up may not heed the first signal.
    for ((i = 0; i < 40; i++)); do
        kill -0 "$xvfb_pid" 2>/dev/null || break
        sleep 0.05
    done
    [[ -z "$xvfb_pid" ]] || kill -9 "$xvfb_pid" 2>/dev/null
    wait 2>/dev/null
    rm -rf "$tmp"
}
trap cleanup EXIT

# The server picks a free display itself and writes its number to fd 3; on a
# loaded machine that has been seen to take over 5 s.
Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp 3>"$tmp/display" >"$tmp/xvfb.log" 2>&1 &
xvfb_pid=$!
for ((i = 0; i < 600; i++)); do
    [[ -s "$tmp/display" ]] && break
    sleep 0.05
done
[[ -s "$tmp/display" ]] || {
    cat "$tmp/xvfb.log"
    echo "Xvfb did not start"
    exit 1
}
export DISPLAY=":$(head -n 1 "$tmp/display")"

openbox --sm-disable >"$tmp/wm.log" 2>&1 </dev/null &
wm_pid=$!
# The window manager is up once it has put its check window on the root.
for ((i = 0; i < 100; i++)); do
    xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id' && break
    sleep 0.05
done
xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id' || {
    cat "$tmp/wm.log"
    echo "openbox did not start"
    exit 1
}

QT_QPA_PLATFORM=xcb "$@"
