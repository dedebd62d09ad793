#include "TestResume.h"

#include "NetFixture.h"
#include "NetPlayer.h"
#include "ProxiedMatch.h"
#include "battle/Ready.h"
#include "battle/Turn.h"
#include "core/AutoPlacement.h"
#include "core/NewGame.h"
#include "core/Placement.h"
#include "core/Random.h"
#include "net/ConnectionBackend.h"
#include "net/NetworkGame.h"

#include <QPointer>
#include <QTcpServer>
#include <QTcpSocket>
#include <QtTest>

#include <memory>
#include <vector>

using namespace tarnok;
using namespace tarnok::test;

namespace {

// A server and a client joined through a proxy, their games begun, each
// restoring a broken line for `restoreMs`.
struct Match : ProxiedMatch {
    bool open(int restoreMs = NetworkGame::RestoreLimitMs) { return ProxiedMatch::open(restoreMs); }
    // Shots until `stop` holds or the game is over; each shot waits for the
    // peer to resolve it (or for the line to break, which holds it).
    bool play(const std::function<bool(int shots)>& stop = {}) {
        int shots = 0;
        while (!server.over() || !client.over()) {
            if (stop && stop(shots)) return true;
            // As the window does, a side fires only once its shot before is
            // over: played fair, its answer may still be on its way.
            const auto mayFire = [](Player& p) {
                return p.seaOpen && !p.game.restoring() && !p.game.fairPlay().shotPending();
            };
            if (!pumpUntil([&] {
                    return mayFire(server) || mayFire(client) || (server.over() && client.over());
                }))
                return false;
            if (server.over() && client.over()) break;
            Player& me = mayFire(server) ? server : client;
            Player& peer = &me == &server ? client : server;
            const int cell = me.shoot();
            if (cell < 0) return false;
            ++shots;
            if (!pumpUntil([&] {
                    return peer.g.Me.Shot[static_cast<size_t>(cell)] != 0 || me.game.restoring();
                }))
                return false;
        }
        return true;
    }
    bool resumed() {
        return pumpUntil([&] { return !server.game.restoring() && !client.game.restoring(); },
                         20000);
    }
    // Both sides agree on every cell, the statistics, the winner.
    void agree() {
        QVERIFY(server.over() && client.over());
        QCOMPARE(server.g.Me.Shot, client.g.Adver.Shot);
        QCOMPARE(server.g.Adver.Shot, client.g.Me.Shot);
        QCOMPARE(server.g.Me.Cell, client.g.Adver.Cell);
        QCOMPARE(server.g.Adver.Cell, client.g.Me.Cell);
        QCOMPARE(server.g.Me.Status.Shots, client.g.Adver.Status.Shots);
        QCOMPARE(server.g.Adver.Status.Shots, client.g.Me.Status.Shots);
        QCOMPARE(server.winners.size(), size_t(1));
        QCOMPARE(client.winners.size(), size_t(1));
        QCOMPARE(server.winners[0], !client.winners[0]);
        QCOMPARE(server.g.LiderShots, client.g.LiderShots);
        // Nothing lost, nothing twice.
        QVERIFY(pumpUntil([&] {
            return server.game.messagesTakenIn() == client.game.messagesSent() &&
                   client.game.messagesTakenIn() == server.game.messagesSent();
        }));
        QCOMPARE(server.g.StatusText[1], QStringLiteral("Соединение установлено "));
        QCOMPARE(client.g.StatusText[1], QStringLiteral("Соединение установлено "));
    }
};

enum class CutAt { Placement, AfterMyShot, PeerFlight, AfterSinking };

} // namespace

Q_DECLARE_METATYPE(CutAt)

void TestResume::resumesAfterCut_data() {
    QTest::addColumn<CutAt>("at");
    QTest::addColumn<int>("refuseMs");
    QTest::newRow("during placement") << CutAt::Placement << 300;
    QTest::newRow("right after my shot") << CutAt::AfterMyShot << 300;
    QTest::newRow("during the peer's flight") << CutAt::PeerFlight << 0;
    QTest::newRow("right after a sinking shot") << CutAt::AfterSinking << 800;
}

