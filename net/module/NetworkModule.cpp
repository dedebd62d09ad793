// The network module (libtarnok_network): the game's connection on Qt Network,
// loaded when a network game first needs it.
#include "net/ConnectionBackend.h"

#include <QtGlobal>

extern "C" Q_DECL_EXPORT void tarnok_network_services(tarnok::NetworkServices* services) {
    if (services) *services = tarnok::builtInNetwork();
}
