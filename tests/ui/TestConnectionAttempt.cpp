#include "TestConnectionAttempt.h"

#include "UiFixture.h"
#include "net/ConnectionAttempt.h"
#include "net/ConnectionBackend.h"
#include "net/Discovery.h"
#include "net/Link.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QCompleter>
#include <QRadioButton>
#include <QScreen>
#include <QSignalSpy>
#include <QTcpServer>
#include <QtTest>

using namespace tarnok;
using namespace tarnok::test;

namespace {

// The LAN as the test makes it: what the window hears is what the test says.
struct FakeDiscovery : DiscoveryBackend {
    static inline std::function<void(const QString&, const QByteArray&)> heard;
    void announce(const QByteArray&) override {}
    void stopAnnouncing() override {}
    bool announcing() const override { return false; }
    bool listen(std::function<void(const QString&, const QByteArray&)> h) override {
        heard = std::move(h);
        return true;
    }
    void stopListening() override { heard = {}; }
};

AppServices fakeLan() {
    AppServices s = testServices();
    s.network.makeDiscovery = [] { return std::make_unique<FakeDiscovery>(); };
    return s;
}

// A game announced on the fake LAN.
bool hear(const QString& address, const QString& name, quint16 port = 18400) {
    if (!FakeDiscovery::heard) return false;
    FakeDiscovery::heard(address, announcementBytes({QStringLiteral("1"), name, port}));
    return true;
}

// A client of `server` came (or comes within `ms`); what came is let go.
bool reached(QTcpServer& server, int ms = 5000) {
    QSignalSpy came(&server, &QTcpServer::newConnection);
    const bool any = server.hasPendingConnections() || came.wait(ms);
    while (QTcpSocket* s = server.nextPendingConnection())
        s->deleteLater();
    return any;
}

// A left click where a person clicks: through the window system, so that an
// open popup sees it first, as it does on a desktop.
void windowClick(QWidget* target) {
    QWidget* top = target->window();
    const QPoint at = target->mapTo(top, target->rect().center());
    QTest::mouseClick(top->windowHandle(), Qt::LeftButton, {}, at);
}

QPushButton* connectButton(FormMain& w) {
    return w.findChild<QPushButton*>(QStringLiteral("CommandConnection"));
}

// One window set up as the client: the name typed, the role chosen by a click.
struct Client {
    Client() : window(nullptr, fakeLan()) {}
    DialogRecorder dialogs;
    FormMain window;

    [[nodiscard]] bool open(Long port) {
        window.state().Set.LocalPortNum = port;
        quiet(window);
        window.show();
        if (!QTest::qWaitForWindowActive(&window)) return false;
        action(window, QStringLiteral("MnuGameNewNet"))->trigger();
        box(window, QStringLiteral("TextMeName(0)"))->setText(QStringLiteral("Боцман"));
        windowClick(window.findChild<QRadioButton*>(QStringLiteral("OptionServer(1)")));
        return address()->isVisible() && address()->hasFocus();
    }
    QLineEdit* address() { return box(window, QStringLiteral("TextIPAdver")); }
    bool panelShown() { return frame(window, QStringLiteral("FrameNetParam"))->isVisible(); }
    // Types `text` over what the box holds and clicks "Соединение..." once.
    void connectTo(const QString& text) {
        address()->selectAll();
        typeText(address(), text);
        windowClick(connectButton(window));
    }
    // The panel is back as the person left it.
    bool backToThePanel(const QString& typed) {
        return panelShown() && address()->text() == typed &&
               status(window, 1) == QStringLiteral("Соединение отсутствует ");
    }
};

} // namespace

void TestConnectionAttempt::failureIsToldAtOnce_data() {
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("told");
    QTest::newRow("name that does not resolve")
        << "nosuchhost.invalid"
        << "Не удалось соединиться с «nosuchhost.invalid»: компьютер с таким именем не найден";
    // The system refuses a TCP connection to a multicast address: no network leads there.
    QTest::newRow("address that cannot be reached")
        << "224.0.0.1"
        << "Не удалось соединиться с «224.0.0.1»: до этого адреса нет пути по сети";
}

