// Whether this machine has a network to play over.
#pragma once

#include "core/GameState.h"

namespace tarnok {

// -1 when an interface is up, running and not loopback; 0 otherwise.
Integer NetworkPresent();

} // namespace tarnok
