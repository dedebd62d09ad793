// Two game windows over loopback, played as people play: how long a shot takes
// from the person's press to its resolution on the peer's sea (animations off),
// and how long a burst of 1000 chat keystrokes takes until the peer shows the
// last text. Runs offscreen:
//   build-rel/bench/net_game [--shots N] [--pause-ms MS] [--one-process]
//
// The peer's window runs in a process of its own, as it does in a real game:
// it notes the moment each shot is resolved on its sea (CLOCK_MONOTONIC, the
// same clock in both processes) and reports it on its standard output. Each
// shot follows the last after --pause-ms (100 ms, quicker than a person; 0 fires
// while the peer still paints the last shot). With --one-process both windows
// share one event loop, back to back, where the shooter's own repaint after
// the send stands in front of the peer's read.
#include "core/Placement.h"
#include "core/Random.h"
#include "net/ConnectionBackend.h"
#include "ui/Dialogs.h"
#include "ui/FormMain.h"

#include <QAction>
#include <QApplication>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QProcess>
#include <QPushButton>
#include <QRadioButton>
#include <QSocketNotifier>
#include <QTcpServer>
#include <QTest>
#include <QTimer>

#include <algorithm>
#include <array>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <map>
#include <unistd.h>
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

// CLOCK_MONOTONIC in ms: one clock for both processes.
double nowMs() {
    timespec t{};
    clock_gettime(CLOCK_MONOTONIC, &t);
    return static_cast<double>(t.tv_sec) * 1e3 + static_cast<double>(t.tv_nsec) / 1e6;
}

double median(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    return v.empty() ? 0 : v[v.size() / 2];
}

// The 1000 keystrokes' text, as the peer must show it in the end.
QString typedText() {
    QString typed;
    for (int i = 0; i < 1000; ++i)
        typed += QChar(u'а' + i % 32);
    return typed;
}

void prepare(FormMain& w, Long port) {
    w.state().Set.LocalPortNum = port;
    setItem(w, "MnuViewSound", false);
    setItem(w, "MnuViewAniBomb", false);
    setItem(w, "MnuViewAniExplode", false);
    w.show();
    w.newNetworkGame();
}

void connectClient(FormMain& client) {
    client.findChild<QRadioButton*>(QStringLiteral("OptionServer(1)"))->setChecked(true);
    client.findChild<QLineEdit*>(QStringLiteral("TextIPAdver"))
        ->setText(QStringLiteral("127.0.0.1"));
    button(client, QStringLiteral("CommandConnection"))->click();
}

void placeFleet(FormMain& w) {
    button(w, QStringLiteral("CommandMe(2)"))->click();
    button(w, QStringLiteral("CommandMe(1)"))->click();
}

// Cells of `side`'s ships, bow to stern, ship by ship, at most `shots`.
std::vector<int> shipCells(const Side& side, int shots) {
    std::vector<int> cells;
    for (int ship = 0; ship < ShipCount && static_cast<int>(cells.size()) < shots; ++ship) {
        const auto s = static_cast<size_t>(ship);
        const int head = side.ShipCell[s];
        for (int k = 0; k < ShipSize[s]; ++k)
            cells.push_back(head + (side.ShipDir[s] == Direction::Lying ? k : 10 * k));
    }
    // One short of the whole fleet: the game goes on for the chat.
    cells.resize(std::min<size_t>(cells.size(), static_cast<size_t>(std::min(shots, 19))));
    return cells;
}

AppServices networkServices() {
    AppServices services;
    services.network = builtInNetwork();
    return services;
}

// The peer's process: looks after every event whether a shot has landed on its
// sea or the chat box is complete, and says when on its standard output.
class PeerApp : public QApplication {
public:
    using QApplication::QApplication;
    FormMain* window = nullptr;

