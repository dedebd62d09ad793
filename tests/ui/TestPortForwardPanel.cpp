#include "TestPortForwardPanel.h"

#include "UiFixture.h"
#include "net/NetPlayer.h"
#include "net/Protocol.h"
#include "settings/SettingsFile.h"

#include <QCheckBox>
#include <QClipboard>
#include <QFile>
#include <QGuiApplication>
#include <QLabel>
#include <QRadioButton>
#include <QSettings>
#include <QTcpServer>
#include <QTemporaryDir>
#include <QTimer>
#include <QtTest>

using namespace tarnok;
using namespace tarnok::test;

namespace {

// A router as the window sees it through the network module: each start is
// answered from the event loop with `answer`; starts and stops are counted.
struct FakeRouter {
    PortMapOutcome answer;
    QStringList ipv6;
    int starts = 0;
    int stops = 0;
    int destroyed = 0;
    std::uint16_t port = 0;
    bool active = false;
};

class FakeBackend : public PortMapBackend {
public:
    FakeBackend(FakeRouter& router, PortMapEvents events)
        : router_(router), events_(std::move(events)) {}
    ~FakeBackend() override { ++router_.destroyed; }
    void start(std::uint16_t port) override {
        ++router_.starts;
        router_.port = port;
        router_.active = true;
        QTimer::singleShot(20, &guard_, [this] {
            if (!router_.ipv6.isEmpty()) events_.globalIPv6(router_.ipv6);
            events_.finished(router_.answer);
        });
    }
    void stop() override {
        ++router_.stops;
        router_.active = false;
    }
    bool active() const override { return router_.active; }

private:
    FakeRouter& router_;
    PortMapEvents events_;
    QObject guard_;
};

struct Window {
    Window(const QString& dir, FakeRouter* router) {
        AppServices services = testServices();
        services.settings = settingsFileIn(dir);
        services.optionsPath = dir + QStringLiteral("/options.ini");
        if (router)
            services.network.makePortMapper = [router](PortMapEvents events) {
                return std::make_unique<FakeBackend>(*router, std::move(events));
            };
        settingsPath = services.settings.path;
        optionsPath = services.optionsPath;
        window = std::make_unique<FormMain>(nullptr, services);
    }
    FormMain& w() { return *window; }
    bool open() {
        window->show();
        if (!QTest::qWaitForWindowExposed(window.get())) return false;
        window->newNetworkGame();
        window->findChild<QLineEdit*>(QStringLiteral("TextMeName(0)"))
            ->setText(QStringLiteral("Юнга"));
        return true;
    }
    QCheckBox* forward() {
        return window->findChild<QCheckBox*>(QStringLiteral("CheckPortForward"));
    }
    QRadioButton* role(int n) {
        return window->findChild<QRadioButton*>(QStringLiteral("OptionServer(%1)").arg(n));
    }
    QPushButton* connect() {
        return window->findChild<QPushButton*>(QStringLiteral("CommandConnection"));
    }
    QWidget* view() { return window->findChild<QWidget*>(QStringLiteral("FramePortMap")); }
    QString internet() { return box(*window, QStringLiteral("TextIPInternet"))->text(); }
    QString outcome() { return window->findChild<QLabel*>(QStringLiteral("LabelPortMap"))->text(); }

