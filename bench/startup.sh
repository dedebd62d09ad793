#!/bin/bash
# Start-up of the game against a bare Qt window with one label, under Xvfb.
#
# Starts build-rel/bench/bare_window and build-rel/app/Tarnok in alternation
# and measures for each run the time from the start of the process to its
# mapped (viewable) top-level window, and the resident memory (VmRSS) 2 s
# after that. Prints every run, the medians and the ratios game / bare.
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
#   cmake --build build-rel -j2 --target Tarnok bare_window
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
for tool in Xvfb xdotool awk; do
    command -v "$tool" >/dev/null || { echo "$tool is missing (apt-get install xvfb xdotool)" >&2; exit 1; }
done

work=$(mktemp -d)
xvfb_pid=""
app_pid=""
cleanup() {
    [ -n "$app_pid" ] && kill "$app_pid" 2>/dev/null && wait "$app_pid" 2>/dev/null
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
export DISPLAY=:$(head -n1 "$work/display")
# No session bus: a failed autolaunch would only add noise to both programs.
export DBUS_SESSION_BUS_ADDRESS=disabled:
export QT_QPA_PLATFORM=xcb

now_ns() { date +%s%N; }
# A pipe that is never written: "read -t" on it sleeps without starting a process.
exec 9<> <(:)
nap() { read -r -t "$1" -u 9 || true; }

# One run: copy the program's folder, start it, wait for its mapped window,
# read VmRSS after the settle time, stop it. Prints "milliseconds kilobytes".
run_once() { # kind exe
    local kind=$1 exe=$2 dir home start end win rss
    dir=$work/run/$kind
    rm -rf "$work/run"
    mkdir -p "$dir" "$work/run/home" "$work/run/xdg"
    chmod 700 "$work/run/xdg"
    cp "$exe" "$dir/"
    if [ "$kind" = game ]; then
        cp -r "$(dirname "$exe")/Sound" "$dir/" 2>/dev/null || true
        cp "$(dirname "$exe")/Tarnok.html" "$dir/" 2>/dev/null || true
        cp "$(dirname "$exe")/libtarnok_sound.so" "$dir/" 2>/dev/null || true
    fi
    home=$work/run/home
    start=$(now_ns)
    HOME=$home XDG_RUNTIME_DIR=$work/run/xdg XDG_CONFIG_HOME=$home/.config \
        "$dir/$(basename "$exe")" >"$work/$kind.log" 2>&1 &
    app_pid=$!
    win=""
    # Poll every 3 ms: finer than the spread between runs, and leaves the
    # cores to the program being started.
    for _ in $(seq 5000); do
        win=$(xdotool search --onlyvisible --pid "$app_pid" 2>/dev/null | head -n1) && [ -n "$win" ] && break
        kill -0 "$app_pid" 2>/dev/null || { cat "$work/$kind.log" >&2; echo "$kind exited" >&2; exit 1; }
        nap 0.003
    done
    end=$(now_ns)
    [ -n "$win" ] || { echo "$kind: no window" >&2; exit 1; }
    sleep "$settle"
    rss=$(awk '/^VmRSS:/ { print $2 }' "/proc/$app_pid/status")
    kill "$app_pid"
    wait "$app_pid" 2>/dev/null || true
    app_pid=""
    echo "$(( (end - start) / 1000000 )) $rss"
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
