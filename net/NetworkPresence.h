// Whether this machine has a network to play over.
#pragma once

#include "core/GameState.h"

#include <QString>

namespace tarnok {

// -1 when an interface is up, running and not loopback; 0 otherwise.
Integer NetworkPresent();

// This machine's address as the peer would type it: the first one that is not
// loopback or link-local, IPv4 first; 127.0.0.1 when there is none.
QString addressForPeer();

} // namespace tarnok
