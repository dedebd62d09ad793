#include "TestNetworkGame.h"

#include "NetFixture.h"
#include "core/NewGame.h"
#include "net/ConnectionBackend.h"
#include "net/NetworkGame.h"

#include <QTcpSocket>
#include <QtTest>

#include <vector>

using namespace tarnok;
using namespace tarnok::test;

namespace {

// Records what the network game asks of the window and does to the state what
// the window does; questions get the answer set beforehand.
class RecordingStage : public SilentNetStage {
public:
    explicit RecordingStage(GameState& g, bool server) : SilentNetStage(g, server), g_(g) {
        seaOpen = true;
    }

    void showAdverName(const QString& name) override {
        SilentNetStage::showAdverName(name);
        names.push_back(name);
    }
    void showAdverChat(const QString& text) override { chats.push_back(text); }
    void adverFleetPlaced() override { ++fleets; }
    void receiveShot(int cell, std::function<void()> done) override {
        // The game goes on from the shot's end (what it does after the verdict).
        QVERIFY(static_cast<bool>(done));
        shots.push_back(cell);
        done();
    }
    bool ask(const QString& question) override {
        questions.push_back(question);
        return answer;
    }
    void inform(const QString& text) override { informed.push_back(text); }
    void render() override { ++renders; }
    void abandonGame() override {
        ++abandoned;
        g_.gameMode = GameMode::None;
        g_.gameOn = false;
    }
    void stopGame() override {
        ++stopped;
        g_.gameMode = GameMode::None;
        g_.gameOn = false;
        seaOpen = false;
    }

    bool answer = true;
    int renders = 0;
    int fleets = 0;
    int abandoned = 0;
    int stopped = 0;
    std::vector<QString> names, chats, questions, informed;
    std::vector<int> shots;

private:
    GameState& g_;
};

// One side of a game: its state, its stage and the game.
struct Peer {
    explicit Peer(bool server, const QString& name) : stage(g, server) { g.Set.CurName = name; }
    GameState g;
    RecordingStage stage;
    NetworkGame game{g, stage, builtInNetwork()};
};

// Reads from a raw socket until `bytes` holds `want`.
bool readUntil(QTcpSocket& socket, QByteArray& bytes, QByteArrayView want) {
    return pumpUntil([&] {
        bytes += socket.readAll();
        return bytes.contains(want);
    });
}

} // namespace

// A server and a plain client that never greets: the "YES" goes out as it always
// has, unframed; the game starts, takes the name, the chat, the fleet and a shot.
void TestNetworkGame::serverMeetsPlainClient() {
    Peer server(true, QStringLiteral("Аня"));
    const quint16 port = freePort();
    QVERIFY(server.game.listen(port));
    QTcpSocket peer;
    peer.connectToHost(QHostAddress::LocalHost, port);
    QByteArray heard;
    QVERIFY(readUntil(peer, heard, encodeMessage(yesMessage(QStringLiteral("Аня")))));
    QVERIFY(heard.startsWith(helloBytes()));
    QVERIFY(pumpUntil([&] { return server.stage.begun == 1; }));
    QCOMPARE(server.g.gameMode, GameMode::Network);
    QCOMPARE(server.g.StatusText[1], QStringLiteral("Соединение установлено "));
    QVERIFY(server.stage.questions.empty());

    peer.write(encodeMessage(nameMessage(QStringLiteral("Боб"))));
    QVERIFY(pumpUntil([&] { return server.stage.names.size() == 1; }));
    QCOMPARE(server.g.AdverName, QStringLiteral("Боб (сеть)"));
    peer.write(encodeMessage(chatMessage(QStringLiteral("привет\nвсем"))));
    QVERIFY(pumpUntil([&] { return server.stage.chats.size() == 1; }));
    QCOMPARE(server.stage.chats[0], QStringLiteral("привет\nвсем"));
    QTest::qWait(Connection::QuietMs * 3); // the chat ends with the quiet line
    peer.write(encodeMessage({Tag::Shp, legalFleetText()}));
    QVERIFY(pumpUntil([&] { return server.stage.fleets == 1; }));
    QCOMPARE(server.g.Adver.ShipCell[5], 6);
    QCOMPARE(server.g.StatusText[0].isEmpty(), false);

    // My "Готово": the peer may shoot while my shots are blocked.
    server.g.placing = false;
    server.stage.seaOpen = false;
    peer.write(encodeMessage(shotMessage(37)));
    QVERIFY(pumpUntil([&] { return server.stage.shots.size() == 1; }));
    QCOMPARE(server.stage.shots[0], 37);
}

