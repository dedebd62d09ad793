// The window's view of the router's forwarding (PortMapper, in the network
// module): a plain interface with callbacks, as LinkBackend is for the
// connection, so the window never links the router's libraries.
#pragma once

#include "PortMapOutcome.h"

#include <QStringList>

#include <cstdint>
#include <functional>

namespace tarnok {

// What the forwarding tells its owner; each may be empty.
struct PortMapEvents {
    // The router's answer to start(), and a change a renewal brought.
    std::function<void(const PortMapOutcome&)> finished;
    // After stop(): the router no longer holds it (false: not confirmed).
    std::function<void(bool)> removed;
    // This machine's global IPv6 addresses, found at each start.
    std::function<void(const QStringList&)> globalIPv6;
};

class PortMapBackend {
public:
    virtual ~PortMapBackend() = default;
    // Asks for `port` to be forwarded; returns at once.
    virtual void start(std::uint16_t port) = 0;
    // Removes the forwarding, in the background.
    virtual void stop() = 0;
    // Between start() and stop().
    virtual bool active() const = 0;
};

} // namespace tarnok
