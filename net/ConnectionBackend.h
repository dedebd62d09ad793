// The network as the game uses it, on Qt Network: a LinkBackend made of a
// Connection, the machine's network presence and its address. The network
// module hands these out; tests and benchmarks link them in directly.
#pragma once

#include "Link.h"

namespace tarnok {

std::unique_ptr<LinkBackend> makeConnectionBackend(LinkEvents events);
NetworkServices builtInNetwork();

} // namespace tarnok
