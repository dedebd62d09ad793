#include "PublicAddress.h"

#include <arpa/inet.h>
#include <ifaddrs.h>
#include <net/if.h>
#include <netinet/in.h>

#include <array>

namespace tarnok {

namespace {

struct Block {
    std::uint32_t network;
    int prefix;
};

constexpr std::uint32_t ip(unsigned a, unsigned b, unsigned c, unsigned d) {
    return (a << 24) | (b << 16) | (c << 8) | d;
}

// The IANA special-purpose registry's blocks that are not reachable across
// the internet, with the private and carrier-grade NAT ones.
constexpr std::array<Block, 16> NotPublic{{
    {ip(0, 0, 0, 0), 8},       // "this network"
    {ip(10, 0, 0, 0), 8},      // private
    {ip(100, 64, 0, 0), 10},   // shared address space (carrier-grade NAT)
    {ip(127, 0, 0, 0), 8},     // loopback
    {ip(169, 254, 0, 0), 16},  // link-local
    {ip(172, 16, 0, 0), 12},   // private
    {ip(192, 0, 0, 0), 24},    // IETF protocol assignments
    {ip(192, 0, 2, 0), 24},    // documentation
    {ip(192, 88, 99, 0), 24},  // former 6to4 relay anycast
    {ip(192, 168, 0, 0), 16},  // private
    {ip(198, 18, 0, 0), 15},   // benchmarking
    {ip(198, 51, 100, 0), 24}, // documentation
    {ip(203, 0, 113, 0), 24},  // documentation
    {ip(224, 0, 0, 0), 4},     // multicast
    {ip(240, 0, 0, 0), 4},     // reserved, and the limited broadcast
    {ip(255, 255, 255, 255), 32},
}};

} // namespace

bool IsPublicIPv4(std::uint32_t address) {
    for (const Block& b : NotPublic) {
        const std::uint32_t mask = ~std::uint32_t{0} << (32 - b.prefix);
        if ((address & mask) == b.network) return false;
    }
    return true;
}

bool IsPublicIPv4(const QString& address) {
    in_addr a{};
    if (::inet_pton(AF_INET, address.toLatin1().constData(), &a) != 1) return false;
    return IsPublicIPv4(ntohl(a.s_addr));
}

bool IsGlobalIPv6(const in6_addr& address) {
    const unsigned char* b = address.s6_addr;
    // Global unicast is 2000::/3; 2001:db8::/32 only documents it.
    if ((b[0] & 0xE0) != 0x20) return false;
    return !(b[0] == 0x20 && b[1] == 0x01 && b[2] == 0x0D && b[3] == 0xB8);
}

bool IsGlobalIPv6(const QString& address) {
    in6_addr a{};
    if (::inet_pton(AF_INET6, address.toLatin1().constData(), &a) != 1) return false;
    return IsGlobalIPv6(a);
}

// Read from the system's interface list, as NetworkPresent() is, so that the
// window can ask without Qt Network.
QStringList GlobalIPv6Addresses() {
    QStringList found;
    ifaddrs* list = nullptr;
    if (::getifaddrs(&list) != 0) return found;
    for (const ifaddrs* a = list; a; a = a->ifa_next) {
        if (!a->ifa_addr || a->ifa_addr->sa_family != AF_INET6) continue;
        if (!(a->ifa_flags & IFF_UP) || (a->ifa_flags & IFF_LOOPBACK)) continue;
        const auto* in6 = reinterpret_cast<const sockaddr_in6*>(a->ifa_addr);
        if (!IsGlobalIPv6(in6->sin6_addr)) continue;
        char text[INET6_ADDRSTRLEN] = {};
        if (::inet_ntop(AF_INET6, &in6->sin6_addr, text, sizeof text) && !found.contains(text))
            found << QString::fromLatin1(text);
    }
    ::freeifaddrs(list);
    return found;
}

} // namespace tarnok
