#!/bin/bash
# A network game played by keys under the screen reader Orca with real speech
# (set up as in orca-speech.sh). Orca follows the window on the X server; its
# partner is window_peer, a window of its own process off screen and off the
# accessibility bus, which joins as the client, wounds one ship and sinks a
# one-cell ship, and shoots into open water after. The line between them goes
# through line_proxy.py, killed in the battle and started again. Checks that
# Orca spoke, each at its moment: where the focus went after "Соединение..."
# (the attempt, its failure, the game coming up), my shots' results, the
# partner's shots on my sea (a miss, a wound, a sinking), the turn passing
# both ways, the line lost, restoring and restored, the end with the score,
# where the focus went after F2 at the end, that Up and Down read one cell,
# and a second game's end when its peer's fleet breaks the rules.
# Usage: orca-network.sh APP_FOLDER WINDOW_PEER. Exits 77 (skipped) when a
# part is missing. KEEP_OUT=1 keeps the logs.
set -uo pipefail

# Games that other tests on this machine start announce themselves on the LAN,
# and the address box would offer them in its list while the script types.
# As root the test runs in a network of its own: loopback and one veth pair
# (the game plays over a network only where an interface besides loopback is
# up). Everything of the test (X, the buses, the sound and speech servers)
# starts inside it.
if [[ -z "${TARNOK_ORCA_OWN_NET:-}" && $(id -u) -eq 0 ]] && command -v unshare >/dev/null &&
    unshare -n /bin/sh -c 'ip link add tarnok0 type veth peer name tarnok1' 2>/dev/null; then
    export TARNOK_ORCA_OWN_NET=1
    exec unshare -n /bin/bash -c '
        ip link set lo up &&
            ip link add tarnok0 type veth peer name tarnok1 &&
            ip addr add 10.232.0.1/24 dev tarnok0 &&
            ip link set tarnok0 up && ip link set tarnok1 up || exit 1
        exec "$0" "$@"' "$0" "$@"
fi

app="$(cd "${1:-$(dirname "$0")/../../build/app}" && pwd)" || exit 1
peer="$(realpath "${2:-$(dirname "$0")/../../build/tests/ui/window_peer}")"
here="$(cd "$(dirname "$0")" && pwd)"
[[ -x "$peer" ]] || { echo "no window_peer at $peer"; exit 1; }
source "$here/orca-session.sh"

