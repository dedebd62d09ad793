/*
 * Tests how a shot is resolved: cell state, look, ship in focus, score, and the ring of empty
 * cells around a sunk ship. A test builds a game, marks a cell as shot and resolves it, then
 * compares the side with expected values; table tests take these from their _data slot. Cells are
 * numbered row * 10 + column, so 29 and 30 are neighbours in number but not on the sea. Other
 * tests cover shots that must change nothing, the switch that shows or hides known-empty cells,
 * and the tick that blinks wounded cells.
 */
#include "TestShotResolution.h"

#include "BattleFixture.h"
#include "battle/ShotResolution.h"

#include "ui/Colors.h"

#include <QtTest>

using namespace tarnok;
using namespace tarnok::test;

namespace {

// Ships 0..9: 0-3 lying, 9/19/29 standing, 50-52, 80/90, 35-36, 73-74, 55, 99, 77, 6.
GameState gameWithFleets() {
    // The position in the list is the ship number, so sizes run 4, 3, 3, 2, 2, 2, 1, 1, 1, 1. No
    // two ships touch, which keeps the ring of one sunk ship off the cells of another. Both sides
    // get the same layout, so one row of shots gives the same result on either sea.
    GameState g = freshGame();
    for (Side* side : {&g.Me, &g.Adver})
        placeFleet(*side, {{0, Lying},
                           {9, Standing},
                           {50, Lying},
                           {80, Standing},
                           {35, Lying},
                           {73, Lying},
                           {55, Lying},
                           {99, Lying},
                           {77, Lying},
                           {6, Lying}});
    return g;
}

// What the caller does before resolving: the cell counts as shot.
void fire(GameState& g, Side& side, int cell, bool showEmpty = true) {
    // Shot is indexed here before shotAt sees the cell, so the cell must be in 0..99. Tests of
    // cells outside the sea call ShotAtMe and ShotAtAdver directly.
    side.Shot[static_cast<size_t>(cell)] = -1;
    shotAt(g, side, cell, showEmpty);
}

// The order is fixed, because the expected lists are written in it: {4, 3, 1, 8, 1, 1} reads as
// four shots, three hits, one miss, eight ships whole, one wounded and one sunk.
QList<int> statusList(const GameStatus& s) {
    return {s.Shots, s.Hits, s.Misses, s.ShipsWhole, s.ShipsWounded, s.ShipsKilled};
}

// What a cell label shows, as the view paints the cell's look.
struct Shown {
    // The defaults are the look of a cell nobody has shot at, so an empty Shown{} serves as the
    // expected value for it.
    char16_t Text = MarkNone;
    Long Fore = CellTextColor;
    Long Back = SeaColor;
    bool operator==(const Shown&) const = default;
};

Shown shown(const Side& side, int cell) {
    // Look holds a kind of paint, not a colour. The side is needed to turn it into one, since the
    // ship paint differs between the two fleets.
    const CellLook& look = side.Look[static_cast<size_t>(cell)];
    return {look.Text, cellFore(look), cellBack(look, side)};
}

// The look that the view paints in `back` on a side of ship colour `ship`.
CellPaint paintFor(Long back, Long ship) {
    // The ship colour is tested first, so it wins if a fleet were itself red. A colour that is
    // neither becomes the sea paint.
    if (back == ship) return CellPaint::Ship;
    return back == RedColor ? CellPaint::Red : CellPaint::Sea;
}

Shown lookOf(Integer state, Long shipColor) {
    // Expected looks are built from the state alone, apart from the code under test. A wound and a
    // sunk cell share the ship colour and differ only in the mark.
    switch (state) {
    case CellMiss:
        return {MarkMiss, HighlightColor, SeaColor};
    case CellWounded:
        return {MarkWound, CellTextColor, shipColor};
    case CellKilled:
        return {MarkKilled, CellTextColor, shipColor};
    default:
        return {};
    }
}

struct SideSnapshot {
    // These are copies, so a snapshot taken before a call keeps the old values while the side
    // changes. Only the members listed here are compared; a change to a ship's bar, for example,
    // would go unnoticed.
    std::array<Integer, CellCount> Shot;
    std::array<Integer, CellCount> Cell;
    std::array<CellLook, CellCount> Look;
    std::array<Integer, ShipCount> ShipHits;
    Integer CurShip;
    GameStatus Status;
    explicit SideSnapshot(const Side& s)
        : Shot(s.Shot), Cell(s.Cell), Look(s.Look), ShipHits(s.ShipHits), CurShip(s.CurShip),
          Status(s.Status) {}
    bool operator==(const SideSnapshot&) const = default;
};

} // namespace

