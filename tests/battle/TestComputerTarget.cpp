/*
 * Puts wounds on a fixed fleet, lets ComputerTarget() choose a cell and checks the choice, the
 * ship it records and the random numbers it uses up. The position and draw tests seed the
 * generator, make the expected draws themselves, seed it again with the same number and only then
 * make the call. They therefore depend on the exact order of draws: cell, direction, g. An extra,
 * dropped or reordered draw in ComputerTarget() fails them even if its choices stay sensible. The
 * last tests play complete games, in which a shot is chosen, marked in Shot and then resolved by
 * ShotAtMe().
 */
#include "TestComputerTarget.h"

#include "BattleFixture.h"
#include "battle/ComputerOpponent.h"
#include "battle/GameEnd.h"
#include "battle/ShotResolution.h"
#include "core/AutoPlacement.h"
#include "core/NewGame.h"
#include "core/Random.h"

#include <QtTest>

using namespace tarnok;
using namespace tarnok::test;

namespace {

constexpr int RandomCell = -2; // expectation: the cell of the random draw stands

// 0: 12/22/32/42 standing; 1: 17-19; 2: 60/70/80; 3: 55-56; 4: 94-95; 5: 38/48;
// 6: 0; 7: 99; 8: 97; 9: 4.
GameState gameWithMyFleet() {
    GameState g = freshGame();
    // Cells are numbered row by row, ten to a row, so a lying ship continues from its head in
    // steps of 1 and a standing one in steps of 10: head 12 standing gives 12, 22, 32, 42.
    placeFleet(g.Me, {{12, Standing},
                      {17, Lying},
                      {60, Standing},
                      {55, Lying},
                      {94, Lying},
                      {38, Standing},
                      {0, Lying},
                      {99, Lying},
                      {97, Lying},
                      {4, Lying}});
    return g;
}

// Ascending order matters: position() uses the random draw as an index into this list and expects
// ComputerTarget() to land on the same cell.
QList<Integer> unshotCells(const Side& me) {
    QList<Integer> cells;
    for (int c = 0; c < CellCount; ++c)
        if (me.Shot[static_cast<size_t>(c)] == 0) cells << static_cast<Integer>(c);
    return cells;
}

// One computer shot as the computer's turn plays it.
Integer computerShot(GameState& g, int level) {
    // The target is written straight into CurCell. At least one unshot cell must remain, since
    // with none left the call leaves its argument unchanged and the old cell would be shot again;
    // the caller's limit of 100 shots ensures this.
    ComputerTarget(g, static_cast<Level>(level), g.Me.CurCell);
    const Integer c = g.Me.CurCell;
    g.Me.Shot[static_cast<size_t>(c)] = -1;
    ShotAtMe(g, c, true);
    return c;
}

// The numbers run from strongest to weakest: 0 is Professional, 1 Specialist and 2 Novice.
const char* levelName(int level) {
    return static_cast<Level>(level) == Level::Professional ? "professional"
           : static_cast<Level>(level) == Level::Specialist ? "specialist"
                                                            : "novice";
}

} // namespace

