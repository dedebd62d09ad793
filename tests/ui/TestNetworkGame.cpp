#include "TestNetworkGame.h"

#include "UiFixture.h"
#include "core/Cp1251.h"
#include "core/NewGame.h"
#include "core/Random.h"
#include "net/Connection.h"
#include "net/CuttingProxy.h"
#include "net/FairPlay.h"
#include "net/Link.h"
#include "net/NetworkGame.h"
#include "net/NetworkPresence.h"
#include "net/Protocol.h"
#include "settings/SettingsFile.h"
#include "ui/Announcer.h"
#include "ui/NetworkModule.h"

#include <QAbstractItemView>
#include <QCompleter>
#include <QLabel>
#include <QLibrary>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QSignalSpy>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTemporaryDir>
#include <QTextDocument>
#include <QTimer>
#include <QtTest>

using namespace tarnok;
using namespace tarnok::test;

namespace {

// Two players, each with a window; one recorder answers both.
struct Players {
    explicit Players(const AppServices& services = testServices()) {
        SeedRandom(77);
        server = std::make_unique<FormMain>(nullptr, services);
        client = std::make_unique<FormMain>(nullptr, services);
        seen = std::make_unique<BothSeasSeen>(*server, *client);
        port = freePort();
        for (FormMain* w : {server.get(), client.get()}) {
            w->state().Set.LocalPortNum = port;
            quiet(*w);
            w->show();
        }
    }
    DialogRecorder dialogs;
    CueRecorder cues;
    std::unique_ptr<FormMain> server;
    std::unique_ptr<FormMain> client;
    std::unique_ptr<BothSeasSeen> seen;
    quint16 port = 0;

    // Both open the network panel, the server listens, the client connects.
    bool connect(const QString& serverName = QStringLiteral("Капитан"),
                 const QString& clientName = QStringLiteral("Боцман"),
                 const QString& address = QStringLiteral("127.0.0.1")) {
        FormMain& s = *server;
        FormMain& c = *client;
        s.newNetworkGame();
        box(s, QStringLiteral("TextMeName(0)"))->setText(serverName);
        click(s.findChild<QPushButton*>(QStringLiteral("CommandConnection")));
        if (status(s) != QStringLiteral("Попытка установить соединение...")) return false;
        c.newNetworkGame();
        box(c, QStringLiteral("TextMeName(0)"))->setText(clientName);
        QTest::mouseClick(c.findChild<QRadioButton*>(QStringLiteral("OptionServer(1)")),
                          Qt::LeftButton);
        typeText(box(c, QStringLiteral("TextIPAdver")), address);
        click(c.findChild<QPushButton*>(QStringLiteral("CommandConnection")));
        return QTest::qWaitFor([&] {
            return s.state().gameMode == GameMode::Network &&
                   c.state().gameMode == GameMode::Network &&
                   c.state().AdverName == serverName + QStringLiteral(" (сеть)") &&
                   s.state().AdverName == clientName + QStringLiteral(" (сеть)");
        });
    }
};

bool ready(FormMain& w) {
    click(command(w, 2));
    click(command(w, 1));
    return !w.state().placing;
}

QByteArray cp(const QString& text) {
    return encodeCp1251(text);
}

// A fleet by the rules, as a plain peer sends it.
const QByteArray PeerFleet = "000200400600800061990090290490";

// The first cell of my sea that no ship of mine covers.
int myWater(const GameState& g) {
    for (int cell = 0; cell < CellCount; ++cell)
        if (meShipAt(g, cell) < 0) return cell;
    return -1;
}

// One window and a plain peer on a raw socket: a program that writes each
// message in one send and reads whatever is waiting. The window serves (the
// peer connects) or is the client (the peer accepts, and greets with "YES").
struct PeerGame {
    explicit PeerGame(bool windowServes) : serves(windowServes) {}
    Ui ui;
    bool serves;
    QTcpServer listener;
    QTcpSocket dialer;
    QTcpSocket* peer = nullptr;

    FormMain& w() { return ui.w(); }

    // Until the connection is up: the window's person sets up the network game
    // and presses "Соединение...", then does `meanwhile`; the peer comes, and
    // `onPeer` runs on its socket before it says anything.
    bool connect(const std::function<void()>& onPeer = {},
                 const std::function<void()>& meanwhile = {}) {
        FormMain& f = ui.w();
        if (serves) {
            const quint16 port = freePort();
            f.state().Set.LocalPortNum = port;
            f.newNetworkGame();
            box(f, QStringLiteral("TextMeName(0)"))->setText(QStringLiteral("Капитан"));
            click(f.findChild<QPushButton*>(QStringLiteral("CommandConnection")));
            if (meanwhile) meanwhile();
            if (dialer.state() == QAbstractSocket::UnconnectedState)
                dialer.connectToHost(QHostAddress::LocalHost, port);
            if (!dialer.waitForConnected(5000)) return false;
            peer = &dialer;
            if (onPeer) onPeer();
        } else {
            if (!listener.listen(QHostAddress::LocalHost, 0)) return false;
            f.state().Set.LocalPortNum = listener.serverPort();
            f.newNetworkGame();
            box(f, QStringLiteral("TextMeName(0)"))->setText(QStringLiteral("Боцман"));
            QTest::mouseClick(f.findChild<QRadioButton*>(QStringLiteral("OptionServer(1)")),
                              Qt::LeftButton);
            typeText(box(f, QStringLiteral("TextIPAdver")), QStringLiteral("127.0.0.1"));
            click(f.findChild<QPushButton*>(QStringLiteral("CommandConnection")));
            if (meanwhile) meanwhile();
            if (!QTest::qWaitFor([&] { return listener.hasPendingConnections(); })) return false;
            peer = listener.nextPendingConnection();
            if (onPeer) onPeer();
            send(encodeMessage(yesMessage(QStringLiteral("Капитан"))));
        }
        return true;
    }
    // Connected, and the window's network game stands.
    bool open(const std::function<void()>& onPeer = {}) {
        if (!ui.open()) return false;
        quiet(ui.w());
        return connect(onPeer) &&
               QTest::qWaitFor([&] { return ui.g().gameMode == GameMode::Network; });
    }
    void send(const QByteArray& bytes) {
        peer->write(bytes);
        peer->flush();
    }
};

} // namespace

namespace {

// The network games of the windows made while it lives start with `limits`.
struct StartLimits {
    explicit StartLimits(const NetworkGame::Limits& limits) : saved(NetworkGame::startLimits()) {
        NetworkGame::startLimits() = limits;
    }
    ~StartLimits() { NetworkGame::startLimits() = saved; }
    StartLimits(const StartLimits&) = delete;
    StartLimits& operator=(const StartLimits&) = delete;
    NetworkGame::Limits saved;
};

// Whether the address box's list offers a game of `name` (heard at any address).
bool offers(QLineEdit* address, const QString& name) {
    QCompleter* list = address->completer();
    if (!list) return false;
    const QString prefix = name + QStringLiteral(" — ");
    return !list->model()
                ->match(list->model()->index(0, 0), Qt::DisplayRole, prefix, 1, Qt::MatchStartsWith)
                .isEmpty();
}

// Two windows whose client reaches the server through a proxy that can cut the line.
struct CutPlayers : Players {
    CuttingProxy proxy;
    bool connectThroughProxy() {
        if (!proxy.start(port)) return false;
        client->state().Set.LocalPortNum = proxy.port();
        return connect() && ready(*server) && ready(*client) &&
               QTest::qWaitFor([&] { return server->adverSeaOpen(); });
    }
    bool cut() {
        proxy.setRefusing(true);
        proxy.cut();
        return QTest::qWaitFor([&] {
            return status(*server, 1) == NetworkGame::restoringText() &&
                   status(*client, 1) == NetworkGame::restoringText();
        });
    }
};

} // namespace

// The line is cut in the middle of a battle: both windows say the line is being
// restored in the status line's connection part, which holds the text; no shot
// can be played; the game resumes on its own and is played to its end, both
// windows agreeing.
void TestNetworkGame::lineCutMidGameResumes() {
    CutPlayers p;
    QVERIFY(p.connectThroughProxy());
    FormMain& s = *p.server;
    FormMain& c = *p.client;
    // The server misses, the client misses back: the turn is the server's again.
    const int sMiss = firstWater(s.state());
    shoot(s, sMiss);
    QTRY_VERIFY(c.adverSeaOpen());
    const int cMiss = firstWater(c.state());
    shoot(c, cMiss);
    QTRY_VERIFY(s.adverSeaOpen());

    QVERIFY(p.cut());
    for (FormMain* w : {&s, &c}) {
        QVERIFY(!w->adverSeaOpen());
        QCOMPARE(w->state().gameMode, GameMode::Network);
        SeaLabel* part = label(*w, QStringLiteral("LabelStatus(1)"));
        QVERIFY(part->fontMetrics().horizontalAdvance(part->text()) <= part->width());
    }
    // The server's press lands on the closed sea.
    const std::vector<int> targets = adverShipCells(s.state(), 0);
    shoot(s, targets[0]);
    QCOMPARE(s.state().Adver.Status.Shots, Integer{1});
    QTest::qWait(300);
    p.proxy.setRefusing(false);
    QTRY_COMPARE_WITH_TIMEOUT(status(s, 1), QStringLiteral("Соединение установлено "), 10000);
    QTRY_COMPARE_WITH_TIMEOUT(status(c, 1), QStringLiteral("Соединение установлено "), 10000);
    QVERIFY(s.adverSeaOpen());
    QVERIFY(!c.adverSeaOpen());
    for (int ship = 0; ship < ShipCount; ++ship)
        for (int cell : adverShipCells(s.state(), ship)) {
            shoot(s, cell);
            QTRY_COMPARE(c.state().Me.Status.Shots, s.state().Adver.Status.Shots);
        }
    QCOMPARE(status(s), QStringLiteral("Вы выиграли!"));
    QTRY_COMPARE(status(c), QStringLiteral("Вы проиграли!"));
    QCOMPARE(s.state().Adver.Shot, c.state().Me.Shot);
    QCOMPARE(c.state().Adver.Shot, s.state().Me.Shot);
    QCOMPARE(s.state().Adver.Status.Shots, Integer{21});
    QCOMPARE(label(c, QStringLiteral("LabelRat(1)"))->text(), QStringLiteral("21"));
    QCOMPARE(p.proxy.accepted(), 2);
}

