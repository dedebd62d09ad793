#include "NetworkPresence.h"

#include <ifaddrs.h>
#include <net/if.h>

namespace tarnok {

// Read from the system's interface list rather than through Qt Network, so that
// asking (the Game menu, every ship dropped) does not load the network module.
bool NetworkPresent() {
    ifaddrs* list = nullptr;
    if (::getifaddrs(&list) != 0) return false;
    bool present = false;
    for (const ifaddrs* a = list; a; a = a->ifa_next) {
        const unsigned flags = a->ifa_flags;
        if ((flags & IFF_UP) && (flags & IFF_RUNNING) && !(flags & IFF_LOOPBACK)) {
            present = true;
            break;
        }
    }
    ::freeifaddrs(list);
    return present;
}

} // namespace tarnok
