#include "TestConnection.h"

#include "NetFixture.h"
#include "core/Cp1251.h"

#include <QRandomGenerator>
#include <QTcpServer>
#include <QTcpSocket>
#include <QtTest>

using namespace tarnok;
using namespace tarnok::test;

namespace {

QStringList shown(const QSignalSpy& spy) {
    QStringList out;
    for (int i = 0; i < spy.count(); ++i) {
        const Message m = messageAt(spy, i);
        out << QString::fromLatin1(tagBytes(m.tag)) + QLatin1Char(':') + m.payload;
    }
    return out;
}

// A plain peer: a raw socket connected to a listening Connection.
struct RawClient {
    Connection server;
    QTcpSocket raw;

    bool open() {
        const quint16 port = freePort();
        QSignalSpy up(&server, &Connection::connected);
        if (!server.listen(port)) return false;
        raw.connectToHost(QHostAddress::LocalHost, port);
        return raw.waitForConnected(5000) && waitCount(up, 1);
    }
};

QByteArray cp(const char* utf8) {
    return encodeCp1251(QString::fromUtf8(utf8));
}

} // namespace

void TestConnection::hosts_data() {
    QTest::addColumn<QString>("host");
    QTest::newRow("IPv4 loopback") << QStringLiteral("127.0.0.1");
    QTest::newRow("IPv6 loopback") << QStringLiteral("::1");
    QTest::newRow("host name") << QStringLiteral("localhost");
    QTest::newRow("blanks around the address") << QStringLiteral("  127.0.0.1 ");
}

void TestConnection::hosts() {
    QFETCH(QString, host);
    ConnectedPair pair;
    QVERIFY(pair.open(host));
    QVERIFY(pair.server.isConnected());
    QVERIFY(pair.client.isConnected());
    QCOMPARE(pair.server.listeningPort(), quint16(0)); // listening stopped

    QSignalSpy atClient(&pair.client, &Connection::messageReceived);
    QSignalSpy atServer(&pair.server, &Connection::messageReceived);
    QVERIFY(pair.server.send(yesMessage(QStringLiteral("Капитан"))));
    QVERIFY(waitCount(atClient, 1));
    QCOMPARE(messageAt(atClient, 0), yesMessage(QStringLiteral("Капитан")));
    QVERIFY(pair.client.send(nameMessage(QStringLiteral("Штурман"))));
    QVERIFY(waitCount(atServer, 1));
    QCOMPARE(messageAt(atServer, 0), nameMessage(QStringLiteral("Штурман")));
}

// A port that does not fit 16 bits must not become another port.
void TestConnection::portOutOfRange_data() {
    QTest::addColumn<qint64>("port");
    QTest::newRow("0") << qint64(0);
    QTest::newRow("-1") << qint64(-1);
    QTest::newRow("65536") << qint64(65536);
    QTest::newRow("65536 + 184") << qint64(65536 + 184);
    QTest::newRow("largest Long") << qint64(2147483647);
}

void TestConnection::portOutOfRange() {
    QFETCH(qint64, port);
    const auto p = static_cast<Long>(port);

    Connection server;
    QSignalSpy serverError(&server, &Connection::errorOccurred);
    QVERIFY(!server.listen(p));
    QCOMPARE(serverError.count(), 1);
    QCOMPARE(server.state(), Connection::State::Closed);
    QCOMPARE(server.listeningPort(), quint16(0));

    Connection client;
    QSignalSpy clientError(&client, &Connection::errorOccurred);
    QVERIFY(!client.connectToHost(QStringLiteral("127.0.0.1"), p));
    QCOMPARE(clientError.count(), 1);
    QCOMPARE(client.state(), Connection::State::Closed);
}

void TestConnection::portInUse() {
    const quint16 port = freePort();
    Connection first;
    QVERIFY(first.listen(port));
    QCOMPARE(first.state(), Connection::State::Listening);
    QCOMPARE(first.listeningPort(), port);

    Connection second;
    QSignalSpy error(&second, &Connection::errorOccurred);
    QVERIFY(!second.listen(port));
    QCOMPARE(error.count(), 1);
    QVERIFY(!error.at(0).at(0).toString().isEmpty());
    QCOMPARE(second.state(), Connection::State::Closed);
}

