/*
 * Turns a router's answers into decisions and words: when to renew a lease, whether to ask again
 * with another one, and what the person reads. The functions keep no state and depend only on
 * their arguments, apart from the translation looked up for the sentences.
 */
#include "PortMapOutcome.h"

#include <QCoreApplication>

#include <algorithm>

namespace tarnok {

namespace {

// UPnP IGD: the router takes no lease other than 0 (a permanent mapping).
constexpr int OnlyPermanentLeasesSupported = 725;
} // namespace

int RenewalDelayMs(std::uint32_t leaseSeconds) {
    // Zero means a permanent mapping, so it must leave before the one-second floor below would
    // give it a renewal time.
    if (leaseSeconds == 0) return -1;
    // Half the lease leaves the other half for a renewal that needs a retry;
    // never sooner than a second, so a router granting one second is not
    // asked in a busy loop.
    const std::uint32_t capped = std::min(leaseSeconds, MaxLeaseSeconds);
    // Half a lease in milliseconds is seconds times 500: 3600 gives 1800000, 7200 is capped to the
    // same, and 1 gives 500, raised to 1000. The cap also keeps the product from overflowing 32
    // bits.
    return static_cast<int>(std::max<std::uint32_t>(capped * 500u, 1000u));
}

// Error 725 for a lease of 3600 gives 0; the same error for a lease of 0 gives -1, so a caller
// that follows the result does not repeat the permanent request. The signed, wider return type
// keeps -1 apart from every real lease.
long long UpnpLeaseAfterError(int errorCode, std::uint32_t askedLease) {
    if (errorCode == OnlyPermanentLeasesSupported && askedLease != 0) return 0;
    return -1;
}

QString PortMapMethodName(PortMapMethod method) {
    switch (method) {
    case PortMapMethod::Upnp:
        return QStringLiteral("UPnP");
    case PortMapMethod::NatPmp:
        return QStringLiteral("NAT-PMP");
    case PortMapMethod::None:
        break;
    }
    return {};
}

// The placeholders are filled by number, not by place in the sentence, so a translation may
// reorder them but must keep their numbers.
QString PortMapText(const PortMapOutcome& outcome) {
    const QString method = PortMapMethodName(outcome.method);
    switch (outcome.result) {
    case PortMapResult::Forwarded:
        if (outcome.externalAddress.isEmpty())
            return QCoreApplication::translate(
                       "Tarnok",
                       "Роутер перенаправил внешний порт %1 на этот компьютер (%2), но не "
                       "сообщил свой внешний адрес")
                .arg(outcome.externalPort)
                .arg(method);
        return QCoreApplication::translate(
                   "Tarnok",
                   "Роутер перенаправил порт (%3): соперник в интернете подключается к %1:%2")
            .arg(outcome.externalAddress)
            .arg(outcome.externalPort)
            .arg(method);
    case PortMapResult::Refused:
        if (outcome.reason.isEmpty())
            return QCoreApplication::translate("Tarnok", "Роутер отказал в перенаправлении порта");
        return QCoreApplication::translate("Tarnok", "Роутер отказал в перенаправлении порта: %1")
            .arg(outcome.reason);
    case PortMapResult::NotPublic:
        // An all-zero address is treated like a missing one, since showing it would tell the
        // person nothing.
        if (outcome.externalAddress.isEmpty() ||
            outcome.externalAddress == QLatin1String("0.0.0.0"))
            return QCoreApplication::translate(
                "Tarnok", "У роутера нет публичного внешнего адреса (например, перед ним "
                          "трансляция адресов провайдера): соперник в интернете подключиться "
                          "не сможет");
        return QCoreApplication::translate(
                   "Tarnok", "Внешний адрес роутера %1 не публичный (перед ним трансляция адресов "
                             "провайдера): соперник в интернете подключиться не сможет")
            .arg(outcome.externalAddress);
    case PortMapResult::NoRouter:
        // Leaves the switch for the sentence below, which a default-constructed outcome also gets.
        break;
    }
    return QCoreApplication::translate("Tarnok", "Роутер, перенаправляющий порты, не найден");
}

QString GlobalIPv6Text(const QStringList& addresses, int port) {
    if (addresses.isEmpty()) return {};
    QStringList typed;
    // The brackets keep the address's own colons apart from the one before the port.
    for (const QString& a : addresses)
        typed << QStringLiteral("[%1]:%2").arg(a).arg(port);
    return QCoreApplication::translate("Tarnok",
                                       "Адреса IPv6 этого компьютера для соперника в интернете: %1")
        .arg(typed.join(QStringLiteral(", ")));
}

} // namespace tarnok