// The line is cut at the chosen moment and refused for a while: both sides say it
// is being restored, the sea stays closed, and the game resumes and is played to
// its end with both sides agreeing.
void TestResume::resumesAfterCut() {
    QFETCH(CutAt, at);
    QFETCH(int, refuseMs);
    SeedRandom(7);
    Match m;
    QVERIFY(m.open());
    const QByteArray id = m.client.game.gameId();
    QCOMPARE(id, m.server.game.gameId());
    QCOMPARE(id.size(), 32);
    const auto cut = [&] {
        m.proxy.setRefusing(refuseMs > 0);
        m.proxy.cut();
        QVERIFY(pumpUntil([&] { return m.server.game.restoring() && m.client.game.restoring(); }));
        QCOMPARE(m.server.g.StatusText[1], NetworkGame::restoringText());
        QCOMPARE(m.client.g.StatusText[1], NetworkGame::restoringText());
        QVERIFY(!m.server.seaOpen && !m.client.seaOpen);
        QCOMPARE(m.server.g.gameMode, GameMode::Network);
        if (refuseMs > 0) QTest::qWait(refuseMs);
        // Typed while the line was down: the box reaches the peer once it is back.
        QVERIFY(m.client.game.send(chatMessage(QStringLiteral("связи нет?"))));
        m.proxy.setRefusing(false);
        QVERIFY(m.resumed());
        QVERIFY(pumpUntil([&] { return m.server.chat == QStringLiteral("связи нет?"); }));
    };
    if (at == CutAt::Placement) {
        m.server.ready(); // the client's fleet is still being placed
        cut();
        if (QTest::currentTestFailed()) return;
        m.client.ready();
        QVERIFY(pumpUntil([&] {
            return m.server.game.partnerFleetReady() && m.client.game.partnerFleetReady();
        }));
    } else {
        QVERIFY(m.bothReady());
        int sunkBefore = 0;
        QVERIFY(m.play([&](int shots) {
            if (at == CutAt::AfterSinking) {
                int sunk = 0;
                for (Player* p : {&m.server, &m.client})
                    for (Integer h : p->g.Me.ShipHits)
                        sunk += h == 2;
                if (sunkBefore == 0 && sunk > 0) {
                    sunkBefore = sunk;
                    return true;
                }
                return false;
            }
            return shots == 5;
        }));
        if (at == CutAt::AfterMyShot || at == CutAt::PeerFlight) {
            // The shot before is over: its answer is in.
            QVERIFY(pumpUntil([&] {
                return !m.server.game.fairPlay().shotPending() &&
                       !m.client.game.fairPlay().shotPending();
            }));
            Player& me = m.server.seaOpen ? m.server : m.client;
            QVERIFY(me.shoot() >= 0); // its message is on its way when the line goes
            if (at == CutAt::PeerFlight) QTest::qWait(1);
        }
        cut();
        if (QTest::currentTestFailed()) return;
    }
    QVERIFY(m.play());
    m.agree();
    QCOMPARE(m.proxy.accepted(), 2);
}

// Not restored within the limit: the connection ends as a lost one and so does
// the network game, which says so once; its boards stay, and no shot is taken.
void TestResume::givesUpAfterLimit() {
    Match m;
    QVERIFY(m.open(500));
    QVERIFY(m.bothReady());
    const bool serverTurn = m.server.seaOpen;
    m.proxy.setRefusing(true);
    m.proxy.cut();
    QVERIFY(pumpUntil([&] { return m.server.game.restoring() && m.client.game.restoring(); }));
    QVERIFY(pumpUntil([&] { return !m.server.game.restoring() && !m.client.game.restoring(); }));
    for (Player* p : {&m.server, &m.client}) {
        QCOMPARE(p->g.StatusText[1], QStringLiteral("Соединение отсутствует "));
        QCOMPARE(p->g.StatusText[0], QStringLiteral("Готов к игре"));
        QCOMPARE(p->g.gameMode, GameMode::None);
        QCOMPARE(p->g.gameOn, false);
        QVERIFY(!p->game.link().isConnected());
        QVERIFY(!p->seaOpen);
        QCOMPARE(p->informed,
                 std::vector<QString>{QStringLiteral(
                     "Связь с соперником потеряна и не восстановилась! Игра по сети прекращена.")});
    }
    // The one whose turn it was can shoot no more.
    Player& me = serverTurn ? m.server : m.client;
    QCOMPARE(me.shoot(), -1);
    QCOMPARE(me.g.Adver.Status.Shots, Integer{0});
}

