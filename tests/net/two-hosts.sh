#!/bin/bash
# A network game between two hosts: two network namespaces joined by a veth
# pair. The server in one announces its game on the veth's broadcast, the
# client in the other hears it and connects to the address heard; in the
# middle of the battle the link goes down (no close, no reset: only silence)
# and comes back; both sides restore the line and play the game to its end,
# agreeing on both seas, the shots, the winner and every message.
#   two-hosts.sh LAN_PLAYER
# Needs root and ip netns; skips (exit 77) where they are missing.
set -u

player="${1:?usage: two-hosts.sh LAN_PLAYER}"

skip() {
    echo "SKIP: $*"
    exit 77
}
fail() {
    echo "FAIL: $*"
    for f in "$work"/*.out; do
        [[ -f "$f" ]] && sed "s|^|${f##*/}: |" "$f"
    done
    exit 1
}

((EUID == 0)) || skip "network namespaces need root"
command -v ip >/dev/null || skip "the ip command (iproute2) is not installed"

ns_a="tarnok-a-$$"
ns_b="tarnok-b-$$"
work="$(mktemp -d)"
pids=()
cleanup() {
    local pid
    for pid in "${pids[@]}"; do
        kill "$pid" 2>/dev/null
        wait "$pid" 2>/dev/null
    done
    ip netns del "$ns_a" 2>/dev/null
    ip netns del "$ns_b" 2>/dev/null
    rm -rf "$work"
}
trap cleanup EXIT
# Killed (a timeout), the namespaces still go.
trap 'exit 1' INT TERM HUP

if ! out="$(ip netns add "$ns_a" 2>&1)"; then
    skip "ip netns is unavailable here: $out"
fi
ip netns add "$ns_b" || fail "cannot add a second namespace"
# The pair is made inside the namespaces, so nothing is left outside them.
ip -n "$ns_a" link add veth0 type veth peer name veth0 netns "$ns_b" ||
    skip "veth pairs are unavailable here"
ip -n "$ns_a" addr add 10.231.0.1/24 brd + dev veth0 || fail "address A"
ip -n "$ns_b" addr add 10.231.0.2/24 brd + dev veth0 || fail "address B"
for ns in "$ns_a" "$ns_b"; do
    ip -n "$ns" link set lo up || fail "lo up in $ns"
    ip -n "$ns" link set veth0 up || fail "veth up in $ns"
done

# Waits up to $3 tenths of a second for a line matching $2 in file $1.
await() {
    local i
    for ((i = 0; i < $3; ++i)); do
        grep -q -- "$2" "$1" 2>/dev/null && return 0
        sleep 0.1
    done
    return 1
}

ip netns exec "$ns_a" "$player" --serve 47123 --name "Аня" >"$work/server.out" 2>&1 &
pids+=($!)
await "$work/server.out" '^listening' 50 || fail "the server does not listen"
ip netns exec "$ns_b" "$player" --find --name "Боб" >"$work/client.out" 2>&1 &
pids+=($!)

await "$work/client.out" '^heard' 100 || fail "the client heard no announcement"
grep -q '^heard Аня 10\.231\.0\.1 47123$' "$work/client.out" ||
    fail "the client heard another game than the server's"
await "$work/server.out" '^begun' 50 || fail "the game did not begin on the server"
await "$work/client.out" '^begun' 50 || fail "the game did not begin on the client"

# Some shots into the battle, the link goes down: nothing closes, the line
# just goes silent.
await "$work/server.out" '^fired 5$' 100 || fail "the battle did not start"
ip -n "$ns_a" link set veth0 down || fail "link down"
await "$work/server.out" '^lost$' 50 || fail "the server did not notice the silent line"
await "$work/client.out" '^lost$' 50 || fail "the client did not notice the silent line"
sleep 1 # a reconnection or two finds nobody
ip -n "$ns_a" link set veth0 up || fail "link up"
await "$work/server.out" '^restored$' 300 || fail "the server did not restore the line"
await "$work/client.out" '^restored$' 300 || fail "the client did not restore the line"

await "$work/server.out" '^over' 300 || fail "the game did not end on the server"
await "$work/client.out" '^over' 300 || fail "the game did not end on the client"
for pid in "${pids[@]}"; do
    wait "$pid" || fail "a player ended with status $?"
done
pids=()

# over WINNER MY_SHOTS ADVER_SHOTS SENT TAKEN_IN ME ADVER
read -r _ s_won s_mine s_adver s_sent s_taken s_me s_sea <<<"$(grep '^over' "$work/server.out")"
read -r _ c_won c_mine c_adver c_sent c_taken c_me c_sea <<<"$(grep '^over' "$work/client.out")"
[[ "$s_won$c_won" == 10 || "$s_won$c_won" == 01 ]] || fail "winners: server $s_won, client $c_won"
[[ "$s_mine" == "$c_adver" && "$s_adver" == "$c_mine" ]] || fail "the shot counts differ"
[[ "$s_sent" == "$c_taken" && "$c_sent" == "$s_taken" ]] || fail "messages lost or doubled"
[[ "$s_me" == "$c_sea" && "$s_sea" == "$c_me" ]] || fail "the seas differ"
echo "PASS: heard, cut, restored and finished; server won: $s_won; shots $s_mine/$s_adver"