// A screen reader hears, without a key, the partner's shots on my sea, the
// turn coming back, the line lost and restored.
void TestNetworkGame::lineAndShotsAreTold() {
    CutPlayers p;
    QVERIFY(p.connectThroughProxy());
    FormMain& s = *p.server;
    FormMain& c = *p.client;
    const int sMiss = firstWater(s.state());
    shoot(s, sMiss);
    QTRY_VERIFY(c.adverSeaOpen());
    const QString cell =
        QStringLiteral("АБВГДЕЖЗИК").mid(sMiss % 10, 1) + QString::number(sMiss / 10 + 1);
    QCOMPARE(s.announcer().lastText(), QStringLiteral("Стреляет соперник"));
    QCOMPARE(c.announcer().lastText(), QStringLiteral("Вы стреляете"));
    const Announcer& heard = c.announcer();
    const int before = (heard.current() + Announcer::RingSize - 1) % Announcer::RingSize;
    QCOMPARE(heard.textOf(before), QStringLiteral("Соперник: %1, мимо").arg(cell));
    QVERIFY(p.cut());
    for (FormMain* w : {&s, &c})
        QCOMPARE(w->announcer().lastText(), QStringLiteral("Связь восстанавливается"));
    p.proxy.setRefusing(false);
    for (FormMain* w : {&s, &c})
        QTRY_COMPARE_WITH_TIMEOUT(w->announcer().lastText(),
                                  QStringLiteral("Соединение установлено"), 10000);
}

// While the line is being restored the person may end the wait: "Игра с
// компьютером" asks, and Yes starts the computer game; the line's restoring
// ends there, and the other window's wait goes on.
void TestNetworkGame::waitEndedByNewGame() {
    CutPlayers p;
    QVERIFY(p.connectThroughProxy());
    QVERIFY(p.cut());
    FormMain& c = *p.client;
    p.dialogs.answer = true;
    action(c, QStringLiteral("MnuGameNewComp"))->trigger();
    QCOMPARE(p.dialogs.questions, QStringList{QStringLiteral("Закончить текущую игру?")});
    QCOMPARE(c.state().gameMode, GameMode::Computer);
    QVERIFY(status(c, 1).isEmpty());
    p.proxy.setRefusing(false);
    QTest::qWait(500); // the client connects no more
    QCOMPARE(status(*p.server, 1), NetworkGame::restoringText());
    QCOMPARE(p.proxy.accepted(), 1);
}

namespace {

// The moments inside one shot at which the line is cut, seen from the shooter
// and from the side shot at.
enum class CutMoment {
    ShooterFlight, // the bomb flies on the shooter's side: the shot is not sent yet
    BeforeSend,    // the bomb has landed, the shot goes out at once
    ShooterShake,  // sent, and resolved by the shooter
    ReceiverFlight,
    ReceiverShake,
    TurnPassed, // the side shot at has played it out
};

} // namespace

Q_DECLARE_METATYPE(CutMoment)

namespace {

// Whether the shot at `cell`, by `shooter` at `target`, has reached `moment`.
bool atMoment(CutMoment moment, FormMain& shooter, FormMain& target, int cell, bool cueHeard) {
    const auto c = static_cast<size_t>(cell);
    const Side& shot = shooter.state().Adver;
    const Side& mine = target.state().Me;
    switch (moment) {
    case CutMoment::ShooterFlight:
        return shot.Shot[c] != 0 && !cueHeard;
    case CutMoment::BeforeSend:
        return cueHeard;
    case CutMoment::ShooterShake:
        return shot.Cell[c] != CellUnknown && mine.Cell[c] == CellUnknown;
    case CutMoment::ReceiverFlight:
        return mine.Shot[c] != 0 && mine.Cell[c] == CellUnknown;
    case CutMoment::ReceiverShake:
        return mine.Cell[c] != CellUnknown;
    case CutMoment::TurnPassed:
        return mine.Cell[c] != CellUnknown && shooter.adverSeaOpen() != target.adverSeaOpen();
    }
    return false;
}

// Both windows show the same battle: the marks and counts of each sea, and one
// of them (`turn`) has the turn.
QString battleMismatch(FormMain& s, FormMain& c, FormMain& turn) {
    const GameState& gs = s.state();
    const GameState& gc = c.state();
    if (gs.Adver.Cell != gc.Me.Cell || gs.Adver.Shot != gc.Me.Shot)
        return QStringLiteral("the client's sea differs");
    if (gc.Adver.Cell != gs.Me.Cell || gc.Adver.Shot != gs.Me.Shot)
        return QStringLiteral("the server's sea differs");
    if (!(gs.Adver.Status == gc.Me.Status) || !(gc.Adver.Status == gs.Me.Status))
        return QStringLiteral("the counts differ: %1/%2 shots at the client, %3/%4 at the server")
            .arg(gs.Adver.Status.Shots)
            .arg(gc.Me.Status.Shots)
            .arg(gc.Adver.Status.Shots)
            .arg(gs.Me.Status.Shots);
    FormMain& other = &turn == &s ? c : s;
    if (!turn.adverSeaOpen() || other.adverSeaOpen())
        return QStringLiteral("the turn: server %1, client %2")
            .arg(s.adverSeaOpen())
            .arg(c.adverSeaOpen());
    if (status(turn) != QStringLiteral("Вы стреляете") ||
        status(other) != QStringLiteral("Стреляет соперник"))
        return QStringLiteral("the status: «%1» and «%2»").arg(status(turn), status(other));
    return {};
}

} // namespace

void TestNetworkGame::lineCutInsideAShot_data() {
    QTest::addColumn<bool>("serverShoots");
    QTest::addColumn<CutMoment>("moment");
    QTest::addColumn<bool>("hit");
    const std::pair<const char*, CutMoment> moments[] = {
        {"shooter's flight", CutMoment::ShooterFlight},
        {"before the send", CutMoment::BeforeSend},
        {"shooter's shake", CutMoment::ShooterShake},
        {"receiver's flight", CutMoment::ReceiverFlight},
        {"receiver's shake", CutMoment::ReceiverShake},
        {"turn passed", CutMoment::TurnPassed},
    };
    for (const bool serverShoots : {true, false})
        for (const auto& [name, moment] : moments)
            QTest::addRow("%s miss, %s", serverShoots ? "my" : "partner's", name)
                << serverShoots << moment << false;
    QTest::addRow("my hit, shooter's flight") << true << CutMoment::ShooterFlight << true;
    QTest::addRow("my hit, receiver's flight") << true << CutMoment::ReceiverFlight << true;
}

// The line is cut at a moment inside one shot, bombs and explosions shown: once
// the game has resumed the shot has been played exactly once on both sides, the
// two seas agree on both windows, the turn is where the shot left it, and the
// game goes on from there.
void TestNetworkGame::lineCutInsideAShot() {
    QFETCH(bool, serverShoots);
    QFETCH(CutMoment, moment);
    QFETCH(bool, hit);
    CutPlayers p;
    QVERIFY(p.connectThroughProxy());
    FormMain& s = *p.server;
    FormMain& c = *p.client;
    if (!serverShoots) {
        shoot(s, firstWater(s.state()));
        QTRY_VERIFY(c.adverSeaOpen());
    }
    FormMain& shooter = serverShoots ? s : c;
    FormMain& target = serverShoots ? c : s;
    for (FormMain* w : {&s, &c}) {
        setItem(*w, QStringLiteral("MnuViewAniBomb"), true);
        setItem(*w, QStringLiteral("MnuViewAniExplode"), true);
        setItem(*w, QStringLiteral("MnuViewSound"), true); // the cues tell the moments
        w->state().Set.StepAnimateBomb = 150;              // 0.3 s
        w->state().Set.NPeriod = 2000;
    }
    const Integer before = shooter.state().Adver.Status.Shots;
    const int cell = hit ? adverShipCells(shooter.state(), 0)[0] : firstWater(shooter.state());
    bool cueHeard = false;
    bool cutDone = false;
    const auto cutNow = [&] {
        cutDone = true;
        p.proxy.setRefusing(true);
        p.proxy.cut();
        QTimer::singleShot(300, &p.proxy, [&] { p.proxy.setRefusing(false); });
    };
    p.cues.onCue = [&](int cue) {
        if (cue != static_cast<int>(Cue::MyShot)) return;
        cueHeard = true;
        if (moment == CutMoment::BeforeSend && !cutDone) cutNow();
    };
    QTimer watch;
    watch.setInterval(1);
    QObject::connect(&watch, &QTimer::timeout, [&] {
        if (!cutDone && atMoment(moment, shooter, target, cell, cueHeard)) cutNow();
        if (cutDone) watch.stop();
    });
    watch.start();
    shoot(shooter, cell);
    QTRY_VERIFY_WITH_TIMEOUT(cutDone, 5000);
    p.cues.onCue = nullptr;
    QTRY_VERIFY(p.proxy.accepted() == 2);
    for (FormMain* w : {&s, &c})
        QTRY_COMPARE_WITH_TIMEOUT(status(*w, 1), QStringLiteral("Соединение установлено "), 10000);
    FormMain& turn = hit ? shooter : target;
    QTRY_COMPARE_WITH_TIMEOUT(battleMismatch(s, c, turn), QString(), 5000);
    QTest::qWait(200); // nothing more comes
    QCOMPARE(battleMismatch(s, c, turn), QString());
    QCOMPARE(shooter.state().Adver.Status.Shots, Integer(before + 1));
    QCOMPARE(shooter.state().Adver.Cell[static_cast<size_t>(cell)],
             hit ? Integer{CellWounded} : Integer{CellMiss});

    // The game goes on from there: whoever has the turn misses, and the other has it.
    for (FormMain* w : {&s, &c})
        quiet(*w);
    FormMain& next = &turn == &s ? c : s;
    shoot(turn, firstWater(turn.state()));
    QTRY_COMPARE(battleMismatch(s, c, next), QString());
}

