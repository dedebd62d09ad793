#include "PortMapWorker.h"

#include "PublicAddress.h"

namespace tarnok {

PortMapOutcome PortMapWorker::ask(int generation, std::uint16_t port, std::uint32_t lease) {
    RouterMapping made;
    const PortMapOutcome upnp = UpnpAdd(port, lease, limits_.discoverMs, made);
    if (upnp.result == PortMapResult::Forwarded || upnp.result == PortMapResult::NotPublic) {
        held_ = made;
        return upnp;
    }
    // A router whose UPnP refused may still forward by NAT-PMP; but not when
    // the owner has moved on meanwhile.
    if (stale(generation)) return upnp;
    const PortMapOutcome pmp = NatPmpAdd(port, lease, limits_.natPmpWaitMs, made);
    if (pmp.result == PortMapResult::Forwarded || pmp.result == PortMapResult::NotPublic) {
        held_ = made;
        return pmp;
    }
    // Neither forwards: the first router that answered says why.
    return upnp.result == PortMapResult::Refused ? upnp : pmp;
}

bool PortMapWorker::remove() {
    if (!held_.held()) return true;
    const bool removed = held_.method == PortMapMethod::Upnp
                             ? UpnpRemove(held_)
                             : NatPmpRemove(held_, limits_.natPmpWaitMs);
    held_ = RouterMapping{};
    return removed;
}

void PortMapWorker::map(int generation, std::uint16_t port, std::uint32_t lease) {
    if (stale(generation)) return;
    emit globalIPv6Found(generation, GlobalIPv6Addresses());
    // One forwarding at a time: a new start replaces the old one.
    remove();
    const PortMapOutcome outcome = ask(generation, port, lease);
    emit mapped(generation, outcome);
}

void PortMapWorker::renew(int generation, std::uint16_t port, std::uint32_t lease) {
    if (stale(generation)) return;
    PortMapOutcome outcome;
    if (held_.method == PortMapMethod::Upnp)
        outcome = UpnpRenew(held_);
    else if (held_.method == PortMapMethod::NatPmp)
        outcome = NatPmpRenew(held_, limits_.natPmpWaitMs);
    // The router forgot us, restarted with new addresses, or we never had a
    // forwarding: ask afresh, from discovery on.
    if (outcome.result != PortMapResult::Forwarded && !stale(generation)) {
        held_ = RouterMapping{};
        outcome = ask(generation, port, lease);
    }
    emit renewed(generation, outcome);
}

void PortMapWorker::unmap(int generation) {
    emit unmapped(generation, remove());
}

} // namespace tarnok
