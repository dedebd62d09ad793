// Announcing and hearing games on the local network over UDP broadcast (see
// Discovery.h), on Qt Network: part of the network module.
#pragma once

#include "Discovery.h"

#include <QObject>

namespace tarnok {

// The announcement goes to every broadcast address of the machine's interfaces
// that are up, or, where there is none, to the loopback network's, so that
// several games on one machine hear each other either way. `port` is the UDP
// port announced to (DiscoveryPort unless a test says otherwise).
std::unique_ptr<GameAnnouncer> makeUdpAnnouncer(const QString& version,
                                                std::uint16_t port = DiscoveryPort);
// Listens on `port`, shared with every other game on the machine; a port that
// cannot be bound gives a finder that simply hears nothing.
std::unique_ptr<GameFinder> makeUdpFinder(std::function<void()> changed,
                                          std::uint16_t port = DiscoveryPort);

} // namespace tarnok