void TestConnection::noServerReported() {
    Connection client;
    QSignalSpy error(&client, &Connection::errorOccurred);
    QSignalSpy up(&client, &Connection::connected);
    QVERIFY(!client.connectToHost(QStringLiteral("   "), 184));
    QCOMPARE(error.count(), 1);

    QVERIFY(client.connectToHost(QStringLiteral("127.0.0.1"), freePort()));
    QCOMPARE(client.state(), Connection::State::Connecting);
    QVERIFY(waitCount(error, 2));
    QCOMPARE(client.state(), Connection::State::Closed);
    QCOMPARE(up.count(), 0);
    QVERIFY(!client.send(shotMessage(5)));
}

void TestConnection::secondClientRefused() {
    ConnectedPair pair;
    QVERIFY(pair.open());
    QSignalSpy serverUp(&pair.server, &Connection::connected);

    QTcpSocket second;
    second.connectToHost(QHostAddress::LocalHost, pair.port);
    QTRY_COMPARE_WITH_TIMEOUT(second.state(), QAbstractSocket::UnconnectedState, 5000);
    QCOMPARE(serverUp.count(), 0);

    // The first connection stands and works.
    QSignalSpy atServer(&pair.server, &Connection::messageReceived);
    QVERIFY(pair.client.send(shotMessage(45)));
    QVERIFY(waitCount(atServer, 1));
    QCOMPARE(messageAt(atServer, 0), shotMessage(45));
}

void TestConnection::peerCloses() {
    ConnectedPair pair;
    QVERIFY(pair.open());
    QSignalSpy down(&pair.server, &Connection::disconnected);
    QSignalSpy clientDown(&pair.client, &Connection::disconnected);
    QSignalSpy error(&pair.server, &Connection::errorOccurred);
    pair.client.close();
    QVERIFY(waitCount(down, 1));
    QCOMPARE(pair.server.state(), Connection::State::Closed);
    QCOMPARE(error.count(), 0);
    QCOMPARE(clientDown.count(), 0); // closing here is not the peer closing
    QVERIFY(!pair.server.send(shotMessage(5)));
    QVERIFY(!pair.client.send(shotMessage(5)));
}

// A server that greets and is gone at once, while the client has messages to
// send: the client's writes meet a closed line, and it ends as a closed one.
void TestConnection::peerGreetsAndGoes() {
    for (int round = 0; round < 20; ++round) {
        QTcpServer peer;
        QVERIFY(peer.listen(QHostAddress::LocalHost, 0));
        connect(&peer, &QTcpServer::newConnection, &peer, [&peer] {
            while (QTcpSocket* s = peer.nextPendingConnection()) {
                s->write(helloBytes() + framedMessage(shotMessage(7)));
                s->disconnectFromHost();
            }
        });
        Connection client;
        QSignalSpy down(&client, &Connection::disconnected);
        connect(&client, &Connection::connected, &client, [&client] {
            for (int i = 0; i < 5; ++i)
                client.send(shotMessage(i));
        });
        QVERIFY(client.connectToHost(QStringLiteral("127.0.0.1"), peer.serverPort()));
        QVERIFY(pumpUntil([&] { return client.state() == Connection::State::Closed; }));
        QCOMPARE(down.count(), 1);
    }
}

// A client that writes before the server got round to accepting it.
void TestConnection::dataWaitingAtAccept() {
    const quint16 port = freePort();
    Connection server;
    QVERIFY(server.listen(port));
    QSignalSpy received(&server, &Connection::messageReceived);

    QTcpSocket raw;
    raw.connectToHost(QHostAddress::LocalHost, port);
    QVERIFY(raw.waitForConnected(5000)); // accepted by the system, not yet by Qt
    raw.write("NAM" + cp("Штурман (сеть)"));
    QVERIFY(raw.waitForBytesWritten(5000));

    QVERIFY(waitCount(received, 1));
    QCOMPARE(messageAt(received, 0), nameMessage(QStringLiteral("Штурман")));
}

