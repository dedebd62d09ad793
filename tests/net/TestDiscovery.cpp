#include "TestDiscovery.h"

#include "net/Discovery.h"
#include "net/DiscoveryUdp.h"

#include <QNetworkDatagram>
#include <QSignalSpy>
#include <QUdpSocket>
#include <QtTest>

#include <unistd.h>

using namespace tarnok;

namespace {

// A port of this test's own, so that a game running on the machine is not heard
// and hears nothing.
std::uint16_t testPort() {
    return static_cast<std::uint16_t>(28000 + ::getpid() % 4000);
}

QByteArray withName(const QByteArray& name) {
    return "TARNOK-GAME\n1.4.47\n18400\n" + name;
}

} // namespace

void TestDiscovery::announcementRoundTrip() {
    const QByteArray bytes =
        announcementBytes(QStringLiteral("1.4.47"), QStringLiteral("Ушаков"), 18400);
    QCOMPARE(bytes, QByteArray("TARNOK-GAME\n1.4.47\n18400\n") + QStringLiteral("Ушаков").toUtf8());
    const std::optional<Announcement> a = parseAnnouncement(bytes);
    QVERIFY(a);
    QCOMPARE(*a, (Announcement{QStringLiteral("1.4.47"), QStringLiteral("Ушаков"), 18400}));
    // A long name is cut, and what is sent still parses.
    const QString longName(200, QChar(u'Ж'));
    const auto cut = parseAnnouncement(announcementBytes(QStringLiteral("1.4.47"), longName, 1));
    QVERIFY(cut);
    QCOMPARE(cut->name, longName.left(MaxAnnouncedName));
    // Control characters never reach the list; spaces at the ends neither.
    const auto cleaned = parseAnnouncement(withName("  A\tn\x1bn\x7f"
                                                    "a  "));
    QVERIFY(cleaned);
    QCOMPARE(cleaned->name, QStringLiteral("Anna"));
}

void TestDiscovery::badAnnouncementsAreRefused_data() {
    QTest::addColumn<QByteArray>("datagram");
    QTest::newRow("empty") << QByteArray();
    QTest::newRow("another tag") << QByteArray("TARNOK-GAMES\n1.4\n18400\nAnna");
    QTest::newRow("a game message") << QByteArray("YESAnna (сеть)");
    QTest::newRow("no name field") << QByteArray("TARNOK-GAME\n1.4\n18400");
    QTest::newRow("empty name") << QByteArray("TARNOK-GAME\n1.4\n18400\n");
    QTest::newRow("only spaces and controls") << QByteArray("TARNOK-GAME\n1.4\n18400\n \x01\x02 ");
    QTest::newRow("version with letters") << QByteArray("TARNOK-GAME\n1.4a\n18400\nAnna");
    QTest::newRow("empty version") << QByteArray("TARNOK-GAME\n\n18400\nAnna");
    QTest::newRow("port 0") << QByteArray("TARNOK-GAME\n1.4\n0\nAnna");
    QTest::newRow("port 65536") << QByteArray("TARNOK-GAME\n1.4\n65536\nAnna");
    QTest::newRow("port -1") << QByteArray("TARNOK-GAME\n1.4\n-1\nAnna");
    QTest::newRow("port with a sign") << QByteArray("TARNOK-GAME\n1.4\n+80\nAnna");
    QTest::newRow("port too long") << QByteArray("TARNOK-GAME\n1.4\n000080\nAnna");
    QTest::newRow("port with space") << QByteArray("TARNOK-GAME\n1.4\n 80\nAnna");
    QTest::newRow("name not UTF-8") << withName("\xd3\xf8\xe0\xea\xee\xe2");
    QTest::newRow("over the length") << withName(QByteArray(MaxAnnouncementBytes, 'a'));
}

void TestDiscovery::badAnnouncementsAreRefused() {
    QFETCH(QByteArray, datagram);
    QVERIFY(!parseAnnouncement(datagram));
    HeardGames heard;
    QVERIFY(!heard.heard(QStringLiteral("192.0.2.7"), datagram, 0));
    QVERIFY(heard.games().empty());
}

