// The network module (libtarnok_network): the game's connection on Qt Network,
// and the home router's forwarding, loaded when a network game first needs it.
#include "net/ConnectionBackend.h"
#include "net/RouterPortMap.h"

#include <QtGlobal>

extern "C" Q_DECL_EXPORT void tarnok_network_services(tarnok::NetworkServices* services) {
    if (!services) return;
    *services = tarnok::builtInNetwork();
    services->makePortMapper = tarnok::makeRouterPortMapper;
}
