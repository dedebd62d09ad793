#include "NetworkPresence.h"

#include <QNetworkInterface>

namespace tarnok {

Integer NetworkPresent() {
    const auto interfaces = QNetworkInterface::allInterfaces();
    for (const QNetworkInterface& nic : interfaces) {
        const auto flags = nic.flags();
        if (flags.testFlag(QNetworkInterface::IsUp) &&
            flags.testFlag(QNetworkInterface::IsRunning) &&
            !flags.testFlag(QNetworkInterface::IsLoopBack))
            return True;
    }
    return False;
}

} // namespace tarnok