// A plain peer writes each message in one send; however the network merges
// or splits them, the same messages come out.
void TestConnection::rawPeerArrivals_data() {
    QTest::addColumn<QList<QByteArray>>("writes");
    QTest::addColumn<QStringList>("messages");

    const QByteArray fleet = "000200400600800061990090290490";
    QTest::newRow("shots in one write")
        << QList<QByteArray>{"NNN7NNN45NNN99"} << QStringList{"NNN:7", "NNN:45", "NNN:99"};
    QTest::newRow("name and chat in one write")
        << QList<QByteArray>{"YES" + cp("Капитан (сеть)") + "TTT" + cp("ку")}
        << QStringList{"YES:Капитан (сеть)", "TTT:ку"};
    QTest::newRow("fleet in pieces")
        << QList<QByteArray>{"SH", "P000200", fleet.mid(6, 20), fleet.mid(26)}
        << QStringList{"SHP:" + QString::fromLatin1(fleet)};
    QTest::newRow("shot in pieces") << QList<QByteArray>{"NN", "N4", "5"} << QStringList{"NNN:45"};
    QTest::newRow("chat in pieces, then a shot")
        << QList<QByteArray>{"TTT" + cp("Раз "), cp("два"), "NNN0"}
        << QStringList{"TTT:Раз два", "NNN:0"};
    QTest::newRow("unknown tag alone") << QList<QByteArray>{"XYZ", "NNN3"} << QStringList{"NNN:3"};
}

void TestConnection::rawPeerArrivals() {
    QFETCH(QList<QByteArray>, writes);
    QFETCH(QStringList, messages);
    RawClient peer;
    QVERIFY(peer.open());
    QSignalSpy received(&peer.server, &Connection::messageReceived);
    for (const QByteArray& w : writes) {
        peer.raw.write(w);
        QVERIFY(peer.raw.waitForBytesWritten(5000));
        QCoreApplication::processEvents();
    }
    QVERIFY(waitCount(received, static_cast<int>(messages.size())));
    QVERIFY(!received.wait(3 * Connection::QuietMs)); // and nothing more
    QCOMPARE(shown(received), messages);
}

// Ten megabytes of junk from a peer: nothing crashes, what is held stays
// bounded, and the connection still understands a message afterwards.
void TestConnection::junkFromRawPeer() {
    RawClient peer;
    QVERIFY(peer.open());
    peer.server.setHeld(true); // the queue fills as while a shot plays out
    QSignalSpy received(&peer.server, &Connection::messageReceived);

    QRandomGenerator random(1251);
    const QList<QByteArray> seeds = {"TTT", "NAM", "NNN1", "SHP", cp(" (сеть)")};
    QByteArray junk;
    while (junk.size() < 10 * 1024 * 1024) {
        if (random.bounded(5) == 0)
            junk += seeds[static_cast<int>(random.bounded(seeds.size()))];
        else
            junk += static_cast<char>(random.bounded(256));
    }
    qsizetype maxHeld = 0;
    qsizetype maxQueuedBytes = 0;
    int maxQueued = 0;
    for (qsizetype at = 0; at < junk.size(); at += 64 * 1024) {
        peer.raw.write(junk.mid(at, 64 * 1024));
        while (peer.raw.bytesToWrite() > 0)
            QVERIFY(peer.raw.waitForBytesWritten(5000));
        QCoreApplication::processEvents();
        maxHeld = std::max(maxHeld, peer.server.reader().heldBytes());
        maxQueuedBytes = std::max(maxQueuedBytes, peer.server.reader().queuedBytes());
        maxQueued = std::max(maxQueued, peer.server.pendingMessages());
    }
    peer.raw.write("XYZ"); // ends whatever the junk left open
    QVERIFY(peer.raw.waitForBytesWritten(5000));
    QVERIFY(pumpUntil([&] { return !peer.server.reader().holding(); }));

    QVERIFY(maxHeld <= TagLength + MaxPayloadBytes);
    QVERIFY(maxQueuedBytes <= MessageReader::MaxQueuedBytes);
    QVERIFY(maxQueued <= MessageReader::MaxQueued);
    QCOMPARE(received.count(), 0);
    QVERIFY(peer.server.isConnected());

    peer.server.setHeld(false);
    QVERIFY(pumpUntil([&] { return peer.server.pendingMessages() == 0; }));
    received.clear();
    QTest::qWait(0);
    peer.raw.write("NNN42");
    QVERIFY(waitCount(received, 1));
    QCOMPARE(messageAt(received, received.count() - 1), shotMessage(42));
}