# Two free loopback ports: the game listens on one, the line's proxy on the
# other, and the partner connects to the proxy.
read -r port line_port < <(/usr/bin/python3 -c '
import socket
s = [socket.socket() for _ in range(2)]
for x in s: x.bind(("127.0.0.1", 0))
print(*(x.getsockname()[1] for x in s))')
write_settings "$port"
start_orca

proxy_pid=""
start_line() {
    /usr/bin/python3 "$here/line_proxy.py" "$line_port" "$port" >"$out/proxy.log" 2>&1 &
    proxy_pid=$!
    pids+=("$proxy_pid")
    wait_for 5 grep -q listening "$out/proxy.log" || fail "the line's proxy did not start"
}
cut_line() {
    kill "$proxy_pid"
    wait "$proxy_pid" 2>/dev/null
    : >"$out/proxy.log"
}

box_shown() { (($(windows_shown) > 1)); }
start_game
start=$SECONDS
# The network panel: the focus in the name box. Tab, Tab to the role, Down
# makes it the client, Shift+Tab reaches the address box; an address that
# does not resolve fails at once and the panel comes back.
xdotool key F3
sleep 1.5
xdotool key --delay 400 Tab Tab Down shift+Tab
xdotool type --delay 40 "nowhere.invalid"
xdotool key --delay 200 Return
wait_for 10 box_shown || fail "the failure was not told"
sleep 1
xdotool key --delay 300 Return
sleep 1
# Back to the server (Tab to the role, Up) and "Соединение..." (Tab, Space):
# the game waits for its client.
xdotool key --delay 400 Tab Up Tab space
sleep 1.5
start_line
# The partner learns nothing of my fleet on the line; to aim, it is told my
# sea as the screen reader reads it, on its input.
mkfifo "$out/peer.in"
exec 7<>"$out/peer.in"
(cd "$out" && QT_QPA_PLATFORM=offscreen DBUS_SESSION_BUS_ADDRESS=disabled: \
    exec "$peer" ru "$line_port" Партнёр lose) <"$out/peer.in" >"$out/peer.log" 2>&1 &
peer_pid=$!
pids+=("$peer_pid")
wait_for 20 grep -q joined "$out/proxy.log" || fail "the partner did not connect"
sleep 1.5
# The fleet: "Авто" has the focus; Tab reaches "Готово".
xdotool key --delay 300 Return Tab space
sleep 1.5
"$here/my_sea.py" >&7 2>>"$out/peer.log" || fail "my sea was not read"
# The aim to the top row, its start, two rows down and one up, the bottom row.
xdotool key --delay 400 Prior Home Down Down Up Next
xdotool key --delay 100 Prior Home
shots=0
cut=0
for ((pass = 0; pass < 2; pass++)); do
    for ((row = 0; row < 10; row++)); do
        for ((col = 0; col < 10; col++)); do
            kill -0 "$game_pid" 2>/dev/null || break 3
            xdotool key --delay 150 space
            shots=$((shots + 1))
            ((col < 9)) && xdotool key --delay 120 Right
            (($(windows_shown) > 1)) && break 3
        done
        xdotool key --delay 40 Down Home
        # The line breaks in the battle and comes back.
        if ((pass == 0 && row == 2)); then
            cut_line
            sleep 1.5
            start_line
            sleep 3
            cut=1
        fi
    done
    xdotool key --delay 100 Prior Home
done
sleep 2
ended=$(($(windows_shown) > 1))
# The end box, then the Admirals table: my name as typed, then "ОК".
xdotool key --delay 600 Return Return Return
sleep 1
xdotool key F2
sleep 2
# A second network game, as the server, against a peer that breaks the rules:
# its fleet has ship 1 lying under ship 0. The name box has the focus; Tab,
# Tab reach the role (still the server), Tab "Соединение...".
xdotool key F3
sleep 1.5
xdotool key --delay 400 Tab Tab Tab space
sleep 1
/usr/bin/python3 -c '
import socket, sys, time
s = socket.create_connection(("127.0.0.1", int(sys.argv[1])), timeout=5)
s.sendall(b"SHP000100" + b"000200400600800061990090290490"[6:])
time.sleep(2)' "$port" >>"$out/peer.log" 2>&1 || fail "the rule-breaking peer did not connect"
wait_for 5 box_shown || fail "the refused fleet was not told"
sleep 1
xdotool key Return
sleep 1
echo "cells keyed: $shots in $((SECONDS - start)) s; the line cut: $cut; the end box shown: $ended"
kill -0 "$game_pid" 2>/dev/null || fail "the game is gone"
stop_orca
cat "$out/peer.log"
# Where the focus went, said at once.
expect "the name box after F3" "^Ваше имя text$"
expect_after "the failure told" "^alert Тарнок$" "^Не удалось соединиться с «nowhere\.invalid»"
expect_after "the address box after it" "^Не удалось соединиться" "^IP компьютера соперника text$" 6
expect_after "the wait after Соединение..." "^Соединение\.\.\. push button$" \
    "^Попытка установить соединение\.\.\. label$"
expect_after "the line up" "^Попытка установить соединение" "^Соединение установлено$"
expect_after "Авто once the game is on" "^Соединение установлено$" "^Авто push button$" 4
expect_after "Авто after F2 at the end" "^Адмиралы\. 1, " "^Авто push button$" 20
# The battle.
expect "my miss" "^$C, мимо$"
expect "my hit" "^$C, ранен$"
expect "my sinking" "^$C, убит$"
expect_after "the turn to the partner" "^$C, мимо$" "^Стреляет соперник$" 1
expect_after "the partner's shot" "^Стреляет соперник$" "^Соперник: $C, (мимо|ранен|убит)$" 2
expect_after "the turn back to me" "^Соперник: $C, мимо$" "^Вы стреляете$" 1
expect "the partner's hit" "^Соперник: $C, ранен$"
expect "the partner's sinking" "^Соперник: $C, убит$"
expect_after "the line restored" "^Связь восстанавливается$" "^Соединение установлено$" 4
expect_after "the score, then the end" "^Счёт 10 : 1, выстрелов [0-9]+$" "^Вы выиграли!$" 2
expect_after "the line gone at the end" "^Вы выиграли!$" "^Соединение отсутствует$" 3
expect_after "the refused fleet told" "^alert Тарнок$" \
    "^Корабли соперника расставлены не по правилам! Игра по сети прекращена$" 2
expect_cells_between "Up and Down on its sea" "^page up" "^page down" Д1 А1 А2 А3 А2
expect_no_full_row
check_told
((faults == 0))
