#include "NetworkPresence.h"

#include <QHostAddress>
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

QString addressForPeer() {
    QString v6;
    for (const QHostAddress& a : QNetworkInterface::allAddresses()) {
        if (a.isLoopback() || a.isLinkLocal()) continue;
        if (a.protocol() == QAbstractSocket::IPv4Protocol) return a.toString();
        if (v6.isEmpty() && a.protocol() == QAbstractSocket::IPv6Protocol) v6 = a.toString();
    }
    return v6.isEmpty() ? QStringLiteral("127.0.0.1") : v6;
}

} // namespace tarnok
