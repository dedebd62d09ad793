// The calls that ask the home router for a forwarding, through the libraries
// Debian keeps: miniupnpc (UPnP IGD) and libnatpmp (NAT-PMP, which PCP
// routers answer too). Each call blocks for a bounded time; PortMapper makes
// them on its worker thread only.
#pragma once

#include "PortMapOutcome.h"

#include <cstdint>
#include <string>

namespace tarnok {

// A forwarding the router holds, as kept for renewing and removing it.
struct RouterMapping {
    PortMapMethod method = PortMapMethod::None;
    std::uint16_t internalPort = 0;
    std::uint16_t externalPort = 0;
    // As asked; the router may have granted less (or 0: permanent).
    std::uint32_t askedLease = 0;
    std::uint32_t lease = 0;
    // UPnP: where the router's WAN connection service answers.
    std::string controlUrl;
    std::string serviceType;
    std::string internalClient;
    // NAT-PMP: the gateway asked, in network byte order.
    std::uint32_t gateway = 0;

    bool held() const { return method != PortMapMethod::None; }
};

// The description every forwarding carries in the router's table.
inline constexpr const char* MappingDescription = "Tarnok";

// Looks for an Internet Gateway Device for up to `discoverMs` and asks it to
// forward TCP `port` to this machine for `lease` seconds. On Forwarded,
// `made` holds the forwarding.
PortMapOutcome UpnpAdd(std::uint16_t port, std::uint32_t lease, int discoverMs,
                       RouterMapping& made);
// Asks the same device again for the forwarding `held` (the renewal).
PortMapOutcome UpnpRenew(RouterMapping& held);
// True when the router no longer holds it (removed, or gone already).
bool UpnpRemove(const RouterMapping& held);

// Asks the default gateway by NAT-PMP, waiting up to `waitMs` for each answer.
PortMapOutcome NatPmpAdd(std::uint16_t port, std::uint32_t lease, int waitMs, RouterMapping& made);
PortMapOutcome NatPmpRenew(RouterMapping& held, int waitMs);
bool NatPmpRemove(const RouterMapping& held, int waitMs);

} // namespace tarnok
