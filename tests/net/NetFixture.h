// Helpers for the network tests: a free port, a connected pair of
// Connections over loopback, and waiting on signals without fixed sleeps.
#pragma once

#include "core/GameState.h"
#include "core/NewGame.h"
#include "net/Connection.h"
#include "net/Protocol.h"

#include <QSignalSpy>
#include <QTcpServer>
#include <QTest>

#include <functional>

namespace tarnok::test {

// A port nobody listens on right now.
inline quint16 freePort() {
    QTcpServer probe;
    probe.listen(QHostAddress::Any, 0);
    return probe.serverPort();
}

// Wait until the spy holds at least n signals.
inline bool waitCount(QSignalSpy& spy, int n, int ms = 5000) {
    QDeadlineTimer deadline(ms);
    while (spy.count() < n) {
        if (deadline.hasExpired() || !spy.wait(static_cast<int>(deadline.remainingTime())))
            return spy.count() >= n;
    }
    return true;
}

inline Message messageAt(const QSignalSpy& spy, int i) {
    return spy.at(i).at(0).value<Message>();
}

// Let the event loop run until pred holds (the window's animations pump
// events the same way).
inline bool pumpUntil(const std::function<bool()>& pred, int ms = 5000) {
    QDeadlineTimer deadline(ms);
    while (!pred()) {
        if (deadline.hasExpired()) return false;
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 10);
    }
    return true;
}

// A server and a client Connection joined over loopback.
struct ConnectedPair {
    Connection server;
    Connection client;
    quint16 port = 0;

    bool open(const QString& host = QStringLiteral("127.0.0.1")) {
        port = freePort();
        QSignalSpy serverUp(&server, &Connection::connected);
        QSignalSpy clientUp(&client, &Connection::connected);
        if (!server.listen(port)) return false;
        if (!client.connectToHost(host, port)) return false;
        return waitCount(serverUp, 1) && waitCount(clientUp, 1);
    }
};

// A network game after this side's "Готово", all cells of my sea unshot.
inline GameState readyNetworkGame() {
    GameState g;
    resetForNewGame(g);
    g.gameMode = GameMode::Network;
    g.gameOn = true;
    g.placing = false;
    return g;
}

// A legal fleet: ships 0..4 lying along the left of rows 0, 2, 4, 6, 8, ship 5
// standing from cell 6, the one-cell ships down the right edge.
inline QString legalFleetText() {
    return QStringLiteral("000200400600800061990090290490");
}

inline bool sameBars(const Side& a, const Side& b) {
    for (int i = 0; i < ShipCount; ++i) {
        const ShipBar& x = a.Bar[static_cast<size_t>(i)];
        const ShipBar& y = b.Bar[static_cast<size_t>(i)];
        if (x.Head != y.Head || x.Visible != y.Visible || x.Light != y.Light) return false;
    }
    return true;
}

// Everything a received message could change on a side.
inline bool sameSide(const Side& a, const Side& b) {
    return a.Place == b.Place && a.Shot == b.Shot && a.Cell == b.Cell && a.Look == b.Look &&
           a.ShipDir == b.ShipDir && a.ShipHits == b.ShipHits && a.ShipCell == b.ShipCell &&
           a.CurCell == b.CurCell && a.Status == b.Status && sameBars(a, b);
}

inline bool sameGame(const GameState& a, const GameState& b) {
    return sameSide(a.Me, b.Me) && sameSide(a.Adver, b.Adver) && a.gameMode == b.gameMode &&
           a.gameOn == b.gameOn && a.placing == b.placing && a.AdverName == b.AdverName &&
           a.StatusText == b.StatusText;
}

} // namespace tarnok::test
