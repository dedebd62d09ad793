// The router's forwarding behind the window's PortMapBackend: a PortMapper.
#pragma once

#include "PortMapBackend.h"

#include <memory>

namespace tarnok {

std::unique_ptr<PortMapBackend> makeRouterPortMapper(PortMapEvents events);

} // namespace tarnok
