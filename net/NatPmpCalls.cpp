#include "PublicAddress.h"
#include "RouterCalls.h"

#include <natpmp.h>

#include <arpa/inet.h>
#include <poll.h>

#include <QString>

#include <algorithm>
#include <chrono>

namespace tarnok {

namespace {

using Clock = std::chrono::steady_clock;

// The answer to the request pending on `n`, or NATPMP_ERR_NOGATEWAYSUPPORT
// when none comes within `waitMs`. The library resends on its own schedule
// (250 ms, doubling); the wait is ours, so a silent gateway costs `waitMs`,
// not the library's full minute. poll(), unlike select(), takes any
// descriptor number.
int awaitAnswer(natpmp_t& n, natpmpresp_t& answer, int waitMs) {
    const auto deadline = Clock::now() + std::chrono::milliseconds(waitMs);
    for (;;) {
        timeval tv{};
        getnatpmprequesttimeout(&n, &tv);
        const auto left =
            std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now()).count();
        if (left <= 0) return NATPMP_ERR_NOGATEWAYSUPPORT;
        long long ms = static_cast<long long>(tv.tv_sec) * 1000 + tv.tv_usec / 1000;
        ms = std::clamp<long long>(ms, 0, left);
        pollfd p{n.s, POLLIN, 0};
        ::poll(&p, 1, static_cast<int>(ms));
        const int r = readnatpmpresponseorretry(&n, &answer);
        if (r != NATPMP_TRYAGAIN) return r;
    }
}

// The router's own words: the result codes of NAT-PMP (RFC 6886) by their
// names there; empty for an error of ours or no answer at all.
QString routerReason(int r) {
    switch (r) {
    case NATPMP_ERR_UNSUPPORTEDVERSION:
        return QStringLiteral("1 Unsupported Version");
    case NATPMP_ERR_NOTAUTHORIZED:
        return QStringLiteral("2 Not Authorized/Refused");
    case NATPMP_ERR_NETWORKFAILURE:
        return QStringLiteral("3 Network Failure");
    case NATPMP_ERR_OUTOFRESOURCES:
        return QStringLiteral("4 Out of resources");
    case NATPMP_ERR_UNSUPPORTEDOPCODE:
        return QStringLiteral("5 Unsupported opcode");
    case NATPMP_ERR_UNDEFINEDERROR:
        return QStringLiteral("Undefined error");
    default:
        return {};
    }
}

// Sends a mapping request on `n` and waits for its answer.
int requestMapping(natpmp_t& n, std::uint16_t port, std::uint16_t external, std::uint32_t lease,
                   int waitMs, natpmpresp_t& answer) {
    if (sendnewportmappingrequest(&n, NATPMP_PROTOCOL_TCP, port, external, lease) < 0)
        return NATPMP_ERR_SENDERR;
    return awaitAnswer(n, answer, waitMs);
}

PortMapOutcome askGateway(bool known, std::uint32_t gateway, std::uint16_t port,
                          std::uint32_t lease, int waitMs, RouterMapping& made) {
    PortMapOutcome out;
    natpmp_t n{};
    if (initnatpmp(&n, known ? 1 : 0, gateway) < 0) return out;
    out.method = PortMapMethod::NatPmp;
    natpmpresp_t answer{};
    int r = NATPMP_ERR_SENDERR;
    if (sendpublicaddressrequest(&n) >= 0) r = awaitAnswer(n, answer, waitMs);
    if (r == NATPMP_ERR_NETWORKFAILURE) {
        // The gateway has no external address it can use (RFC 6886: not
        // connected; miniupnpd: its address is private or shared).
        out.result = PortMapResult::NotPublic;
        closenatpmp(&n);
        return out;
    }
    if (r >= 0) {
        out.externalAddress = QString::fromLatin1(::inet_ntoa(answer.pnu.publicaddress.addr));
        if (!IsPublicIPv4(ntohl(answer.pnu.publicaddress.addr.s_addr))) {
            out.result = PortMapResult::NotPublic;
            closenatpmp(&n);
            return out;
        }
        r = requestMapping(n, port, port, lease, waitMs, answer);
    }
    if (r >= 0) {
        made.method = PortMapMethod::NatPmp;
        made.internalPort = port;
        made.externalPort = answer.pnu.newportmapping.mappedpublicport;
        made.askedLease = lease;
        made.lease = answer.pnu.newportmapping.lifetime;
        made.gateway = n.gateway;
        out.result = PortMapResult::Forwarded;
        out.externalPort = made.externalPort;
        out.leaseSeconds = made.lease;
    } else if (const QString reason = routerReason(r); !reason.isEmpty()) {
        out.result = PortMapResult::Refused;
        out.reason = reason;
        out.externalAddress.clear();
    } else {
        // Nothing answers NAT-PMP there.
        out = PortMapOutcome{};
    }
    closenatpmp(&n);
    return out;
}

} // namespace

PortMapOutcome NatPmpAdd(std::uint16_t port, std::uint32_t lease, int waitMs, RouterMapping& made) {
    return askGateway(false, 0, port, lease, waitMs, made);
}

PortMapOutcome NatPmpRenew(RouterMapping& held, int waitMs) {
    return askGateway(true, held.gateway, held.internalPort, held.askedLease, waitMs, held);
}

bool NatPmpRemove(const RouterMapping& held, int waitMs) {
    natpmp_t n{};
    if (initnatpmp(&n, 1, held.gateway) < 0) return false;
    natpmpresp_t answer{};
    // A lifetime of 0 with no suggested port deletes the forwarding.
    const int r = requestMapping(n, held.internalPort, 0, 0, waitMs, answer);
    closenatpmp(&n);
    return r >= 0;
}

} // namespace tarnok
