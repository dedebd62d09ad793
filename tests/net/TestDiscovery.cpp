/*
 * Checks LAN discovery at two levels. The first tests hand datagrams straight to parseAnnouncement
 * or to a HeardGames list, giving the list its time in milliseconds as an argument, so the rate
 * limit and expiry are exercised without waiting. The last two connect NetworkGame and LanLobby
 * objects through the built-in network and pump events until a lobby's list shows what is
 * expected. There the lobbies are set to announce and to hear before the server listens.
 */
#include "TestDiscovery.h"

#include "NetFixture.h"
#include "net/ConnectionBackend.h"
#include "net/Discovery.h"
#include "net/LanLobby.h"
#include "net/NetworkGame.h"

#include <QTcpSocket>
#include <QtTest>

using namespace tarnok;
using namespace tarnok::test;

namespace {

const QByteArray Good = announcementBytes({QStringLiteral("1.4"), QStringLiteral("Аня"), 18400});

} // namespace

void TestDiscovery::roundTrip() {
    const std::optional<Announcement> a = parseAnnouncement(Good);
    QVERIFY(a);
    QCOMPARE(a->name, QStringLiteral("Аня"));
    QCOMPARE(a->port, quint16(18400));
    QCOMPARE(a->version, QStringLiteral("1.4"));
    // A long name is cut, and what is sent still parses.
    const QByteArray longName = announcementBytes({QStringLiteral("1"), QString(200, u'я'), 1});
    QVERIFY(longName.size() <= MaxAnnouncementBytes);
    // The limit counts QString characters, not bytes: each of these letters takes two bytes in
    // UTF-8 but counts once here.
    QCOMPARE(parseAnnouncement(longName)->name.size(), MaxAnnouncedName);
}

void TestDiscovery::badAnnouncementsIgnored_data() {
    QTest::addColumn<QByteArray>("datagram");
    QTest::newRow("empty") << QByteArray();
    // From here each row spoils one part of an otherwise well-formed datagram: tag, version, port
    // and name on four lines.
    QTest::newRow("another tag") << QByteArray("TARNOK2\n1\n184\nАня");
    QTest::newRow("port 0") << QByteArray("TARNOK1\n1\n0\nAnna");
    // One above the largest quint16; narrowed without a range check it would wrap to 0.
    QTest::newRow("port 65536") << QByteArray("TARNOK1\n1\n65536\nAnna");
    QTest::newRow("port with a sign") << QByteArray("TARNOK1\n1\n+184\nAnna");
    QTest::newRow("port with a leading zero") << QByteArray("TARNOK1\n1\n0184\nAnna");
    QTest::newRow("no name") << QByteArray("TARNOK1\n1\n184\n  ");
    QTest::newRow("a fifth line") << QByteArray("TARNOK1\n1\n184\nAnna\nmore");
    QTest::newRow("control character") << QByteArray("TARNOK1\n1\n184\nAn\x07na");
    // The three bytes are U+202E, which reverses the direction of the text after it and could make
    // a listed name read as another.
    QTest::newRow("bidi override") << QByteArray("TARNOK1\n1\n184\nAn\xe2\x80\xaena");
    QTest::newRow("not UTF-8") << QByteArray("TARNOK1\n1\n184\n\xff\xfe");
    QTest::newRow("too long") << QByteArray("TARNOK1\n1\n184\n") + QByteArray(300, 'a');
    QTest::newRow("name too long")
        << QByteArray("TARNOK1\n1\n184\n") + QByteArray(MaxAnnouncedName + 1, 'a');
}

// An announcement that does not parse changes nothing.
void TestDiscovery::badAnnouncementsIgnored() {
    QFETCH(QByteArray, datagram);
    QVERIFY(!parseAnnouncement(datagram));
    HeardGames heard;
    QVERIFY(!heard.hear(QStringLiteral("192.0.2.7"), datagram, 0));
    QVERIFY(heard.games().empty());
}

// A sender is taken at most once per MinGapMs, however fast it sends.
void TestDiscovery::floodIsRateLimited() {
    HeardGames heard;
    const QString from = QStringLiteral("192.0.2.7");
    QVERIFY(heard.hear(from, Good, 1000));
    const QByteArray renamed =
        announcementBytes({QStringLiteral("1"), QStringLiteral("Боб"), 18400});
    // The remainder keeps every time from 1000 to 1000 + MinGapMs - 1, inside the gap opened by
    // the accepted datagram.
    for (int i = 0; i < 10000; ++i)
        QVERIFY(!heard.hear(from, renamed, 1000 + i % HeardGames::MinGapMs));
    QCOMPARE(heard.games().size(), size_t(1));
    QCOMPARE(heard.games()[0].announcement.name, QStringLiteral("Аня"));
    // The gap runs from the last accepted datagram. If refused ones restarted it, this one would
    // be refused too.
    QVERIFY(heard.hear(from, renamed, 1000 + HeardGames::MinGapMs));
    QCOMPARE(heard.games()[0].label(), QStringLiteral("Боб — 192.0.2.7"));
}

