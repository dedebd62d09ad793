#include "TestLanLobby.h"

#include "CuttingProxy.h"
#include "NetFixture.h"
#include "NetPlayer.h"
#include "net/ConnectionBackend.h"
#include "net/LanLobby.h"
#include "net/NetworkGame.h"

#include <QSignalSpy>
#include <QTcpSocket>
#include <QtTest>

using namespace tarnok;
using namespace tarnok::test;

namespace {

// Keeps what it announces and hands the test the listener's callback.
struct RecordingDiscovery : DiscoveryBackend {
    void announce(const QByteArray& datagram) override {
        announced.push_back(datagram);
        on = true;
    }
    void stopAnnouncing() override { on = false; }
    bool announcing() const override { return on; }
    bool listen(std::function<void(const QString&, const QByteArray&)> h) override {
        if (!listens) return false;
        heard = std::move(h);
        return true;
    }
    void stopListening() override { heard = nullptr; }

    bool on = false;
    bool listens = true;
    std::vector<QByteArray> announced;
    std::function<void(const QString&, const QByteArray&)> heard;
};

// What the machine's UDP allows.
enum class Hearing { Works, PortTaken, NoService };

// A lobby whose backend the test reads; the backend is made when first needed.
struct Lobby {
    explicit Lobby(Hearing hearing = Hearing::Works) {
        NetworkServices services;
        if (hearing != Hearing::NoService)
            services.makeDiscovery = [this, hearing]() -> std::unique_ptr<DiscoveryBackend> {
                auto d = std::make_unique<RecordingDiscovery>();
                d->listens = hearing == Hearing::Works;
                backend = d.get();
                return d;
            };
        lobby = std::make_unique<LanLobby>(services);
    }
    RecordingDiscovery* backend = nullptr;
    std::unique_ptr<LanLobby> lobby;
};

} // namespace

Q_DECLARE_METATYPE(Hearing)

// The server announces its name, the game's version and the port from its
// listen until the client comes; and again for its next listen, until close().
void TestLanLobby::announcesWhileGameWaits() {
    Player server(true, QStringLiteral("Аня"));
    Lobby l;
    l.lobby->setAnnouncedVersion(QStringLiteral("2.5"));
    l.lobby->announceWhileWaiting(server.game);
    QVERIFY(!l.lobby->announcing());
    QVERIFY(!l.backend); // nothing made before it is needed
    const quint16 port = freePort();
    QVERIFY(server.game.listen(port));
    QVERIFY(l.lobby->announcing());
    QCOMPARE(l.backend->announced.size(), size_t(1));
    QCOMPARE(parseAnnouncement(l.backend->announced[0]),
             (Announcement{QStringLiteral("2.5"), QStringLiteral("Аня"), port}));
    QTcpSocket peer;
    peer.connectToHost(QHostAddress::LocalHost, port);
    QVERIFY(pumpUntil([&] { return server.begun == 1; }));
    QVERIFY(!l.lobby->announcing());

    QVERIFY(server.game.listen(port));
    QVERIFY(l.lobby->announcing());
    QCOMPARE(l.backend->announced.size(), size_t(2));
    server.game.close();
    QVERIFY(!l.lobby->announcing());
}

// A server that listens again for its partner on a broken line waits for no new
// client: nothing is announced.
void TestLanLobby::brokenLineIsNotAnnounced() {
    Player server(true, QStringLiteral("Аня")), client(false, QStringLiteral("Боб"));
    Lobby l;
    l.lobby->announceWhileWaiting(server.game);
    CuttingProxy proxy;
    const quint16 port = freePort();
    QVERIFY(server.game.listen(port) && proxy.start(port));
    QVERIFY(client.game.connectToHost(QStringLiteral("127.0.0.1"), proxy.port()));
    QVERIFY(pumpUntil([&] { return server.game.resumable() && client.game.resumable(); }));
    QVERIFY(!l.lobby->announcing());
    proxy.setRefusing(true);
    proxy.cut();
    QVERIFY(pumpUntil([&] { return server.game.restoring(); }));
    QCOMPARE(server.game.link().state(), LinkState::Listening);
    QVERIFY(!l.lobby->announcing());
    QCOMPARE(l.backend->announced.size(), size_t(1));
}

// A game heard is listed (told once), a datagram that is no announcement is
// not; a game not heard again leaves the list; stopping forgets every game.
void TestLanLobby::hearsAndForgets() {
    Lobby l;
    QSignalSpy changed(l.lobby.get(), &LanLobby::heardGamesChanged);
    l.lobby->setForgetAfterMs(300);
    l.lobby->hearGames(true);
    QVERIFY(l.backend && l.backend->heard);
    const QByteArray anna = announcementBytes({QStringLiteral("1"), QStringLiteral("Аня"), 18400});
    l.backend->heard(QStringLiteral("192.0.2.7"), anna);
    l.backend->heard(QStringLiteral("192.0.2.8"), "TARNOK1\n1\n0\nBob");
    QCOMPARE(changed.count(), 1);
    QCOMPARE(l.lobby->heardGames().games().size(), size_t(1));
    QVERIFY(l.lobby->heardGames().find(QStringLiteral("Аня — 192.0.2.7")));
    // Not heard again: gone by the next look at the list.
    QTRY_VERIFY_WITH_TIMEOUT(l.lobby->heardGames().games().empty(), AnnounceEveryMs * 3);
    QCOMPARE(changed.count(), 2);

    l.backend->heard(QStringLiteral("192.0.2.7"), anna);
    QCOMPARE(changed.count(), 3);
    l.lobby->hearGames(false);
    QVERIFY(l.lobby->heardGames().games().empty());
    QCOMPARE(changed.count(), 4);
    QVERIFY(!l.backend->heard);
    // Off again with nothing listed: nothing to tell.
    l.lobby->hearGames(false);
    QCOMPARE(changed.count(), 4);
}

void TestLanLobby::nothingToHear_data() {
    QTest::addColumn<Hearing>("hearing");
    QTest::newRow("the port cannot be opened") << Hearing::PortTaken;
    QTest::newRow("no discovery in the network") << Hearing::NoService;
}

// Where nothing can be heard the list stays empty and nothing is told; with no
// discovery at all nothing is announced either, and the game still listens.
void TestLanLobby::nothingToHear() {
    QFETCH(Hearing, hearing);
    Lobby l(hearing);
    QSignalSpy changed(l.lobby.get(), &LanLobby::heardGamesChanged);
    l.lobby->hearGames(true);
    QVERIFY(l.lobby->heardGames().games().empty());
    l.lobby->hearGames(false);
    QCOMPARE(changed.count(), 0);
    Player server(true, QStringLiteral("Аня"));
    l.lobby->announceWhileWaiting(server.game);
    QVERIFY(server.game.listen(freePort()));
    QCOMPARE(l.lobby->announcing(), hearing == Hearing::PortTaken);
}
