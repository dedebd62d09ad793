#include "TestLineWatch.h"

#include "NetFixture.h"

#include <QTcpSocket>
#include <QtTest>

using namespace tarnok;
using namespace tarnok::test;

namespace {

constexpr int ShortBeat = 100;
constexpr int ShortSilence = 400;

bool readUntil(QTcpSocket& socket, QByteArray& bytes, QByteArrayView want, int ms = 5000) {
    return pumpUntil(
        [&] {
            bytes += socket.readAll();
            return bytes.contains(want);
        },
        ms);
}

// A server Connection and a raw client that answers its greeting as a Tarnok
// would (or stays plain): the server then frames what it sends.
struct RawClient {
    Connection server;
    QTcpSocket peer;
    QByteArray heard;

    bool open(bool greets) {
        const quint16 port = freePort();
        QSignalSpy up(&server, &Connection::connected);
        if (!server.listen(port)) return false;
        peer.connectToHost(QHostAddress::LocalHost, port);
        if (!waitCount(up, 1) || !readUntil(peer, heard, helloBytes())) return false;
        if (greets) peer.write(helloBytes());
        // The server's first message shows whether it frames.
        server.send(shotMessage(1));
        return readUntil(peer, heard, greets ? framedMessage(shotMessage(1)) : QByteArray("NNN1"));
    }
};

// Both sides of a pair heard each other's greeting: a message each way went framed.
bool framedPair(ConnectedPair& pair) {
    if (!pair.open()) return false;
    QSignalSpy atServer(&pair.server, &Connection::messageReceived);
    QSignalSpy atClient(&pair.client, &Connection::messageReceived);
    pair.server.send(shotMessage(2));
    pair.client.send(shotMessage(3));
    return waitCount(atServer, 1) && waitCount(atClient, 1) && pair.server.reader().peerFrames() &&
           pair.client.reader().peerFrames();
}

} // namespace

void TestLineWatch::farewellEndsAtOnce_data() {
    QTest::addColumn<bool>("serverEnds");
    QTest::newRow("server ends") << true;
    QTest::newRow("client ends") << false;
}

// The side that ends on purpose says so; the other sees the end as a farewell,
// and the message sent just before it still arrives.
void TestLineWatch::farewellEndsAtOnce() {
    QFETCH(bool, serverEnds);
    ConnectedPair pair;
    QVERIFY(framedPair(pair));
    Connection& ending = serverEnds ? pair.server : pair.client;
    Connection& other = serverEnds ? pair.client : pair.server;
    QSignalSpy down(&other, &Connection::disconnected);
    QSignalSpy got(&other, &Connection::messageReceived);
    ending.send(chatMessage(QStringLiteral("пока")));
    QVERIFY(pumpUntil([&] { return ending.sendIdle(); }));
    ending.close();
    QVERIFY(waitCount(down, 1));
    QCOMPARE(other.endReason(), Connection::EndReason::Farewell);
    QCOMPARE(other.state(), Connection::State::Closed);
    QVERIFY(waitCount(got, 1));
    QCOMPARE(messageAt(got, got.count() - 1), chatMessage(QStringLiteral("пока")));
}

// A line that breaks without a word is a closed line, not a farewell.
void TestLineWatch::droppedLineIsNoFarewell() {
    RawClient c;
    QVERIFY(c.open(true));
    QSignalSpy down(&c.server, &Connection::disconnected);
    c.peer.abort();
    QVERIFY(waitCount(down, 1));
    QCOMPARE(c.server.endReason(), Connection::EndReason::Closed);
}

// A plain peer hears exactly what it heard before: no farewell, no heartbeat.
void TestLineWatch::plainPeerHearsNoFarewell() {
    RawClient c;
    c.server.setWatch(ShortBeat, ShortSilence);
    QVERIFY(c.open(false));
    QTest::qWait(ShortBeat * 4);
    c.server.close();
    QVERIFY(pumpUntil([&] { return c.peer.state() == QAbstractSocket::UnconnectedState; }));
    c.heard += c.peer.readAll();
    QCOMPARE(c.heard, helloBytes() + "NNN1");
}

// A Tarnok that goes silent without closing counts as a broken line once the
// silence bound has passed, not before.
void TestLineWatch::silentLineIsNoticed() {
    RawClient c;
    c.server.setWatch(ShortBeat, ShortSilence);
    QVERIFY(c.open(true));
    c.peer.write(framedControl(heartbeatBytes())); // then nothing more
    QElapsedTimer quiet;
    quiet.start();
    QSignalSpy down(&c.server, &Connection::disconnected);
    QVERIFY(waitCount(down, 1, ShortSilence * 10));
    QVERIFY(quiet.elapsed() >= ShortSilence - 50);
    QCOMPARE(c.server.endReason(), Connection::EndReason::Silent);
    QCOMPARE(c.server.state(), Connection::State::Closed);
    // Meanwhile the server kept saying it was there.
    c.heard += c.peer.readAll();
    QVERIFY(c.heard.count(framedControl(heartbeatBytes())) >= 2);
}

void TestLineWatch::plainPeerMayBeSilent_data() {
    QTest::addColumn<bool>("greets");
    QTest::newRow("plain peer") << false;
    QTest::newRow("Tarnok without heartbeats") << true;
}

// A plain peer, or an older Tarnok that frames but sends no heartbeat, sends
// nothing between its moves: its silence is no broken line.
void TestLineWatch::plainPeerMayBeSilent() {
    QFETCH(bool, greets);
    RawClient c;
    c.server.setWatch(ShortBeat, ShortSilence);
    QVERIFY(c.open(greets));
    QTest::qWait(ShortSilence * 3);
    QVERIFY(c.server.isConnected());
}

// Two Tarnoks with nothing to say keep their line through many silence bounds.
void TestLineWatch::heartbeatKeepsIdleLine() {
    ConnectedPair pair;
    pair.server.setWatch(ShortBeat, ShortSilence);
    pair.client.setWatch(ShortBeat, ShortSilence);
    QVERIFY(framedPair(pair));
    QSignalSpy serverDown(&pair.server, &Connection::disconnected);
    QSignalSpy clientDown(&pair.client, &Connection::disconnected);
    QSignalSpy got(&pair.client, &Connection::messageReceived);
    QTest::qWait(ShortSilence * 4);
    QVERIFY(pair.server.isConnected());
    QVERIFY(pair.client.isConnected());
    QCOMPARE(serverDown.count() + clientDown.count(), 0);
    QCOMPARE(got.count(), 0); // a heartbeat is no message
}

void TestLineWatch::keepAliveOn() {
    ConnectedPair pair;
    QVERIFY(pair.open());
    QVERIFY(pair.server.keepAlive());
    QVERIFY(pair.client.keepAlive());
}
