// Which addresses a partner on the internet can reach: an IPv4 address
// outside the private, shared (carrier) and special-purpose blocks, and a
// global unicast IPv6 address.
#pragma once

#include <QString>
#include <QStringList>

#include <cstdint>

struct in6_addr;

namespace tarnok {

// `address` in host byte order.
bool IsPublicIPv4(std::uint32_t address);
// False for text that is not a dotted IPv4 address.
bool IsPublicIPv4(const QString& address);

bool IsGlobalIPv6(const in6_addr& address);
// False for text that is not an IPv6 address.
bool IsGlobalIPv6(const QString& address);

// This machine's global IPv6 addresses, from its interfaces that are up.
QStringList GlobalIPv6Addresses();

} // namespace tarnok