void TestDiscovery::listIsBounded() {
    HeardGames heard;
    for (int i = 0; i < 1000; ++i)
        heard.hear(QStringLiteral("10.0.%1.%2").arg(i / 250).arg(i % 250), Good, 0);
    QCOMPARE(static_cast<int>(heard.games().size()), HeardGames::MaxGames);
}

// A game not heard for HeardForMs leaves; one still heard stays.
void TestDiscovery::quietGameLeaves() {
    HeardGames heard;
    heard.hear(QStringLiteral("192.0.2.7"), Good, 0);
    heard.hear(QStringLiteral("192.0.2.8"), Good, 0);
    heard.hear(QStringLiteral("192.0.2.8"), Good, HeardForMs - 1000);
    // At HeardForMs - 1 neither game is due. One millisecond later the first has been quiet for
    // exactly HeardForMs and goes, while the second was heard 1000 ms before.
    QVERIFY(!heard.expire(HeardForMs - 1));
    QVERIFY(heard.expire(HeardForMs));
    QCOMPARE(heard.games().size(), size_t(1));
    QCOMPARE(heard.games()[0].address, QStringLiteral("192.0.2.8"));
    QVERIFY(heard.find(QStringLiteral("Аня — 192.0.2.8")));
    QVERIFY(!heard.find(QStringLiteral("Аня — 192.0.2.7")));
}

// A waiting server is heard by a client on this machine with its name and
// port; the announcement stops when the game starts, and the game then leaves
// the client's list.
void TestDiscovery::clientHearsWaitingServer() {
    GameState sg, cg;
    // The process id tells this server from others that may be announcing on the same network,
    // such as a parallel test run.
    sg.Set.CurName =
        QStringLiteral("Сервер ") + QString::number(QCoreApplication::applicationPid());
    SilentNetStage ss(sg, true), cs(cg, false);
    NetworkGame server(sg, ss, builtInNetwork());
    NetworkGame client(cg, cs, builtInNetwork());
    LanLobby serverLobby(builtInNetwork()), clientLobby(builtInNetwork());
    serverLobby.announceWhileWaiting(server);
    clientLobby.hearGames(true);
    const quint16 port = freePort();
    QVERIFY(server.listen(port));
    QVERIFY(serverLobby.announcing());
    const auto heardServer = [&] {
        for (const HeardGames::Game& g : clientLobby.heardGames().games())
            if (g.announcement.name == sg.Set.CurName && g.announcement.port == port) return true;
        return false;
    };
    QVERIFY(pumpUntil(heardServer, 15000));
    QVERIFY(client.connectToHost(QStringLiteral("127.0.0.1"), port));
    QVERIFY(pumpUntil([&] { return ss.begun == 1; }));
    QVERIFY(!serverLobby.announcing());
    // The entry outlives the last announcement by up to HeardForMs, so the wait must be longer
    // than that.
    QVERIFY(pumpUntil([&] { return !heardServer(); }, HeardForMs + 3000));
    clientLobby.hearGames(false);
    QVERIFY(clientLobby.heardGames().games().empty());
}

// Several clients on one machine each hear the waiting server, with a network
// or without one (the loopback network's broadcast then).
void TestDiscovery::clientsOnOneMachineAllHear() {
    GameState sg, ag, bg;
    sg.Set.CurName =
        QStringLiteral("Сервер ") + QString::number(QCoreApplication::applicationPid());
    SilentNetStage ss(sg, true), as(ag, false), bs(bg, false);
    NetworkGame server(sg, ss, builtInNetwork());
    LanLobby serverLobby(builtInNetwork()), a(builtInNetwork()), b(builtInNetwork());
    serverLobby.announceWhileWaiting(server);
    a.hearGames(true);
    b.hearGames(true);
    const quint16 port = freePort();
    QVERIFY(server.listen(port));
    // Counts matches instead of stopping at the first, so that a duplicate entry shows.
    const auto hears = [&](const LanLobby& client) {
        int found = 0;
        for (const HeardGames::Game& g : client.heardGames().games())
            if (g.announcement.name == sg.Set.CurName && g.announcement.port == port) ++found;
        return found;
    };
    QVERIFY(pumpUntil([&] { return hears(a) > 0 && hears(b) > 0; }, 15000));
    // Heard once each, not once per way it came.
    pumpUntil([] { return false; }, 2500);
    // The wait above has a condition that never holds, so it pumps events for its full 2500 ms,
    // giving copies that come another way time to arrive.
    QCOMPARE(hears(a), 1);
    QCOMPARE(hears(b), 1);
}