// A name or an address that cannot be used is said at once, in a box, with the
// name as typed; the panel comes back with it and nothing waits.
void TestConnectionAttempt::failureIsToldAtOnce() {
    QFETCH(QString, typed);
    QFETCH(QString, told);
    Client c;
    QVERIFY(c.open(freePort()));
    QElapsedTimer clock;
    clock.start();
    c.connectTo(typed);
    QTRY_COMPARE_WITH_TIMEOUT(c.dialogs.boxes.size(), 1, 5000);
    qInfo("told after %lld ms", static_cast<long long>(clock.elapsed()));
    QCOMPARE(c.dialogs.boxes[0], told);
    QVERIFY(c.backToThePanel(typed));
    // Failed while connecting, or as the attempt began (a literal address).
    QVERIFY2(status(c.window) == QStringLiteral("Настройка игры по сети") ||
                 status(c.window) ==
                     QStringLiteral("Соединиться с компьютером соперника не удалось"),
             qPrintable(status(c.window)));
    QVERIFY(c.address()->hasFocus());
    QVERIFY(!c.window.attempt().active());
    QCOMPARE(c.window.link().state(), LinkState::Closed);
    // Corrected, the same panel connects.
    QTcpServer server;
    QVERIFY(server.listen(QHostAddress::LocalHost, 0));
    c.window.state().Set.LocalPortNum = server.serverPort();
    c.connectTo(QStringLiteral("127.0.0.1"));
    QVERIFY(reached(server));
    QCOMPARE(c.dialogs.boxes.size(), 1);
}

// The client presses first: nothing listens yet, so it says it waits and tries
// about once a second; when the server's person presses "Соединение...", the
// game comes up by itself on both sides.
void TestConnectionAttempt::clientWaitsForTheServer() {
    const quint16 port = freePort();
    Client c;
    QVERIFY(c.open(port));
    c.connectTo(QStringLiteral("127.0.0.1"));
    QVERIFY(!c.panelShown());
    const QString waiting =
        QStringLiteral("Ожидание сервера 127.0.0.1 на порту %1... (Esc - отмена)").arg(port);
    QTRY_COMPARE(status(c.window), waiting);
    // The line holds it whole, for a long address and port too.
    SeaLabel* line = label(c.window, QStringLiteral("LabelStatus(0)"));
    for (const QString& shown :
         {waiting, ConnectionAttempt::waitingText(QStringLiteral("192.168.100.200"), 65535)})
        QVERIFY2(line->fontMetrics().horizontalAdvance(shown) <= line->width(), qPrintable(shown));
    QTRY_VERIFY_WITH_TIMEOUT(c.window.attempt().refusals() >= 3, 5000);
    QVERIFY(c.dialogs.boxes.isEmpty());
    QCOMPARE(status(c.window), waiting);
    QCOMPARE(status(c.window, 1), QStringLiteral("Соединение отсутствует "));

    FormMain server(nullptr, testServices());
    server.state().Set.LocalPortNum = port;
    quiet(server);
    server.show();
    server.newNetworkGame();
    box(server, QStringLiteral("TextMeName(0)"))->setText(QStringLiteral("Капитан"));
    click(connectButton(server));
    QTRY_VERIFY_WITH_TIMEOUT(c.window.state().gameMode == GameMode::Network &&
                                 server.state().gameMode == GameMode::Network,
                             5000);
    QCOMPARE(c.window.state().AdverName, QStringLiteral("Капитан (сеть)"));
    QCOMPARE(status(c.window, 1), QStringLiteral("Соединение установлено "));
    QVERIFY(!c.window.attempt().active());
    QVERIFY(c.dialogs.boxes.isEmpty());
}

void TestConnectionAttempt::waitStopped_data() {
    QTest::addColumn<bool>("byEscape");
    QTest::newRow("Игра по сети") << false;
    QTest::newRow("Escape") << true;
}

// The menu item or Escape ends the wait: the panel is back with what was
// typed, and a server that listens afterwards hears nothing from this client.
void TestConnectionAttempt::waitStopped() {
    QFETCH(bool, byEscape);
    const quint16 port = freePort();
    Client c;
    QVERIFY(c.open(port));
    c.connectTo(QStringLiteral("localhost"));
    QTRY_VERIFY_WITH_TIMEOUT(c.window.attempt().refusals() >= 2, 5000);
    if (byEscape)
        QTest::keyClick(c.window.windowHandle(), Qt::Key_Escape);
    else
        action(c.window, QStringLiteral("MnuGameNewNet"))->trigger();
    QVERIFY(c.backToThePanel(QStringLiteral("localhost")));
    QCOMPARE(status(c.window), QStringLiteral("Настройка игры по сети"));
    // Escape gives the address back to be corrected; the menu item starts
    // over with the name, as it always does.
    QVERIFY(byEscape ? c.address()->hasFocus()
                     : box(c.window, QStringLiteral("TextMeName(0)"))->hasFocus());
    QVERIFY(!c.window.attempt().active());
    QTcpServer server;
    QVERIFY(server.listen(QHostAddress::Any, port));
    QVERIFY(!reached(server, 2500));
    QVERIFY(c.dialogs.boxes.isEmpty());
    // A second attempt from the same panel connects at once.
    windowClick(connectButton(c.window));
    QVERIFY(reached(server));
}