// A peer that takes each arrival as one message sees each of ours alone.
void TestConnection::sendsAreSpaced() {
    RawClient peer;
    QVERIFY(peer.open());
    const QList<Message> messages = {
        yesMessage(QStringLiteral("Капитан")),
        shotMessage(5),
        shotMessage(45),
        Message{Tag::Shp, legalFleetText()},
        nameMessage(QStringLiteral("Капитан")),
        chatMessage(QStringLiteral("привет")),
        shotMessage(0),
        chatMessage(QString()),
    };
    // Our greeting comes first; a peer that does not answer it gets every message
    // unframed.
    QList<QByteArray> expected = {helloBytes()};
    qsizetype total = expected.first().size();
    for (const Message& m : messages) {
        QVERIFY(peer.server.send(m)); // all at once, no event loop between
        // The cleared chat replaces "привет", which was still waiting.
        if (m == chatMessage(QStringLiteral("привет"))) continue;
        expected << encodeMessage(m);
        total += expected.last().size();
    }

    QList<QByteArray> arrivals;
    qsizetype got = 0;
    QObject::connect(&peer.raw, &QTcpSocket::readyRead, [&] {
        arrivals << peer.raw.readAll();
        got += arrivals.last().size();
    });
    QVERIFY(pumpUntil([&] { return got >= total; }));
    QCOMPARE(arrivals, expected);
}

// A hundred keystrokes typed faster than the gap: the peer ends with exactly
// the last text, and every text it saw was one that was typed.
void TestConnection::chatBurstEndsWithLastText() {
    ConnectedPair pair;
    QVERIFY(pair.open());
    QSignalSpy received(&pair.server, &Connection::messageReceived);

    const QString typed =
        QStringLiteral("Полундра! Торпеда по левому борту, сто метров, ещё ").repeated(2).left(100);
    QStringList sent;
    for (int i = 1; i <= typed.size(); ++i) {
        sent << typed.left(i);
        QVERIFY(pair.client.send(chatMessage(sent.last())));
        if (i % 3 == 0) QCoreApplication::processEvents(); // some go out, some wait
    }
    QVERIFY(pumpUntil([&] {
        return received.count() > 0 && messageAt(received, received.count() - 1).payload == typed;
    }));
    QVERIFY(!received.wait(3 * Connection::QuietMs)); // and nothing after it
    QCOMPARE(messageAt(received, received.count() - 1), chatMessage(typed));
    for (int i = 0; i < received.count(); ++i) {
        const Message m = messageAt(received, i);
        QCOMPARE(m.tag, Tag::Ttt);
        QVERIFY2(sent.contains(m.payload), qPrintable(m.payload));
    }
}

void TestConnection::fullChatBoxArrivesWhole() {
    ConnectedPair pair;
    QVERIFY(pair.open());
    QSignalSpy received(&pair.server, &Connection::messageReceived);
    QString text;
    const QString line = QStringLiteral("Строка чата номер %1, с ёЁ и №.\r\n");
    for (int i = 0; text.size() < MaxChatLength; ++i)
        text += line.arg(i);
    text.truncate(MaxChatLength);

    QVERIFY(pair.client.send(chatMessage(text + QStringLiteral("лишнее"))));
    QVERIFY(pair.client.send(shotMessage(7)));
    QVERIFY(waitCount(received, 2));
    QCOMPARE(received.count(), 2);
    QCOMPARE(messageAt(received, 0).payload.size(), MaxChatLength);
    QCOMPARE(messageAt(received, 0), chatMessage(text));
    QCOMPARE(messageAt(received, 1), shotMessage(7));
}