// The line stays away past the limit: each window says the game is over, in a
// box, and ends it there. The sea stays closed and a press on it is no shot;
// nothing tries the line again; "Игра с компьютером" and "Игра по сети" start
// their games at once, with no question about a game under way.
void TestNetworkGame::giveUpEndsTheNetworkGame() {
    NetworkGame::Limits limits;
    limits.restoreMs = 800;
    StartLimits shorter(limits);
    CutPlayers p;
    QVERIFY(p.connectThroughProxy());
    FormMain& s = *p.server;
    FormMain& c = *p.client;
    QVERIFY(p.cut());
    const QString over =
        QStringLiteral("Связь с соперником потеряна и не восстановилась! Игра по сети прекращена.");
    QTRY_COMPARE_WITH_TIMEOUT(p.dialogs.boxes, (QStringList{over, over}), 5000);
    for (FormMain* w : {&s, &c}) {
        QCOMPARE(status(*w, 1), QStringLiteral("Соединение отсутствует "));
        QCOMPARE(status(*w), QStringLiteral("Готов к игре"));
        QCOMPARE(w->state().gameMode, GameMode::None);
        QCOMPARE(w->state().gameOn, false);
        QVERIFY(!w->adverSeaOpen());
        QCOMPARE(w->link().state(), LinkState::Closed);
    }
    // The server had the turn: its press is no shot.
    shoot(s, firstWater(s.state()));
    QCOMPARE(s.state().Adver.Status.Shots, Integer{0});
    QCOMPARE(s.state().Adver.Shot, c.state().Me.Shot);
    p.proxy.setRefusing(false);
    QTest::qWait(500); // the client would try again within this
    QCOMPARE(p.proxy.accepted(), 1);

    action(s, QStringLiteral("MnuGameNewComp"))->trigger();
    QCOMPARE(s.state().gameMode, GameMode::Computer);
    QCOMPARE(s.state().placing, true);
    action(c, QStringLiteral("MnuGameNewNet"))->trigger();
    QVERIFY(frame(c, QStringLiteral("FrameNetParam"))->isVisible());
    QVERIFY(p.dialogs.questions.isEmpty());
    QCOMPARE(p.dialogs.boxes.size(), 2);
}

