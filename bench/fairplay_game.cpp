// Two game windows over loopback play one whole network game as people play
// it, through a forwarder that counts the bytes each way: how long a shot takes
// from the person's click to the mark on the shooter's own adversary sea, and
// how many bytes the game costs from the connection to the end. Runs offscreen:
//   build-rel/bench/fairplay_game [--animations] [--delay-ms MS] [--seed N]
//                                 [--pictures DIR]
//
// Each side, on its turn, sinks the partner's next ship and then fires into
// the water, which passes the turn: ten ships each way, the server wins. Bombs
// and shakes are off, or with --animations on at the window's default pace.
// --delay-ms holds every byte that long each way on the forwarder (a slow
// line). The windows share one event loop; the figures include both windows'
// painting. --pictures saves the client's window after the first shots and
// at the end (before.png, after.png), to look at the adversary's bars.
#include "core/Placement.h"
#include "core/Random.h"
#include "net/ConnectionBackend.h"
#include "ui/Dialogs.h"
#include "ui/FormMain.h"

#include <QAction>
#include <QApplication>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTest>
#include <QTimer>

#include <algorithm>
#include <array>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <deque>
#include <vector>

using namespace tarnok;

namespace {

double nowMs() {
    timespec t{};
    clock_gettime(CLOCK_MONOTONIC, &t);
    return static_cast<double>(t.tv_sec) * 1e3 + static_cast<double>(t.tv_nsec) / 1e6;
}

// Handles events as they come, never sleeping in steps (a bench's wait, not
// the game's).
bool waitFor(const std::function<bool()>& done, double limitMs = 60000) {
    QTimer tick;
    tick.setTimerType(Qt::PreciseTimer);
    tick.start(1);
    const double from = nowMs();
    while (!done()) {
        if (nowMs() - from > limitMs) return false;
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
    }
    return true;
}

// Passes the line through, counting bytes; each byte may be held a while.
class CountingForwarder : public QObject {
public:
    bool start(quint16 target, int delayMs) {
        target_ = target;
        delayMs_ = delayMs;
        connect(&listener_, &QTcpServer::newConnection, this, [this] {
            while (QTcpSocket* in = listener_.nextPendingConnection()) {
                auto* out = new QTcpSocket(this);
                out->connectToHost(QHostAddress::LocalHost, target_);
                pass(in, out, 0);
                pass(out, in, 1);
            }
        });
        return listener_.listen(QHostAddress::LocalHost, 0);
    }
    quint16 port() const { return listener_.serverPort(); }
    qint64 bytes(int way) const { return bytes_[way]; }

private:
    void pass(QTcpSocket* from, QTcpSocket* to, int way) {
        QPointer<QTcpSocket> peer(to);
        connect(from, &QTcpSocket::readyRead, this, [this, from, peer, way] {
            const QByteArray bytes = from->readAll();
            bytes_[way] += bytes.size();
            if (delayMs_ <= 0) {
                if (peer) peer->write(bytes);
                return;
            }
            held_.push_back({nowMs() + delayMs_, peer, bytes});
            if (held_.size() == 1) release();
        });
    }
    void release() {
        if (held_.empty()) return;
        const int wait = std::max(0, static_cast<int>(held_.front().due - nowMs() + 0.5));
        QTimer::singleShot(wait, Qt::PreciseTimer, this, [this] {
            while (!held_.empty() && held_.front().due <= nowMs()) {
                if (held_.front().to) held_.front().to->write(held_.front().bytes);
                held_.pop_front();
            }
            release();
        });
    }
    struct Held {
        double due;
        QPointer<QTcpSocket> to;
        QByteArray bytes;
    };
    QTcpServer listener_;
    quint16 target_ = 0;
    int delayMs_ = 0;
    std::deque<Held> held_;
    std::array<qint64, 2> bytes_{}; // client to server, server to client
};

void setItem(FormMain& w, const char* name, bool on) {
    QAction* a = w.findChild<QAction*>(QString::fromLatin1(name));
    if (a && a->isChecked() != on) a->trigger();
}

QPushButton* button(FormMain& w, const QString& name) {
    return w.findChild<QPushButton*>(name);
}

Long freePort() {
    QTcpServer probe;
    probe.listen(QHostAddress::LocalHost, 0);
    return probe.serverPort();
}

double percentile(std::vector<double> v, double p) {
    if (v.empty()) return 0;
    std::sort(v.begin(), v.end());
    return v[std::min(v.size() - 1, static_cast<size_t>(static_cast<double>(v.size()) * p))];
}

// The partner's ships, read from its own window (the bench sees both).
std::vector<std::vector<int>> fleetOf(const Side& me) {
    std::vector<std::vector<int>> ships;
    for (int ship = 0; ship < ShipCount; ++ship) {
        const auto s = static_cast<size_t>(ship);
        std::array<int, 4> cells{};
        const int n = shipCells(ship, me.Bar[s].Head, me.ShipDir[s], cells);
        ships.emplace_back(cells.begin(), cells.begin() + n);
    }
    return ships;
}

int failed(int step) {
    std::fprintf(stderr, "fairplay_game: stopped at step %d\n", step);
    return 1;
}

int run(bool animations, int delayMs, const QString& pictures) {
    AppServices services;
    services.network = builtInNetwork();
    FormMain server(nullptr, services);
    FormMain client(nullptr, services);
    const Long port = freePort();
    CountingForwarder line;
    if (!line.start(static_cast<quint16>(port), delayMs)) return failed(1);
    for (FormMain* w : {&server, &client}) {
        w->state().Set.LocalPortNum = w == &server ? port : line.port();
        setItem(*w, "MnuViewSound", false);
        setItem(*w, "MnuViewAniBomb", animations);
        setItem(*w, "MnuViewAniExplode", animations);
        w->show();
        w->newNetworkGame();
    }
    button(server, QStringLiteral("CommandConnection"))->click();
    client.findChild<QRadioButton*>(QStringLiteral("OptionServer(1)"))->setChecked(true);
    client.findChild<QLineEdit*>(QStringLiteral("TextIPAdver"))
        ->setText(QStringLiteral("127.0.0.1"));
    button(client, QStringLiteral("CommandConnection"))->click();
    if (!waitFor([&] {
            return server.state().gameMode == GameMode::Network &&
                   client.state().gameMode == GameMode::Network;
        }))
        return failed(2);
    for (FormMain* w : {&server, &client}) {
        // "Авто", played out a ship a step, then "Готово".
        QTest::mouseClick(button(*w, QStringLiteral("CommandMe(2)")), Qt::LeftButton);
        if (!waitFor([&] { return w->idle(); })) return failed(6);
        // A person looks at the fleet a moment before "Готово"; the two
        // windows' greeting is over by then, on a slow line too.
        waitFor([] { return false; }, 1000);
        QTest::mouseClick(button(*w, QStringLiteral("CommandMe(1)")), Qt::LeftButton);
        if (!waitFor([&] { return !w->state().placing; })) return failed(7);
    }
    const double gameFrom = nowMs();
    std::vector<double> shotMs;
    std::array<size_t, 2> nextShip{};
    const auto over = [&] {
        return server.state().gameMode == GameMode::None &&
               client.state().gameMode == GameMode::None;
    };
    while (!over()) {
        if (!waitFor([&] {
                return over() || (server.adverSeaOpen() && server.idle()) ||
                       (client.adverSeaOpen() && client.idle());
            })) {
            for (FormMain* w : {&server, &client})
                std::fprintf(stderr, "mode=%d on=%d open=%d locked=%d status=%s | %s shots=%zu\n",
                             static_cast<int>(w->state().gameMode), w->state().gameOn,
                             w->adverSeaOpen(), w->inputLocked(),
                             qPrintable(w->state().StatusText[0]),
                             qPrintable(w->state().StatusText[1]), shotMs.size());
            return failed(3);
        }
        if (over()) break;
        const bool serverFires = server.adverSeaOpen() && server.idle();
        FormMain& me = serverFires ? server : client;
        FormMain& partner = serverFires ? client : server;
        size_t& ship = nextShip[serverFires ? 0 : 1];
        const GameState& g = me.state();
        const auto ships = fleetOf(partner.state().Me);
        int cell = -1;
        if (ship < ships.size()) {
            for (int c : ships[ship])
                if (g.Adver.Shot[static_cast<size_t>(c)] == 0) {
                    cell = c;
                    break;
                }
            if (cell < 0) ++ship;
        }
        if (cell < 0) { // its ship sunk: into the water, and the turn passes
            std::array<bool, CellCount> onShip{};
            for (const auto& s : ships)
                for (int c : s)
                    onShip[static_cast<size_t>(c)] = true;
            for (int c = 0; c < CellCount && cell < 0; ++c)
                if (!onShip[static_cast<size_t>(c)] && g.Adver.Shot[static_cast<size_t>(c)] == 0)
                    cell = c;
        }
        if (cell < 0) return failed(4);
        if (!pictures.isEmpty() && shotMs.size() == 30)
            client.grab().save(pictures + QStringLiteral("/before.png"));
        QWidget* label = me.findChild<QWidget*>(QStringLiteral("LabelAdverSea(%1)").arg(cell));
        const double start = nowMs();
        QTest::mouseClick(label, Qt::LeftButton, {}, QPoint(8, 8));
        if (!waitFor(
                [&] { return g.Adver.Cell[static_cast<size_t>(cell)] >= CellMiss || over(); })) {
            std::fprintf(stderr, "cell=%d state=%d shots=%zu status=%s | %s\n", cell,
                         static_cast<int>(g.Adver.Cell[static_cast<size_t>(cell)]), shotMs.size(),
                         qPrintable(g.StatusText[0]), qPrintable(g.StatusText[1]));
            return failed(5);
        }
        shotMs.push_back(nowMs() - start);
    }
    // Whatever the end still sends (the reveal, the last answers) is counted.
    waitFor([] { return false; }, 500);
    const double gameMs = nowMs() - gameFrom;
    if (!pictures.isEmpty()) {
        // The seas, once the Admirals table that the end shows is closed.
        if (auto* ok = client.findChild<QPushButton*>(QStringLiteral("CommandLiders")))
            QTest::mouseClick(ok, Qt::LeftButton);
        waitFor([] { return false; }, 200);
        client.grab().save(pictures + QStringLiteral("/after.png"));
    }
    std::printf("animations=%s delay_ms=%d shots=%zu click_to_mark_ms median=%.3f p90=%.3f "
                "max=%.3f game_ms=%.0f\n",
                animations ? "on" : "off", delayMs, shotMs.size(), percentile(shotMs, 0.5),
                percentile(shotMs, 0.9), percentile(shotMs, 1.0), gameMs);
    std::printf("bytes client_to_server=%lld server_to_client=%lld total=%lld\n",
                static_cast<long long>(line.bytes(0)), static_cast<long long>(line.bytes(1)),
                static_cast<long long>(line.bytes(0) + line.bytes(1)));
    return 0;
}

} // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    bool animations = false;
    int delayMs = 0;
    unsigned seed = 5;
    QString pictures;
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--animations") == 0) animations = true;
        if (i + 1 >= argc) continue;
        if (std::strcmp(argv[i], "--delay-ms") == 0) delayMs = std::max(0, std::atoi(argv[i + 1]));
        if (std::strcmp(argv[i], "--pictures") == 0) pictures = QString::fromLocal8Bit(argv[i + 1]);
        if (std::strcmp(argv[i], "--seed") == 0)
            seed = static_cast<unsigned>(std::atoi(argv[i + 1]));
    }
    QApplication app(argc, argv);
    dialogs().askYesNo = [](QWidget*, const QString&) { return true; };
    dialogs().inform = [](QWidget*, const QString&, BoxIcon) {};
    SeedRandom(seed);
    return run(animations, delayMs, pictures);
}