// While the window plays out its own shot it holds delivery; what came in
// meanwhile is handed out afterwards, in arrival order.
void TestConnection::heldDeliveryKeepsOrder() {
    ConnectedPair pair;
    QVERIFY(pair.open());
    QSignalSpy received(&pair.server, &Connection::messageReceived);
    pair.server.setHeld(true);
    QVERIFY(pair.client.send(shotMessage(5)));
    QVERIFY(pair.client.send(chatMessage(QStringLiteral("мимо"))));
    QVERIFY(pair.client.send(shotMessage(15)));
    QVERIFY(pumpUntil(
        [&] { return pair.server.pendingMessages() == 3 && !pair.server.reader().holding(); }));
    QCOMPARE(received.count(), 0);

    pair.server.setHeld(false);
    QCOMPARE(received.count(), 0); // resumes from the event loop, not inside the caller
    QVERIFY(waitCount(received, 3));
    QCOMPARE(shown(received), (QStringList{"NNN:5", "TTT:мимо", "NNN:15"}));
}

// A handler that pumps events (a shot's bomb flight) gets the next message
// only after it has returned.
void TestConnection::noMessageInsideAnother() {
    ConnectedPair pair;
    QVERIFY(pair.open());
    int depth = 0;
    int deepest = 0;
    QStringList order;
    QObject::connect(&pair.server, &Connection::messageReceived, [&](const Message& m) {
        ++depth;
        deepest = std::max(deepest, depth);
        order << m.payload;
        if (m.payload == QLatin1String("5")) {
            // The flight: the other messages arrive while it runs.
            QVERIFY(pumpUntil([&] { return pair.server.pendingMessages() >= 2; }));
            pair.server.setHeld(false); // as a window resuming inside a handler would
            QCoreApplication::processEvents();
        }
        --depth;
    });
    QVERIFY(pair.client.send(shotMessage(5)));
    QVERIFY(pair.client.send(shotMessage(15)));
    QVERIFY(pair.client.send(shotMessage(25)));
    QVERIFY(pumpUntil([&] { return order.size() == 3; }));
    QCOMPARE(deepest, 1);
    QCOMPARE(order, (QStringList{"5", "15", "25"}));
}

// Two Tarnoks greet each other and frame what they send: messages that reach
// the other side in one read, because it did not read for a while, stay apart.
void TestConnection::tarnoksFrameTheirMessages() {
    ConnectedPair pair;
    QVERIFY(pair.open());
    QVERIFY(pumpUntil([&] {
        return pair.server.reader().peerFrames() && pair.client.reader().peerFrames() &&
               pair.server.sendIdle() && pair.client.sendIdle();
    }));
    // A greeting Tarnok's bytes as they leave: framed.
    RawClient peer;
    QVERIFY(peer.open());
    peer.raw.write(helloBytes());
    peer.raw.flush();
    QVERIFY(pumpUntil([&] { return peer.server.reader().peerFrames(); }));
    QVERIFY(peer.server.send(shotMessage(45)));
    QByteArray heard;
    QVERIFY(pumpUntil([&] {
        heard += peer.raw.readAll();
        return heard.endsWith(framedMessage(shotMessage(45)));
    }));
    // A heartbeat at once: the peer watches the line from its start.
    QCOMPARE(heard,
             helloBytes() + framedControl(heartbeatBytes()) + framedMessage(shotMessage(45)));
    // What a late read finds: a chat text and a shot in one arrival, apart.
    QSignalSpy received(&peer.server, &Connection::messageReceived);
    peer.raw.write(framedMessage(chatMessage(QStringLiteral("ход NNN9"))) +
                   framedMessage(shotMessage(9)));
    peer.raw.flush();
    QVERIFY(waitCount(received, 2));
    QCOMPARE(messageAt(received, 0), chatMessage(QStringLiteral("ход NNN9")));
    QCOMPARE(messageAt(received, 1), shotMessage(9));
}

// A Tarnok client says nothing before the server's first bytes, and greets only
// when they were a greeting: a plain server hears only what it expects.
void TestConnection::clientGreetsOnlyInAnswer_data() {
    QTest::addColumn<bool>("serverGreets");
    QTest::newRow("plain server") << false;
    QTest::newRow("greeting server") << true;
}