namespace {

// The person replaces the whole text of their chat box by keys.
void typeChat(FormMain& w, const QString& text) {
    auto* mine = w.findChild<QPlainTextEdit*>(QStringLiteral("TextMessageFromMe"));
    mine->setFocus();
    if (!mine->toPlainText().isEmpty()) {
        QTest::keyClick(mine, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClick(mine, Qt::Key_Delete);
    }
    typeText(mine, text);
}

QString adverChat(FormMain& w) {
    return w.findChild<QPlainTextEdit*>(QStringLiteral("TextMessageFromAdver"))->toPlainText();
}

} // namespace

void TestNetworkGame::chatAfterResume_data() {
    QTest::addColumn<QString>("before"); // both boxes, seen by the partners
    QTest::addColumn<QString>("atCut");  // typed just as the line goes
    QTest::addColumn<QString>("during"); // typed during the break
    const QString hello = QStringLiteral("привет");
    QTest::newRow("never typed") << QString() << QString() << QString();
    QTest::newRow("left as it was") << hello << hello << hello;
    QTest::newRow("emptied during the break") << hello << hello << QString();
    QTest::newRow("typed during the break") << hello << hello << QStringLiteral("пока");
    QTest::newRow("emptied as the line goes") << hello << QString() << QString();
    QTest::newRow("typed as the line goes") << QString() << hello << hello;
}

// After the line is restored each partner's box shows what the other's own box
// holds, whatever became of it during the break, an empty box included.
void TestNetworkGame::chatAfterResume() {
    QFETCH(QString, before);
    QFETCH(QString, atCut);
    QFETCH(QString, during);
    CutPlayers p;
    QVERIFY(p.connectThroughProxy());
    FormMain& s = *p.server;
    FormMain& c = *p.client;
    for (FormMain* w : {&s, &c})
        typeChat(*w, before);
    QTRY_COMPARE(adverChat(s), before);
    QTRY_COMPARE(adverChat(c), before);
    // What goes out as the line is cut is lost on it.
    p.proxy.setRefusing(true);
    for (FormMain* w : {&s, &c})
        if (atCut != before) typeChat(*w, atCut);
    QVERIFY(p.cut());
    for (FormMain* w : {&s, &c}) {
        if (during != atCut) typeChat(*w, during);
        QCOMPARE(status(*w, 1), NetworkGame::restoringText());
    }
    p.proxy.setRefusing(false);
    for (FormMain* w : {&s, &c})
        QTRY_COMPARE_WITH_TIMEOUT(status(*w, 1), QStringLiteral("Соединение установлено "), 10000);
    QTRY_COMPARE(adverChat(s), during);
    QTRY_COMPARE(adverChat(c), during);
}

// A peer of the plain protocol never resumes: a box emptied and a line gone
// bring it nothing but the texts of the box as typed, and no one connects again.
void TestNetworkGame::plainPeerHearsNoResume() {
    PeerGame p(false);
    QByteArray heard;
    QVERIFY(p.open([&] {
        QObject::connect(p.peer, &QTcpSocket::readyRead, p.peer,
                         [&] { heard += p.peer->readAll(); });
    }));
    FormMain& w = p.w();
    typeChat(w, QStringLiteral("да"));
    typeChat(w, QString());
    QTRY_VERIFY(heard.endsWith("TTT"));
    QTest::qWait(200);
    QVERIFY(!heard.contains("SYS"));
    QVERIFY(heard.endsWith("TTT")); // the empty box, once, last
    const QByteArray sofar = heard;
    p.peer->abort();
    QTRY_COMPARE(status(w, 1), QStringLiteral("Соединение отсутствует "));
    typeChat(w, QStringLiteral("эй"));
    QTest::qWait(500);
    QVERIFY(!p.listener.hasPendingConnections());
    QCOMPARE(heard, sofar);
    QCOMPARE(status(w, 1), QStringLiteral("Соединение отсутствует "));
}

// A waiting server is offered in the client's address box: Down opens the list
// from the box, Enter takes the game, and "Соединение..." reaches it on the
// port it announced while the stored port stays. The list closes with the panel.
void TestNetworkGame::addressBoxOffersHeardGame() {
    Players p;
    FormMain& s = *p.server;
    FormMain& c = *p.client;
    const QString name = QStringLiteral("Капитан%1").arg(QCoreApplication::applicationPid());
    s.newNetworkGame();
    box(s, QStringLiteral("TextMeName(0)"))->setText(name);
    click(s.findChild<QPushButton*>(QStringLiteral("CommandConnection")));
    c.state().Set.LocalPortNum = 1; // nobody listens there
    c.newNetworkGame();
    box(c, QStringLiteral("TextMeName(0)"))->setText(QStringLiteral("Боцман"));
    QTest::mouseClick(c.findChild<QRadioButton*>(QStringLiteral("OptionServer(1)")),
                      Qt::LeftButton);
    QLineEdit* address = box(c, QStringLiteral("TextIPAdver"));
    const QRect before = address->geometry();
    QCompleter* list = address->completer();
    QVERIFY(list);
    // Heard by broadcast from this machine's LAN address, or over loopback where
    // there is no network: either address reaches the server.
    const QString prefix = name + QStringLiteral(" — ");
    const auto offered = [&] {
        const QModelIndexList found = list->model()->match(
            list->model()->index(0, 0), Qt::DisplayRole, prefix, 1, Qt::MatchStartsWith);
        return found.isEmpty() ? -1 : found[0].row();
    };
    QTRY_VERIFY_WITH_TIMEOUT(offered() >= 0, 15000);
    address->setFocus();
    QTest::keyClick(address, Qt::Key_Down);
    QTRY_VERIFY(list->popup()->isVisible());
    QCOMPARE(address->geometry(), before);
    const int row = offered();
    QVERIFY(row >= 0);
    const QString chosen = list->model()->index(row, 0).data().toString().mid(prefix.size());
    list->popup()->setCurrentIndex(list->completionModel()->index(row, 0));
    QTest::keyClick(list->popup(), Qt::Key_Return);
    QTRY_COMPARE(address->text(), chosen);
    click(c.findChild<QPushButton*>(QStringLiteral("CommandConnection")));
    QTRY_VERIFY(s.state().gameMode == GameMode::Network && c.state().gameMode == GameMode::Network);
    QCOMPARE(c.state().AdverName, name + QStringLiteral(" (сеть)"));
    QCOMPARE(c.state().Set.LocalPortNum, Long{1});
    QVERIFY(!list->popup()->isVisible());
}

// The list forgets a server that stopped listening, and offers it again once it
// listens again; what the person typed in the box stays as it was.
void TestNetworkGame::addressBoxForgetsStoppedServer() {
    NetworkGame::Limits limits;
    limits.heardForMs = 1500;
    StartLimits shorter(limits);
    Players p;
    p.dialogs.answer = true;
    FormMain& s = *p.server;
    FormMain& c = *p.client;
    const QString name = QStringLiteral("Штурман%1").arg(QCoreApplication::applicationPid());
    s.newNetworkGame();
    box(s, QStringLiteral("TextMeName(0)"))->setText(name);
    QPushButton* connection = s.findChild<QPushButton*>(QStringLiteral("CommandConnection"));
    click(connection);
    c.newNetworkGame();
    QTest::mouseClick(c.findChild<QRadioButton*>(QStringLiteral("OptionServer(1)")),
                      Qt::LeftButton);
    QLineEdit* address = box(c, QStringLiteral("TextIPAdver"));
    typeText(address, QStringLiteral("10.0.0."));
    QTRY_VERIFY_WITH_TIMEOUT(offers(address, name), 15000);

    // The server's person ends the wait with "Игра по сети": listening stops,
    // and with it the announcement.
    QCOMPARE(s.link().state(), LinkState::Listening);
    action(s, QStringLiteral("MnuGameNewNet"))->trigger();
    QCOMPARE(s.link().state(), LinkState::Closed);
    QTRY_VERIFY_WITH_TIMEOUT(!offers(address, name), 10000);
    // What the person typed is untouched, and the box still takes keys.
    QCOMPARE(address->text(), QStringLiteral("10.0.0."));
    QTest::keyClicks(address, QStringLiteral("7"));
    QCOMPARE(address->text(), QStringLiteral("10.0.0.7"));

    // "Соединение..." again: the game is offered again.
    click(connection);
    QCOMPARE(s.link().state(), LinkState::Listening);
    QTRY_VERIFY_WITH_TIMEOUT(offers(address, name), 15000);
}

void TestNetworkGame::silentLineShowsRestoring_data() {
    QTest::addColumn<bool>("comesBack");
    QTest::newRow("the line comes back") << true;
    QTest::newRow("the line stays away") << false;
}

// The line goes silent without closing (the proxy drops every byte and keeps
// both ends open): within the watch's bound both windows say the line is being
// restored, their seas closed; then either the line comes back and the game
// goes on, or the limit passes and the windows say the connection is gone and
// end the network game.
void TestNetworkGame::silentLineShowsRestoring() {
    QFETCH(bool, comesBack);
    NetworkGame::Limits limits;
    limits.heartbeatMs = 100;
    limits.silenceMs = 400;
    if (!comesBack) limits.restoreMs = 1500;
    StartLimits shorter(limits);
    CutPlayers p;
    QVERIFY(p.connectThroughProxy());
    FormMain& s = *p.server;
    FormMain& c = *p.client;
    p.proxy.setRefusing(true);
    p.proxy.freeze();
    // Nothing closed: the windows cannot know yet.
    QCOMPARE(status(s, 1), QStringLiteral("Соединение установлено "));
    QCOMPARE(status(c, 1), QStringLiteral("Соединение установлено "));
    QTRY_COMPARE_WITH_TIMEOUT(status(s, 1), NetworkGame::restoringText(), 5000);
    QTRY_COMPARE_WITH_TIMEOUT(status(c, 1), NetworkGame::restoringText(), 5000);
    QVERIFY(!s.adverSeaOpen());
    QVERIFY(!c.adverSeaOpen());
    if (comesBack) {
        p.proxy.setRefusing(false);
        QTRY_COMPARE_WITH_TIMEOUT(status(s, 1), QStringLiteral("Соединение установлено "), 10000);
        QTRY_COMPARE_WITH_TIMEOUT(status(c, 1), QStringLiteral("Соединение установлено "), 10000);
        // The game goes on where it stood: the server's miss reaches the client.
        QVERIFY(s.adverSeaOpen());
        const int miss = firstWater(s.state());
        shoot(s, miss);
        QTRY_COMPARE(c.state().Me.Shot[static_cast<size_t>(miss)], Integer{-1});
        QTRY_VERIFY(c.adverSeaOpen());
        QCOMPARE(p.proxy.accepted(), 2);
    } else {
        QTRY_COMPARE_WITH_TIMEOUT(status(s, 1), QStringLiteral("Соединение отсутствует "), 10000);
        QTRY_COMPARE_WITH_TIMEOUT(status(c, 1), QStringLiteral("Соединение отсутствует "), 10000);
        // The network game is over on both sides, their seas closed.
        for (FormMain* w : {&s, &c}) {
            QCOMPARE(w->state().gameMode, GameMode::None);
            QVERIFY(!w->adverSeaOpen());
        }
        QCOMPARE(p.dialogs.boxes.size(), 2);
        QCOMPARE(p.proxy.accepted(), 1);
    }
}

void TestNetworkGame::wholeGame_data() {
    QTest::addColumn<bool>("serverFirst");
    QTest::newRow("server presses Готово first") << true;
    QTest::newRow("client presses Готово first") << false;
}

// A whole game: placement in either order, a miss each, then the server sinks
// the client's fleet; statuses, turns and the Admirals rows on both sides.
void TestNetworkGame::wholeGame() {
    QFETCH(bool, serverFirst);
    Players p;
    QVERIFY(p.connect());
    FormMain& s = *p.server;
    FormMain& c = *p.client;
    for (FormMain* w : {&s, &c}) {
        QCOMPARE(status(*w, 1), QStringLiteral("Соединение установлено "));
        QVERIFY(frame(*w, QStringLiteral("FrameChat"))->isVisible());
        QVERIFY(!w->adverSeaOpen());
        QCOMPARE(w->state().gameOn, true);
    }
    QCOMPARE(frame(c, QStringLiteral("FrameAdver"))->property("caption").toString(),
             QStringLiteral("Капитан (сеть)"));
    const QString notYet = QStringLiteral("Соперник еще не расставил корабли");
    FormMain& first = serverFirst ? s : c;
    FormMain& second = serverFirst ? c : s;
    QVERIFY(ready(first));
    QCOMPARE(status(first), notYet);
    // The partner is ready; its fleet stays unseen until the reveal.
    QTRY_VERIFY(status(second).startsWith(QStringLiteral("Соперник расставил корабли")));
    QVERIFY(barTwips(second, false, 0).Top >= 3000);
    for (int ship = 0; ship < ShipCount; ++ship)
        QVERIFY(!adverBar(second, ship)->isVisible());
    QCOMPARE(status(second), serverFirst
                                 ? QStringLiteral("Соперник расставил корабли. Он стреляет")
                                 : QStringLiteral("Соперник расставил корабли. Вы стреляете"));
    QVERIFY(ready(second));
    QTRY_VERIFY(status(first).startsWith(QStringLiteral("Соперник расставил корабли")));
    QVERIFY(barTwips(first, false, 0).Top >= 3000);
    for (int ship = 0; ship < ShipCount; ++ship)
        QVERIFY(!adverBar(first, ship)->isVisible());
    if (serverFirst) {
        QCOMPARE(status(s), QStringLiteral("Соперник расставил корабли. Вы стреляете"));
        QCOMPARE(status(c), QStringLiteral("Соперник стреляет"));
    } else {
        QCOMPARE(status(s), QStringLiteral("Вы стреляете"));
        QCOMPARE(status(c), QStringLiteral("Соперник расставил корабли. Он стреляет"));
    }
    QVERIFY(s.adverSeaOpen());
    QVERIFY(!c.adverSeaOpen());

    // The client's press while the sea is closed lands on the cover.
    shoot(c, firstWater(c.state()));
    QCOMPARE(c.state().Adver.Status.Shots, Integer{0});

    // The server misses: its sea closes, the client's opens.
    const int sMiss = firstWater(s.state());
    shoot(s, sMiss);
    QCOMPARE(status(s), QStringLiteral("Стреляет соперник"));
    QVERIFY(!s.adverSeaOpen());
    QTRY_COMPARE(c.state().Me.Cell[static_cast<size_t>(sMiss)], Integer{CellMiss});
    QTRY_COMPARE(status(c), QStringLiteral("Вы стреляете"));
    QVERIFY(c.adverSeaOpen());
    // The client misses back.
    const int cMiss = firstWater(c.state());
    shoot(c, cMiss);
    QTRY_COMPARE(s.state().Me.Cell[static_cast<size_t>(cMiss)], Integer{CellMiss});
    QTRY_VERIFY(s.adverSeaOpen());
    QCOMPARE(status(s), QStringLiteral("Вы стреляете"));
    // The server sinks everything.
    int shots = 0;
    for (int ship = 0; ship < ShipCount; ++ship)
        for (int cell : adverShipCells(s.state(), ship)) {
            shoot(s, cell);
            ++shots;
            if (s.state().gameMode != GameMode::None)
                QCOMPARE(status(s), QStringLiteral("Вы стреляете"));
            QTRY_COMPARE(c.state().Me.Status.Shots, s.state().Adver.Status.Shots);
        }
    QCOMPARE(shots, 20);
    QCOMPARE(status(s), QStringLiteral("Вы выиграли!"));
    QTRY_COMPARE(status(c), QStringLiteral("Вы проиграли!"));
    QCOMPARE(c.state().gameMode, GameMode::None);
    QCOMPARE(p.dialogs.boxes.count(QStringLiteral("Вы выиграли!")), 1);
    QCOMPARE(p.dialogs.boxes.count(QStringLiteral("Вы проиграли!")), 1);
    // Opened at the end: both hold both fleets, the same ships on the same
    // cells (ships of one length may take each other's bars), on the sea.
    QCOMPARE(fairplay::fleetCells(fairplay::fleetOf(s.state().Adver)),
             fairplay::fleetCells(fairplay::fleetOf(c.state().Me)));
    QCOMPARE(fairplay::fleetCells(fairplay::fleetOf(c.state().Adver)),
             fairplay::fleetCells(fairplay::fleetOf(s.state().Me)));
    QVERIFY(barTwips(s, false, 0).Top < 3000 && barTwips(c, false, 0).Top < 3000);
    // The loser sees the winner's ships, none of them sunk, where they stood
    // (under the Admirals table for now).
    for (int ship = 0; ship < ShipCount; ++ship)
        QVERIFY(adverBar(c, ship)->isVisibleTo(adverBar(c, ship)->parentWidget()));
    // The panels made one after another keep the window's drawing order: the
    // chat under the network panel, under the Admirals table, under the cover
    // of a flight.
    for (FormMain* w : {&s, &c}) {
        const QObjectList order = w->centralWidget()->children();
        const auto at = [&](const char* name) {
            return order.indexOf(frame(*w, QString::fromLatin1(name)));
        };
        QVERIFY(at("FrameMe") < at("FrameChat"));
        QVERIFY(at("FrameChat") < at("FrameNetParam"));
        QVERIFY(at("FrameNetParam") < at("FrameLiders"));
        QVERIFY(at("FrameLiders") <
                order.indexOf(w->findChild<QWidget*>(QStringLiteral("FlightCover"))));
    }
    // The Admirals rows: the winner's name on both sides, 21 shots.
    QCOMPARE(s.state().LiderNewRow, Integer{1});
    QCOMPARE(box(s, QStringLiteral("TextLiders(1)"))->text(), QStringLiteral("Капитан"));
    QCOMPARE(c.state().LiderNewRow, Integer{1});
    QCOMPARE(box(c, QStringLiteral("TextLiders(1)"))->text(), QStringLiteral("Капитан (сеть)"));
    QCOMPARE(label(c, QStringLiteral("LabelRat(1)"))->text(), QStringLiteral("21"));
    // The winner names the row; the loser's row follows.
    QLineEdit* row = box(s, QStringLiteral("TextLiders(1)"));
    row->selectAll();
    typeText(row, QStringLiteral("Нахимов"));
    QCOMPARE(s.state().Set.CurName, QStringLiteral("Нахимов"));
    QTRY_COMPARE(box(c, QStringLiteral("TextLiders(1)"))->text(), QStringLiteral("Нахимов (сеть)"));
    QCOMPARE(c.state().LiderName[1], QStringLiteral("Нахимов (сеть)"));
    // The connection outlives the game.
    QCOMPARE(status(c, 1), QStringLiteral("Соединение установлено "));
}

void TestNetworkGame::chatBothWays() {
    Players p;
    QVERIFY(p.connect());
    QPlainTextEdit* mine =
        p.server->findChild<QPlainTextEdit*>(QStringLiteral("TextMessageFromMe"));
    QPlainTextEdit* theirs =
        p.client->findChild<QPlainTextEdit*>(QStringLiteral("TextMessageFromAdver"));
    mine->setFocus();
    typeText(mine, QStringLiteral("Привет, соперник"));
    QTest::keyClick(mine, Qt::Key_Return); // a new line, not "Авто"
    typeText(mine, QStringLiteral("ход?"));
    QTRY_COMPARE(theirs->toPlainText(), QStringLiteral("Привет, соперник\nход?"));
    QVERIFY(command(*p.server, 2)->isVisible());
    QVERIFY(!command(*p.server, 1)->isEnabled()); // "Авто" did not run
    // And back; deleting everything sends the empty text.
    QPlainTextEdit* back =
        p.client->findChild<QPlainTextEdit*>(QStringLiteral("TextMessageFromMe"));
    back->setFocus();
    typeText(back, QStringLiteral("да"));
    QPlainTextEdit* seen =
        p.server->findChild<QPlainTextEdit*>(QStringLiteral("TextMessageFromAdver"));
    QTRY_COMPARE(seen->toPlainText(), QStringLiteral("да"));
    back->clear();
    QTRY_COMPARE(seen->toPlainText(), QString());
}

void TestNetworkGame::renameInPlace() {
    Players p;
    QVERIFY(p.connect());
    FormMain& c = *p.client;
    QWidget* name = c.findChild<QWidget*>(QStringLiteral("LabelMeName"));
    QTest::mouseDClick(name, Qt::LeftButton);
    QLineEdit* edit = box(c, QStringLiteral("TextMeName(1)"));
    QVERIFY(edit->isVisible());
    QCOMPARE(status(c), QStringLiteral("Введите Ваше имя и нажмите \"Enter\""));
    typeText(edit, QStringLiteral("  Юнга  "));
    QTest::keyClick(edit, Qt::Key_Return);
    QVERIFY(!edit->isVisible());
    QCOMPARE(c.state().Set.CurName, QStringLiteral("Юнга"));
    QCOMPARE(label(c, QStringLiteral("LabelMeName"))->text(), QStringLiteral(" Юнга "));
    QVERIFY(!command(c, 1)->isEnabled()); // Enter ended the edit, it pressed no "Авто"
    QTRY_COMPARE(frame(*p.server, QStringLiteral("FrameAdver"))->property("caption").toString(),
                 QStringLiteral("Юнга (сеть)"));
}

void TestNetworkGame::panelMessages_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<bool>("client");
    QTest::addColumn<QString>("address");
    QTest::addColumn<QString>("message");
    QTest::newRow("no name") << "" << false << ""
                             << "Введите Ваше имя!";
    QTest::newRow("client without an address")
        << "Капитан" << true << ""
        << "Введите IP адрес компьютера соперника и повторите соединение!";
}