void TestShotResolution::shotSequence_data() {
    // One row is one sequence of shots, with one entry in states and one in statistics for each
    // shot. In the records, hits and misses add up to the shots, and whole, wounded and sunk ships
    // add up to 10.
    QTest::addColumn<QList<int>>("shots");
    QTest::addColumn<QList<int>>("states");            // state of each shot cell just after it
    QTest::addColumn<QList<QList<int>>>("statistics"); // record after each shot
    // The value of CurShip after the last shot, which is the ship hit last. A miss leaves it
    // alone: after 36 sinks ship 4, the miss at 68 still expects 4.
    QTest::addColumn<int>("curShip");

    QTest::newRow("miss into open water")
        << QList<int>{44} << QList<int>{0} << QList<QList<int>>{{1, 0, 1, 10, 0, 0}} << 0;
    QTest::newRow("first and second hit on ship 0")
        << QList<int>{1, 2} << QList<int>{1, 1}
        << QList<QList<int>>{{1, 1, 0, 9, 1, 0}, {2, 2, 0, 9, 1, 0}} << 0;
    QTest::newRow("four-cell ship sunk out of order")
        << QList<int>{3, 1, 0, 2} << QList<int>{1, 1, 1, 2}
        << QList<QList<int>>{{1, 1, 0, 9, 1, 0},
                             {2, 2, 0, 9, 1, 0},
                             {3, 3, 0, 9, 1, 0},
                             {4, 4, 0, 9, 0, 1}}
        << 0;
    // With a single cell there is no wounded stage: the count of whole ships drops from 10 to 9
    // and the sunk count rises to 1 in the same shot.
    QTest::newRow("one-cell ship goes straight to sunk")
        << QList<int>{55} << QList<int>{2} << QList<QList<int>>{{1, 1, 0, 9, 0, 1}} << 6;
    QTest::newRow("standing ship sunk from below")
        << QList<int>{90, 80} << QList<int>{1, 2}
        << QList<QList<int>>{{1, 1, 0, 9, 1, 0}, {2, 2, 0, 9, 0, 1}} << 3;
    QTest::newRow("three-cell ship sunk in the middle")
        << QList<int>{50, 52, 51} << QList<int>{1, 1, 2}
        << QList<QList<int>>{{1, 1, 0, 9, 1, 0}, {2, 2, 0, 9, 1, 0}, {3, 3, 0, 9, 0, 1}} << 2;
    // Ships 4 and 1 are hit in turn, so two are wounded at once. Cell 36 then sinks ship 4, which
    // moves one ship from wounded to sunk and leaves the eight whole ones as they were.
    QTest::newRow("two wounded, one sunk, then a miss")
        << QList<int>{35, 29, 36, 68} << QList<int>{1, 1, 2, 0}
        << QList<QList<int>>{{1, 1, 0, 9, 1, 0},
                             {2, 2, 0, 8, 2, 0},
                             {3, 3, 0, 8, 1, 1},
                             {4, 3, 1, 8, 1, 1}}
        << 4;
    QTest::newRow("hit, miss, then a one-cell ship")
        << QList<int>{74, 72, 99} << QList<int>{1, 0, 2}
        << QList<QList<int>>{{1, 1, 0, 9, 1, 0}, {2, 1, 1, 9, 1, 0}, {3, 2, 1, 8, 1, 1}} << 7;
}