    bool notify(QObject* receiver, QEvent* event) override {
        const bool result = QApplication::notify(receiver, event);
        if (window) look();
        return result;
    }

private:
    void look() {
        const GameState& g = window->state();
        for (int c = 0; c < CellCount; ++c) {
            if (g.Me.Shot[static_cast<size_t>(c)] != -1 || reported_[static_cast<size_t>(c)])
                continue;
            const double at = nowMs();
            reported_[static_cast<size_t>(c)] = true;
            std::printf("shot %d %.6f\n", c, at);
            std::fflush(stdout);
        }
    }
    std::array<bool, CellCount> reported_{};
};

int runPeer(PeerApp& app, Long port) {
    FormMain client(nullptr, networkServices());
    prepare(client, port);
    connectClient(client);
    if (!waitFor([&] { return client.state().gameMode == GameMode::Network; })) return 1;
    placeFleet(client);
    auto* seen = client.findChild<QPlainTextEdit*>(QStringLiteral("TextMessageFromAdver"));
    const QString expected = typedText();
    QObject::connect(seen, &QPlainTextEdit::textChanged, seen, [&] {
        if (seen->toPlainText().size() != expected.size() || seen->toPlainText() != expected)
            return;
        std::printf("chat %.6f\n", nowMs());
        std::fflush(stdout);
    });
    app.window = &client;
    // The benchmark closes our standard input when it is done.
    QSocketNotifier input(STDIN_FILENO, QSocketNotifier::Read);
    QObject::connect(&input, &QSocketNotifier::activated, &app, [&] {
        char buffer[64];
        if (read(STDIN_FILENO, buffer, sizeof buffer) <= 0) QCoreApplication::quit();
    });
    QApplication::exec();
    app.window = nullptr;
    return 0;
}

void report(const std::vector<double>& shotMs) {
    std::vector<double> sorted = shotMs;
    std::sort(sorted.begin(), sorted.end());
    std::printf("shots=%zu shot_to_peer_resolution_ms_median=%.3f min=%.3f p90=%.3f max=%.3f\n",
                shotMs.size(), median(shotMs), sorted.front(),
                sorted[std::min(sorted.size() - 1, sorted.size() * 9 / 10)], sorted.back());
}

// 1000 keystrokes in the chat box, each sending the whole text; `shown` gives
// the moment the peer showed the last text, or a negative number while it has not.
bool typeChat(FormMain& server, const std::function<double()>& shown) {
    auto* box = server.findChild<QPlainTextEdit*>(QStringLiteral("TextMessageFromMe"));
    box->setFocus();
    const QString typed = typedText();
    const double start = nowMs();
    for (const QChar ch : typed)
        QTest::sendKeyEvent(QTest::Click, box, Qt::Key_unknown, QString(ch), Qt::NoModifier);
    const double typingMs = nowMs() - start;
    if (!waitFor([&] { return shown() >= 0; })) return false;
    std::printf("chat_keystrokes=1000 typing_ms=%.1f until_peer_shows_last_text_ms=%.1f\n",
                typingMs, shown() - start);
    return true;
}

Long freePort() {
    QTcpServer probe;
    probe.listen(QHostAddress::LocalHost, 0);
    return probe.serverPort();
}

int runOneProcess(int shots) {
    FormMain server(nullptr, networkServices());
    FormMain client(nullptr, networkServices());
    const Long port = freePort();
    prepare(server, port);
    prepare(client, port);
    button(server, QStringLiteral("CommandConnection"))->click();
    connectClient(client);
    if (!waitFor([&] {
            return server.state().gameMode == GameMode::Network &&
                   client.state().gameMode == GameMode::Network;
        }))
        return 1;
    placeFleet(server);
    placeFleet(client);
    if (!waitFor([&] { return server.adverSeaOpen(); })) return 1;

    // The server fires at the client's ship cells: every shot a hit, the turn kept.
    const GameState& peer = client.state();
    std::vector<double> shotMs;
    for (int cell : shipCells(peer.Me, shots)) {
        QWidget* label = server.findChild<QWidget*>(QStringLiteral("LabelAdverSea(%1)").arg(cell));
        const double start = nowMs();
        QTest::mouseClick(label, Qt::LeftButton, {}, QPoint(8, 8));
        if (!waitFor([&] { return peer.Me.Shot[static_cast<size_t>(cell)] == -1; })) return 1;
        shotMs.push_back(nowMs() - start);
    }
    report(shotMs);
    auto* seen = client.findChild<QPlainTextEdit*>(QStringLiteral("TextMessageFromAdver"));
    const QString typed = typedText();
    double shownAt = -1;
    QObject::connect(seen, &QPlainTextEdit::textChanged, seen, [&] {
        if (shownAt < 0 && seen->toPlainText() == typed) shownAt = nowMs();
    });
    return typeChat(server, [&] { return shownAt; }) ? 0 : 1;
}