void TestNetworkGame::panelMessages() {
    QFETCH(QString, name);
    QFETCH(bool, client);
    QFETCH(QString, address);
    QFETCH(QString, message);
    Ui ui;
    QVERIFY(ui.open());
    FormMain& w = ui.w();
    w.newNetworkGame();
    QCOMPARE(status(w), QStringLiteral("Настройка игры по сети"));
    QCOMPARE(status(w, 1), QStringLiteral("Соединение отсутствует "));
    QVERIFY(frame(w, QStringLiteral("FrameNetParam"))->isVisible());
    QVERIFY(!box(w, QStringLiteral("TextIPAdver"))->isVisible());
    box(w, QStringLiteral("TextMeName(0)"))->setText(name);
    if (client) {
        QTest::mouseClick(w.findChild<QRadioButton*>(QStringLiteral("OptionServer(1)")),
                          Qt::LeftButton);
        QVERIFY(box(w, QStringLiteral("TextIPAdver"))->isVisible());
    }
    // Enter presses "Соединение...".
    QTest::keyClick(&w, Qt::Key_Return);
    QCOMPARE(ui.dialogs.boxes, QStringList{message});
    QVERIFY(frame(w, QStringLiteral("FrameNetParam"))->isVisible());
}

// What a raw peer sends out of turn changes nothing (a fleet that breaks the
// rules ends the game: refusedFleetEndsTheGame).
void TestNetworkGame::refusedInputLeavesTheGame() {
    Ui ui;
    QVERIFY(ui.open());
    FormMain& w = ui.w();
    quiet(w);
    w.state().Set.LocalPortNum = freePort();
    w.newNetworkGame();
    click(w.findChild<QPushButton*>(QStringLiteral("CommandConnection")));
    QTcpSocket peer;
    peer.connectToHost(QHostAddress::LocalHost, static_cast<quint16>(w.state().Set.LocalPortNum));
    QVERIFY(peer.waitForConnected(2000));
    QTRY_COMPARE(w.state().gameMode, GameMode::Network);
    const GameState before = w.state();
    auto send = [&](const QByteArray& bytes) {
        peer.write(bytes);
        peer.flush();
        QTest::qWait(60);
    };
    send("NNN5");   // before my "Готово"
    send("NNN123"); // not a cell
    QCOMPARE(w.state().Me.Shot, before.Me.Shot);
    QCOMPARE(w.state().Me.Status, before.Me.Status);
    QCOMPARE(w.state().Adver.ShipCell, before.Adver.ShipCell);
    QCOMPARE(w.state().placing, true);
    // A real fleet then arrives and is taken.
    send("SHP" + QByteArray("000200240400430460600620640660"));
    QTRY_COMPARE(status(w), QStringLiteral("Соперник расставил корабли. Вы стреляете"));
    // A shot while my own turn is on (the sea open) is refused.
    QVERIFY(ready(w));
    send("NNN7");
    QCOMPARE(w.state().Me.Status.Shots, Integer{0});
}

void TestNetworkGame::peerClosing_data() {
    QTest::addColumn<int>("phase");
    QTest::newRow("placing") << 0;
    QTest::newRow("battle") << 1;
    QTest::newRow("after the game") << 2;
}

// The other player quits: the connection field says so, nothing else changes,
// and my next message finds no connection. In the battle, played fair, no shot
// of mine can be answered any more: the game ends, the partner gone before the
// check of its fleet.
void TestNetworkGame::peerClosing() {
    QFETCH(int, phase);
    Players p;
    QVERIFY(p.connect());
    FormMain& s = *p.server;
    if (phase >= 1) {
        QVERIFY(ready(s));
        QVERIFY(ready(*p.client));
        QTRY_VERIFY(s.adverSeaOpen());
    }
    if (phase == 2) {
        for (int ship = 0; ship < ShipCount; ++ship)
            for (int cell : adverShipCells(s.state(), ship))
                shoot(s, cell);
        QCOMPARE(status(s), QStringLiteral("Вы выиграли!"));
    }
    const GameState before = s.state();
    p.client.reset();
    QTRY_COMPARE(status(s, 1), QStringLiteral("Соединение отсутствует "));
    if (phase == 1) {
        QTRY_COMPARE(p.dialogs.boxes.count(NetworkGame::leftText()), 1);
        QCOMPARE(s.state().gameMode, GameMode::None);
        QCOMPARE(s.state().LiderNewRow, before.LiderNewRow);
        return;
    }
    QCOMPARE(s.state().gameMode, before.gameMode);
    QCOMPARE(s.state().placing, before.placing);
    QCOMPARE(status(s), before.StatusText[0]);
}

// "Закончить текущую игру?" answered No when a client comes: the computer game
// goes on and the client sees the connection gone.
void TestNetworkGame::noAnswerClosesTheConnection() {
    Players p;
    FormMain& s = *p.server;
    FormMain& c = *p.client;
    s.newNetworkGame();
    click(s.findChild<QPushButton*>(QStringLiteral("CommandConnection")));
    action(s, QStringLiteral("MnuGameNewComp"))->trigger(); // a computer game meanwhile
    QVERIFY(ready(s));
    p.dialogs.answer = false;
    c.newNetworkGame();
    QTest::mouseClick(c.findChild<QRadioButton*>(QStringLiteral("OptionServer(1)")),
                      Qt::LeftButton);
    typeText(box(c, QStringLiteral("TextIPAdver")), QStringLiteral("localhost"));
    click(c.findChild<QPushButton*>(QStringLiteral("CommandConnection")));
    QTRY_COMPARE(p.dialogs.questions.size(), 1);
    QCOMPARE(s.state().gameMode, GameMode::Computer);
    QCOMPARE(s.state().gameOn, true);
    QTRY_COMPARE(status(c, 1), QStringLiteral("Соединение отсутствует "));
}

void TestNetworkGame::connectsByAddress_data() {
    QTest::addColumn<QString>("address");
    QTest::newRow("IPv4") << "127.0.0.1";
    QTest::newRow("IPv6") << "::1";
    QTest::newRow("host name") << "localhost";
}

void TestNetworkGame::connectsByAddress() {
    QFETCH(QString, address);
    Players p;
    QVERIFY(p.connect(QStringLiteral("Капитан"), QStringLiteral("Боцман"), address));
    QCOMPARE(status(*p.client, 1), QStringLiteral("Соединение установлено "));
}

// "Игра по сети" again, or Yes to "Закончить текущую игру?", closes the connection.
void TestNetworkGame::leavingClosesTheConnection_data() {
    QTest::addColumn<bool>("viaNewComputerGame");
    QTest::newRow("Игра по сети again") << false;
    QTest::newRow("Игра с компьютером, Yes") << true;
}

void TestNetworkGame::leavingClosesTheConnection() {
    QFETCH(bool, viaNewComputerGame);
    Players p;
    QVERIFY(p.connect());
    p.dialogs.answer = true;
    if (viaNewComputerGame)
        action(*p.server, QStringLiteral("MnuGameNewComp"))->trigger();
    else
        p.server->newNetworkGame();
    QCOMPARE(p.dialogs.questions.size(), 1);
    QVERIFY(!p.server->link().isConnected());
    QTRY_COMPARE(status(*p.client, 1), QStringLiteral("Соединение отсутствует "));
    QCOMPARE(p.client->state().gameMode, GameMode::Network); // the peer's game goes on locally
}