void TestShotResolution::shotSequence() {
    QFETCH(QList<int>, shots);
    QFETCH(QList<int>, states);
    QFETCH(QList<QList<int>>, statistics);
    QFETCH(int, curShip);

    for (const bool mine : {true, false}) {
        GameState g = gameWithFleets();
        Side& side = mine ? g.Me : g.Adver;
        for (qsizetype k = 0; k < shots.size(); ++k) {
            // The cell is marked as taken first, as the caller does in play; the two entry points
            // are then called by name so that both get tested.
            side.Shot[static_cast<size_t>(shots[k])] = -1;
            if (mine)
                ShotAtMe(g, shots[k], true);
            else
                ShotAtAdver(g, shots[k], true);
            QCOMPARE(side.Cell[static_cast<size_t>(shots[k])], states[k]);
            QCOMPARE(statusList(side.Status), statistics[k]);
        }
        QCOMPARE(side.CurShip, curShip);
        const Long color = ShipColorTable[static_cast<size_t>(side.ValColor)];
        // Looks are compared after the whole sequence and against the present state, not the
        // states column. In the row 3, 1, 0, 2 the first three cells were wounded when shot, but
        // the last shot turns all four to sunk.
        for (int cell : shots) {
            const auto c = static_cast<size_t>(cell);
            QCOMPARE(shown(side, cell), lookOf(side.Cell[c], color));
        }
        // The other sea is not touched.
        const Side& other = mine ? g.Adver : g.Me;
        QCOMPARE(cellsInState(other, CellUnknown).size(), CellCount);
        QCOMPARE(other.Status, GameStatus{});
    }
}

void TestShotResolution::wholeFleetSunk() {
    GameState g = gameWithFleets();
    const QList<int> shipCells{0,  1,  2,  3,  9,  19, 29, 50, 51, 52,
                               80, 90, 35, 36, 73, 74, 55, 99, 77, 6};
    // Ships are sunk one after another with the empty cells shown, so a ring is marked as soon as
    // its ship goes down.
    for (int cell : shipCells)
        fire(g, g.Adver, cell);

    QCOMPARE(statusList(g.Adver.Status), (QList<int>{20, 20, 0, 0, 0, 10}));
    QCOMPARE(cellsInState(g.Adver, CellKilled).size(), 20);
    for (int cell : shipCells)
        QCOMPARE(shown(g.Adver, cell), (Shown{MarkKilled, CellTextColor, 0xC0}));
    // The entry ends at 2 for the four-cell ship just as for a one-cell ship, so it is not a count
    // of hits.
    for (Integer hits : g.Adver.ShipHits)
        QCOMPARE(hits, Integer(2));
    // Cells that touch no ship stay unknown and may still be shot.
    const QList<int> known = cellsInState(g.Adver, CellKnownEmpty);
    const QList<int> unknown = cellsInState(g.Adver, CellUnknown);
    // The three groups cover the sea: 20 ship cells, 59 known empty and these 21 make 100. Cell
    // 57, for example, lies two columns from 55 and two rows from 77, so no ring reaches it.
    QCOMPARE(unknown, (QList<int>{20, 21, 22, 23, 30, 31, 32, 33, 48, 49, 57,
                                  58, 59, 69, 79, 92, 93, 94, 95, 96, 97}));
    QCOMPARE(known.size(), 59);
    for (int c : known)
        QCOMPARE(g.Adver.Shot[static_cast<size_t>(c)], Integer(-1));
    for (int c : unknown)
        QCOMPARE(g.Adver.Shot[static_cast<size_t>(c)], Integer(0));
}