void TestConnection::clientGreetsOnlyInAnswer() {
    QFETCH(bool, serverGreets);
    QTcpServer raw;
    QVERIFY(raw.listen(QHostAddress::LocalHost, 0));
    Connection client;
    QSignalSpy up(&client, &Connection::connected);
    QSignalSpy received(&client, &Connection::messageReceived);
    QVERIFY(client.connectToHost(QStringLiteral("127.0.0.1"), raw.serverPort()));
    QVERIFY(raw.waitForNewConnection(5000));
    QTcpSocket* server = raw.nextPendingConnection();
    QVERIFY(waitCount(up, 1));
    // Sent before the server has spoken: it waits.
    QVERIFY(client.send(shotMessage(5)));
    QTest::qWait(3 * Connection::SendGapMs);
    QCOMPARE(server->bytesAvailable(), qint64(0));

    const QByteArray yes = encodeMessage(yesMessage(QStringLiteral("Капитан")));
    server->write(serverGreets ? helloBytes() + framedMessage(yesMessage(QStringLiteral("Капитан")))
                               : yes);
    server->flush();
    QVERIFY(waitCount(received, 1));
    QCOMPARE(messageAt(received, 0), yesMessage(QStringLiteral("Капитан")));
    QVERIFY(client.send(nameMessage(QStringLiteral("Боцман"))));
    const QByteArray expected =
        serverGreets
            ? helloBytes() + framedControl(heartbeatBytes()) + framedMessage(shotMessage(5)) +
                  framedMessage(nameMessage(QStringLiteral("Боцман")))
            : encodeMessage(shotMessage(5)) + encodeMessage(nameMessage(QStringLiteral("Боцман")));
    QByteArray heard;
    QVERIFY(pumpUntil([&] {
        heard += server->readAll();
        return heard.size() >= expected.size();
    }));
    QCOMPARE(heard, expected);
    QCOMPARE(client.reader().peerFrames(), serverGreets);
}

// A plain peer writes its fleet in one send; the network may still split it.
// Its length is known: the reader waits for all 30 digits, also longer than
// a quiet line, and the fleet arrives whole.
void TestConnection::fleetWaitsForItsRest_data() {
    QTest::addColumn<int>("split"); // digits in the first piece
    QTest::addColumn<int>("gapMs");
    QTest::newRow("after the tag, 100 ms") << 0 << 100;
    QTest::newRow("12 digits, 300 ms") << 12 << 300;
    QTest::newRow("29 digits, 1 s") << 29 << 1000;
}

void TestConnection::fleetWaitsForItsRest() {
    QFETCH(int, split);
    QFETCH(int, gapMs);
    RawClient peer;
    QVERIFY(peer.open());
    QSignalSpy received(&peer.server, &Connection::messageReceived);
    const QByteArray fleet = legalFleetText().toLatin1();
    peer.raw.write("SHP" + fleet.left(split));
    QVERIFY(peer.raw.waitForBytesWritten(5000));
    QTest::qWait(gapMs);
    QCOMPARE(received.count(), 0);
    QVERIFY(peer.server.reader().awaitingFleet());
    peer.raw.write(fleet.mid(split) + "NNN5");
    QVERIFY(waitCount(received, 2));
    QCOMPARE(shown(received), (QStringList{"SHP:" + legalFleetText(), "NNN:5"}));
}

// A fleet whose rest never comes is handed out short after FleetWaitMs (and the
// checks refuse it); what follows is read as before.
void TestConnection::fleetRestThatNeverComes() {
    RawClient peer;
    QVERIFY(peer.open());
    QSignalSpy received(&peer.server, &Connection::messageReceived);
    peer.raw.write("SHP0002");
    QVERIFY(peer.raw.waitForBytesWritten(5000));
    QVERIFY(waitCount(received, 1, 3 * Connection::FleetWaitMs));
    QCOMPARE(shown(received), QStringList{"SHP:0002"});
    GameState g = readyNetworkGame();
    QVERIFY(!receiveFleet(g, messageAt(received, 0).payload));
    peer.raw.write("NNN5");
    QVERIFY(waitCount(received, 2));
    QCOMPARE(messageAt(received, 1), shotMessage(5));
}
