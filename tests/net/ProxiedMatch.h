// A server and a client of the network game joined through a proxy that can
// cut the line, their games begun, for the tests of a line that drops and of
// fair play.
#pragma once

#include "CuttingProxy.h"
#include "NetFixture.h"
#include "NetPlayer.h"

#include <optional>

namespace tarnok::test {

struct ProxiedMatch {
    Player server{true, QStringLiteral("Аня")};
    Player client{false, QStringLiteral("Боб")};
    CuttingProxy proxy;
    quint16 port = 0; // where the server listens (the client dials the proxy)

    // Both games begun and the greetings through; `restoreMs`, when given, is
    // how long each side tries to restore a broken line.
    bool open(std::optional<int> restoreMs = std::nullopt) {
        if (restoreMs)
            for (Player* p : {&server, &client})
                p->game.setRestoreLimit(*restoreMs);
        port = freePort();
        if (!server.game.listen(port) || !proxy.start(port)) return false;
        if (!client.game.connectToHost(QStringLiteral("127.0.0.1"), proxy.port())) return false;
        return pumpUntil([&] {
            return server.begun == 1 && client.begun == 1 && server.game.resumable() &&
                   client.game.resumable();
        });
    }
    // Both fleets placed and told, and one side's sea open for its shot.
    bool bothReady() {
        server.ready();
        client.ready();
        return pumpUntil([&] {
            return server.game.partnerFleetReady() && client.game.partnerFleetReady() &&
                   (server.seaOpen || client.seaOpen);
        });
    }
};

} // namespace tarnok::test
