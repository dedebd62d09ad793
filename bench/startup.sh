#!/bin/bash
# Start-up of the game against a bare Qt window with one label, under Xvfb.
#
# Starts build-rel/bench/bare_window and build-rel/app/Tarnok in alternation
# and measures for each run the time from the start of the process to its
# mapped (viewable) top-level window, and the resident memory (VmRSS) 2 s
# after that. Prints every run, the medians and the ratios game / bare.
# The map is seen by one xev that watches the root window for the whole run:
# nothing polls the server while a program starts, so neither program shares
# the display with a stream of queries.
# Each run starts from a fresh temporary copy of the program's folder (the
# executable, Sound and Tarnok.html) with its own HOME, so no settings file
# from an earlier run is read.
#
# Usage: bench/startup.sh [--build-dir DIR] [--runs N] [--settle SEC]
#   --build-dir DIR  build folder to take the programs from (default build-rel)
#   --runs N         measured runs of each program (default 9, at least 7)
#   --settle SEC     wait between the mapped window and the memory reading (default 2)
# Build first:
#   cmake -S . -B build-rel -DCMAKE_BUILD_TYPE=Release
#   cmake --build build-rel -j2 --target Tarnok bare_window tarnok_sound tarnok_network
set -euo pipefail

root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
build=$root/build-rel
runs=9
settle=2
while (($#)); do
    case $1 in
    --build-dir) build=$(cd "$2" && pwd); shift ;;
    --runs) runs=$2; shift ;;
    --settle) settle=$2; shift ;;
    -h | --help) sed -n '2,20p' "$0"; exit 0 ;;
    *) echo "unknown option $1" >&2; exit 2 ;;
    esac
    shift
done
((runs >= 7)) || { echo "--runs must be at least 7" >&2; exit 2; }

game=$build/app/Tarnok
bare=$build/bench/bare_window
for exe in "$game" "$bare"; do
    [ -x "$exe" ] || { echo "$exe is missing; build it first (see --help)" >&2; exit 1; }
done
for tool in Xvfb xev stdbuf awk; do
    command -v "$tool" >/dev/null || { echo "$tool is missing (apt-get install xvfb x11-utils)" >&2; exit 1; }
done

work=$(mktemp -d)
xvfb_pid=""
app_pid=""
xev_pid=""
cleanup() {
    set +e # every step runs, whatever the one before it returned
    [ -n "$app_pid" ] && kill "$app_pid" 2>/dev/null && wait "$app_pid" 2>/dev/null
    if [ -n "$xev_pid" ]; then
        exec 8<&- # a writer with no reader ends on its next event
        kill -KILL "$xev_pid" 2>/dev/null
        wait "$xev_pid" 2>/dev/null
    fi
    [ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2>/dev/null && wait "$xvfb_pid" 2>/dev/null
    rm -rf "$work"
}
trap cleanup EXIT

# A private display: Xvfb picks a free number and writes it to fd 3.
Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp 3>"$work/display" 2>"$work/xvfb.log" &
xvfb_pid=$!
for _ in $(seq 500); do
    [ -s "$work/display" ] && break
    sleep 0.01
done
[ -s "$work/display" ] || { cat "$work/xvfb.log" >&2; echo "Xvfb did not start" >&2; exit 1; }
DISPLAY=:$(head -n1 "$work/display")
export DISPLAY
# No session bus: a failed autolaunch would only add noise to both programs.
export DBUS_SESSION_BUS_ADDRESS=disabled:
export QT_QPA_PLATFORM=xcb

# Microseconds, without starting a process.
now_us() { local t=$EPOCHREALTIME; echo "${t/./}"; }

# Every top-level window mapped on the display, one line each, as it happens.
mkfifo "$work/maps"
stdbuf -oL xev -root -event substructure >"$work/maps" 2>/dev/null &
xev_pid=$!
exec 8<"$work/maps"
# Waits for the next MapNotify; false when the program ended first or after 15 s.
wait_map() { # pid
    local line tries=0
    while ((tries < 1500)); do
        if read -r -t 0.01 -u 8 line; then
            [[ $line == MapNotify* ]] && return 0
        else
            kill -0 "$1" 2>/dev/null || return 1
            tries=$((tries + 1))
        fi
    done
    return 1
}
# Whatever xev has said so far (between runs).
drain_maps() {
    local line
    while read -r -t 0.05 -u 8 line; do :; done
}
sleep 0.2 # xev has selected the root window's events

# One run: copy the program's folder, start it, wait for its mapped window,
# read VmRSS after the settle time, stop it. Prints "milliseconds kilobytes".
run_once() { # kind exe
    local kind=$1 exe=$2 dir home start end rss
    dir=$work/run/$kind
    rm -rf "$work/run"
    mkdir -p "$dir" "$work/run/home" "$work/run/xdg"
    chmod 700 "$work/run/xdg"
    cp "$exe" "$dir/"
    if [ "$kind" = game ]; then
        cp -r "$(dirname "$exe")/Sound" "$dir/" 2>/dev/null || true
        cp "$(dirname "$exe")/Tarnok.html" "$dir/" 2>/dev/null || true
        cp "$(dirname "$exe")"/libtarnok_*.so "$dir/" 2>/dev/null || true
    fi
    home=$work/run/home
    drain_maps
    start=$(now_us)
    HOME=$home XDG_RUNTIME_DIR=$work/run/xdg XDG_CONFIG_HOME=$home/.config \
        "$dir/$(basename "$exe")" >"$work/$kind.log" 2>&1 &
    app_pid=$!
    if ! wait_map "$app_pid"; then
        cat "$work/$kind.log" >&2
        echo "$kind: no window" >&2
        exit 1
    fi
    end=$(now_us)
    sleep "$settle"
    rss=$(awk '/^VmRSS:/ { print $2 }' "/proc/$app_pid/status")
    kill "$app_pid"
    wait "$app_pid" 2>/dev/null || true
    app_pid=""
    echo "$(( (end - start) / 1000 )) $rss"
}

median() { sort -n | awk '{ v[NR] = $1 } END { print (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2 }'; }

# One unmeasured run of each warms the file cache.
run_once bare "$bare" >/dev/null
run_once game "$game" >/dev/null

printf '%-5s %-5s %10s %10s\n' run prog "map ms" "VmRSS KB"
: >"$work/bare.txt"
: >"$work/game.txt"
for i in $(seq "$runs"); do
    for kind in bare game; do
        exe=$bare
        [ "$kind" = game ] && exe=$game
        read -r ms kb < <(run_once "$kind" "$exe")
        echo "$ms $kb" >>"$work/$kind.txt"
        printf '%-5s %-5s %10s %10s\n' "$i" "$kind" "$ms" "$kb"
    done
done

bare_ms=$(awk '{ print $1 }' "$work/bare.txt" | median)
game_ms=$(awk '{ print $1 }' "$work/game.txt" | median)
bare_kb=$(awk '{ print $2 }' "$work/bare.txt" | median)
game_kb=$(awk '{ print $2 }' "$work/game.txt" | median)
echo
echo "medians of $runs runs each"
printf 'bare window: %6s ms to the mapped window, %7s KB resident\n' "$bare_ms" "$bare_kb"
printf 'game       : %6s ms to the mapped window, %7s KB resident\n' "$game_ms" "$game_kb"
awk -v a="$game_ms" -v b="$bare_ms" -v c="$game_kb" -v d="$bare_kb" \
    'BEGIN { printf "ratio game/bare: time %.2f, memory %.2f (target: 1.30 and 1.30)\n", a / b, c / d }'