    DialogRecorder dialogs;
    CueRecorder cues;
    QString settingsPath;
    QString optionsPath;
    std::unique_ptr<FormMain> window;
};

QByteArray readAll(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

} // namespace

// On for the server, off and disabled for the client (the server's choice
// kept meanwhile); turned off, it stays off in the next session, kept in the
// per-user configuration and not in the settings file, whose lines stay.
void TestPortForwardPanel::boxFollowsTheRoleAndIsRemembered() {
    QTemporaryDir dir;
    {
        Window s(dir.path(), nullptr);
        QVERIFY(s.open());
        QVERIFY(s.forward()->isVisible());
        QVERIFY(s.forward()->isChecked());
        QVERIFY(s.forward()->isEnabled());
        QTest::mouseClick(s.role(1), Qt::LeftButton);
        QVERIFY(!s.forward()->isChecked());
        QVERIFY(!s.forward()->isEnabled());
        QTest::mouseClick(s.role(0), Qt::LeftButton);
        QVERIFY(s.forward()->isChecked());
        // A click on the box turns it off, as the person sees it.
        QTest::mouseClick(s.forward(), Qt::LeftButton, {}, QPoint(6, s.forward()->height() / 2));
        QVERIFY(!s.forward()->isChecked());
        QTest::mouseClick(s.role(1), Qt::LeftButton);
        QTest::mouseClick(s.role(0), Qt::LeftButton);
        QVERIFY(!s.forward()->isChecked());
        QVERIFY(s.window->close());
    }
    QCOMPARE(QSettings(dir.filePath(QStringLiteral("options.ini")), QSettings::IniFormat)
                 .value(QStringLiteral("Network/PortForwarding"))
                 .toBool(),
             false);
    const QByteArray file = readAll(settingsFileIn(dir.path()).path);
    QCOMPARE(file.count("\r\n") + 1, 48);
    QVERIFY(!file.contains("Forward"));
    {
        Window s(dir.path(), nullptr);
        QVERIFY(s.open());
        QVERIFY(!s.forward()->isChecked());
        QTest::mouseClick(s.forward(), Qt::LeftButton, {}, QPoint(6, s.forward()->height() / 2));
        QVERIFY(s.forward()->isChecked());
    }
    Window s(dir.path(), nullptr);
    QVERIFY(s.open());
    QVERIFY(s.forward()->isChecked());
}

// The server presses only "Соединение...": the router is asked for the
// game's port, and the panel says what it did and what a partner types.
void TestPortForwardPanel::serverShowsWhatTheRouterDid_data() {
    QTest::addColumn<int>("result");
    QTest::addColumn<QString>("external");
    QTest::addColumn<int>("externalPort");
    QTest::addColumn<QString>("reason");
    QTest::addColumn<QStringList>("ipv6");
    QTest::addColumn<QString>("address");
    QTest::newRow("forwarded") << int(PortMapResult::Forwarded) << "11.1.0.1" << 40100 << ""
                               << QStringList() << "11.1.0.1:40100";
    QTest::newRow("refused") << int(PortMapResult::Refused) << "" << 0 << "ConflictInMappingEntry"
                             << QStringList() << "";
    QTest::newRow("no router") << int(PortMapResult::NoRouter) << "" << 0 << "" << QStringList()
                               << "";
    QTest::newRow("no router, global IPv6")
        << int(PortMapResult::NoRouter) << "" << 0 << "" << QStringList{"2001:db8::7"}
        << QStringLiteral("[2001:db8::7]:%1");
    QTest::newRow("not public") << int(PortMapResult::NotPublic) << "100.64.7.1" << 0 << ""
                                << QStringList() << "";
}

void TestPortForwardPanel::serverShowsWhatTheRouterDid() {
    QFETCH(int, result);
    QFETCH(QString, external);
    QFETCH(int, externalPort);
    QFETCH(QString, reason);
    QFETCH(QStringList, ipv6);
    QFETCH(QString, address);
    QTemporaryDir dir;
    FakeRouter router;
    router.answer.result = static_cast<PortMapResult>(result);
    router.answer.method =
        router.answer.result == PortMapResult::NoRouter ? PortMapMethod::None : PortMapMethod::Upnp;
    router.answer.externalAddress = external;
    router.answer.externalPort = static_cast<std::uint16_t>(externalPort);
    router.answer.reason = reason;
    router.ipv6 = ipv6;
    Window s(dir.path(), &router);
    const quint16 port = freePort();
    s.w().state().Set.LocalPortNum = port;
    if (address.contains(u'%')) address = address.arg(port);
    QVERIFY(s.open());
    click(s.connect());
    QCOMPARE(router.starts, 1);
    QCOMPARE(router.port, port);
    QVERIFY(s.view() && s.view()->isVisible());
    QCOMPARE(s.outcome(), QStringLiteral("Запрос к роутеру о перенаправлении порта..."));
    QCOMPARE(box(s.w(), QStringLiteral("TextIPMeLocal"))->text(),
             box(s.w(), QStringLiteral("TextIPMe"))->text());
    QTRY_VERIFY(s.outcome() != QStringLiteral("Запрос к роутеру о перенаправлении порта..."));
    QString text = PortMapText(router.answer);
    if (!ipv6.isEmpty()) text += u'\n' + GlobalIPv6Text(ipv6, port);
    QCOMPARE(s.outcome(), text);
    QCOMPARE(s.internet(), address);
    auto* copy = s.w().findChild<QPushButton*>(QStringLiteral("CommandCopyAddress"));
    QCOMPARE(copy->isEnabled(), !address.isEmpty());
    if (!address.isEmpty()) {
        QGuiApplication::clipboard()->clear();
        click(copy);
        QCOMPARE(QGuiApplication::clipboard()->text(), address);
    }
    // The window never waited: the status line says the server waits.
    QCOMPARE(status(s.w()), QStringLiteral("Попытка установить соединение..."));
}

// The forwarding stays while the server waits and plays, and goes when
// listening stops ("Игра по сети" again, also after a game against the
// computer played meanwhile), when the partner leaves, when the game is won,
// and at exit.
void TestPortForwardPanel::forwardingGoesWithTheConnection_data() {
    QTest::addColumn<QString>("end");
    QTest::newRow("F3 while waiting") << "F3";
    QTest::newRow("F2 while waiting, then F3") << "F2";
    QTest::newRow("partner leaves") << "leave";
    QTest::newRow("game won") << "won";
    QTest::newRow("exit while playing") << "exit";
}

void TestPortForwardPanel::forwardingGoesWithTheConnection() {
    QFETCH(QString, end);
    QTemporaryDir dir;
    FakeRouter router;
    router.answer.result = PortMapResult::Forwarded;
    router.answer.externalAddress = QStringLiteral("11.1.0.1");
    auto s = std::make_unique<Window>(dir.path(), &router);
    const quint16 port = freePort();
    router.answer.externalPort = port;
    s->w().state().Set.LocalPortNum = port;
    s->dialogs.answer = true;
    QVERIFY(s->open());
    click(s->connect());
    QTRY_COMPARE(s->internet(), QStringLiteral("11.1.0.1:%1").arg(port));
    if (end == u"F3") {
        QTest::keyClick(s->window.get(), Qt::Key_F3);
        QTRY_COMPARE(router.stops, 1);
        QVERIFY(!s->view()->isVisible());
        return;
    }
    if (end == u"F2") {
        // A game against the computer while the server still listens for its
        // client: the forwarding stays with the listening, out of sight.
        QTest::keyClick(s->window.get(), Qt::Key_F2);
        QVERIFY(!s->view()->isVisible());
        QTest::qWait(50);
        QCOMPARE(router.stops, 0);
        QCOMPARE(s->w().state().gameMode, GameMode::Computer);
        QTest::keyClick(s->window.get(), Qt::Key_F3);
        QTRY_COMPARE(router.stops, 1);
        return;
    }
    Player client(false, QStringLiteral("Боцман"));
    QVERIFY(client.game.connectToHost(QStringLiteral("127.0.0.1"), port));
    QTRY_VERIFY(s->w().state().gameMode == GameMode::Network && s->w().state().gameOn);
    QTRY_VERIFY(!s->view()->isVisible());
    QCOMPARE(router.stops, 0);
    QVERIFY(router.active);
    if (end == u"won") {
        quiet(s->w());
        // The partner's game begins when the greetings are through: a fleet
        // placed before that would go home with its new game.
        QTRY_VERIFY(client.begun == 1 && client.game.resumable());
        QVERIFY(autoAndReady(s->w()));
        client.ready();
        QTRY_VERIFY(s->w().adverSeaOpen());
        // Played fair, the partner's fleet reaches the window only at the end:
        // the tester reads it from the partner's own sea.
        QTRY_VERIFY(client.g.Me.Bar[0].Head != AtHome);
        Side partner = client.g.Me;
        for (size_t i = 0; i < ShipCount; ++i)
            partner.ShipCell[i] = partner.Bar[i].Head;
        const AdverFleetTold told(s->w().state(), fleetText(partner));
        QVERIFY2(told.ok(), qPrintable(fleetText(partner)));
        winByHits(s->w());
        QCOMPARE(status(s->w()), QStringLiteral("Вы выиграли!"));
        // The connection stays after the end; the forwarding does not.
        QTRY_COMPARE(router.stops, 1);
        QVERIFY(s->w().state().gameMode == GameMode::None);
        return;
    }
    if (end == u"leave") {
        client.game.close();
        QTRY_COMPARE(router.stops, 1);
        return;
    }
    s.reset();
    QCOMPARE(router.destroyed, 1);
}

// With the box off, or as the client, nothing is asked of the router.
void TestPortForwardPanel::nothingAskedWithoutTheBox() {
    QTemporaryDir dir;
    FakeRouter router;
    Window s(dir.path(), &router);
    s.w().state().Set.LocalPortNum = freePort();
    QVERIFY(s.open());
    QTest::mouseClick(s.forward(), Qt::LeftButton, {}, QPoint(6, s.forward()->height() / 2));
    click(s.connect());
    QCOMPARE(router.starts, 0);
    QVERIFY(!s.view());
    QTest::keyClick(s.window.get(), Qt::Key_F3);
    QTest::mouseClick(s.role(1), Qt::LeftButton);
    typeText(box(s.w(), QStringLiteral("TextIPAdver")), QStringLiteral("127.0.0.1"));
    click(s.connect());
    QCOMPARE(router.starts, 0);
    QVERIFY(!s.view());
}

// "host:port", "a.b.c.d:port" and "[v6]:port" reach that port; an address
// alone reaches LocalPortNum. The box and the settings file keep the text.
void TestPortForwardPanel::clientAddressTakesAPort_data() {
    QTest::addColumn<QString>("typed"); // %1: the listening port
    QTest::addColumn<bool>("v6");
    QTest::addColumn<bool>("portTyped");
    QTest::newRow("a.b.c.d:port") << "127.0.0.1:%1" << false << true;
    QTest::newRow("host:port") << "localhost:%1" << false << true;
    QTest::newRow("[v6]:port") << "[::1]:%1" << true << true;
    QTest::newRow("bare IPv6") << "::1" << true << false;
    QTest::newRow("address alone") << "127.0.0.1" << false << false;
}

void TestPortForwardPanel::clientAddressTakesAPort() {
    QFETCH(QString, typed);
    QFETCH(bool, v6);
    QFETCH(bool, portTyped);
    QTemporaryDir dir;
    // A plain peer's socket, as a to-the-letter peer listens.
    QTcpServer peer;
    if (!peer.listen(v6 ? QHostAddress::LocalHostIPv6 : QHostAddress::LocalHost, 0))
        QSKIP("no loopback for this address family");
    if (typed.contains(u'%')) typed = typed.arg(peer.serverPort());
    {
        Window s(dir.path(), nullptr);
        // The setting names another port when one is typed.
        s.w().state().Set.LocalPortNum = portTyped ? freePort() : peer.serverPort();
        QVERIFY(s.open());
        QTest::mouseClick(s.role(1), Qt::LeftButton);
        QLineEdit* address = box(s.w(), QStringLiteral("TextIPAdver"));
        address->clear();
        typeText(address, typed);
        click(s.connect());
        QTRY_VERIFY(peer.hasPendingConnections());
        QCOMPARE(address->text(), typed);
        QVERIFY(s.window->close());
    }
    GameState g;
    QCOMPARE(ReadSettings(g, settingsFileIn(dir.path())), ReadResult::Read);
    QCOMPARE(g.Set.TextIPAdver, typed);
}

// A port that is no port is said at once, the panel and the text kept.
void TestPortForwardPanel::clientAddressRefusedAsTyped() {
    QTemporaryDir dir;
    Window s(dir.path(), nullptr);
    QVERIFY(s.open());
    QTest::mouseClick(s.role(1), Qt::LeftButton);
    QLineEdit* address = box(s.w(), QStringLiteral("TextIPAdver"));
    address->clear();
    typeText(address, QStringLiteral("10.0.0.5:70000"));
    click(s.connect());
    QCOMPARE(s.dialogs.boxes, QStringList{QStringLiteral("Порт 70000 вне диапазона 1..65535")});
    QVERIFY(frame(s.w(), QStringLiteral("FrameNetParam"))->isVisible());
    QCOMPARE(address->text(), QStringLiteral("10.0.0.5:70000"));
    QCOMPARE(s.w().focusWidget(), address);
}
