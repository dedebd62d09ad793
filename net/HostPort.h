// The partner's address as typed into the client's address box: a host name
// or an address, with or without a port ("host:port", "a.b.c.d:port",
// "[v6]:port"). A bare IPv6 address is an address, not a host and a port: its
// colons are its own. Without a port the caller uses the game's port setting.
#pragma once

#include "core/GameState.h"

#include <QString>

namespace tarnok {

struct HostPort {
    QString host;
    // 0: no port typed.
    Long port = 0;
    // Empty when the text can be used; otherwise why not, for the person.
    QString error;

    bool valid() const { return error.isEmpty(); }
};

HostPort ParseHostPort(const QString& text);

} // namespace tarnok