// Two network games in the same two windows, with a game against the computer
// between them: the chat of the first game does not show in the second, and
// each window keeps one chat and one network panel.
void TestNetworkGame::secondNetworkGameInTheSameWindows() {
    Players p;
    QVERIFY(p.connect());
    auto* mine = p.server->findChild<QPlainTextEdit*>(QStringLiteral("TextMessageFromMe"));
    mine->setFocus();
    typeText(mine, QStringLiteral("первая игра"));
    auto* theirs = p.client->findChild<QPlainTextEdit*>(QStringLiteral("TextMessageFromAdver"));
    QTRY_COMPARE(theirs->toPlainText(), QStringLiteral("первая игра"));

    p.dialogs.answer = true;
    action(*p.server, QStringLiteral("MnuGameNewComp"))->trigger();
    QVERIFY(!p.server->findChild<QWidget*>(QStringLiteral("FrameChat"))->isVisible());
    QTRY_COMPARE(status(*p.client, 1), QStringLiteral("Соединение отсутствует "));

    // The address box still holds the first game's address.
    QCOMPARE(box(*p.client, QStringLiteral("TextIPAdver"))->text(), QStringLiteral("127.0.0.1"));
    QVERIFY(p.connect(QStringLiteral("Капитан"), QStringLiteral("Боцман"), QString()));
    for (FormMain* w : {p.server.get(), p.client.get()}) {
        QCOMPARE(w->findChildren<QWidget*>(QStringLiteral("FrameChat")).size(), 1);
        QCOMPARE(w->findChildren<QWidget*>(QStringLiteral("FrameNetParam")).size(), 1);
        QVERIFY(w->findChild<QWidget*>(QStringLiteral("FrameChat"))->isVisible());
        QVERIFY(!w->findChild<QWidget*>(QStringLiteral("FrameNetParam"))->isVisible());
        for (const char* name : {"TextMessageFromMe", "TextMessageFromAdver"})
            QCOMPARE(w->findChild<QPlainTextEdit*>(QString::fromLatin1(name))->toPlainText(),
                     QString());
    }
    // The new game's chat goes through as the first one did.
    mine->setFocus();
    typeText(mine, QStringLiteral("вторая"));
    QTRY_COMPARE(theirs->toPlainText(), QStringLiteral("вторая"));
}

// A raw server: its greeting starts the game once; a second one is ignored.
void TestNetworkGame::greetingOnlyOnce() {
    Ui ui;
    QVERIFY(ui.open());
    FormMain& w = ui.w();
    QTcpServer raw;
    QVERIFY(raw.listen(QHostAddress::LocalHost, 0));
    w.state().Set.LocalPortNum = raw.serverPort();
    w.newNetworkGame();
    QTest::mouseClick(w.findChild<QRadioButton*>(QStringLiteral("OptionServer(1)")),
                      Qt::LeftButton);
    typeText(box(w, QStringLiteral("TextIPAdver")), QStringLiteral("127.0.0.1"));
    click(w.findChild<QPushButton*>(QStringLiteral("CommandConnection")));
    QVERIFY(raw.waitForNewConnection(3000));
    QTcpSocket* peer = raw.nextPendingConnection();
    peer->write(encodeMessage(yesMessage(QStringLiteral("Капитан"))));
    peer->flush();
    QTRY_COMPARE(w.state().gameMode, GameMode::Network);
    // The answer, and nothing before it: my name, unframed for a peer that did not greet.
    const QByteArray answer = encodeMessage(nameMessage(QStringLiteral("Вы")));
    QByteArray heard;
    QTRY_VERIFY((heard += peer->readAll()).size() >= answer.size());
    QTest::qWait(3 * Connection::SendGapMs);
    QCOMPARE(heard + peer->readAll(), answer);
    click(command(w, 2));
    const TwipRect placed = barTwips(w, true, 0);
    peer->write(encodeMessage(yesMessage(QStringLiteral("Капитан"))));
    peer->flush();
    QTest::qWait(100);
    QVERIFY(ui.dialogs.questions.isEmpty());
    QCOMPARE(barTwips(w, true, 0).Left, placed.Left);
    QCOMPARE(w.state().placing, true);
}

// The game's own way to the network: the module beside the executable, loaded
// on the first network game. Two windows connect through it, chat and shoot.
void TestNetworkGame::throughTheModule() {
    const QString module = QStringLiteral(TARNOK_NETWORK_MODULE);
    QVERIFY(QFileInfo::exists(module));
    AppServices services;
    services.network = networkFromModule(module);
    Players p(services);
    // Asking whether there is a network, as the Game menu and every dropped ship
    // do, leaves the module unloaded.
    auto* menu = p.server->findChild<QMenu*>(QStringLiteral("MnuGame"));
    QVERIFY(menu);
    QMetaObject::invokeMethod(menu, "aboutToShow");
    QCOMPARE(action(*p.server, QStringLiteral("MnuGameNewNet"))->isEnabled(), NetworkPresent());
    QVERIFY(!QLibrary(module).isLoaded());
    QVERIFY(p.connect());
    QVERIFY(QLibrary(module).isLoaded());
    FormMain& s = *p.server;
    FormMain& c = *p.client;
    QVERIFY(!box(s, QStringLiteral("TextIPMe"))->text().isEmpty());
    QPlainTextEdit* mine = s.findChild<QPlainTextEdit*>(QStringLiteral("TextMessageFromMe"));
    typeText(mine, QStringLiteral("Привет"));
    QTRY_COMPARE(
        c.findChild<QPlainTextEdit*>(QStringLiteral("TextMessageFromAdver"))->toPlainText(),
        QStringLiteral("Привет"));
    QVERIFY(ready(s));
    QVERIFY(ready(c));
    QTRY_VERIFY(s.adverSeaOpen());
    const int miss = firstWater(s.state());
    shoot(s, miss);
    QTRY_COMPARE(c.state().Me.Cell[static_cast<size_t>(miss)], Integer{CellMiss});
    QTRY_VERIFY(c.adverSeaOpen());
    // The peer leaving is seen through the module too.
    p.client.reset();
    QTRY_COMPARE(status(s, 1), QStringLiteral("Соединение отсутствует "));
}

void TestNetworkGame::withoutTheModule_data() {
    QTest::addColumn<bool>("missingFile");
    QTest::newRow("no network given") << false;
    QTest::newRow("module file missing") << true;
}

// A game that cannot load its network module says so at "Игра по сети" and
// keeps the game under way; the item goes grey the next time the menu opens.
void TestNetworkGame::withoutTheModule() {
    QFETCH(bool, missingFile);
    QTemporaryDir dir;
    AppServices services;
    if (missingFile)
        services.network = networkFromModule(dir.filePath(QStringLiteral("libtarnok_network.so")));
    DialogRecorder dialogs;
    CueRecorder cues;
    FormMain w(nullptr, services);
    quiet(w);
    w.show();
    QVERIFY(autoAndReady(w));
    shoot(w, firstWater(w.state()));
    const GameState before = w.state();
    action(w, QStringLiteral("MnuGameNewNet"))->trigger();
    QCOMPARE(dialogs.boxes, QStringList{QStringLiteral(
                                "Игра по сети недоступна: не загружен сетевой модуль игры")});
    QVERIFY(dialogs.questions.isEmpty()); // the game was not offered to end
    QCOMPARE(w.state().gameMode, before.gameMode);
    QCOMPARE(w.state().gameOn, true);
    QCOMPARE(w.state().Adver.Status.Shots, before.Adver.Status.Shots);
    QVERIFY(!w.findChild<QWidget*>(QStringLiteral("FrameNetParam")));
    QVERIFY(frame(w, QStringLiteral("FrameAdver"))->isVisible());
    auto* menu = w.findChild<QMenu*>(QStringLiteral("MnuGame"));
    QVERIFY(menu);
    QMetaObject::invokeMethod(menu, "aboutToShow");
    QVERIFY(!action(w, QStringLiteral("MnuGameNewNet"))->isEnabled());
    // The computer game plays on.
    shoot(w, firstWater(w.state()));
    QVERIFY(w.state().Adver.Status.Shots > before.Adver.Status.Shots ||
            w.state().gameMode == GameMode::None);
}

// A plain peer takes everything waiting on its socket as one message. One that
// reads late (lateMs after data has come, so at the earliest lateMs after
// connecting) must still find each message of a game's start in a read of its
// own: the greeting, the name, the fleet, a shot.
void TestNetworkGame::lateReaderGetsOneMessagePerRead_data() {
    QTest::addColumn<bool>("windowServes");
    QTest::addColumn<int>("lateMs");
    for (int late : {0, 50, 300}) {
        QTest::addRow("window serves, peer reads %d ms late", late) << true << late;
        QTest::addRow("window is the client, peer reads %d ms late", late) << false << late;
    }
}

void TestNetworkGame::lateReaderGetsOneMessagePerRead() {
    QFETCH(bool, windowServes);
    QFETCH(int, lateMs);
    PeerGame p(windowServes);
    QList<QByteArray> reads;
    bool readPending = false;
    QVERIFY(p.open([&] {
        QObject::connect(p.peer, &QTcpSocket::readyRead, p.peer, [&] {
            if (readPending) return;
            readPending = true;
            QTimer::singleShot(lateMs, p.peer, [&] {
                readPending = false;
                reads << p.peer->readAll();
            });
        });
    }));
    FormMain& w = p.w();
    const auto heard = [&](const QByteArray& message) {
        return QTest::qWaitFor([&] { return !reads.isEmpty() && reads.last() == message; });
    };
    QList<QByteArray> expected;
    if (windowServes) {
        expected << helloBytes() << encodeMessage(yesMessage(QStringLiteral("Капитан")));
        QVERIFY(heard(expected.last()));
        p.send(encodeMessage(nameMessage(QStringLiteral("Боцман"))));
        QTRY_COMPARE(w.state().AdverName, QStringLiteral("Боцман (сеть)"));
    } else {
        expected << encodeMessage(nameMessage(QStringLiteral("Боцман")));
        QVERIFY(heard(expected.last()));
    }
    QVERIFY(ready(w));
    expected << encodeMessage(Message{Tag::Shp, fleetText(w.state().Me)});
    QVERIFY(heard(expected.last()));
    p.send("SHP" + PeerFleet);
    if (!windowServes) {
        // The peer fires first, and misses.
        QTRY_COMPARE(status(w), QStringLiteral("Соперник расставил корабли. Он стреляет"));
        p.send("NNN" + QByteArray::number(myWater(w.state())));
    }
    QTRY_VERIFY(w.adverSeaOpen());
    const int miss = firstWater(w.state());
    shoot(w, miss);
    expected << encodeMessage(shotMessage(miss));
    QVERIFY(heard(expected.last()));
    QTest::qWait(lateMs + 3 * Connection::SendGapMs); // and nothing after it
    QCOMPARE(p.peer->bytesAvailable(), qint64(0));
    const auto single = std::count_if(reads.begin(), reads.end(),
                                      [&](const QByteArray& r) { return expected.contains(r); });
    qInfo("reads that held one message: %lld of %lld", qlonglong(single), qlonglong(reads.size()));
    QCOMPARE(reads, expected);
}