void TestDiscovery::heardGamesExpireAndStayBounded() {
    HeardGames heard;
    QVERIFY(heard.heard(QStringLiteral("192.0.2.7"), withName("Anna"), 0));
    // Heard again: no change; renamed: a change, one entry.
    QVERIFY(!heard.heard(QStringLiteral("192.0.2.7"), withName("Anna"), 1000));
    QVERIFY(heard.heard(QStringLiteral("192.0.2.7"), withName("Boris"), 2000));
    QCOMPARE(heard.games().size(), size_t{1});
    QCOMPARE(heard.games().front(),
             (HeardGame{QStringLiteral("Boris"), QStringLiteral("192.0.2.7"), 18400, 2000}));
    // Another port of the same machine is another game.
    QVERIFY(heard.heard(QStringLiteral("192.0.2.7"), "TARNOK-GAME\n1.4\n18401\nVera", 2500));
    QCOMPARE(heard.games().size(), size_t{2});
    // Five seconds unheard and a game is gone.
    QVERIFY(!heard.expire(6999));
    QVERIFY(heard.expire(7000));
    QCOMPARE(heard.games().size(), size_t{1});
    QCOMPARE(heard.games().front().port, std::uint16_t{18401});
    QVERIFY(heard.expire(7500));
    QVERIFY(heard.games().empty());

    // However many senders, the list holds at most MaxHeardGames.
    for (int i = 0; i < 300; ++i)
        heard.heard(QStringLiteral("10.0.%1.%2").arg(i / 250).arg(i % 250), withName("x"), 10000);
    QCOMPARE(heard.games().size(), MaxHeardGames);
}

void TestDiscovery::floodFromOneSenderCountsOnce() {
    HeardGames heard;
    int changes = 0;
    for (int i = 0; i < 1000; ++i)
        changes += heard.heard(QStringLiteral("192.0.2.9"),
                               withName("Flood" + QByteArray::number(i)), i / 10)
                       ? 1
                       : 0;
    // 1000 datagrams in 100 ms: the first counts, the rest are a flood.
    QCOMPARE(changes, 1);
    QCOMPARE(heard.games().size(), size_t{1});
    QCOMPARE(heard.games().front().name, QStringLiteral("Flood0"));
    // The sender's next announcement a moment later counts again.
    QVERIFY(heard.heard(QStringLiteral("192.0.2.9"), withName("Anna"), 400));
}

void TestDiscovery::gamesOnOneMachineHearEachOther() {
    const std::uint16_t port = testPort();
    // Two clients on this machine listen on the same port, and both hear.
    int changedA = 0, changedB = 0;
    auto finderA = makeUdpFinder([&] { ++changedA; }, port);
    auto finderB = makeUdpFinder([&] { ++changedB; }, port);
    // Rubbish and a flood from a raw sender change nothing that is offered.
    QUdpSocket raw;
    const QHostAddress loop(QStringLiteral("127.255.255.255"));
    for (int i = 0; i < 200; ++i)
        raw.writeDatagram(QByteArray("rubbish ") + QByteArray::number(i), loop, port);
    auto announcer = makeUdpAnnouncer(QStringLiteral("1.4.47"), port);
    announcer->start(QStringLiteral("Ушаков"), 18400);
    QTRY_VERIFY_WITH_TIMEOUT(finderA->games().size() == 1 && finderB->games().size() == 1, 5000);
    for (const auto* f : {finderA.get(), finderB.get()}) {
        const HeardGame& g = f->games().front();
        QCOMPARE(g.name, QStringLiteral("Ушаков"));
        QCOMPARE(g.port, std::uint16_t{18400});
        // The sender's address as a client types it.
        QVERIFY2(QHostAddress(g.address).protocol() == QAbstractSocket::IPv4Protocol,
                 qPrintable(g.address));
    }
    QVERIFY(changedA >= 1 && changedB >= 1);
    // Once the server stops listening, its game leaves the lists.
    announcer->stop();
    QTRY_VERIFY_WITH_TIMEOUT(finderA->games().empty() && finderB->games().empty(),
                             HeardGameLifetimeMs + 3000);
}