// The server's port is taken by another program when the line breaks: the
// server tries again with a growing pause, and the game resumes once it is free.
void TestResume::serverPortTakenForAWhile() {
    Match m;
    QVERIFY(m.open());
    QVERIFY(m.bothReady());
    auto blocker = std::make_unique<QTcpServer>();
    QVERIFY(blocker->listen(QHostAddress::Any, m.port));
    m.proxy.cut();
    QVERIFY(pumpUntil([&] { return m.server.game.restoring() && m.client.game.restoring(); }));
    QTest::qWait(300);
    QVERIFY(m.server.game.restoring());
    blocker.reset();
    QVERIFY(m.resumed());
    QVERIFY(m.play());
    m.agree();
}

void TestResume::wrongPartnerRefused_data() {
    QTest::addColumn<QByteArray>("says");
    QTest::newRow("another game") << QByteArray("RSM 0123456789abcdef0123456789abcdef 0");
    QTest::newRow("a plain peer") << QByteArray();
    QTest::newRow("a second client of the game's server") << QByteArray("NAM");
}

// While the server waits, a connection that does not prove to be the partner is
// dropped and the server listens on; the partner then resumes the game.
void TestResume::wrongPartnerRefused() {
    QFETCH(QByteArray, says);
    Match m;
    QVERIFY(m.open());
    QVERIFY(m.bothReady());
    m.proxy.setRefusing(true);
    m.proxy.cut();
    QVERIFY(pumpUntil([&] { return m.server.game.restoring(); }));
    QTcpSocket stranger;
    stranger.connectToHost(QHostAddress::LocalHost, m.port);
    QByteArray heard;
    QVERIFY(pumpUntil([&] {
        heard += stranger.readAll();
        return heard.startsWith(helloBytes());
    }));
    if (says == "NAM") {
        stranger.write(encodeMessage(nameMessage(QStringLiteral("Чужой"))));
    } else if (!says.isEmpty()) {
        stranger.write(helloBytes());
        stranger.write(framedControl(QByteArray("SYS") + says));
    }
    QVERIFY(pumpUntil([&] { return stranger.state() == QAbstractSocket::UnconnectedState; }));
    QVERIFY(m.server.game.restoring());
    QCOMPARE(m.server.g.AdverName, QStringLiteral("Боб (сеть)"));
    m.proxy.setRefusing(false);
    QVERIFY(m.resumed());
    QVERIFY(m.play());
    m.agree();
}

// The client reconnects to a stranger that shoots and closes at once: what it
// sent came with its close and is no more the partner's than what it sent
// before. The sea stays as it was, nothing counts as taken in, and the partner
// then resumes the game.
void TestResume::strangerClosingAtOnceIgnored_data() {
    QTest::addColumn<QByteArray>("says");
    QTest::newRow("a plain peer") << QByteArray();
    QTest::newRow("a Tarnok") << helloBytes();
}

void TestResume::strangerClosingAtOnceIgnored() {
    QFETCH(QByteArray, says);
    Match m;
    QVERIFY(m.open());
    QVERIFY(m.bothReady());
    // The server's turn: the client would take a shot now.
    QVERIFY(m.play([&](int) { return m.server.seaOpen; }));
    int cell = 0;
    while (m.client.g.Me.Shot[static_cast<size_t>(cell)] != 0)
        ++cell;
    const Message shot = shotMessage(cell);
    m.proxy.setStranger(says.isEmpty() ? encodeMessage(shot) : says + framedMessage(shot));
    m.proxy.cut();
    QVERIFY(pumpUntil([&] { return m.client.game.restoring(); }));
    const auto shotsBefore = m.client.g.Me.Shot;
    const qint64 takenBefore = m.client.game.messagesTakenIn();
    QTest::qWait(500); // a few attempts on the stranger
    QVERIFY(m.client.game.restoring());
    QCOMPARE(m.client.g.Me.Shot, shotsBefore);
    QCOMPARE(m.client.game.messagesTakenIn(), takenBefore);
    m.proxy.setStranger({});
    QVERIFY(m.resumed());
    QVERIFY(m.play());
    m.agree();
}

