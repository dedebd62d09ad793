#include "PublicAddress.h"
#include "RouterCalls.h"

#include <miniupnpc/miniupnpc.h>
#include <miniupnpc/upnpcommands.h>
#include <miniupnpc/upnperrors.h>

#include <QString>

namespace tarnok {

namespace {

// UPNP_GetValidIGD's answers.
constexpr int NoIgd = 0;
constexpr int NotConnected = 2;
constexpr int NotAnIgd = 3;
// DeletePortMapping: the router holds no such forwarding.
constexpr int NoSuchEntryInArray = 714;

QString upnpReason(int code) {
    const char* name = strupnperror(code);
    if (!name) return QString::number(code);
    return QStringLiteral("%1 %2").arg(code).arg(QString::fromLatin1(name));
}

// Asks the device `route` names to forward its port for `lease` seconds.
// `connected`: the device says its internet connection is up.
PortMapOutcome addOn(RouterMapping route, std::uint32_t lease, bool connected,
                     RouterMapping& made) {
    PortMapOutcome out;
    out.method = PortMapMethod::Upnp;
    const char* control = route.controlUrl.c_str();
    const char* service = route.serviceType.c_str();

    char external[40] = {};
    if (UPNP_GetExternalIPAddress(control, service, external) == UPNPCOMMAND_SUCCESS &&
        external[0]) {
        out.externalAddress = QString::fromLatin1(external);
        if (!IsPublicIPv4(out.externalAddress)) {
            out.result = PortMapResult::NotPublic;
            return out;
        }
    } else if (!connected) {
        // A gateway that has no internet connection it can name: so does
        // miniupnpd behind a carrier's translation, refusing to forward from a
        // private or shared address.
        out.result = PortMapResult::NotPublic;
        return out;
    }

    const std::string port = std::to_string(route.internalPort);
    std::uint32_t granted = lease;
    int code = UPNP_AddPortMapping(control, service, port.c_str(), port.c_str(),
                                   route.internalClient.c_str(), MappingDescription, "TCP", nullptr,
                                   std::to_string(granted).c_str());
    const long long again = code == UPNPCOMMAND_SUCCESS ? -1 : UpnpLeaseAfterError(code, lease);
    if (again >= 0) {
        granted = static_cast<std::uint32_t>(again);
        code = UPNP_AddPortMapping(control, service, port.c_str(), port.c_str(),
                                   route.internalClient.c_str(), MappingDescription, "TCP", nullptr,
                                   std::to_string(granted).c_str());
    }
    if (code != UPNPCOMMAND_SUCCESS) {
        out.result = PortMapResult::Refused;
        out.reason = upnpReason(code);
        return out;
    }
    route.method = PortMapMethod::Upnp;
    route.externalPort = route.internalPort;
    route.askedLease = lease;
    route.lease = granted;
    made = route;
    out.result = PortMapResult::Forwarded;
    out.externalPort = route.externalPort;
    out.leaseSeconds = granted;
    return out;
}

} // namespace

PortMapOutcome UpnpAdd(std::uint16_t port, std::uint32_t lease, int discoverMs,
                       RouterMapping& made) {
    PortMapOutcome none;
    // Gateways first, then any root device: each kind is waited for
    // `discoverMs` only while nothing has answered.
    static const char* const kinds[] = {"urn:schemas-upnp-org:device:InternetGatewayDevice:1",
                                        "upnp:rootdevice", nullptr};
    int error = 0;
    UPNPDev* devices = upnpDiscoverDevices(kinds, discoverMs, nullptr, nullptr, UPNP_LOCAL_PORT_ANY,
                                           0, 2, &error, 0);
    if (!devices) return none;
    UPNPUrls urls{};
    IGDdatas data{};
    char lan[64] = {};
    const int igd = UPNP_GetValidIGD(devices, &urls, &data, lan, sizeof lan);
    freeUPNPDevlist(devices);
    if (igd == NoIgd) return none;
    RouterMapping route;
    route.internalPort = port;
    route.internalClient = lan;
    if (urls.controlURL) route.controlUrl = urls.controlURL;
    route.serviceType = data.first.servicetype;
    FreeUPNPUrls(&urls);
    // A device that is not a gateway, or one that left its URLs out, forwards nothing.
    if (igd == NotAnIgd || route.controlUrl.empty() || route.internalClient.empty()) return none;
    return addOn(route, lease, igd != NotConnected, made);
}

PortMapOutcome UpnpRenew(RouterMapping& held) {
    return addOn(held, held.askedLease, true, held);
}

bool UpnpRemove(const RouterMapping& held) {
    const std::string port = std::to_string(held.externalPort);
    const int code = UPNP_DeletePortMapping(held.controlUrl.c_str(), held.serviceType.c_str(),
                                            port.c_str(), "TCP", nullptr);
    return code == UPNPCOMMAND_SUCCESS || code == NoSuchEntryInArray;
}

} // namespace tarnok
