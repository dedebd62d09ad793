#include "TestFairPlayGame.h"

#include "NetFixture.h"
#include "NetPlayer.h"
#include "ProxiedMatch.h"
#include "core/Placement.h"
#include "core/Random.h"
#include "net/FairPlayCodec.h"

#include <QtTest>

#include <set>

using namespace tarnok;
using namespace tarnok::test;

namespace {

// The framed messages of one direction of a captured line, in order.
std::vector<QByteArray> framesOf(QByteArray bytes) {
    std::vector<QByteArray> frames;
    if (bytes.startsWith(helloBytes())) bytes.remove(0, helloBytes().size());
    qsizetype pos = 0;
    while (pos + 1 + FrameLengthDigits <= bytes.size() && bytes[pos] == FrameMark) {
        const qsizetype length = bytes.mid(pos + 1, FrameLengthDigits).toLongLong();
        frames.push_back(bytes.mid(pos + 1 + FrameLengthDigits, length));
        pos += 1 + FrameLengthDigits + length;
    }
    return frames;
}

// The client's messages, each framed one passed through `change`: the client
// stands for a partner that changed a few lines of its program.
struct Rewriter {
    std::function<QByteArray(const QByteArray&)> change;
    QByteArray held;
    bool greeted = false;
    QByteArray operator()(const QByteArray& in) {
        held += in;
        QByteArray out;
        if (!greeted) {
            if (held.size() < helloBytes().size()) return {};
            out += held.left(helloBytes().size());
            held.remove(0, helloBytes().size());
            greeted = true;
        }
        while (held.size() >= 1 + FrameLengthDigits) {
            const qsizetype length = held.mid(1, FrameLengthDigits).toLongLong();
            if (held.size() < 1 + FrameLengthDigits + length) break;
            // An empty change: the message never leaves.
            const QByteArray changed = change(held.mid(1 + FrameLengthDigits, length));
            if (!changed.isEmpty()) out += framedControl(changed);
            held.remove(0, 1 + FrameLengthDigits + length);
        }
        return out;
    }
};

struct Match : ProxiedMatch {
    bool finished() const {
        return (server.over() && client.over()) || !server.informed.empty() ||
               !client.informed.empty();
    }
    // Shots until the game is over on both sides, or a side is told it ended,
    // or `maxShots` have been marked; `each` runs after every shot has left.
    bool play(const std::function<void(Player& shooter, int cell)>& each = {}, int maxShots = -1) {
        for (int shots = 0; !finished() && shots != maxShots; ++shots) {
            if (!pumpUntil(
                    [&] {
                        // As the window does, a side fires only once its shot
                        // before is over.
                        return finished() ||
                               (server.seaOpen && !server.game.restoring() &&
                                !server.game.fairPlay().shotPending()) ||
                               (client.seaOpen && !client.game.restoring() &&
                                !client.game.fairPlay().shotPending());
                    },
                    20000))
                return false;
            if (finished()) break;
            Player& me = server.seaOpen && !server.game.fairPlay().shotPending() ? server : client;
            const int cell = me.shoot();
            if (cell < 0) return false;
            if (each) each(me, cell);
            if (!pumpUntil(
                    [&] {
                        return finished() || me.g.Adver.Cell[static_cast<size_t>(cell)] >= 0 ||
                               me.game.restoring();
                    },
                    20000))
                return false;
        }
        return maxShots >= 0 || pumpUntil([&] { return finished(); }, 20000);
    }
};

} // namespace

