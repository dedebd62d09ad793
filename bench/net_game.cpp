// Two game windows over loopback, played as people play: how long a shot takes
// from the person's press to its resolution on the peer's sea (animations off),
// and how long a burst of 1000 chat keystrokes takes until the peer shows the
// last text. Runs offscreen: build-rel/bench/net_game [--shots N]
#include "core/Random.h"
#include "net/ConnectionBackend.h"
#include "ui/Dialogs.h"
#include "ui/FormMain.h"

#include <QAction>
#include <QApplication>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTcpServer>
#include <QTest>
#include <QTimer>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <vector>

using namespace tarnok;

namespace {

void setItem(FormMain& w, const char* name, bool on) {
    QAction* a = w.findChild<QAction*>(QString::fromLatin1(name));
    if (a->isChecked() != on) a->trigger();
}

QPushButton* button(FormMain& w, const QString& name) {
    return w.findChild<QPushButton*>(name);
}

// Waits by handling events as they come (a socket's data wakes it at once),
// never sleeping in steps: QTest::qWaitFor sleeps 10 ms between looks, which
// the figures would measure instead of the game.
bool waitFor(const std::function<bool()>& done) {
    QTimer tick; // bounds each wait, so a look is never more than 1 ms late
    tick.setTimerType(Qt::PreciseTimer);
    tick.start(1);
    QElapsedTimer clock;
    clock.start();
    while (!done()) {
        if (clock.elapsed() > 10000) return false;
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
    }
    return true;
}

double median(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    return v.empty() ? 0 : v[v.size() / 2];
}

} // namespace

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    int shots = 20;
    for (int i = 1; i + 1 < argc; ++i)
        if (std::strcmp(argv[i], "--shots") == 0) shots = std::max(1, std::atoi(argv[i + 1]));
    QApplication app(argc, argv);
    dialogs().askYesNo = [](QWidget*, const QString&) { return true; };
    dialogs().inform = [](QWidget*, const QString&, BoxIcon) {};
    SeedRandom(5);
    AppServices services;
    services.network = builtInNetwork();
    FormMain server(nullptr, services);
    FormMain client(nullptr, services);
    QTcpServer probe;
    probe.listen(QHostAddress::LocalHost, 0);
    const Long port = probe.serverPort();
    probe.close();
    for (FormMain* w : {&server, &client}) {
        w->state().Set.LocalPortNum = port;
        setItem(*w, "MnuViewSound", false);
        setItem(*w, "MnuViewAniBomb", false);
        setItem(*w, "MnuViewAniExplode", false);
        w->show();
        w->newNetworkGame();
    }
    button(server, QStringLiteral("CommandConnection"))->click();
    client.findChild<QRadioButton*>(QStringLiteral("OptionServer(1)"))->setChecked(true);
    client.findChild<QLineEdit*>(QStringLiteral("TextIPAdver"))
        ->setText(QStringLiteral("127.0.0.1"));
    button(client, QStringLiteral("CommandConnection"))->click();
    if (!waitFor([&] { return server.state().GameMode == 2 && client.state().GameMode == 2; }))
        return 1;
    for (FormMain* w : {&server, &client}) {
        button(*w, QStringLiteral("CommandMe(2)"))->click();
        button(*w, QStringLiteral("CommandMe(1)"))->click();
    }
    if (!waitFor([&] { return server.adverSeaOpen(); })) return 1;

    // The server fires at the client's ship cells: every shot a hit, the turn kept.
    std::vector<int> targets;
    const GameState& peer = client.state();
    for (int ship = 0; ship < ShipCount && static_cast<int>(targets.size()) < shots; ++ship) {
        const auto s = static_cast<size_t>(ship);
        const int head = peer.Me.ShipCell[s];
        for (int k = 0; k < ShipSize[s]; ++k)
            targets.push_back(head + (peer.Me.ShipDir[s] == -1 ? k : 10 * k));
    }
    targets.resize(std::min<size_t>(targets.size(), static_cast<size_t>(std::min(shots, 19))));
    std::vector<double> shotMs;
    for (int cell : targets) {
        QWidget* label = server.findChild<QWidget*>(QStringLiteral("LabelAdverSea(%1)").arg(cell));
        QElapsedTimer clock;
        clock.start();
        QTest::mouseClick(label, Qt::LeftButton, {}, QPoint(8, 8));
        if (!waitFor([&] { return peer.Me.Shot[static_cast<size_t>(cell)] == -1; })) return 1;
        shotMs.push_back(static_cast<double>(clock.nsecsElapsed()) / 1e6);
    }
    std::vector<double> sorted = shotMs;
    std::sort(sorted.begin(), sorted.end());
    std::printf("shots=%zu shot_to_peer_resolution_ms_median=%.3f min=%.3f p90=%.3f max=%.3f\n",
                shotMs.size(), median(shotMs), sorted.front(),
                sorted[std::min(sorted.size() - 1, sorted.size() * 9 / 10)], sorted.back());

    // 1000 keystrokes in the chat box, each sending the whole text.
    auto* box = server.findChild<QPlainTextEdit*>(QStringLiteral("TextMessageFromMe"));
    auto* seen = client.findChild<QPlainTextEdit*>(QStringLiteral("TextMessageFromAdver"));
    box->setFocus();
    QString typed;
    QElapsedTimer clock;
    clock.start();
    for (int i = 0; i < 1000; ++i) {
        const QChar ch(u'а' + i % 32);
        typed += ch;
        QTest::sendKeyEvent(QTest::Click, box, Qt::Key_unknown, QString(ch), Qt::NoModifier);
    }
    const double typingMs = static_cast<double>(clock.nsecsElapsed()) / 1e6;
    if (!waitFor([&] { return seen->toPlainText() == typed; })) return 1;
    std::printf("chat_keystrokes=1000 typing_ms=%.1f until_peer_shows_last_text_ms=%.1f\n",
                typingMs, static_cast<double>(clock.nsecsElapsed()) / 1e6);
    return 0;
}
