// A player's window on a home network behind a router, for the forwarding
// test in network namespaces (tests/net/port-forwarding.sh). Its network is
// the game's own, the router's forwarding included, and its per-user
// configuration is a fresh one, so the forwarding's box is as a new player
// finds it. What happens is printed a line each, "key: value".
//
//   window_internet server PORT NAME [outcome]
//     presses only "Соединение..." as the server (the role and the box as
//     they come), prints what the router did ("text"), the time from the
//     press to it shown ("shown_ms") and the address the copy button put on
//     the clipboard ("address"); with "outcome" it exits there, otherwise it
//     plays the game that comes to its end, shooting at the partner's ships.
//   window_internet client PORT NAME ADDRESS
//     types ADDRESS (host:port) as the client, connects and plays the game to
//     its end, shooting into open water.
// Each prints "end: STATUS" after the game and "exiting" as its window goes
// (the server 1.5 s after the end).
#include "UiFixture.h"
#include "WindowProcess.h"
#include "net/RouterPortMap.h"

#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QElapsedTimer>
#include <QLabel>
#include <QTemporaryDir>
#include <QtTest>

using namespace tarnok;
using namespace tarnok::test;

namespace {

const QString Asking = QStringLiteral("Запрос к роутеру о перенаправлении порта...");

} // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    const QStringList args = QCoreApplication::arguments();
    if (args.size() < 4) return fail("usage: window_internet server|client PORT NAME ...");
    if (!useLanguage(Language::Russian)) return fail("no translation");
    const bool server = args[1] == u"server";
    const bool outcomeOnly = server && args.size() > 4 && args[4] == u"outcome";
    if (!server && args.size() < 5) return fail("the client needs the server's address");

    QTemporaryDir home;
    DialogRecorder dialogs;
    CueRecorder cues;
    AppServices services = testServices();
    services.network.makePortMapper = makeRouterPortMapper;
    services.optionsPath = home.filePath(QStringLiteral("options.ini"));
    auto window = std::make_unique<FormMain>(nullptr, services);
    FormMain& w = *window;
    w.show();
    if (!QTest::qWaitForWindowExposed(&w)) return fail("the window did not open");
    quiet(w);
    openNetworkPanel(w, args[2].toInt(), args[3]);
    if (server) {
        say(QStringLiteral("box"),
            w.findChild<QCheckBox*>(QStringLiteral("CheckPortForward"))->isChecked()
                ? QStringLiteral("on")
                : QStringLiteral("off"));
        QElapsedTimer clock;
        clock.start();
        click(w.findChild<QPushButton*>(QStringLiteral("CommandConnection")));
        auto* outcome = w.findChild<QLabel*>(QStringLiteral("LabelPortMap"));
        if (!outcome) return fail("no forwarding panel");
        if (!QTest::qWaitFor([&] { return outcome->text() != Asking; }, 15000))
            return fail("the router never answered");
        say(QStringLiteral("shown_ms"), QString::number(clock.elapsed()));
        say(QStringLiteral("text"), outcome->text());
        auto* copy = w.findChild<QPushButton*>(QStringLiteral("CommandCopyAddress"));
        QGuiApplication::clipboard()->clear();
        if (copy->isEnabled()) click(copy);
        say(QStringLiteral("address"), QGuiApplication::clipboard()->text());
        if (outcomeOnly) {
            window.reset();
            say(QStringLiteral("exiting"), QString());
            return 0;
        }
    } else {
        connectAsClient(w, args[4]);
    }
    if (!waitForNetworkGame(w)) return fail("no connection");
    say(QStringLiteral("connected"), server ? QString() : w.state().AdverName);
    if (!autoAndReady(w)) return fail("the fleet was not placed");
    QElapsedTimer clock;
    clock.start();
    while (w.state().gameMode != GameMode::None && clock.elapsed() < 60000) {
        if (w.adverSeaOpen() && !w.inputLocked()) {
            const int cell = server ? firstAdverShipCellNotShot(w.state()) : firstWater(w.state());
            if (cell >= 0) shoot(w, cell);
        }
        QTest::qWait(10);
    }
    if (w.state().gameMode != GameMode::None) return fail("the game did not end");
    say(QStringLiteral("end"), status(w));
    for (const QString& text : dialogs.boxes)
        say(QStringLiteral("box"), text);
    // The partner's window may still be playing out the last shot; the
    // server's stays a while, so the router can be seen without the
    // forwarding before the exit.
    QTest::qWait(server ? 1500 : 300);
    window.reset();
    say(QStringLiteral("exiting"), QString());
    return 0;
}