// A whole honest game: the two seas agree, both tables get the game, and the
// bytes on the line before the first reveal open no ship cell that was not shot.
void TestFairPlayGame::lineShowsNoShipBeforeReveal() {
    SeedRandom(11);
    Match m;
    QVERIFY(m.open());
    QVERIFY(m.server.game.playsFair() && m.client.game.playsFair());
    QVERIFY(m.bothReady());
    QVERIFY(m.play());
    QVERIFY(m.server.informed.empty() && m.client.informed.empty());
    QCOMPARE(m.server.g.Adver.Cell, m.client.g.Me.Cell);
    QCOMPARE(m.client.g.Adver.Cell, m.server.g.Me.Cell);
    QCOMPARE(m.server.winners.size(), size_t(1));
    QCOMPARE(m.client.winners.size(), size_t(1));
    QCOMPARE(m.server.winners[0], !m.client.winners[0]);
    // The partner's fleet stands on its sea after the reveal, as it stood there.
    QCOMPARE(fairplay::fleetCells(fairplay::fleetOf(m.server.g.Adver)),
             fairplay::fleetCells(fairplay::fleetOf(m.client.g.Me)));

    for (bool fromClient : {true, false}) {
        const std::vector<QByteArray> mine = framesOf(m.proxy.captured(fromClient));
        const std::vector<QByteArray> theirs = framesOf(m.proxy.captured(!fromClient));
        std::set<int> shotAt; // the cells the other side fired at
        for (const QByteArray& f : theirs)
            if (f.startsWith("NNN")) shotAt.insert(f.mid(3).toInt());
        QVERIFY(!m.proxy.captured(fromClient)
                     .contains(fleetText((fromClient ? m.client : m.server).g.Me).toLatin1()));
        bool revealed = false;
        int answers = 0;
        for (const QByteArray& f : mine) {
            QVERIFY2(!f.startsWith("SHP"), "a fleet went out");
            if (f.startsWith("FPR")) revealed = true;
            if (!f.startsWith("FPA")) continue;
            QVERIFY2(!revealed, "an answer after the reveal");
            ++answers;
            const std::optional<fairplay::Answer> a =
                fairplay::parseAnswer(QString::fromLatin1(f.mid(3)));
            QVERIFY(a);
            for (const fairplay::Opening& o : a->openings)
                if (o.ship) QVERIFY2(shotAt.count(o.cell), qPrintable(QString::number(o.cell)));
        }
        QVERIFY(revealed);
        QCOMPARE(answers, int(shotAt.size()));
    }
}

enum class Lie { BadOpening, MissOnShip, ChangedShip, BrokenRule, WoundForKill };
enum class Where { Shot, Reveal };
Q_DECLARE_METATYPE(Lie)
Q_DECLARE_METATYPE(Where)

void TestFairPlayGame::lieCaught_data() {
    QTest::addColumn<Lie>("lie");
    QTest::addColumn<Where>("where");
    QTest::newRow("an answer that does not open") << Lie::BadOpening << Where::Shot;
    QTest::newRow("a miss on a ship cell") << Lie::MissOnShip << Where::Shot;
    QTest::newRow("a ship changed at the reveal") << Lie::ChangedShip << Where::Reveal;
    // Two ships side by side: the first one sunk opens its ring on the other.
    QTest::newRow("a fleet against the rule") << Lie::BrokenRule << Where::Shot;
    // The first sinking answered as a wound: caught once the shooter has the
    // ship's ring all as water, a stalled game no longer.
    QTest::newRow("a wound for a kill") << Lie::WoundForKill << Where::Shot;
}

// The client lies; the server is told at the shot or the reveal that the
// answers do not agree with the fleet, the game ends, the table stays as it was.
void TestFairPlayGame::lieCaught() {
    QFETCH(Lie, lie);
    QFETCH(Where, where);
    SeedRandom(5);
    Match m;
    int lied = -1; // the shot whose answer was changed
    int answers = 0;
    Rewriter rewrite{[&](const QByteArray& body) {
        QByteArray b = body;
        if (b.startsWith("FPA")) {
            ++answers;
            if (lied < 0 && lie == Lie::BadOpening) {
                b[8] = b[8] == 'A' ? 'B' : 'A';
                lied = answers;
            }
            if (lied < 0 && lie == Lie::MissOnShip && b[3] == 'W') {
                b[3] = 'M';
                lied = answers;
            }
            if (lied < 0 && lie == Lie::WoundForKill && b[3] == 'K') {
                // The shot cell's own opening only, as a wound has it.
                b = "FPAW" + b.mid(4, fairplay::OpeningTextLength);
                lied = answers;
            }
        }
        if (b.startsWith("FPR") && lie == Lie::ChangedShip) {
            b[3] = b[3] == '0' ? '8' : '0'; // cell 0 shows or hides a ship
            lied = answers;
        }
        return b;
    }};
    m.proxy.setClientFilter(std::ref(rewrite));
    QVERIFY(m.open());
    if (lie == Lie::BrokenRule) {
        // Ship 1 lies right under ship 0.
        const std::array<int, ShipCount> heads = {0, 10, 40, 44, 47, 60, 80, 82, 84, 86};
        Side& me = m.client.g.Me;
        for (size_t k = 0; k < ShipCount; ++k) {
            me.ShipDir[k] = Direction::Lying;
            me.Bar[k].Head = static_cast<Integer>(heads[k]);
        }
        endPlacement(m.client.g);
        m.client.game.opponent().fleetReady(m.client.g, m.client);
        m.server.ready();
        QVERIFY(pumpUntil([&] { return m.server.game.partnerFleetReady(); }));
    } else {
        QVERIFY(m.bothReady());
    }
    QVERIFY(m.play());
    QCOMPARE(m.server.informed.size(), size_t(1));
    QCOMPARE(m.server.informed[0], NetworkGame::lieText());
    QVERIFY(m.server.winners.empty());
    QCOMPARE(m.server.g.gameMode, GameMode::None);
    const bool decided = m.server.g.Adver.Status.ShipsKilled == ShipCount ||
                         m.server.g.Me.Status.ShipsKilled == ShipCount;
    QCOMPARE(decided, where == Where::Reveal);
    // Caught at a shot, the liar is told the game ended before the check.
    if (where == Where::Shot) {
        QVERIFY(pumpUntil([&] { return !m.client.informed.empty(); }));
        QCOMPARE(m.client.informed[0], NetworkGame::leftText());
        QVERIFY(m.client.winners.empty());
    }
}

