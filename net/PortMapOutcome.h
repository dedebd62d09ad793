// What the home router made of the server's request to forward its port, and
// the words the panel shows for it. Plain data and functions: the window reads
// them without loading the network module (the forwarding itself lives there,
// in PortMapper).
#pragma once

#include <QMetaType>
#include <QString>
#include <QStringList>

#include <cstdint>

namespace tarnok {

enum class PortMapMethod { None, Upnp, NatPmp };

enum class PortMapResult {
    // The router forwards its external port to this machine.
    Forwarded,
    // A router answered and would not forward; `reason` holds its words.
    Refused,
    // No router that forwards ports answered in time.
    NoRouter,
    // The router's own external address is not public (a carrier's
    // translation in front of it): nobody outside can reach that address.
    NotPublic,
};

struct PortMapOutcome {
    PortMapResult result = PortMapResult::NoRouter;
    PortMapMethod method = PortMapMethod::None;
    // As the router gives it; empty when it did not say.
    QString externalAddress;
    std::uint16_t externalPort = 0;
    // Granted; 0 for a router that only takes permanent mappings.
    std::uint32_t leaseSeconds = 0;
    QString reason;
};

// The longest lease asked for: a game that crashed leaves nothing after it.
inline constexpr std::uint32_t MaxLeaseSeconds = 3600;

// When to renew a mapping granted for `leaseSeconds`: at half of it, or never
// (-1) for a permanent one.
int RenewalDelayMs(std::uint32_t leaseSeconds);

// The UPnP lease to ask again with after the router answered AddPortMapping
// with `errorCode` for `askedLease`: 0 (permanent) after 725
// OnlyPermanentLeasesSupported, as the IGD standard says; -1 when the answer
// is final.
long long UpnpLeaseAfterError(int errorCode, std::uint32_t askedLease);

// The method's name as people know it.
QString PortMapMethodName(PortMapMethod method);

// One plain sentence on the outcome, for the network panel.
QString PortMapText(const PortMapOutcome& outcome);

// The line that gives this machine's global IPv6 addresses with `port`, in the
// form a partner types ("[2001:db8::1]:184"); empty without such addresses.
QString GlobalIPv6Text(const QStringList& addresses, int port);

} // namespace tarnok

Q_DECLARE_METATYPE(tarnok::PortMapOutcome)
