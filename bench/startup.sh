#!/bin/bash
# Start-up of the game against a bare Qt window with one label, under Xvfb.
#
# Starts build-rel/bench/bare_window and build-rel/app/Tarnok in alternation
# and measures for each run the time from the start of the process to its
# mapped (viewable) top-level window, the time to the first drawing in that
# window (what the person first sees of it), and the resident memory (VmRSS)
# 2 s after the map. Prints every run, the medians and the ratios game / bare.
# Both moments are seen by one watcher (window_events.py here) that follows the
# root window for the whole run and stamps each event as it arrives: nothing
# polls the server while a program starts, so neither program shares the
# display with a stream of queries.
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
    -h | --help) sed -n '2,23p' "$0"; exit 0 ;;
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
for tool in Xvfb python3 awk; do
    command -v "$tool" >/dev/null || { echo "$tool is missing (apt-get install xvfb python3 libxdamage1)" >&2; exit 1; }
done

work=$(mktemp -d)
xvfb_pid=""
app_pid=""
watch_pid=""
cleanup() {
    set +e # every step runs, whatever the one before it returned
    [ -n "$app_pid" ] && kill "$app_pid" 2>/dev/null && wait "$app_pid" 2>/dev/null
    if [ -n "$watch_pid" ]; then
        exec 8<&- # a writer with no reader ends on its next event
        kill -KILL "$watch_pid" 2>/dev/null
        wait "$watch_pid" 2>/dev/null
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

# Every top-level window mapped on the display and its first drawing, one
# line each ("map US", "frame US"), as it happens.
mkfifo "$work/maps"
python3 -u "$root/bench/window_events.py" >"$work/maps" 2>"$work/watch.log" &
watch_pid=$!
exec 8<"$work/maps"
# Waits for the next line of the kind; prints its time in microseconds. False
# when the program ended first, or after 15 s. A read that times out keeps
# what it has read of a line, and the next read goes on with that line.
wait_event() { # kind pid
    local line part="" tries=0
    while ((tries < 1500)); do
        if IFS= read -r -t 0.01 -u 8 line; then
            line=$part$line
            part=""
            [[ $line == "$1 "* ]] && { echo "${line#* }"; return 0; }
        else
            part+=$line
            kill -0 "$2" 2>/dev/null || return 1
            tries=$((tries + 1))
        fi
    done
    return 1
}
# Whatever the watcher has said so far (between runs).
drain_maps() {
    local line
    while read -r -t 0.05 -u 8 line; do :; done
}
sleep 0.3 # the watcher has selected the root window's events
kill -0 "$watch_pid" 2>/dev/null || { cat "$work/watch.log" >&2; exit 1; }

# One run: copy the program's folder, start it, wait for its mapped window and
# its first drawing, read VmRSS after the settle time, stop it. Prints
# "map-microseconds frame-microseconds kilobytes".
run_once() { # kind exe
    local kind=$1 exe=$2 dir home start mapped="" drawn="" rss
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
    if ! mapped=$(wait_event map "$app_pid") || ! drawn=$(wait_event frame "$app_pid"); then
        cat "$work/$kind.log" >&2
        echo "$kind: no window, or nothing drawn in it" >&2
        exit 1
    fi
    sleep "$settle"
    rss=$(awk '/^VmRSS:/ { print $2 }' "/proc/$app_pid/status")
    kill "$app_pid"
    wait "$app_pid" 2>/dev/null || true
    app_pid=""
    echo "$((mapped - start)) $((drawn - start)) $rss"
}

median() { sort -n | awk '{ v[NR] = $1 } END { print (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2 }'; }

# One unmeasured run of each warms the file cache.
run_once bare "$bare" >/dev/null
run_once game "$game" >/dev/null

printf '%-5s %-5s %10s %10s %10s\n' run prog "map ms" "frame ms" "VmRSS KB"
: >"$work/bare.txt"
: >"$work/game.txt"
for i in $(seq "$runs"); do
    for kind in bare game; do
        exe=$bare
        [ "$kind" = game ] && exe=$game
        read -r map frame kb < <(run_once "$kind" "$exe")
        echo "$map $frame $kb" >>"$work/$kind.txt"
        awk -v i="$i" -v k="$kind" -v m="$map" -v f="$frame" -v r="$kb" \
            'BEGIN { printf "%-5s %-5s %10.1f %10.1f %10s\n", i, k, m / 1000, f / 1000, r }'
    done
done

# Medians in milliseconds (from microseconds) and kilobytes.
column_median() { awk -v c="$2" '{ print $c }' "$work/$1.txt" | median; }
bare_map=$(column_median bare 1)
game_map=$(column_median game 1)
bare_frame=$(column_median bare 2)
game_frame=$(column_median game 2)
bare_kb=$(column_median bare 3)
game_kb=$(column_median game 3)
echo
echo "medians of $runs runs each"
awk -v bm="$bare_map" -v gm="$game_map" -v bf="$bare_frame" -v gf="$game_frame" \
    -v bk="$bare_kb" -v gk="$game_kb" 'BEGIN {
    printf "bare window: %6.1f ms to the mapped window, %6.1f ms to its first frame, %7d KB resident\n", bm / 1000, bf / 1000, bk
    printf "game       : %6.1f ms to the mapped window, %6.1f ms to its first frame, %7d KB resident\n", gm / 1000, gf / 1000, gk
    printf "ratio game/bare: time %.2f, memory %.2f (target: 1.30 and 1.30); first frame %.2f\n", gm / bm, gk / bk, gf / bf
}'