void TestComputerTarget::position_data() {
    QTest::addColumn<int>("level");
    QTest::addColumn<QList<int>>("wounded"); // hit cells of ships afloat
    QTest::addColumn<QList<int>>("missed");
    QTest::addColumn<QList<int>>("woundedShips");
    // The target for d = 1 (rows first) or 2 (columns first), each with the first g = 1 or 2.
    QTest::addColumn<QList<int>>("target");
    // Me.CurShip after the call. The test presets it to 9, so a 9 here means that the call must
    // leave it alone.
    QTest::addColumn<int>("curShip");

    const int specialist = int(Level::Specialist), pro = int(Level::Professional);
    const int R = RandomCell;

    // Cell 30 lies at the left edge, so its row offers only 31 for either g, while its column
    // offers 20 for g = 1 and 40 for g = 2. Ship 2 is marked wounded although it lies on 60, 70
    // and 80: the specialist's target follows the hits on the map, not the real position of the
    // ship.
    QTest::newRow("specialist, single hit at 30, 31 unshot")
        << specialist << QList<int>{30} << QList<int>{} << QList<int>{2}
        << QList<int>{31, 31, 20, 40} << 2;
    QTest::newRow("specialist, single hit at 30, 31 missed")
        << specialist << QList<int>{30} << QList<int>{31} << QList<int>{2}
        << QList<int>{20, 40, 20, 40} << 2;
    QTest::newRow("specialist, 20 and 31 missed: only 40 left")
        << specialist << QList<int>{30} << QList<int>{20, 31} << QList<int>{2}
        << QList<int>{40, 40, 40, 40} << 2;
    // A run that touches the edge can only go on inwards, so all four columns agree;
    // drawsPerCall() checks that g is not even drawn then.
    QTest::newRow("specialist, row start 40-42 wounded, 43 taken whatever the map says")
        << specialist << QList<int>{40, 41, 42} << QList<int>{43} << QList<int>{0}
        << QList<int>{43, 43, 43, 43} << 0;
    QTest::newRow("specialist, row end 18-19 wounded, 17 taken whatever the map says")
        << specialist << QList<int>{18, 19} << QList<int>{17} << QList<int>{1}
        << QList<int>{17, 17, 17, 17} << 1;
    QTest::newRow("specialist, 54-55 wounded with 53 shot: 56 whatever g")
        << specialist << QList<int>{54, 55} << QList<int>{53} << QList<int>{3}
        << QList<int>{56, 56, 56, 56} << 3;
    QTest::newRow("specialist, standing run 13-23-33: 3 or 43")
        << specialist << QList<int>{13, 23, 33} << QList<int>{} << QList<int>{0}
        << QList<int>{3, 43, 3, 43} << 0;
    // The lone hit at 11 comes first in cell order, yet the run 64-74-84 decides: 54 above it for
    // g = 1, 94 below it for g = 2.
    QTest::newRow("specialist, run of three first, before a single hit")
        << specialist << QList<int>{11, 64, 74, 84} << QList<int>{} << QList<int>{0, 2}
        << QList<int>{54, 94, 54, 94} << 0;
    QTest::newRow("specialist, hit in the top left corner")
        << specialist << QList<int>{0} << QList<int>{} << QList<int>{0} << QList<int>{1, 1, 10, 10}
        << 0;
    QTest::newRow("specialist, hit in the bottom right corner")
        << specialist << QList<int>{99} << QList<int>{} << QList<int>{0}
        << QList<int>{98, 98, 89, 89} << 0;
    QTest::newRow("specialist, no wounded ship: the random cell")
        << specialist << QList<int>{} << QList<int>{5, 6, 7} << QList<int>{}
        << QList<int>{R, R, R, R} << 9;
    // From here on the hits lie on real cells of the fleet, because the professional's target
    // follows the ship itself. The four columns are equal in these rows: neither d nor g has a
    // say.
    QTest::newRow("professional, 32 wounded: end of the ship")
        << pro << QList<int>{32} << QList<int>{} << QList<int>{0} << QList<int>{42, 42, 42, 42}
        << 0;
    QTest::newRow("professional, 32 and 42 wounded: back to 22")
        << pro << QList<int>{32, 42} << QList<int>{} << QList<int>{0} << QList<int>{22, 22, 22, 22}
        << 0;
    QTest::newRow("professional, 22-42 wounded: the head")
        << pro << QList<int>{22, 32, 42} << QList<int>{} << QList<int>{0}
        << QList<int>{12, 12, 12, 12} << 0;
    QTest::newRow("professional, head of the four-cell ship wounded")
        << pro << QList<int>{12} << QList<int>{} << QList<int>{0} << QList<int>{22, 22, 22, 22}
        << 0;
    QTest::newRow("professional, head of a three-cell ship: the middle")
        << pro << QList<int>{17} << QList<int>{} << QList<int>{1} << QList<int>{18, 18, 18, 18}
        << 1;
    QTest::newRow("professional, tail of a three-cell ship: the middle first")
        << pro << QList<int>{80} << QList<int>{} << QList<int>{2} << QList<int>{70, 70, 70, 70}
        << 2;
    QTest::newRow("professional, middle of a three-cell ship: the head")
        << pro << QList<int>{70} << QList<int>{} << QList<int>{2} << QList<int>{60, 60, 60, 60}
        << 2;
    QTest::newRow("professional, tail of a two-cell ship: the head")
        << pro << QList<int>{56} << QList<int>{} << QList<int>{3} << QList<int>{55, 55, 55, 55}
        << 3;
    // The order of ships counts, not that of cells: ship 4 (94-95) is finished before ship 5
    // (38/48), though 38 is the lower cell.
    QTest::newRow("professional, first wounded ship by index")
        << pro << QList<int>{95, 48} << QList<int>{} << QList<int>{4, 5}
        << QList<int>{94, 94, 94, 94} << 4;
    QTest::newRow("professional, no wounded ship: the random cell")
        << pro << QList<int>{} << QList<int>{1, 2, 3} << QList<int>{} << QList<int>{R, R, R, R}
        << 9;
    QTest::newRow("novice, wounded ship: the random cell")
        << int(Level::Novice) << QList<int>{32} << QList<int>{} << QList<int>{0}
        << QList<int>{R, R, R, R} << 9;
}