void TestShotResolution::ring_data() {
    // A row gives the ship number, which fixes its size, the head cell, the direction as -1 for
    // lying or 0 for standing, and the ring in ascending order. The order matters, because lists
    // are compared element by element.
    QTest::addColumn<int>("ship");
    QTest::addColumn<int>("head");
    QTest::addColumn<int>("dir");
    QTest::addColumn<QList<int>>("ring");

    QTest::newRow("one cell inside") << 6 << 55 << -1 << QList<int>{44, 45, 46, 54, 56, 64, 65, 66};
    QTest::newRow("one cell top left") << 6 << 0 << -1 << QList<int>{1, 10, 11};
    QTest::newRow("one cell top right") << 7 << 9 << -1 << QList<int>{8, 18, 19};
    QTest::newRow("one cell bottom left") << 8 << 90 << -1 << QList<int>{80, 81, 91};
    QTest::newRow("one cell bottom right") << 9 << 99 << -1 << QList<int>{88, 89, 98};
    QTest::newRow("one cell left edge") << 6 << 10 << -1 << QList<int>{0, 1, 11, 20, 21};
    // Edges are where cell numbers mislead: 19 + 1 is 20, which lies at the far left of the next
    // row. The expected ring must therefore hold no cell from column 0.
    QTest::newRow("one cell right edge") << 6 << 19 << -1 << QList<int>{8, 9, 18, 28, 29};
    QTest::newRow("one cell top edge") << 6 << 4 << -1 << QList<int>{3, 5, 13, 14, 15};
    QTest::newRow("two cells standing, head 80") << 3 << 80 << 0 << QList<int>{70, 71, 81, 91};
    QTest::newRow("two cells lying at the row end")
        << 4 << 18 << -1 << QList<int>{7, 8, 9, 17, 27, 28, 29};
    QTest::newRow("three cells lying at the row end")
        << 1 << 17 << -1 << QList<int>{6, 7, 8, 9, 16, 26, 27, 28, 29};
    QTest::newRow("three cells standing at the right edge")
        << 2 << 9 << 0 << QList<int>{8, 18, 28, 38, 39};
    QTest::newRow("four cells lying, head 0") << 0 << 0 << -1 << QList<int>{4, 10, 11, 12, 13, 14};
    QTest::newRow("four cells lying along the top")
        << 0 << 3 << -1 << QList<int>{2, 7, 12, 13, 14, 15, 16, 17};
    // The largest ring there is: a row of six above, six below and one cell at each end make 14,
    // the size of the array that ring() hands to shipRing.
    QTest::newRow("four cells lying inside")
        << 0 << 33 << -1 << QList<int>{22, 23, 24, 25, 26, 27, 32, 37, 42, 43, 44, 45, 46, 47};
    QTest::newRow("four cells standing at the left edge")
        << 0 << 60 << 0 << QList<int>{50, 51, 61, 71, 81, 91};
    QTest::newRow("four cells lying bottom right")
        << 0 << 96 << -1 << QList<int>{85, 86, 87, 88, 89, 95};
}

void TestShotResolution::ring() {
    QFETCH(int, ship);
    QFETCH(int, head);
    QFETCH(int, dir);
    QFETCH(QList<int>, ring);

    GameState g = freshGame();
    placeShip(g.Me, ship, head, static_cast<Direction>(dir));
    // A lying ship grows by 1 along its row, a standing one by 10 down its column, so head 80
    // standing covers 80 and 90.
    const int step = dir == -1 ? 1 : 10;
    QList<int> own;
    for (int k = 0; k < ShipSize[static_cast<size_t>(ship)]; ++k)
        own << head + k * step;
    for (int cell : own)
        fire(g, g.Me, cell);

    QCOMPARE(cellsInState(g.Me, CellKilled), own);
    QCOMPARE(cellsInState(g.Me, CellKnownEmpty), ring);
    // Beyond the two lists, each cell is checked for side effects: ring cells are taken and
    // marked, and cells that are neither ring nor ship keep their free flag and default look.
    for (int i = 0; i < CellCount; ++i) {
        const auto c = static_cast<size_t>(i);
        if (ring.contains(i)) {
            QCOMPARE(g.Me.Shot[c], Integer(-1));
            QCOMPARE(shown(g.Me, i), (Shown{MarkEmpty, HighlightColor, SeaColor}));
        } else if (!own.contains(i)) {
            QCOMPARE(g.Me.Shot[c], Integer(0));
            QCOMPARE(g.Me.Look[c], CellLook{});
        }
    }

    // shipRing is also called on its own and must give the same cells in the same order. Only the
    // first n entries count, as the ring is shorter than 14 for small ships and at the edges.
    std::array<int, 14> cells{};
    const int n = shipRing(ship, head, static_cast<Direction>(dir), cells);
    QCOMPARE(QList<int>(cells.begin(), cells.begin() + n), ring);
}

