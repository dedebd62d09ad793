#!/bin/bash
# The router's forwarding for real, in a small internet of network
# namespaces: home (192.168.77.0/24) with the server's portmap_server, a
# router translating home's addresses to its external one and running
# Debian's miniupnpd (nftables), and the internet outside, from which a
# client reaches the router's external address on the forwarded port and
# talks with the server. Each case starts miniupnpd with a configuration of
# its own:
#   upnp      UPnP and NAT-PMP on: forwarded by UPnP, renewed, in the router's
#             table while active, gone after stop and after the exit
#   natpmp    UPnP off, NAT-PMP on: forwarded by NAT-PMP, gone after stop
#   refused   a deny rule for home (UPnP): the router's refusal
#   none      no daemon on the router: nothing found, in bounded time
#   private   the router's own address is a carrier's (100.64/10): not public
#   port-forwarding.sh PORTMAP_SERVER
# Needs root, ip netns, nft and miniupnpd; installs the packages it needs the
# way the scripts do, and skips (exit 77) where namespaces cannot be made.
set -u

server="${1:?usage: port-forwarding.sh PORTMAP_SERVER}"

skip() {
    echo "SKIP: $*"
    exit 77
}
fail() {
    echo "FAIL: $*"
    for f in "$work"/*.out "$work"/*.log; do
        [[ -f "$f" ]] && tail -n 40 "$f" | sed "s|^|${f##*/}: |"
    done
    exit 1
}

((EUID == 0)) || skip "network namespaces need root"
command -v ip >/dev/null || skip "the ip command (iproute2) is not installed"
# shellcheck source-path=SCRIPTDIR source=../../scripts/lib.sh
source "$(dirname "${BASH_SOURCE[0]}")/../../scripts/lib.sh"
ensure_packages miniupnpd-nftables nftables miniupnpc

ns_home="tarnok-home-$$"
ns_router="tarnok-router-$$"
ns_out="tarnok-out-$$"
work="$(mktemp -d)"
port=47184
ext_ip=11.1.0.1
out_ip=11.1.0.2
daemon=""
player=""
cleanup() {
    stop_player
    stop_daemon
    ip netns del "$ns_home" 2>/dev/null
    ip netns del "$ns_router" 2>/dev/null
    ip netns del "$ns_out" 2>/dev/null
    rm -rf "$work"
}
trap cleanup EXIT
# Killed (a timeout), the namespaces still go.
trap 'exit 1' INT TERM HUP

in_home() { ip netns exec "$ns_home" "$@"; }
in_router() { ip netns exec "$ns_router" "$@"; }
in_out() { ip netns exec "$ns_out" "$@"; }

if ! out="$(ip netns add "$ns_home" 2>&1)"; then
    skip "ip netns is unavailable here: $out"
fi
ip netns add "$ns_router" || fail "cannot add the router's namespace"
ip netns add "$ns_out" || fail "cannot add the outside's namespace"
# The pairs are made inside the namespaces, so nothing is left outside them.
ip -n "$ns_home" link add lan0 type veth peer name lan0 netns "$ns_router" ||
    skip "veth pairs are unavailable here"
ip -n "$ns_router" link add wan0 type veth peer name wan0 netns "$ns_out" || fail "veth wan"
ip -n "$ns_home" addr add 192.168.77.2/24 dev lan0 || fail "home's address"
ip -n "$ns_router" addr add 192.168.77.1/24 dev lan0 || fail "router's home address"
ip -n "$ns_router" addr add "$ext_ip/24" dev wan0 || fail "router's external address"
ip -n "$ns_out" addr add "$out_ip/24" dev wan0 || fail "outside's address"
for ns in "$ns_home" "$ns_router" "$ns_out"; do
    ip -n "$ns" link set lo up || fail "lo up in $ns"
done
for link in "$ns_home lan0" "$ns_router lan0" "$ns_router wan0" "$ns_out wan0"; do
    read -r ns dev <<<"$link"
    ip -n "$ns" link set "$dev" up || fail "$dev up in $ns"
done
ip -n "$ns_home" route add default via 192.168.77.1 || fail "home's route"
in_router sysctl -q -w net.ipv4.ip_forward=1 || fail "forwarding on the router"

# The router's tables: home's addresses translated on the way out, nothing
# from outside let in but answers and what miniupnpd's chains forward.
in_router nft -f - <<NFT || fail "the router's nftables"
table inet tarnok_router {
    chain forward {
        type filter hook forward priority 0; policy drop;
        ct state established,related accept
        iifname "lan0" accept
        jump miniupnpd
    }
    chain miniupnpd {
    }
    chain prerouting {
        type nat hook prerouting priority -100; policy accept;
        jump prerouting_miniupnpd
    }
    chain prerouting_miniupnpd {
    }
    chain postrouting {
        type nat hook postrouting priority 100; policy accept;
        jump postrouting_miniupnpd
        oifname "wan0" masquerade
    }
    chain postrouting_miniupnpd {
    }
}
NFT