// A fleet against the rules ends the game at once: the peer sees the connection
// gone, the person is told, nothing the peer sends later counts.
void TestNetworkGame::fleetRefusedEndsGame() {
    Peer server(true, QStringLiteral("Аня"));
    const quint16 port = freePort();
    QVERIFY(server.game.listen(port));
    QTcpSocket peer;
    peer.connectToHost(QHostAddress::LocalHost, port);
    QVERIFY(pumpUntil([&] { return server.stage.begun == 1; }));
    QByteArray fleet = encodeMessage({Tag::Shp, legalFleetText()});
    fleet[6] = '1'; // ship 1 now lies in row 1, by ship 0
    peer.write(fleet);
    QVERIFY(pumpUntil([&] { return peer.state() == QAbstractSocket::UnconnectedState; }));
    QCOMPARE(server.stage.stopped, 1);
    QCOMPARE(server.stage.fleets, 0);
    QCOMPARE(server.g.gameMode, GameMode::None);
    QCOMPARE(server.g.StatusText[0], QStringLiteral("Готов к игре"));
    QCOMPARE(server.g.StatusText[1], QStringLiteral("Соединение отсутствует "));
    QCOMPARE(server.stage.informed.size(), size_t(1));
    QCOMPARE(
        server.stage.informed[0],
        QStringLiteral("Корабли соперника расставлены не по правилам! Игра по сети прекращена."));
    QCOMPARE(server.game.link().state(), LinkState::Closed);
}

void TestNetworkGame::keptGameClosesConnection_data() {
    QTest::addColumn<bool>("answer");
    QTest::newRow("kept") << false;
    QTest::newRow("given up") << true;
}

// A game under way on the server side: the question decides. Kept, the client
// sees the connection gone; given up, the network game starts.
void TestNetworkGame::keptGameClosesConnection() {
    QFETCH(bool, answer);
    Peer server(true, QStringLiteral("Аня"));
    server.g.gameMode = GameMode::Computer;
    server.g.gameOn = true;
    server.stage.answer = answer;
    const quint16 port = freePort();
    QVERIFY(server.game.listen(port));
    QTcpSocket peer;
    peer.connectToHost(QHostAddress::LocalHost, port);
    QVERIFY(pumpUntil([&] { return !server.stage.questions.empty(); }));
    QCOMPARE(server.stage.questions[0], QStringLiteral("Закончить текущую игру?"));
    if (answer) {
        QCOMPARE(server.stage.abandoned, 1);
        QCOMPARE(server.stage.begun, 1);
        QCOMPARE(server.g.gameMode, GameMode::Network);
        QVERIFY(server.game.link().isConnected());
    } else {
        QVERIFY(pumpUntil([&] { return peer.state() == QAbstractSocket::UnconnectedState; }));
        QCOMPARE(server.stage.begun, 0);
        QCOMPARE(server.g.gameMode, GameMode::Computer);
        QCOMPARE(server.g.StatusText[1], QStringLiteral("Соединение отсутствует "));
    }
}

// Two network games: the client starts on the server's "YES" and answers with its
// name; chat and the fleet cross both ways.
void TestNetworkGame::twoGamesMeet() {
    Peer server(true, QStringLiteral("Аня"));
    Peer client(false, QStringLiteral("Боб"));
    const quint16 port = freePort();
    QVERIFY(server.game.listen(port));
    QVERIFY(client.game.connectToHost(QStringLiteral("127.0.0.1"), port));
    QVERIFY(pumpUntil([&] { return server.stage.begun == 1 && client.stage.begun == 1; }));
    QVERIFY(pumpUntil([&] { return !server.stage.names.empty() && !client.stage.names.empty(); }));
    QCOMPARE(server.g.AdverName, QStringLiteral("Боб (сеть)"));
    QCOMPARE(client.g.AdverName, QStringLiteral("Аня (сеть)"));
    QCOMPARE(client.g.StatusText[1], QStringLiteral("Соединение установлено "));

    QVERIFY(client.game.link().send(chatMessage(QStringLiteral("а\nб"))));
    QVERIFY(server.game.link().send({Tag::Shp, legalFleetText()}));
    QVERIFY(pumpUntil([&] { return server.stage.chats.size() == 1 && client.stage.fleets == 1; }));
    QCOMPARE(server.stage.chats[0], QStringLiteral("а\nб"));
    QCOMPARE(client.g.Adver.ShipCell[5], 6);
}