enum class CutAt { Commitment, Answer, Reveal };
Q_DECLARE_METATYPE(CutAt)

void TestFairPlayGame::playsThroughCuts_data() {
    QTest::addColumn<CutAt>("at");
    QTest::newRow("during a commitment") << CutAt::Commitment;
    QTest::newRow("during an answer") << CutAt::Answer;
    QTest::newRow("during the reveal") << CutAt::Reveal;
}

// The line is cut at the chosen moment: both resume, play to the end and agree.
void TestFairPlayGame::playsThroughCuts() {
    QFETCH(CutAt, at);
    SeedRandom(3);
    Match m;
    QVERIFY(m.open());
    const auto cut = [&] {
        m.proxy.cut();
        QVERIFY(pumpUntil([&] { return m.server.game.restoring() || m.client.game.restoring(); }));
    };
    if (at == CutAt::Commitment) {
        m.server.ready();
        cut();
        m.client.ready();
        QVERIFY(pumpUntil(
            [&] {
                return m.server.game.partnerFleetReady() && m.client.game.partnerFleetReady() &&
                       !m.server.game.restoring() && !m.client.game.restoring();
            },
            20000));
    } else {
        QVERIFY(m.bothReady());
    }
    bool done = false;
    QVERIFY(m.play([&](Player& shooter, int cell) {
        if (done) return;
        Player& peer = &shooter == &m.server ? m.client : m.server;
        if (at == CutAt::Answer && shooter.g.Adver.Status.Shots >= 5) {
            // The owner has answered; the answer is still on its way.
            QVERIFY(pumpUntil([&] { return peer.g.Me.Shot[static_cast<size_t>(cell)] != 0; }));
            cut();
            done = true;
        }
        if (at == CutAt::Reveal && !done) {
            // The first side to open its fleet: the line goes as it does.
            for (Player* p : {&shooter, &peer})
                p->rendered = [&, p] {
                    if (done || p->g.StatusText[0] != NetworkGame::checkingText()) return;
                    done = true;
                    m.proxy.cut();
                };
        }
    }));
    QVERIFY(done || at == CutAt::Commitment);
    QVERIFY2(m.server.informed.empty(),
             qPrintable(m.server.informed.empty() ? QString() : m.server.informed[0]));
    QVERIFY(m.client.informed.empty());
    QCOMPARE(m.server.g.Adver.Cell, m.client.g.Me.Cell);
    QCOMPARE(m.client.g.Adver.Cell, m.server.g.Me.Cell);
    QCOMPARE(m.server.winners.size(), size_t(1));
    QCOMPARE(m.client.winners.size(), size_t(1));
    QCOMPARE(m.server.winners[0], !m.client.winners[0]);
}