# Waits up to $4 tenths of a second for the $3-th line matching $2 in file $1.
await_nth() {
    local i
    for ((i = 0; i < $4; ++i)); do
        (($(grep -c -- "$2" "$1" 2>/dev/null) >= $3)) && return 0
        sleep 0.1
    done
    return 1
}
await() { await_nth "$1" "$2" 1 "$3"; }

# start_daemon NAME UPNP NATPMP RULES...: miniupnpd in the foreground.
start_daemon() {
    local name=$1 upnp=$2 natpmp=$3
    shift 3
    {
        echo "ext_ifname=wan0"
        echo "listening_ip=lan0"
        echo "http_port=0"
        echo "enable_upnp=$upnp"
        echo "enable_natpmp=$natpmp"
        echo "secure_mode=yes"
        echo "ipv6_disable=yes"
        echo "system_uptime=yes"
        echo "uuid=3a1d4f42-7a5e-4c1b-9a2e-5d7f1c0b7e01"
        echo "upnp_table_name=tarnok_router"
        echo "upnp_nat_table_name=tarnok_router"
        echo "upnp_forward_chain=miniupnpd"
        echo "upnp_nat_chain=prerouting_miniupnpd"
        echo "upnp_nat_postrouting_chain=postrouting_miniupnpd"
        printf '%s\n' "$@"
    } >"$work/$name.conf"
    ip netns exec "$ns_router" miniupnpd -f "$work/$name.conf" -d -P "$work/$name.pid" >"$work/$name.log" 2>&1 &
    daemon=$!
    await "$work/$name.log" 'HTTP listening\|Listening for NAT-PMP' 50 ||
        fail "miniupnpd ($name) does not start"
}
stop_daemon() {
    [[ -n "$daemon" ]] || return 0
    kill "$daemon" 2>/dev/null
    wait "$daemon" 2>/dev/null
    daemon=""
}

# The server in home, its commands through a pipe.
start_player() { # NAME [ARGS...]
    local name=$1
    shift
    rm -f "$work/cmd"
    mkfifo "$work/cmd"
    ip netns exec "$ns_home" "$server" --port "$port" "$@" <"$work/cmd" >"$work/$name.out" 2>&1 &
    player=$!
    exec 7>"$work/cmd"
    await "$work/$name.out" '^listening' 50 || fail "the server ($name) does not listen"
}
tell() { echo "$1" >&7; }
stop_player() {
    [[ -n "$player" ]] || return 0
    exec 7>&- 2>/dev/null
    kill "$player" 2>/dev/null
    wait "$player" 2>/dev/null
    player=""
}

# The forwarding of the port in miniupnpd's chain, as nft lists it.
in_router_table() {
    in_router nft list chain inet tarnok_router prerouting_miniupnpd | grep -q "dport $1 "
}
# A line from outside to the router's external address, answered by the server.
talk_from_outside() { # PORT WORD
    in_out timeout 5 bash -c "exec 3<>/dev/tcp/$ext_ip/$1 && echo $2 >&3 && head -n 1 <&3"
}
# outcome RESULT METHOD ADDRESS PORT LEASE MS of the server's file $1.
outcome_of() { grep '^outcome' "$1" | tail -n 1; }

# --- UPnP and NAT-PMP on, the router public: forwarded by UPnP.
start_daemon upnp yes yes "allow 1024-65535 192.168.77.0/24 1024-65535" "deny 0-65535 0.0.0.0/0 0-65535"
start_player upnp --lease 4
await "$work/upnp.out" '^outcome' 100 || fail "no outcome from the UPnP router"
read -r _ result method address eport lease ms <<<"$(outcome_of "$work/upnp.out")"
[[ "$result $method $address $eport" == "forwarded upnp $ext_ip $port" ]] ||
    fail "UPnP: $result $method $address $eport"
upnp_ms=$ms
in_router_table "$port" || fail "UPnP: the forwarding is not in the router's table"
in_home upnpc -l >"$work/upnpc.log" 2>&1
grep -q "TCP *$port->192.168.77.2:$port *'Tarnok'" "$work/upnpc.log" ||
    fail "UPnP: upnpc -l does not list the game's forwarding"
[[ "$(talk_from_outside "$port" ahoy)" == "tarnok:ahoy" ]] || fail "UPnP: no answer from outside"
# The lease of 4 s is renewed at half of it; the forwarding outlives it.
await "$work/upnp.out" '^renewed' 60 || fail "UPnP: the lease was not renewed"
sleep 3
in_router_table "$port" || fail "UPnP: the forwarding was lost after its first lease"
tell stop
await "$work/upnp.out" '^removed 1' 50 || fail "UPnP: stop did not remove the forwarding"
in_router_table "$port" && fail "UPnP: the forwarding stays in the router after stop"
talk_from_outside "$port" again >/dev/null 2>&1 && fail "UPnP: still reachable after stop"
# Again, then the exit: the forwarding goes with the game.
tell start
await_nth "$work/upnp.out" "^outcome forwarded upnp $ext_ip $port" 2 100 || fail "UPnP: no second forwarding"
in_router_table "$port" || fail "UPnP: the second forwarding is not in the table"
tell quit
await "$work/upnp.out" '^exiting' 60 || fail "UPnP: the server does not exit"
wait "$player" || fail "UPnP: the server ended with status $?"
player=""
in_router_table "$port" && fail "UPnP: the forwarding stays in the router after the exit"
upnp_left="$(in_router nft list chain inet tarnok_router prerouting_miniupnpd | grep -c dnat)"
stop_daemon
echo "upnp: forwarded in ${upnp_ms} ms; renewed; removed at stop and at exit; rules left: $upnp_left"

