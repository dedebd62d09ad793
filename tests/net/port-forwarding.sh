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
# With --windows the same small internet gets a second home network behind a
# second router running miniupnpd, and two real game windows (window_internet)
# play across it: the server's window presses only "Соединение...", the
# client's, in the other home, types the address the server's copy button
# gave and plays a whole game through the router's forwarding; nothing is
# left in either router after the exit. Then what the server's panel says
# with NAT-PMP alone, a refusing router, no router and a carrier's address.
#   port-forwarding.sh --windows WINDOW_INTERNET
# Needs root, ip netns, nft and miniupnpd; installs the packages it needs the
# way the scripts do, and skips (exit 77) where namespaces cannot be made.
set -u

windows=0
if [[ "${1:-}" == --windows ]]; then
    windows=1
    shift
fi
server="${1:?usage: port-forwarding.sh [--windows] PORTMAP_SERVER|WINDOW_INTERNET}"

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
ns_home2="tarnok-home2-$$"
ns_router2="tarnok-router2-$$"
work="$(mktemp -d)"
port=47184
ext_ip=11.1.0.1
out_ip=11.1.0.2
daemon=""
daemon2=""
player=""
cleanup() {
    stop_player
    stop_daemon
    [[ -n "$daemon2" ]] && kill "$daemon2" 2>/dev/null && wait "$daemon2" 2>/dev/null
    for ns in "$ns_home" "$ns_router" "$ns_out" "$ns_home2" "$ns_router2"; do
        ip netns del "$ns" 2>/dev/null
    done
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
router_tables() { # NAMESPACE
    ip netns exec "$1" nft -f - <<NFT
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
}
router_tables "$ns_router" || fail "the router's nftables"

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

# start_daemon NAME UPNP NATPMP RULES...: miniupnpd in the foreground, on
# the router ($daemon_ns, else the first router's); its pid in $started.
start_daemon() {
    local name=$1 upnp=$2 natpmp=$3 ns=${daemon_ns:-$ns_router}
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
    ip netns exec "$ns" miniupnpd -f "$work/$name.conf" -d -P "$work/$name.pid" >"$work/$name.log" 2>&1 &
    started=$!
    [[ -n "${daemon_ns:-}" ]] || daemon=$started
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

if ((windows)); then
    # The second home (192.168.88.0/24) behind its own router, whose external
    # address is on another link of the internet namespace, which routes both.
    ext2_ip=11.2.0.1
    ip netns add "$ns_home2" || fail "cannot add the second home's namespace"
    ip netns add "$ns_router2" || fail "cannot add the second router's namespace"
    ip -n "$ns_home2" link add lan0 type veth peer name lan0 netns "$ns_router2" || fail "veth lan2"
    ip -n "$ns_router2" link add wan0 type veth peer name wan1 netns "$ns_out" || fail "veth wan2"
    ip -n "$ns_home2" addr add 192.168.88.2/24 dev lan0 || fail "second home's address"
    ip -n "$ns_router2" addr add 192.168.88.1/24 dev lan0 || fail "second router's home address"
    ip -n "$ns_router2" addr add "$ext2_ip/24" dev wan0 || fail "second router's external address"
    ip -n "$ns_out" addr add 11.2.0.2/24 dev wan1 || fail "outside's second address"
    for link in "$ns_home2 lo" "$ns_router2 lo" "$ns_home2 lan0" "$ns_router2 lan0" \
        "$ns_router2 wan0" "$ns_out wan1"; do
        read -r ns dev <<<"$link"
        ip -n "$ns" link set "$dev" up || fail "$dev up in $ns"
    done
    ip -n "$ns_home2" route add default via 192.168.88.1 || fail "second home's route"
    ip -n "$ns_router" route add default via "$out_ip" || fail "the router's route"
    ip -n "$ns_router2" route add default via 11.2.0.2 || fail "the second router's route"
    ip netns exec "$ns_out" sysctl -q -w net.ipv4.ip_forward=1 || fail "forwarding outside"
    ip netns exec "$ns_router2" sysctl -q -w net.ipv4.ip_forward=1 || fail "forwarding on router 2"
    router_tables "$ns_router2" || fail "the second router's nftables"
    rules_left() { # NAMESPACE
        ip netns exec "$1" nft list chain inet tarnok_router prerouting_miniupnpd | grep -c dnat
    }
    start_window() { # NAMESPACE NAME ARGS...
        local ns=$1 name=$2
        shift 2
        ip netns exec "$ns" "$server" "$@" >"$work/$name.out" 2>"$work/$name.log" &
        player=$!
    }
    value_of() { sed -n "s/^$2: //p" "$work/$1.out" | head -n 1; }

    # --- Both routers run miniupnpd; the server's forwards by UPnP, and a
    # whole game is played through it.
    start_daemon upnp yes yes "allow 1024-65535 192.168.77.0/24 1024-65535" "deny 0-65535 0.0.0.0/0 0-65535"
    daemon_ns=$ns_router2 start_daemon upnp2 yes yes \
        "allow 1024-65535 192.168.88.0/24 1024-65535" "deny 0-65535 0.0.0.0/0 0-65535"
    daemon2=$started
    start_window "$ns_home" server server "$port" Капитан
    server_pid=$player
    await "$work/server.out" '^address' 150 || fail "the server's window said no address"
    [[ "$(value_of server box)" == on ]] || fail "the forwarding's box is not on for the server"
    address="$(value_of server address)"
    [[ "$address" == "$ext_ip:$port" ]] || fail "the server's window copied '$address'"
    window_ms="$(value_of server shown_ms)"
    upnp_text="$(value_of server text)"
    in_router_table "$port" || fail "windows: the forwarding is not in the router's table"
    start_window "$ns_home2" client client "$port" Боцман "$address"
    client_pid=$player
    await "$work/client.out" '^connected' 150 || fail "the client's window did not connect"
    [[ "$(value_of client connected)" == "Капитан (сеть)" ]] ||
        fail "the client plays '$(value_of client connected)'"
    in_router_table "$port" || fail "windows: the forwarding went while the game plays"
    # The game's end takes the forwarding, before the window goes.
    await "$work/server.out" '^end' 300 || fail "the game did not end for the server"
    for ((i = 0; i < 10; ++i)); do
        in_router_table "$port" || break
        sleep 0.1
    done
    in_router_table "$port" && fail "windows: the forwarding stays after the game's end"
    grep -q '^exiting' "$work/server.out" && fail "windows: the server's window went before the check"
    await "$work/server.out" '^exiting' 100 || fail "the server's window did not finish"
    await "$work/client.out" '^exiting' 100 || fail "the client's window did not finish"
    wait "$server_pid" || fail "the server's window ended with status $?"
    wait "$client_pid" || fail "the client's window ended with status $?"
    player=""
    server_end="$(value_of server end)"
    client_end="$(value_of client end)"
    left1="$(rules_left "$ns_router")"
    left2="$(rules_left "$ns_router2")"
    ((left1 == 0 && left2 == 0)) || fail "rules left in the routers: $left1 and $left2"
    in_home upnpc -l 2>&1 | grep -q "'Tarnok'" && fail "upnpc -l still lists the game's forwarding"
    kill "$daemon2" 2>/dev/null
    wait "$daemon2" 2>/dev/null
    daemon2=""
    stop_daemon
    echo "windows upnp: '$upnp_text' shown ${window_ms} ms after the press; copied $address;"
    echo "  server: '$server_end', client: '$client_end'; rules left: $left1 and $left2"

    # --- What the server's panel says for the other routers.
    panel_says() { # NAME: the server's window until the router's answer
        start_window "$ns_home" "$1" server "$port" Капитан outcome
        await "$work/$1.out" '^exiting' 200 || fail "$1: the server's window did not finish"
        wait "$player" || fail "$1: the window ended with status $?"
        player=""
    }
    start_daemon natpmp no yes "allow 1024-65535 192.168.77.0/24 1024-65535" "deny 0-65535 0.0.0.0/0 0-65535"
    panel_says w-natpmp
    [[ "$(value_of w-natpmp text)" == "Роутер перенаправил порт (NAT-PMP): соперник в интернете подключается к $ext_ip:"* ]] ||
        fail "NAT-PMP: the panel says '$(value_of w-natpmp text)'"
    [[ "$(value_of w-natpmp address)" == "$ext_ip:"* ]] || fail "NAT-PMP: copied '$(value_of w-natpmp address)'"
    (($(rules_left "$ns_router") == 0)) || fail "NAT-PMP: rules left after the exit"
    stop_daemon
    echo "windows natpmp: '$(value_of w-natpmp text)' in $(value_of w-natpmp shown_ms) ms"

    start_daemon refused yes no "deny 0-65535 0.0.0.0/0 0-65535"
    panel_says w-refused
    [[ "$(value_of w-refused text)" == "Роутер отказал в перенаправлении порта: "* ]] ||
        fail "refusing router: the panel says '$(value_of w-refused text)'"
    [[ -z "$(value_of w-refused address)" ]] || fail "refusing router: an address was copied"
    stop_daemon
    echo "windows refused: '$(value_of w-refused text)' in $(value_of w-refused shown_ms) ms"

    panel_says w-none
    [[ "$(value_of w-none text)" == "Роутер, перенаправляющий порты, не найден" ]] ||
        fail "no router: the panel says '$(value_of w-none text)'"
    echo "windows none: '$(value_of w-none text)' in $(value_of w-none shown_ms) ms"

    ip -n "$ns_router" addr flush dev wan0 || fail "flush the router's address"
    ip -n "$ns_router" addr add 100.64.7.1/24 dev wan0 || fail "the router's carrier address"
    start_daemon private yes yes "allow 1024-65535 192.168.77.0/24 1024-65535" "deny 0-65535 0.0.0.0/0 0-65535"
    panel_says w-private
    # miniupnpd gives 0.0.0.0 for an external address it holds private.
    [[ "$(value_of w-private text)" == *"соперник в интернете подключиться не сможет" ]] ||
        fail "carrier's address: the panel says '$(value_of w-private text)'"
    (($(rules_left "$ns_router") == 0)) || fail "carrier's address: a forwarding was left"
    stop_daemon
    echo "windows private: '$(value_of w-private text)' in $(value_of w-private shown_ms) ms"
    echo "PASS: two windows played across two routers, the server's forwarded in $window_ms ms, nothing left; the panel said each outcome"
    exit 0
fi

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