// The peer's shot is one or two digits, ended by the end of what came or by the
// next tag; anything else is no shot: nothing changes, the status line says
// nothing new, and the peer's next shot is played as usual.
void TestNetworkGame::adversaryShotIsOneOrTwoDigits_data() {
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<int>("cell"); // -1: refused
    QTest::addColumn<QString>("chat");
    QTest::newRow("one digit") << QByteArray("NNN7") << 7 << QString();
    QTest::newRow("two digits") << QByteArray("NNN45") << 45 << QString();
    QTest::newRow("a shot and a chat text in one read")
        << "NNN45TTT" + cp(QStringLiteral("мимо?")) << 45 << QStringLiteral("мимо?");
    QTest::newRow("a letter after the digit") << QByteArray("NNN7a") << -1 << QString();
    QTest::newRow("a letter between the digits") << QByteArray("NNN4x5") << -1 << QString();
    QTest::newRow("a blank before the digit") << QByteArray("NNN 7") << -1 << QString();
    QTest::newRow("three digits") << QByteArray("NNN123") << -1 << QString();
    QTest::newRow("no digit") << QByteArray("NNN") << -1 << QString();
    QTest::newRow("a sign") << QByteArray("NNN-1") << -1 << QString();
}

void TestNetworkGame::adversaryShotIsOneOrTwoDigits() {
    QFETCH(QByteArray, bytes);
    QFETCH(int, cell);
    QFETCH(QString, chat);
    PeerGame p(true);
    QVERIFY(p.open());
    FormMain& w = p.w();
    p.send("SHP" + PeerFleet);
    QTRY_COMPARE(status(w), QStringLiteral("Соперник расставил корабли. Вы стреляете"));
    QVERIFY(ready(w));
    shoot(w, firstWater(w.state()));
    QCOMPARE(status(w), QStringLiteral("Стреляет соперник"));
    const GameState before = w.state();
    auto* fromAdver = w.findChild<QPlainTextEdit*>(QStringLiteral("TextMessageFromAdver"));

    p.send(bytes);
    if (cell >= 0) {
        QTRY_COMPARE(w.state().Me.Status.Shots, Integer{1});
        QVERIFY(w.state().Me.Cell[static_cast<size_t>(cell)] != CellUnknown);
        QTRY_COMPARE(fromAdver->toPlainText(), chat);
        return;
    }
    QTest::qWait(100); // what came is read and refused
    QCOMPARE(w.state().Me.Shot, before.Me.Shot);
    QCOMPARE(w.state().Me.Cell, before.Me.Cell);
    QCOMPARE(w.state().Me.Status, before.Me.Status);
    QCOMPARE(w.state().StatusText, before.StatusText);
    QVERIFY(!w.adverSeaOpen());
    QCOMPARE(fromAdver->toPlainText(), QString());
    // The game goes on: the peer's next shot is played.
    const int water = myWater(w.state());
    p.send("NNN" + QByteArray::number(water));
    QTRY_COMPARE(w.state().Me.Cell[static_cast<size_t>(water)], Integer{CellMiss});
    QCOMPARE(w.state().Me.Status.Shots, Integer{1});
    QCOMPARE(status(w), QStringLiteral("Вы стреляете"));
}

// A plain peer's fleet split across two reads, however far apart within the
// bound, is taken whole.
void TestNetworkGame::fleetSplitAcrossReads_data() {
    QTest::addColumn<int>("split");
    QTest::addColumn<int>("gapMs");
    QTest::newRow("after the tag, 100 ms") << 0 << 100;
    QTest::newRow("after 3 digits, 300 ms") << 3 << 300;
    QTest::newRow("after 29 digits, 1 s") << 29 << 1000;
}

void TestNetworkGame::fleetSplitAcrossReads() {
    QFETCH(int, split);
    QFETCH(int, gapMs);
    PeerGame p(true);
    QVERIFY(p.open());
    FormMain& w = p.w();
    p.send("SHP" + PeerFleet.left(split));
    QTest::qWait(gapMs);
    QCOMPARE(status(w), placingPrompt());
    p.send(PeerFleet.mid(split));
    QTRY_COMPARE(status(w), QStringLiteral("Соперник расставил корабли. Вы стреляете"));
    QCOMPARE(fleetText(w.state().Adver), QString::fromLatin1(PeerFleet));
    QVERIFY(ready(w));
    QCOMPARE(status(w), QStringLiteral("Вы стреляете"));
}

// Line breaks of the chat go out as CR LF, as a plain peer's multi-line box
// holds them; the peer's CR LF or LF show as line breaks in my box.
void TestNetworkGame::chatLineBreaksOnTheWire_data() {
    QTest::addColumn<QByteArray>("fromPeer");
    QTest::addColumn<QString>("shown");
    QTest::newRow("CR LF") << "TTT" + cp(QStringLiteral("один\r\nдва\r\n"))
                           << QStringLiteral("один\nдва\n");
    QTest::newRow("LF") << "TTT" + cp(QStringLiteral("один\nдва")) << QStringLiteral("один\nдва");
}

void TestNetworkGame::chatLineBreaksOnTheWire() {
    QFETCH(QByteArray, fromPeer);
    QFETCH(QString, shown);
    PeerGame p(true);
    QByteArray heard;
    QVERIFY(p.open([&] {
        QObject::connect(p.peer, &QTcpSocket::readyRead, p.peer,
                         [&] { heard += p.peer->readAll(); });
    }));
    FormMain& w = p.w();
    auto* mine = w.findChild<QPlainTextEdit*>(QStringLiteral("TextMessageFromMe"));
    mine->setFocus();
    typeText(mine, QStringLiteral("раз"));
    QTest::keyClick(mine, Qt::Key_Return);
    typeText(mine, QStringLiteral("два"));
    const QByteArray last = "TTT" + cp(QStringLiteral("раз\r\nдва"));
    QTRY_VERIFY(heard.endsWith(last));
    QCOMPARE(heard.count("\n"), heard.count("\r\n")); // no LF alone

    p.send(fromPeer);
    auto* theirs = w.findChild<QPlainTextEdit*>(QStringLiteral("TextMessageFromAdver"));
    QTRY_COMPARE(theirs->toPlainText(), shown);
    QCOMPARE(theirs->document()->blockCount(), int(shown.count(u'\n')) + 1);
}

// A pasted text longer than the box, with line breaks: the box keeps what fits
// with each break counted as the two characters it takes on the wire, and the
// peer gets all of it.
void TestNetworkGame::fullChatBoxWithLineBreaksReachesThePeer() {
    PeerGame p(true);
    QByteArray heard;
    QVERIFY(p.open([&] {
        QObject::connect(p.peer, &QTcpSocket::readyRead, p.peer,
                         [&] { heard += p.peer->readAll(); });
    }));
    FormMain& w = p.w();
    QString text;
    for (int i = 0; text.size() < MaxChatLength + 500; ++i)
        text += QStringLiteral("Строка %1\n").arg(i);
    auto* mine = w.findChild<QPlainTextEdit*>(QStringLiteral("TextMessageFromMe"));
    mine->setPlainText(text);
    const QString kept = mine->toPlainText();
    QCOMPARE(kept.size() + kept.count(u'\n'), MaxChatLength);
    QVERIFY(text.startsWith(kept));
    const QByteArray wire = "TTT" + cp(QString(kept).replace(u'\n', QStringLiteral("\r\n")));
    QTRY_VERIFY(heard.endsWith(wire));
}

namespace {

// What the network panel shows: each control's kind, name or caption, place
// and size, and whether it is shown, checked and enabled.
QStringList panelLooks(FormMain& w) {
    QWidget* panel = frame(w, QStringLiteral("FrameNetParam"));
    QStringList out;
    for (QWidget* c : panel->findChildren<QWidget*>()) {
        QString name = c->objectName();
        if (auto* caption = qobject_cast<QLabel*>(c)) name += QLatin1Char('|') + caption->text();
        const auto* button = qobject_cast<QAbstractButton*>(c);
        out << QStringLiteral("%1 %2 %3 shown=%4 checked=%5 enabled=%6")
                   .arg(QString::fromLatin1(c->metaObject()->className()), name)
                   .arg(QStringLiteral("%1,%2 %3x%4")
                            .arg(c->x())
                            .arg(c->y())
                            .arg(c->width())
                            .arg(c->height()))
                   .arg(c->isVisibleTo(panel))
                   .arg(button && button->isChecked())
                   .arg(c->isEnabled());
    }
    return out;
}

// A window whose settings file holds the role, the address and the name.
std::unique_ptr<FormMain> windowWithRole(const QString& dir, bool server) {
    GameState stored;
    DefaultSettings(stored);
    stored.Set.server = server;
    stored.Set.TextIPAdver = QStringLiteral("192.168.0.7");
    stored.Set.CurName = QStringLiteral("Боцман");
    if (!WriteSettings(stored, settingsFileIn(dir))) return nullptr;
    AppServices services = testServices();
    services.settings = settingsFileIn(dir);
    return std::make_unique<FormMain>(nullptr, services);
}

QRadioButton* option(FormMain& w, int n) {
    return w.findChild<QRadioButton*>(QStringLiteral("OptionServer(%1)").arg(n));
}

} // namespace

// The client role stored in the settings: the network panel, made for the
// first time, looks exactly as a click on "Ваш компьютер клиент" leaves it.
void TestNetworkGame::storedClientRoleShowsTheAddress() {
    QTemporaryDir clientDir;
    QTemporaryDir serverDir;
    DialogRecorder dialogs;
    CueRecorder cues;
    const std::unique_ptr<FormMain> stored = windowWithRole(clientDir.path(), false);
    const std::unique_ptr<FormMain> clicked = windowWithRole(serverDir.path(), true);
    QVERIFY(stored && clicked);
    for (FormMain* w : {stored.get(), clicked.get()}) {
        w->show();
        QVERIFY(QTest::qWaitForWindowExposed(w));
        w->newNetworkGame();
    }
    QVERIFY(!box(*clicked, QStringLiteral("TextIPAdver"))->isVisible());
    QTest::mouseClick(option(*clicked, 1), Qt::LeftButton);

    FormMain& w = *stored;
    QVERIFY(option(w, 1)->isChecked());
    QVERIFY(box(w, QStringLiteral("TextIPAdver"))->isVisible());
    QVERIFY(w.findChild<QLabel*>(QStringLiteral("Label33"))->isVisible());
    QCOMPARE(box(w, QStringLiteral("TextIPAdver"))->text(), QStringLiteral("192.168.0.7"));
    QCOMPARE(panelLooks(w), panelLooks(*clicked));
    // The panel opened again, and the role clicked both ways.
    w.newNetworkGame();
    QCOMPARE(panelLooks(w), panelLooks(*clicked));
    QTest::mouseClick(option(w, 0), Qt::LeftButton);
    QVERIFY(!box(w, QStringLiteral("TextIPAdver"))->isVisible());
    QVERIFY(!w.findChild<QLabel*>(QStringLiteral("Label33"))->isVisible());
    QTest::mouseClick(option(w, 1), Qt::LeftButton);
    QCOMPARE(panelLooks(w), panelLooks(*clicked));
    QCOMPARE(w.focusWidget(), box(w, QStringLiteral("TextIPAdver")));
}