// The line comes back while this window is busy: the partner's resume word and
// the fleet it placed during the break wait together for the window, and the
// game goes on with that fleet.
void TestResume::busyWindowKeepsWhatFollowsTheResume() {
    SeedRandom(7);
    Match m;
    QVERIFY(m.open());
    m.server.ready();
    m.proxy.setRefusing(true);
    m.proxy.cut();
    QVERIFY(pumpUntil([&] { return m.server.game.restoring() && m.client.game.restoring(); }));
    m.client.ready(); // its fleet goes out once the line is back
    m.server.busy = true;
    m.proxy.setRefusing(false);
    QVERIFY(pumpUntil([&] { return !m.client.game.restoring(); }));
    QTest::qWait(200); // the word and the fleet reach the busy window
    QVERIFY(!m.server.waiting.empty());
    m.server.idle();
    QVERIFY(
        pumpUntil([&] { return !m.server.game.restoring() && m.server.game.partnerFleetReady(); }));
    QVERIFY(m.play());
    m.agree();
}

void TestResume::silentLineResumes_data() {
    QTest::addColumn<bool>("busy");
    QTest::newRow("after an idle moment") << false;
    // The players kept the line too busy for a heartbeat of the quiet kind.
    QTest::newRow("busy from the start") << true;
}

// A line that goes silent without closing is noticed by both sides through the
// heartbeat's absence, and the game resumes on a new line.
void TestResume::silentLineResumes() {
    QFETCH(bool, busy);
    Match m;
    for (Player* p : {&m.server, &m.client})
        p->game.setWatch(100, 400);
    QVERIFY(m.open());
    QVERIFY(m.bothReady());
    if (busy) {
        // Shot after shot at once: no side was quiet for a heartbeat's pause.
        QVERIFY(m.play([](int shots) { return shots == 6; }));
    } else {
        // Idle a moment: each side has heard the other's heartbeat.
        QTest::qWait(300);
    }
    m.proxy.freeze();
    QVERIFY(pumpUntil([&] { return m.server.game.restoring() && m.client.game.restoring(); }));
    QVERIFY(m.resumed());
    QVERIFY(m.play());
    m.agree();
}

// A Tarnok that frames but knows nothing of the game's identifier (an older
// one): a broken line ends the game's connection at once, as it always did.
void TestResume::olderTarnokEndsAsBefore() {
    Player server(true, QStringLiteral("Аня"));
    const quint16 port = freePort();
    QVERIFY(server.game.listen(port));
    QTcpSocket older;
    older.connectToHost(QHostAddress::LocalHost, port);
    QByteArray heard;
    QVERIFY(pumpUntil([&] {
        heard += older.readAll();
        return heard.startsWith(helloBytes());
    }));
    older.write(helloBytes());
    older.write(framedMessage(nameMessage(QStringLiteral("Боб"))));
    QVERIFY(pumpUntil([&] { return server.begun == 1 && server.g.AdverName.startsWith(u'Б'); }));
    QVERIFY(!server.game.resumable());
    older.abort();
    QVERIFY(pumpUntil(
        [&] { return server.g.StatusText[1] == QStringLiteral("Соединение отсутствует "); }));
    QVERIFY(!server.game.restoring());
}

// An end on purpose is no broken line: the other side ends at once.
void TestResume::farewellEndsWithoutWaiting() {
    Match m;
    QVERIFY(m.open());
    QVERIFY(m.bothReady());
    m.client.game.close();
    QVERIFY(pumpUntil(
        [&] { return m.server.g.StatusText[1] == QStringLiteral("Соединение отсутствует "); }));
    QVERIFY(!m.server.game.restoring());
    QCOMPARE(m.server.game.link().state(), LinkState::Closed);
}
