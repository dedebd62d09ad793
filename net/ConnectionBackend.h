// The network as the game uses it, on Qt Network: a LinkBackend made of a
// Connection, the machine's network presence and its address. The network
// module hands these out; tests and benchmarks link them in directly.
#pragma once

#include "Link.h"

namespace tarnok {

std::unique_ptr<LinkBackend> makeConnectionBackend(LinkEvents events);
NetworkServices builtInNetwork();
std::unique_ptr<DiscoveryBackend> makeUdpDiscovery();

// This machine's address as the peer would type it: the first one that is not
// loopback or link-local, IPv4 first; 127.0.0.1 when there is none.
QString addressForPeer();

} // namespace tarnok