// A peer comes while the person is in a game against the computer, and the
// peer's messages arrive while "Закончить текущую игру?" is open. Yes: they are
// handled once the network game stands, in order (the fleet is taken). No: the
// connection closes, they are dropped, and the computer game goes on as it was.
void TestNetworkGame::messagesWaitForTheQuestion_data() {
    QTest::addColumn<bool>("windowServes");
    QTest::addColumn<bool>("answer");
    QTest::newRow("server, Yes") << true << true;
    QTest::newRow("server, No") << true << false;
    QTest::newRow("client, Yes") << false << true;
    QTest::newRow("client, No") << false << false;
}

void TestNetworkGame::messagesWaitForTheQuestion() {
    QFETCH(bool, windowServes);
    QFETCH(bool, answer);
    PeerGame p(windowServes);
    QVERIFY(p.ui.open());
    FormMain& w = p.w();
    quiet(w);
    QSignalSpy takenIn(&w.link(), &Link::messageReceived);
    QByteArray heard;
    GameState before;
    p.ui.dialogs.answer = answer;
    p.ui.dialogs.onQuestion = [&] {
        if (windowServes) {
            // The peer hears "YES" and answers with its name and its fleet.
            QVERIFY(QTest::qWaitFor([&] {
                heard += p.peer->readAll();
                return heard.contains("YES");
            }));
            p.send(encodeMessage(nameMessage(QStringLiteral("Боцман"))));
            QTest::qWait(50);
        }
        p.send("SHP" + PeerFleet);
        QTest::qWait(200); // they arrive, the question still open
        if (windowServes) QCOMPARE(takenIn.count(), 2);
    };
    const auto computerGame = [&] {
        action(w, QStringLiteral("MnuGameNewComp"))->trigger();
        QVERIFY(ready(w));
        shoot(w, firstWater(w.state()));
        before = w.state();
    };
    QVERIFY(p.connect({}, computerGame));
    QTRY_COMPARE(p.ui.dialogs.questions, QStringList{QStringLiteral("Закончить текущую игру?")});
    const QString peerName =
        windowServes ? QStringLiteral("Боцман (сеть)") : QStringLiteral("Капитан (сеть)");
    if (answer) {
        QTRY_COMPARE(w.state().gameMode, GameMode::Network);
        QTRY_COMPARE(status(w), windowServes
                                    ? QStringLiteral("Соперник расставил корабли. Вы стреляете")
                                    : QStringLiteral("Соперник расставил корабли. Он стреляет"));
        QCOMPARE(fleetText(w.state().Adver), QString::fromLatin1(PeerFleet));
        QCOMPARE(w.state().AdverName, peerName);
        QCOMPARE(status(w, 1), QStringLiteral("Соединение установлено "));
        // And the game is played.
        QVERIFY(ready(w));
        if (windowServes) {
            const int miss = firstWater(w.state());
            shoot(w, miss);
            QVERIFY(QTest::qWaitFor([&] {
                heard += p.peer->readAll();
                return heard.endsWith(encodeMessage(shotMessage(miss)));
            }));
        } else {
            p.send("NNN" + QByteArray::number(myWater(w.state())));
            QTRY_VERIFY(w.adverSeaOpen());
            QCOMPARE(w.state().Me.Status.Shots, Integer{1});
        }
        return;
    }
    QTRY_COMPARE(p.peer->state(), QAbstractSocket::UnconnectedState);
    QTest::qWait(100);
    QCOMPARE(w.state().gameMode, GameMode::Computer);
    QCOMPARE(w.state().gameOn, true);
    QCOMPARE(w.state().AdverName, before.AdverName);
    for (size_t i = 0; i < ShipCount; ++i) {
        const int ship = static_cast<int>(i);
        QCOMPARE(barTwips(w, false, ship).Left, barTwips(w, before, false, ship).Left);
        QCOMPARE(barTwips(w, false, ship).Top, barTwips(w, before, false, ship).Top);
    }
    QCOMPARE(w.state().Adver.Status, before.Adver.Status);
    QCOMPARE(status(w), before.StatusText[0]);
    QCOMPARE(status(w, 1), QStringLiteral("Соединение отсутствует "));
    const QWidget* chatPanel = frame(w, QStringLiteral("FrameChat"));
    QVERIFY(!chatPanel || !chatPanel->isVisible());
    // The computer game plays on.
    shoot(w, firstWater(w.state()));
    QVERIFY(w.state().Adver.Status.Shots > before.Adver.Status.Shots ||
            w.state().gameMode == GameMode::None);
}

// A fleet that breaks the placement rule: the person is told, no shot is fired
// or taken against it, the connection closes, and the window is ready for a
// new game.
void TestNetworkGame::refusedFleetEndsTheGame_data() {
    QTest::addColumn<bool>("windowServes");
    QTest::addColumn<bool>("afterReady");
    QTest::addColumn<QByteArray>("bytes");
    // Ship 1 lying under ship 0.
    const QByteArray touching = "SHP000100" + PeerFleet.mid(6);
    QTest::newRow("server placing, ships touching") << true << false << touching;
    QTest::newRow("server after Готово, ships touching") << true << true << touching;
    QTest::newRow("server placing, touching fleet and a shot in one read")
        << true << false << touching + "NNN5";
    QTest::newRow("client placing, ten ships on one cell")
        << false << false << "SHP" + QByteArray(30, '0');
    QTest::newRow("client after Готово, ships touching") << false << true << touching;
    QTest::newRow("client after Готово, a letter in the fleet")
        << false << true << QByteArray("SHP0123x56");
    QTest::newRow("server after Готово, a fleet that never gets its 30 digits")
        << true << true << QByteArray("SHP0123");
}

void TestNetworkGame::refusedFleetEndsTheGame() {
    QFETCH(bool, windowServes);
    QFETCH(bool, afterReady);
    QFETCH(QByteArray, bytes);
    PeerGame p(windowServes);
    QVERIFY(p.open());
    FormMain& w = p.w();
    if (afterReady) QVERIFY(ready(w));
    const GameState before = w.state();
    p.send(bytes);
    QTRY_COMPARE_WITH_TIMEOUT(p.ui.dialogs.boxes,
                              QStringList{QStringLiteral("Корабли соперника расставлены не по "
                                                         "правилам! Игра по сети прекращена.")},
                              3 * Connection::FleetWaitMs);
    // What the window shows next.
    QCOMPARE(status(w, 1), QStringLiteral("Соединение отсутствует "));
    QCOMPARE(status(w), QStringLiteral("Готов к игре"));
    QCOMPARE(w.state().gameMode, GameMode::None);
    QCOMPARE(w.state().gameOn, false);
    QVERIFY(!w.adverSeaOpen());
    for (int i = 0; i < 3; ++i)
        QVERIFY(!command(w, i)->isVisible());
    QVERIFY(frame(w, QStringLiteral("FrameMe"))->isVisible());
    QCOMPARE(w.state().Adver.ShipCell, before.Adver.ShipCell);
    QTRY_COMPARE(p.peer->state(), QAbstractSocket::UnconnectedState);
    // No shot is taken against it, none fired at it, no ship moves.
    QTest::qWait(100);
    QCOMPARE(w.state().Me.Status.Shots, Integer{0});
    shoot(w, 0);
    shoot(w, 55);
    QCOMPARE(w.state().Adver.Shot, before.Adver.Shot);
    QCOMPARE(w.state().Adver.Status.Shots, Integer{0});
    const QPoint home = meBar(w, 6)->pos();
    dragBar(w, 6, cellCorner(99));
    QCOMPARE(meBar(w, 6)->pos(), home);
    QCOMPARE(p.ui.dialogs.boxes.size(), 1);
    // The Game menu offers a new game, which starts without a question.
    auto* menu = w.findChild<QMenu*>(QStringLiteral("MnuGame"));
    QMetaObject::invokeMethod(menu, "aboutToShow");
    QVERIFY(action(w, QStringLiteral("MnuGameNewComp"))->isEnabled());
    QVERIFY(action(w, QStringLiteral("MnuGameLiders"))->isEnabled());
    action(w, QStringLiteral("MnuGameNewComp"))->trigger();
    QVERIFY(p.ui.dialogs.questions.isEmpty());
    QCOMPARE(w.state().gameMode, GameMode::Computer);
    QVERIFY(command(w, 2)->isVisible());
    QVERIFY(autoAndReady(w));
    shoot(w, firstWater(w.state()));
    QVERIFY(w.state().Adver.Status.Shots >= 1);
}

// A client comes while the person's shot at the computer is still flying: the
// question "Закончить текущую игру?" waits for the shot to end.
void TestNetworkGame::connectionDuringAShotWaitsForIt() {
    PeerGame p(true);
    QVERIFY(p.ui.open());
    FormMain& w = p.w();
    quiet(w);
    bool askedMidShot = true;
    p.ui.dialogs.answer = true;
    p.ui.dialogs.onQuestion = [&] { askedMidShot = w.inputLocked(); };
    QVERIFY(p.connect({}, [&] {
        action(w, QStringLiteral("MnuGameNewComp"))->trigger();
        QVERIFY(ready(w));
        setItem(w, QStringLiteral("MnuViewAniBomb"), true);
        // The peer connects while the bomb flies.
        p.dialer.connectToHost(QHostAddress::LocalHost,
                               static_cast<quint16>(w.state().Set.LocalPortNum));
        shoot(w, firstWater(w.state()));
        QVERIFY(p.ui.dialogs.questions.isEmpty() || !askedMidShot);
    }));
    QTRY_COMPARE(p.ui.dialogs.questions.size(), 1);
    QVERIFY(!askedMidShot);
    QTRY_COMPARE(w.state().gameMode, GameMode::Network);
    QCOMPARE(w.state().Me.Status.Shots, Integer{0}); // a new game, whole
    QCOMPARE(w.state().Adver.Status.Shots, Integer{0});
}