// A line of 100 ms each way and bombs that fly as long as the window's: the
// owner's answer is in before each bomb lands, and the mark is drawn as it
// lands, so the shot takes no longer than its flight.
void TestFairPlayGame::answerComesWithinTheFlight() {
    constexpr int FlightMs = 1000; // the window's flight at its default pace
    SeedRandom(13);
    Match m;
    m.proxy.setDelay(100);
    QVERIFY(m.open());
    QVERIFY(m.bothReady());
    int landings = 0, answeredBefore = 0, markedAtLanding = 0;
    for (Player* p : {&m.server, &m.client}) {
        p->flightMs = FlightMs;
        // `mine` is the sea shot at: the landings of this side's own shots.
        p->landing = [&, p](bool mine, int) {
            if (mine) return;
            ++landings;
            answeredBefore += p->game.fairPlay().answerWaiting();
        };
        p->landed = [&, p](bool mine, int cell) {
            if (!mine) markedAtLanding += p->g.Adver.Cell[static_cast<size_t>(cell)] >= CellMiss;
        };
    }
    QVERIFY(m.play({}, 4));
    QCOMPARE(landings, 4);
    QCOMPARE(answeredBefore, landings);
    QCOMPARE(markedAtLanding, landings);
    QVERIFY(m.server.informed.empty() && m.client.informed.empty());
}

enum class Leaves { Closes, StaysSilent };
Q_DECLARE_METATYPE(Leaves)

void TestFairPlayGame::partnerLeavesBeforeReveal_data() {
    QTest::addColumn<Leaves>("how");
    QTest::newRow("closes the game") << Leaves::Closes;
    QTest::newRow("never opens its fleet") << Leaves::StaysSilent;
}

// The game is decided but the partner's fleet never comes: the person is told
// the partner left before the check, the network game ends and the table gets
// nothing of it.
void TestFairPlayGame::partnerLeavesBeforeReveal() {
    QFETCH(Leaves, how);
    SeedRandom(17);
    Match m;
    Rewriter rewrite{
        [](const QByteArray& body) { return body.startsWith("FPR") ? QByteArray() : body; }, {}};
    m.proxy.setClientFilter(std::ref(rewrite));
    if (how == Leaves::StaysSilent) m.server.game.setCheckWait(500);
    QVERIFY(m.open());
    QVERIFY(m.bothReady());
    bool closed = false;
    if (how == Leaves::Closes)
        m.server.rendered = [&] {
            if (closed || m.server.g.StatusText[0] != NetworkGame::checkingText()) return;
            closed = true;
            QTimer::singleShot(0, &m.client.game, [&] { m.client.game.close(); });
        };
    QVERIFY(m.play());
    QVERIFY(pumpUntil([&] { return !m.server.informed.empty(); }));
    QCOMPARE(closed, how == Leaves::Closes);
    QCOMPARE(m.server.informed, std::vector<QString>{NetworkGame::leftText()});
    QVERIFY(m.server.winners.empty());
    QVERIFY(m.server.ends.empty());
    QCOMPARE(m.server.g.gameMode, GameMode::None);
    QCOMPARE(m.server.g.StatusText[1], QStringLiteral("Соединение отсутствует "));
}

// On a slow line the server presses "Готово" before its client's word comes
// back: its fleet goes as "SHP", and both play the plain way.
void TestFairPlayGame::readyBeforeTheWordPlaysPlain() {
    SeedRandom(19);
    Match m;
    m.proxy.setDelay(100);
    const quint16 port = freePort();
    QVERIFY(m.server.game.listen(port) && m.proxy.start(port));
    QVERIFY(m.client.game.connectToHost(QStringLiteral("127.0.0.1"), m.proxy.port()));
    QVERIFY(pumpUntil([&] { return m.server.begun == 1; }));
    m.server.ready();
    QVERIFY(!m.server.game.fairPlay().committed());
    QVERIFY(pumpUntil([&] { return m.client.begun == 1 && m.client.game.resumable(); }));
    m.client.ready();
    QVERIFY(pumpUntil([&] {
        return FleetPlacedAdver(m.server.g) && FleetPlacedAdver(m.client.g) &&
               (m.server.seaOpen || m.client.seaOpen);
    }));
    QVERIFY(!m.server.game.playsFair() && !m.client.game.playsFair());
    // Ten shots, each resolved on both sides: the seas agree, nobody is told
    // of a lie or a partner gone.
    QVERIFY(m.play({}, 10));
    QVERIFY(pumpUntil([&] {
        return m.server.g.Adver.Cell == m.client.g.Me.Cell &&
               m.client.g.Adver.Cell == m.server.g.Me.Cell;
    }));
    QCOMPARE(m.server.g.Adver.Status.Shots + m.client.g.Adver.Status.Shots, Integer{10});
    QVERIFY(m.server.informed.empty() && m.client.informed.empty());
    QCOMPARE(m.server.g.gameMode, GameMode::Network);
}