void TestConnectionAttempt::oneClickConnects_data() {
    QTest::addColumn<bool>("offers");
    QTest::addColumn<bool>("down");   // Down opens the list before typing
    QTest::addColumn<bool>("escape"); // Escape closes it after typing
    QTest::newRow("no games heard") << false << false << false;
    QTest::newRow("games heard, the list opens as one types") << true << false << false;
    QTest::newRow("games heard, the list opened by Down") << true << true << false;
    QTest::newRow("games heard, the list closed by Escape") << true << false << true;
}

// Typing an address and clicking "Соединение..." once connects, whether or not
// the list of offered games is open at the click.
void TestConnectionAttempt::oneClickConnects() {
    QFETCH(bool, offers);
    QFETCH(bool, down);
    QFETCH(bool, escape);
    QTcpServer server;
    QVERIFY(server.listen(QHostAddress::LocalHost, 0));
    Client c;
    QVERIFY(c.open(server.serverPort()));
    QAbstractItemView* popup = c.address()->completer()->popup();
    constexpr int Tries = 10;
    int connected = 0;
    for (int i = 0; i < Tries; ++i) {
        if (i > 0) action(c.window, QStringLiteral("MnuGameNewNet"))->trigger();
        c.address()->setFocus();
        if (offers)
            QVERIFY(hear(QStringLiteral("10.77.0.%1").arg(i + 1), QStringLiteral("Капитан")));
        if (down) {
            QTest::keyClick(c.address(), Qt::Key_Down);
            QVERIFY(popup->isVisible());
        }
        c.address()->selectAll();
        typeText(c.address(), QStringLiteral("127.0.0.1"));
        QCOMPARE(popup->isVisible(), offers);
        if (escape) {
            QTest::keyClick(popup, Qt::Key_Escape);
            QVERIFY(!popup->isVisible());
        }
        windowClick(connectButton(c.window));
        QVERIFY(!popup->isVisible());
        if (reached(server, 2000)) ++connected;
        QCOMPARE(c.address()->text(), QStringLiteral("127.0.0.1"));
    }
    qInfo("one click connected %d of %d times", connected, Tries);
    QCOMPARE(connected, Tries);
    QVERIFY(c.dialogs.boxes.isEmpty());
}

// The list of offered games is as wide as its longest entry, so that two
// games can be told apart, and stays on the screen.
void TestConnectionAttempt::offerListFitsItsLongestEntry() {
    Client c;
    QVERIFY(c.open(freePort()));
    QAbstractItemView* popup = c.address()->completer()->popup();
    const QString longName = QStringLiteral("Капитан дальнего плавания Иван Крузенштерн");
    QVERIFY(hear(QStringLiteral("10.77.123.201"), longName));
    QVERIFY(hear(QStringLiteral("10.77.123.202"), QStringLiteral("Юнга")));
    QCOMPARE(c.window.netParam().offers().size(), 2);
    QString longest;
    for (const QString& label : c.window.netParam().offers())
        if (label.size() > longest.size()) longest = label;
    c.address()->setFocus();
    QTest::keyClick(c.address(), Qt::Key_Down);
    QVERIFY(popup->isVisible());
    const int textWidth = popup->fontMetrics().horizontalAdvance(longest);
    QVERIFY2(textWidth > c.address()->width(), "the entry is wider than the box");
    QVERIFY2(
        popup->viewport()->width() >= textWidth,
        qPrintable(
            QStringLiteral("list %1, entry %2").arg(popup->viewport()->width()).arg(textWidth)));
    // What the list draws of the entry is not cut.
    const QModelIndex first = popup->model()->index(0, 0);
    QVERIFY(popup->visualRect(first).width() >= popup->sizeHintForIndex(first).width());
    const QRect screen = popup->screen()->availableGeometry();
    QVERIFY(screen.contains(popup->geometry()));

    // Typing keeps the width; an entry wider than the screen is cut at its edges.
    typeText(c.address(), QStringLiteral("1"));
    QVERIFY(popup->isVisible());
    QVERIFY(popup->viewport()->width() >= textWidth);
    QVERIFY(hear(QStringLiteral("10.77.123.203"), QString(MaxAnnouncedName, QChar(0x0429))));
    QTest::keyClick(popup, Qt::Key_Escape);
    QTest::keyClick(c.address(), Qt::Key_Down);
    QVERIFY(popup->isVisible());
    QVERIFY(screen.contains(popup->geometry()));
    QVERIFY(popup->width() <= screen.width());
}