void TestShotResolution::ringCellsAlreadyKnown() {
    GameState g = freshGame();
    placeShip(g.Adver, 6, 55, Lying);
    placeShip(g.Adver, 7, 57, Lying); // one empty column between: the rings share 46, 56, 66

    fire(g, g.Adver, 45);
    fire(g, g.Adver, 55);
    QCOMPARE(g.Adver.Cell[45], CellMiss);
    QCOMPARE(shown(g.Adver, 45), (Shown{MarkMiss, HighlightColor, SeaColor}));
    // Cell 45 belongs to the ring of 55 but was shot before, so it stays a miss and seven of the
    // eight ring cells become known empty. Marking them adds nothing to the score: two shots, one
    // hit, one miss.
    QCOMPARE(cellsInState(g.Adver, CellKnownEmpty), (QList<int>{44, 46, 54, 56, 64, 65, 66}));
    QCOMPARE(statusList(g.Adver.Status), (QList<int>{2, 1, 1, 9, 0, 1}));

    fire(g, g.Adver, 57);
    // The second ring has eight cells, of which 46, 56 and 66 were known already, so the list
    // grows by five to 12.
    QCOMPARE(cellsInState(g.Adver, CellKnownEmpty),
             (QList<int>{44, 46, 47, 48, 54, 56, 58, 64, 65, 66, 67, 68}));
    QCOMPARE(shown(g.Adver, 56), (Shown{MarkEmpty, HighlightColor, SeaColor}));
    QCOMPARE(shown(g.Adver, 45), (Shown{MarkMiss, HighlightColor, SeaColor}));
    QCOMPARE(statusList(g.Adver.Status), (QList<int>{3, 2, 1, 8, 0, 2}));
}

void TestShotResolution::emptyCellDisplay() {
    GameState g = freshGame();
    placeShip(g.Me, 6, 55, Lying);
    placeShip(g.Adver, 6, 55, Lying);
    const QList<int> ring{44, 45, 46, 54, 56, 64, 65, 66};

    // The expected mark applies to both seas, but the Shot flag is passed in for the adversary
    // only, because on my sea it stays -1 whatever the display setting.
    const auto check = [&](char16_t text, Integer adverShot) {
        for (int cell : ring) {
            const auto c = static_cast<size_t>(cell);
            QCOMPARE(shown(g.Me, c), (Shown{text, HighlightColor, SeaColor}));
            QCOMPARE(g.Me.Shot[c], Integer(-1)); // the computer never fires there
            // The last part of the test shoots 45 on the adversary's sea, so its look then differs
            // from the rest of the ring. It is checked separately at each stage.
            if (cell == 45) continue;
            QCOMPARE(shown(g.Adver, c), (Shown{text, HighlightColor, SeaColor}));
            QCOMPARE(g.Adver.Shot[c], adverShot);
        }
    };

    // Sunk with the display off: no marks, and the person may shoot the ring.
    fire(g, g.Me, 55, false);
    fire(g, g.Adver, 55, false);
    check(MarkNone, 0);
    QCOMPARE(g.Adver.Shot[45], Integer(0));

    // The switch works on cells found empty earlier, while the display was off. On the adversary's
    // sea it also takes them out of play, and switching off again gives them back.
    ShowEmptyCells(g, true);
    check(MarkEmpty, -1);
    QCOMPARE(g.Adver.Shot[45], Integer(-1));

    ShowEmptyCells(g, false);
    check(MarkNone, 0);

    // A known-empty cell shot while the display is off is an ordinary miss.
    fire(g, g.Adver, 45, false);
    QCOMPARE(g.Adver.Cell[45], CellMiss);
    QCOMPARE(shown(g.Adver, 45), (Shown{MarkMiss, HighlightColor, SeaColor}));
    QCOMPARE(statusList(g.Adver.Status), (QList<int>{2, 1, 1, 9, 0, 1}));

    // Showing the empty cells again must leave the miss at 45 with its own mark and its Shot flag
    // at -1.
    ShowEmptyCells(g, true);
    check(MarkEmpty, -1);
    QCOMPARE(shown(g.Adver, 45), (Shown{MarkMiss, HighlightColor, SeaColor}));
    QCOMPARE(g.Adver.Shot[45], Integer(-1));
}

void TestShotResolution::cellOutsideSea_data() {
    QTest::addColumn<int>("cell");
    // The cells just outside 0..99 on either side, and the two ends of the signed 16-bit range.
    QTest::newRow("-1") << -1;
    QTest::newRow("100") << 100;
    QTest::newRow("-32768") << -32768;
    QTest::newRow("32767") << 32767;
}

void TestShotResolution::cellOutsideSea() {
    QFETCH(int, cell);
    GameState g = gameWithFleets();
    const SideSnapshot me(g.Me), adver(g.Adver);
    ShotAtMe(g, cell, true);
    ShotAtAdver(g, cell, false);
    QVERIFY(SideSnapshot(g.Me) == me);
    QVERIFY(SideSnapshot(g.Adver) == adver);
}