void TestComputerTarget::position() {
    QFETCH(int, level);
    QFETCH(QList<int>, wounded);
    QFETCH(QList<int>, missed);
    QFETCH(QList<int>, woundedShips);
    QFETCH(QList<int>, target);
    QFETCH(int, curShip);

    GameState start = gameWithMyFleet();
    start.Me.CurShip = 9;
    for (int c : wounded) {
        start.Me.Cell[static_cast<size_t>(c)] = CellWounded;
        start.Me.Shot[static_cast<size_t>(c)] = -1;
    }
    for (int c : missed) {
        start.Me.Cell[static_cast<size_t>(c)] = CellMiss;
        start.Me.Shot[static_cast<size_t>(c)] = -1;
    }
    // One hit is enough to mark the ship as wounded, even in rows where several of its cells are
    // hit.
    for (int s : woundedShips)
        start.Me.ShipHits[static_cast<size_t>(s)] = 1;
    const QList<Integer> candidates = unshotCells(start.Me);

    bool seen[4] = {};
    for (std::uint32_t seed = 1; seed <= 64; ++seed) {
        // Replay the draws: the random cell, then the direction order, then g.
        SeedRandom(seed);
        // The cell is drawn first at every level, even when a wounded ship then overrides it. With
        // 30 as the only shot cell there are 99 candidates, so the draw is from 0 to 98.
        const Integer i = RandomInt(0, static_cast<Integer>(candidates.size() - 1));
        const Integer d = RandomInt(1, 2);
        const Integer gDraw = RandomInt(1, 2);
        // Maps (d, g) to the order of the target list: (1,1) to 0, (1,2) to 1, (2,1) to 2 and
        // (2,2) to 3.
        const int column = (d - 1) * 2 + (gDraw - 1);
        seen[column] = true;
        const int expected = target[column] == RandomCell ? candidates[i] : target[column];

        GameState g = start;
        Integer chosen = -1;
        SeedRandom(seed);
        ComputerTarget(g, static_cast<Level>(level), chosen);
        QCOMPARE(chosen, Integer(expected));
        QCOMPARE(g.Me.CurShip, Integer(curShip));
        // Choosing must not mark anything; recording the shot is left to the caller.
        QVERIFY(g.Me.Shot == start.Me.Shot);
        QVERIFY(g.Me.Cell == start.Me.Cell);
    }
    // Without this, a column that no seed reached would go untested unnoticed.
    QVERIFY(seen[0] && seen[1] && seen[2] && seen[3]);
}

void TestComputerTarget::drawsPerCall_data() {
    QTest::addColumn<int>("level");
    QTest::addColumn<QList<int>>("wounded");
    QTest::addColumn<int>("woundedShip");
    QTest::addColumn<QList<int>>("bounds"); // upper bounds of the draws after the first

    QTest::newRow("novice with a wounded ship")
        << int(Level::Novice) << QList<int>{32} << 0 << QList<int>{};
    QTest::newRow("professional with a wounded ship")
        << int(Level::Professional) << QList<int>{32} << 0 << QList<int>{};
    QTest::newRow("specialist without a wounded ship")
        << int(Level::Specialist) << QList<int>{} << -1 << QList<int>{};
    QTest::newRow("specialist, edge rule: the direction only")
        << int(Level::Specialist) << QList<int>{40, 41, 42} << 0 << QList<int>{2};
    QTest::newRow("specialist, inside run: direction and g")
        << int(Level::Specialist) << QList<int>{13, 23, 33} << 0 << QList<int>{2, 2};
}

void TestComputerTarget::drawsPerCall() {
    QFETCH(int, level);
    QFETCH(QList<int>, wounded);
    QFETCH(int, woundedShip);
    QFETCH(QList<int>, bounds);

    GameState g = gameWithMyFleet();
    for (int c : wounded) {
        g.Me.Cell[static_cast<size_t>(c)] = CellWounded;
        g.Me.Shot[static_cast<size_t>(c)] = -1;
    }
    if (woundedShip >= 0) g.Me.ShipHits[static_cast<size_t>(woundedShip)] = 1;
    const auto lastIndex = static_cast<Integer>(unshotCells(g.Me).size() - 1);

    for (std::uint32_t seed = 1; seed <= 16; ++seed) {
        SeedRandom(seed);
        // Stands for the draw of the random cell. The upper bound has to match the number of
        // unshot cells: with 40, 41 and 42 hit, 97 remain and the bound is 96.
        RandomInt(0, lastIndex);
        for (int hi : bounds)
            RandomInt(1, static_cast<Integer>(hi));
        const Integer next = RandomInt(0, 30000);

        SeedRandom(seed);
        Integer chosen = -1;
        ComputerTarget(g, static_cast<Level>(level), chosen);
        // Equal next numbers show that the call left the generator where the replay did. The wide
        // range makes a chance match unlikely, and 16 seeds make it more so.
        QCOMPARE(RandomInt(0, 30000), next);
    }
}

