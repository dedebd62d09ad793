// The network services of the network module (libtarnok_network), loaded on
// their first use: a game against the computer never loads Qt Network.
#pragma once

#include "net/Link.h"

namespace tarnok {

// Services that load the module at `path` when a connection or the address is
// first asked for. A module that cannot be loaded leaves them with no backend
// and the loopback address; presence asks the system, and the module file.
NetworkServices networkFromModule(const QString& path);

} // namespace tarnok