# --- UPnP off, NAT-PMP on: forwarded by NAT-PMP.
start_daemon natpmp no yes "allow 1024-65535 192.168.77.0/24 1024-65535" "deny 0-65535 0.0.0.0/0 0-65535"
start_player natpmp
await "$work/natpmp.out" '^outcome' 100 || fail "no outcome from the NAT-PMP router"
read -r _ result method address eport lease ms <<<"$(outcome_of "$work/natpmp.out")"
[[ "$result $method $address" == "forwarded nat-pmp $ext_ip" ]] ||
    fail "NAT-PMP: $result $method $address"
((lease > 0 && lease <= 3600)) || fail "NAT-PMP: a lease of $lease s"
natpmp_ms=$ms
in_router_table "$eport" || fail "NAT-PMP: the forwarding is not in the router's table"
[[ "$(talk_from_outside "$eport" hello)" == "tarnok:hello" ]] || fail "NAT-PMP: no answer from outside"
tell stop
await "$work/natpmp.out" '^removed 1' 50 || fail "NAT-PMP: stop did not remove the forwarding"
in_router_table "$eport" && fail "NAT-PMP: the forwarding stays in the router after stop"
natpmp_left="$(in_router nft list chain inet tarnok_router prerouting_miniupnpd | grep -c dnat)"
tell quit
wait "$player" || fail "NAT-PMP: the server ended with status $?"
player=""
stop_daemon
echo "natpmp: forwarded to port $eport for $lease s in ${natpmp_ms} ms; removed at stop; rules left: $natpmp_left"

# --- A router that lets home forward nothing: its refusal, said. (Its
# NAT-PMP stays off: miniupnpd 2.3 answers a denied NAT-PMP request only after
# trying every other external port against its tables, minutes of work.)
start_daemon refused yes no "deny 0-65535 0.0.0.0/0 0-65535"
start_player refused
await "$work/refused.out" '^outcome' 100 || fail "no outcome from the refusing router"
read -r _ result method _ <<<"$(outcome_of "$work/refused.out")"
[[ "$result $method" == "refused upnp" ]] || fail "refusing router: $result $method"
refused_text="$(grep '^text' "$work/refused.out" | head -n 1)"
[[ "$refused_text" == "text Роутер отказал в перенаправлении порта: "* ]] ||
    fail "refusing router: $refused_text"
in_router nft list chain inet tarnok_router prerouting_miniupnpd | grep -q dnat &&
    fail "refusing router: a forwarding was made"
tell quit
wait "$player" || fail "refusing router: the server ended with status $?"
player=""
stop_daemon
echo "refused: ${refused_text#text }"

# --- No daemon on the router: nothing found, in bounded time.
start_player none
await "$work/none.out" '^outcome' 100 || fail "no outcome without a router daemon"
read -r _ result _ _ _ _ ms <<<"$(outcome_of "$work/none.out")"
[[ "$result" == none ]] || fail "without a router daemon: $result"
none_text="$(grep '^text' "$work/none.out" | head -n 1)"
[[ "$none_text" == "text Роутер, перенаправляющий порты, не найден" ]] || fail "none: $none_text"
tell quit
wait "$player" || fail "without a router daemon: the server ended with status $?"
player=""
echo "none: answered in $ms ms: ${none_text#text }"

# --- The router's own address is a carrier's: not public.
ip -n "$ns_router" addr flush dev wan0 || fail "flush the router's address"
ip -n "$ns_router" addr add 100.64.7.1/24 dev wan0 || fail "the router's carrier address"
start_daemon private yes yes "allow 1024-65535 192.168.77.0/24 1024-65535" "deny 0-65535 0.0.0.0/0 0-65535"
start_player private
await "$work/private.out" '^outcome' 100 || fail "no outcome from the router behind a carrier"
read -r _ result method address _ <<<"$(outcome_of "$work/private.out")"
[[ "$result" == notpublic ]] || fail "router behind a carrier: $result $method $address"
private_text="$(grep '^text' "$work/private.out" | head -n 1)"
in_router nft list chain inet tarnok_router prerouting_miniupnpd | grep -q dnat &&
    fail "router behind a carrier: a forwarding was made"
tell quit
wait "$player" || fail "router behind a carrier: the server ended with status $?"
player=""
stop_daemon
echo "private: $method said $address: ${private_text#text }"
echo "PASS: forwarded by UPnP in $upnp_ms ms and by NAT-PMP in $natpmp_ms ms, nothing left; refused, none and not public said"
