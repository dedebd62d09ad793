#include "TestLink.h"

#include "NetFixture.h"
#include "net/ConnectionBackend.h"
#include "net/Link.h"
#include "net/NetworkPresence.h"

#include <QNetworkInterface>
#include <QSignalSpy>
#include <QtTest>

using namespace tarnok;
using namespace tarnok::test;

// Two links from the built-in services: states, messages both ways, the peer
// closing seen as disconnected, and close() telling nobody.
void TestLink::pairOverLoopback() {
    const NetworkServices services = builtInNetwork();
    QVERIFY(services.present);
    QVERIFY(!services.localAddress().isEmpty());
    Link server(services);
    Link client(services);
    QVERIFY(server.hasBackend());
    QCOMPARE(server.state(), LinkState::Closed);
    QVERIFY(!server.send(chatMessage(QStringLiteral("рано"))));
    const quint16 port = freePort();
    QSignalSpy serverUp(&server, &Link::connected);
    QSignalSpy clientUp(&client, &Link::connected);
    QVERIFY(server.listen(port));
    QCOMPARE(server.state(), LinkState::Listening);
    QVERIFY(client.connectToHost(QStringLiteral("127.0.0.1"), port));
    QVERIFY(waitCount(serverUp, 1));
    QVERIFY(waitCount(clientUp, 1));
    QVERIFY(server.isConnected());
    QVERIFY(client.isConnected());

    QSignalSpy atServer(&server, &Link::messageReceived);
    QSignalSpy atClient(&client, &Link::messageReceived);
    QVERIFY(client.send(shotMessage(42)));
    QVERIFY(server.send(chatMessage(QStringLiteral("Привет"))));
    QVERIFY(waitCount(atServer, 1));
    QVERIFY(waitCount(atClient, 1));
    QCOMPARE(messageAt(atServer, 0), shotMessage(42));
    QCOMPARE(messageAt(atClient, 0), chatMessage(QStringLiteral("Привет")));

    QSignalSpy serverDown(&server, &Link::disconnected);
    QSignalSpy clientDown(&client, &Link::disconnected);
    client.close();
    QCOMPARE(client.state(), LinkState::Closed);
    QVERIFY(waitCount(serverDown, 1));
    QCOMPARE(server.state(), LinkState::Closed);
    QCOMPARE(clientDown.count(), 0);
}

// Without a backend every attempt fails at once and says why.
void TestLink::withoutBackend() {
    Link link{NetworkServices{}};
    QVERIFY(!link.hasBackend());
    QSignalSpy failed(&link, &Link::failed);
    QVERIFY(!link.listen(freePort()));
    QVERIFY(!link.connectToHost(QStringLiteral("127.0.0.1"), freePort()));
    QCOMPARE(failed.count(), 2);
    QCOMPARE(failed.at(0).at(0).toString(), QStringLiteral("Сетевой модуль игры не загружен"));
    QCOMPARE(link.state(), LinkState::Closed);
    QVERIFY(!link.isConnected());
    QVERIFY(!link.send(shotMessage(1)));
    link.close(); // nothing to close
}

// The game asks the system for a network without Qt Network; the answer is the
// one Qt Network gives: an interface that is up, running and not loopback.
void TestLink::presenceAgreesWithQt() {
    bool qt = false;
    for (const QNetworkInterface& nic : QNetworkInterface::allInterfaces()) {
        const auto flags = nic.flags();
        qt = qt || (flags.testFlag(QNetworkInterface::IsUp) &&
                    flags.testFlag(QNetworkInterface::IsRunning) &&
                    !flags.testFlag(QNetworkInterface::IsLoopBack));
    }
    QCOMPARE(NetworkPresent(), qt);
    QCOMPARE(builtInNetwork().present(), qt);
}