void TestComputerTarget::emptyCandidateList() {
    GameState g = gameWithMyFleet();
    // Every cell is shot while ship 0 is still marked wounded, so a level that follows wounds has
    // something to chase. The target must stay at 77 all the same: the empty list takes
    // precedence.
    g.Me.Shot.fill(-1);
    g.Me.Cell[32] = CellWounded;
    g.Me.ShipHits[0] = 1;
    for (int level : {0, 1, 2}) {
        Integer target = 77;
        ComputerTarget(g, static_cast<Level>(level), target);
        QCOMPARE(target, Integer(77));
    }
}

void TestComputerTarget::wholeGames_data() {
    QTest::addColumn<int>("level");
    for (int level : {0, 1, 2})
        QTest::newRow(levelName(level)) << level;
}

void TestComputerTarget::wholeGames() {
    QFETCH(int, level);
    constexpr int Games = 2000;
    int longest = 0;
    for (int game = 0; game < Games; ++game) {
        GameState g;
        resetForNewGame(g);
        // Seeded before the placement, so the fleet and the shots of a failing game can both be
        // repeated from its number: game 5 uses seed 1005.
        SeedRandom(static_cast<std::uint32_t>(1000 + game));
        autoPlace(g, g.Me, false);
        g.gameMode = GameMode::Computer;
        g.gameOn = true;
        g.placing = false;

        int shots = 0;
        while (g.Me.Status.ShipsKilled < 10 && shots < 100) {
            // Read before the shot, because the shot itself can wound or sink a ship. While a ship
            // is wounded the professional must never miss.
            const bool working = g.Me.Status.ShipsWounded > 0;
            Integer target = -1;
            ComputerTarget(g, static_cast<Level>(level), target);
            QVERIFY2(target >= 0 && target < CellCount, qPrintable(QString::number(game)));
            // Has to come before the cell is marked below, or it would fail on every shot.
            QCOMPARE(g.Me.Shot[static_cast<size_t>(target)], Integer(0));
            g.Me.CurCell = target;
            g.Me.Shot[static_cast<size_t>(target)] = -1;
            ShotAtMe(g, target, true);
            ++shots;
            if (static_cast<Level>(level) == Level::Professional && working)
                QVERIFY2(g.Me.Cell[static_cast<size_t>(target)] != CellMiss,
                         qPrintable(QStringLiteral("game %1 shot %2").arg(game).arg(shots)));
        }
        QCOMPARE(g.Me.Status.ShipsKilled, Integer(10));
        QCOMPARE(g.Me.Status.Shots, Integer(shots));
        // The cells of the whole fleet: one ship of 4, two of 3, three of 2 and four of 1 make 20.
        // Every other shot is a miss, so a game of 55 shots has 35.
        QCOMPARE(g.Me.Status.Hits, Integer(20));
        QCOMPARE(g.Me.Status.Misses, Integer(shots - 20));
        QCOMPARE(gameOutcome(g), Outcome::Lost);
        longest = std::max(longest, shots);
    }
    QVERIFY(longest <= 100);
}

void TestComputerTarget::sameSeedSameGame_data() {
    wholeGames_data();
}

void TestComputerTarget::sameSeedSameGame() {
    QFETCH(int, level);
    // Each call starts from a new state and its own seed, so nothing carries over from the game
    // played before it.
    const auto play = [level](std::uint32_t seed) {
        GameState g;
        resetForNewGame(g);
        SeedRandom(seed);
        autoPlace(g, g.Me, false);
        QList<Integer> shots;
        while (g.Me.Status.ShipsKilled < 10 && shots.size() < 100)
            shots << computerShot(g, level);
        return shots;
    };
    const QList<Integer> first = play(77);
    QCOMPARE(play(77), first);
    // Guards against a seed without effect, which would let the comparison above pass for nothing.
    QVERIFY(play(78) != first);
}
