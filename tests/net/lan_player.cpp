// One side of a network game between two hosts, played without a window for
// two-hosts.sh: the server listens and announces itself on the local network;
// the client waits for the first game it hears and connects to the address and
// port heard. Both place their fleets and fire, one shot every --pace-ms, until
// the game is over, telling each step on standard output:
//   listening PORT | heard NAME ADDRESS PORT, begun, fired N, lost, restored,
//   over WINNER MY_SHOTS ADVER_SHOTS SENT TAKEN_IN ME ADVER
// where ME and ADVER are the two seas, cell by cell (shot marks, then cells).
// The line's watch is shortened (--heartbeat-ms, --silence-ms) so that a link
// taken down is noticed within a second.
//   lan_player --serve PORT --name NAME | --find --name NAME
#include "NetFixture.h"
#include "NetPlayer.h"
#include "core/Random.h"
#include "net/LanLobby.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QTimer>

#include <cstdio>
#include <cstring>

using namespace tarnok;
using namespace tarnok::test;

namespace {

void say(const QString& line) {
    std::printf("%s\n", line.toUtf8().constData());
    std::fflush(stdout);
}

QString sea(const Side& side) {
    QString text;
    for (int c = 0; c < CellCount; ++c)
        text += QString::number(side.Shot[static_cast<size_t>(c)] + 1);
    text += u'/';
    for (int c = 0; c < CellCount; ++c)
        text += QString::number(side.Cell[static_cast<size_t>(c)] + 1);
    return text;
}

int argInt(int argc, char** argv, const char* name, int fallback) {
    for (int i = 1; i + 1 < argc; ++i)
        if (std::strcmp(argv[i], name) == 0) return std::atoi(argv[i + 1]);
    return fallback;
}

const char* argText(int argc, char** argv, const char* name) {
    for (int i = 1; i + 1 < argc; ++i)
        if (std::strcmp(argv[i], name) == 0) return argv[i + 1];
    return nullptr;
}

bool hasFlag(int argc, char** argv, const char* name) {
    for (int i = 1; i < argc; ++i)
        if (std::strcmp(argv[i], name) == 0) return true;
    return false;
}

} // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    const int servePort = argInt(argc, argv, "--serve", 0);
    const bool server = servePort > 0;
    if (!server && !hasFlag(argc, argv, "--find")) {
        std::fprintf(stderr, "usage: lan_player --serve PORT --name NAME | --find --name NAME\n");
        return 2;
    }
    const char* name = argText(argc, argv, "--name");
    const int paceMs = argInt(argc, argv, "--pace-ms", 30);
    const int limitMs = argInt(argc, argv, "--limit-ms", 50000);
    SeedRandom(server ? 11 : 13);

    Player me(server, QString::fromUtf8(name ? name : (server ? "Аня" : "Боб")));
    LanLobby lobby(builtInNetwork());
    lobby.announceWhileWaiting(me.game);
    me.game.setWatch(argInt(argc, argv, "--heartbeat-ms", 200),
                     argInt(argc, argv, "--silence-ms", 1000));
    me.game.setRestoreLimit(limitMs);
    QObject::connect(&me.game, &NetworkGame::lineLost, [] { say(QStringLiteral("lost")); });
    QObject::connect(&me.game, &NetworkGame::lineRestored, [] { say(QStringLiteral("restored")); });

    if (server) {
        if (!me.game.listen(servePort)) return 1;
        say(QStringLiteral("listening %1").arg(servePort));
    } else {
        lobby.hearGames(true);
        if (!pumpUntil([&] { return !lobby.heardGames().games().empty(); }, limitMs)) {
            say(QStringLiteral("heard nothing"));
            return 1;
        }
        const HeardGames::Game heard = lobby.heardGames().games().front();
        say(QStringLiteral("heard %1 %2 %3")
                .arg(heard.announcement.name, heard.address)
                .arg(heard.announcement.port));
        lobby.hearGames(false);
        if (!me.game.connectToHost(heard.address, heard.announcement.port)) return 1;
    }
    if (!pumpUntil([&] { return me.begun == 1 && me.game.resumable(); }, limitMs)) {
        say(QStringLiteral("not begun"));
        return 1;
    }
    say(QStringLiteral("begun"));
    me.ready();

    int fired = 0;
    QElapsedTimer clock;
    clock.start();
    while (!me.over()) {
        // My turn comes when my sea opens; while the line is restored it stays
        // shut. As in the window, my next shot waits for the last one's answer.
        const auto mayFire = [&] {
            return me.seaOpen && !me.game.restoring() && !me.game.fairPlay().shotPending();
        };
        if (!pumpUntil([&] { return me.over() || mayFire(); }, limitMs)) {
            say(QStringLiteral("stuck"));
            return 1;
        }
        if (me.over()) break;
        QTest::qWait(paceMs);
        if (!mayFire()) continue;
        if (me.shoot() < 0) return 1;
        say(QStringLiteral("fired %1").arg(++fired));
    }
    const GameState& g = me.g;
    say(QStringLiteral("over %1 %2 %3 %4 %5 %6 %7")
            .arg(me.winners.empty() ? -1 : (me.winners.front() ? 1 : 0))
            .arg(g.Me.Status.Shots)
            .arg(g.Adver.Status.Shots)
            .arg(me.game.messagesSent())
            .arg(me.game.messagesTakenIn())
            .arg(sea(g.Me), sea(g.Adver)));
    // The peer may still take in my last shot; the farewell follows it.
    QTest::qWait(300);
    me.game.close();
    return 0;
}
