// Whether this machine has a network to play over.
#pragma once

#include "core/GameState.h"

namespace tarnok {

// Whether an interface is up, running and not loopback.
bool NetworkPresent();

} // namespace tarnok