void TestShotResolution::cellResolvedBefore_data() {
    QTest::addColumn<int>("cell");
    QTest::newRow("miss") << 44;
    QTest::newRow("wound") << 1;
    QTest::newRow("sunk one-cell ship") << 55;
    QTest::newRow("cell of a ship sunk by another hit") << 35;
}

void TestShotResolution::cellResolvedBefore() {
    QFETCH(int, cell);
    GameState g = gameWithFleets();
    // This leaves one cell of each kind: 44 missed, 1 wounded, 55 sunk at once, and 35 first
    // wounded and then sunk by the hit on 36.
    for (int c : {44, 1, 55, 35, 36})
        fire(g, g.Me, c);
    // The snapshot also catches quiet changes. CurShip is 4 here, so resolving 55 a second time
    // would move it to 6 even if the cell looked the same.
    const SideSnapshot before(g.Me);
    fire(g, g.Me, cell);
    QVERIFY(SideSnapshot(g.Me) == before);
}

void TestShotResolution::blinkTick_data() {
    // Back colour of the wounded cells of each sea before and after; 0 = no wounded cell.
    QTest::addColumn<int>("meBefore");
    QTest::addColumn<int>("adverBefore");
    QTest::addColumn<int>("meAfter");
    QTest::addColumn<int>("adverAfter");

    const int me = 0xFF0000, adver = 0xC0, red = 0xFF;
    QTest::newRow("no wounded cell") << 0 << 0 << 0 << 0;
    QTest::newRow("both in ship colour") << me << adver << red << red;
    QTest::newRow("both red") << red << red << me << adver;
    // The seas blink in step, and my sea sets the phase when it has a wounded cell. It is in ship
    // colour here, so both turn red, although the adversary's cell is red already and stays so.
    QTest::newRow("my sea decides over a red adversary cell") << me << red << red << red;
    QTest::newRow("my red cell decides over the adversary's") << red << adver << me << adver;
    QTest::newRow("adversary alone in ship colour") << 0 << adver << 0 << red;
    QTest::newRow("adversary alone red") << 0 << red << 0 << adver;
    QTest::newRow("my sea alone in ship colour") << me << 0 << red << 0;
}

void TestShotResolution::blinkTick() {
    QFETCH(int, meBefore);
    QFETCH(int, adverBefore);
    QFETCH(int, meAfter);
    QFETCH(int, adverAfter);

    GameState g = freshGame();
    // Wounds are written straight into Cell and Look, because the test needs a chosen starting
    // colour that shots alone would not give.
    const auto wound = [](Side& side, std::initializer_list<int> cells, Long back) {
        for (int c : cells) {
            side.Cell[static_cast<size_t>(c)] = CellWounded;
            side.Look[static_cast<size_t>(c)] = {MarkWound, false, paintFor(back, shipColor(side))};
        }
    };
    if (meBefore) wound(g.Me, {12, 13}, meBefore);
    if (adverBefore) wound(g.Adver, {40, 50, 60}, adverBefore);
    // Sunk cells keep their colour.
    g.Me.Cell[70] = CellKilled;
    g.Me.Look[70] = {MarkKilled, false, paintFor(0xFF0000, shipColor(g.Me))};
    g.Adver.Cell[99] = CellKilled;
    g.Adver.Look[99] = {MarkKilled, false, paintFor(0xC0, shipColor(g.Adver))};
    const SideSnapshot meStill(g.Me), adverStill(g.Adver);

    woundBlinkTick(g);

    // With no wounded cell the tick must change nothing at all, even though both seas hold a sunk
    // cell.
    if (!meBefore && !adverBefore) {
        QVERIFY(SideSnapshot(g.Me) == meStill);
        QVERIFY(SideSnapshot(g.Adver) == adverStill);
    }
    for (int c : {12, 13})
        if (meAfter) QCOMPARE(shown(g.Me, c).Back, meAfter);
    for (int c : {40, 50, 60})
        if (adverAfter) QCOMPARE(shown(g.Adver, c).Back, adverAfter);
    QCOMPARE(shown(g.Me, 70).Back, 0xFF0000);
    QCOMPARE(shown(g.Adver, 99).Back, 0xC0);
    QCOMPARE(g.Me.Look[11], CellLook{});
}