int runTwoProcesses(int shots, int pauseMs) {
    FormMain server(nullptr, networkServices());
    const Long port = freePort();
    prepare(server, port);
    button(server, QStringLiteral("CommandConnection"))->click();

    QProcess peer;
    peer.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    std::map<int, double> landed; // cell: when the peer resolved it
    double chatShown = -1;
    QByteArray pending;
    QObject::connect(&peer, &QProcess::readyReadStandardOutput, &peer, [&] {
        pending += peer.readAllStandardOutput();
        qsizetype end;
        while ((end = pending.indexOf('\n')) >= 0) {
            const QList<QByteArray> words = pending.left(end).split(' ');
            pending.remove(0, end + 1);
            if (words.size() == 3 && words[0] == "shot")
                landed[words[1].toInt()] = words[2].toDouble();
            else if (words.size() == 2 && words[0] == "chat")
                chatShown = words[1].toDouble();
        }
    });
    peer.start(QCoreApplication::applicationFilePath(),
               {QStringLiteral("--peer"), QString::number(port)});
    if (!peer.waitForStarted(5000)) return 1;
    const auto ended = [&] {
        peer.closeWriteChannel();
        if (!peer.waitForFinished(5000)) peer.kill();
    };
    if (!waitFor([&] { return server.state().gameMode == GameMode::Network; })) return ended(), 1;
    placeFleet(server);
    // The peer's fleet has come and the sea is open for our shot.
    if (!waitFor([&] { return server.adverSeaOpen() && FleetPlacedAdver(server.state()); }))
        return ended(), 1;

    std::vector<double> shotMs;
    for (int cell : shipCells(server.state().Adver, shots)) {
        QWidget* label = server.findChild<QWidget*>(QStringLiteral("LabelAdverSea(%1)").arg(cell));
        // A person's next press comes long after the peer has shown the last
        // shot (or its own "Готов"); the peer's repaint of it is over by then.
        const double pauseFrom = nowMs();
        waitFor([&] { return nowMs() - pauseFrom >= pauseMs; });
        const double start = nowMs();
        QTest::mouseClick(label, Qt::LeftButton, {}, QPoint(8, 8));
        if (!waitFor([&] { return landed.count(cell) > 0; })) return ended(), 1;
        shotMs.push_back(landed[cell] - start);
    }
    report(shotMs);
    const bool typed = typeChat(server, [&] { return chatShown; });
    ended();
    return typed ? 0 : 1;
}

} // namespace

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    int shots = 20;
    Long peerPort = 0;
    bool oneProcess = false;
    int pauseMs = 100;
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--one-process") == 0) oneProcess = true;
        if (i + 1 >= argc) continue;
        if (std::strcmp(argv[i], "--shots") == 0) shots = std::max(1, std::atoi(argv[i + 1]));
        if (std::strcmp(argv[i], "--peer") == 0) peerPort = std::atoi(argv[i + 1]);
        if (std::strcmp(argv[i], "--pause-ms") == 0) pauseMs = std::max(0, std::atoi(argv[i + 1]));
    }
    PeerApp app(argc, argv);
    dialogs().askYesNo = [](QWidget*, const QString&) { return true; };
    dialogs().inform = [](QWidget*, const QString&, BoxIcon) {};
    SeedRandom(peerPort > 0 ? 7 : 5);
    if (peerPort > 0) return runPeer(app, peerPort);
    return oneProcess ? runOneProcess(shots) : runTwoProcesses(shots, pauseMs);
}
