/*
 * Checks where a ship may stand on the ten-by-ten sea, where a cell's number is row times ten plus
 * column and ships may not touch, even at a corner. The rule is asked both by cell numbers and by
 * the twip position of a bar's corner. Ships put on the sea are marked into the Place map, 0 for a
 * blocked cell and -1 for a free one. Judging a ship in hand leaves that ship out of the map and
 * puts the verdict into CurCell and the status text.
 */
#include "TestPlacement.h"

#include "CoreFixtures.h"
#include "core/Placement.h"

#include "ui/Colors.h"

#include <QtTest>

using namespace tarnok;
using namespace tarnok::test;

namespace {

const QString CanPlace = QStringLiteral("Здесь корабль поместить можно");
const QString CannotPlace = QStringLiteral("Здесь корабль поместить нельзя");

// Ships 0..5 all sit on the sea in a legal arrangement, ships 6..9 too.
void putLegalFleet(Side& s) {
    // Ships 0 to 8 take rows 0, 2 and 4, with rows 1 and 3 empty and a free column between
    // neighbours: row 2 has 20 to 22, 24 to 25 and 27 to 28.
    putShip(s, 0, 0, Lying);
    putShip(s, 1, 5, Lying);
    putShip(s, 2, 20, Lying);
    putShip(s, 3, 24, Lying);
    putShip(s, 4, 27, Lying);
    putShip(s, 5, 40, Lying);
    putShip(s, 6, 43, Lying);
    putShip(s, 7, 45, Lying);
    putShip(s, 8, 47, Lying);
    putShip(s, 9, 99, Standing);
}

} // namespace

void TestPlacement::headInRange_data() {
    QTest::addColumn<int>("ship");
    QTest::addColumn<int>("head");
    QTest::addColumn<int>("dir");
    QTest::addColumn<bool>("expected");

    // The whole ship must fit, not just its head. Lying at 96 the four-cell ship covers 96 to 99;
    // at 7 it would run over 7 to 10, and 10 is in the next row.
    QTest::newRow("4 lying column 6") << 0 << 96 << -1 << true;
    QTest::newRow("4 lying column 7") << 0 << 7 << -1 << false;
    // Standing, each further cell adds ten: from 69 the ship ends at 99, from 70 it would end at
    // 100, past the last cell.
    QTest::newRow("4 standing row 6") << 0 << 69 << 0 << true;
    QTest::newRow("4 standing row 7") << 0 << 70 << 0 << false;
    QTest::newRow("3 lying column 7") << 1 << 17 << -1 << true;
    QTest::newRow("3 lying column 8") << 2 << 18 << -1 << false;
    QTest::newRow("3 standing 79") << 2 << 79 << 0 << true;
    QTest::newRow("3 standing 80") << 1 << 80 << 0 << false;
    QTest::newRow("2 lying column 8") << 3 << 98 << -1 << true;
    QTest::newRow("2 lying column 9") << 5 << 9 << -1 << false;
    QTest::newRow("2 standing 89") << 4 << 89 << 0 << true;
    QTest::newRow("2 standing 90") << 4 << 90 << 0 << false;
    QTest::newRow("1 lying 99") << 6 << 99 << -1 << true;
    QTest::newRow("1 standing 99") << 9 << 99 << 0 << true;
    QTest::newRow("1 at 0") << 7 << 0 << 0 << true;
    QTest::newRow("no head -1") << 6 << -1 << -1 << false;
    QTest::newRow("past the sea 100") << 6 << 100 << 0 << false;
}

void TestPlacement::headInRange() {
    QFETCH(int, ship);
    QFETCH(int, head);
    QFETCH(int, dir);
    QFETCH(bool, expected);
    // The namespace is spelled out because the test method of the same name hides the function
    // inside this class. headCellOf needs it for the same reason.
    QCOMPARE(tarnok::headInRange(ship, head, static_cast<Direction>(dir)), expected);
}

void TestPlacement::placementRule_data() {
    QTest::addColumn<int>("placedShip");
    QTest::addColumn<int>("placedHead");
    QTest::addColumn<int>("placedDir");
    QTest::addColumn<int>("ship");
    QTest::addColumn<int>("head");
    QTest::addColumn<int>("dir");
    QTest::addColumn<bool>("expected");

    // In the first eight rows ship 0 lies on 33 to 36, so it blocks rows 2 to 4 in columns 2 to 7.
    // Ship 3 standing at 35 would take cell 35 itself.
    QTest::newRow("overlap") << 0 << 33 << -1 << 3 << 35 << 0 << false;
    QTest::newRow("touch by a side") << 0 << 33 << -1 << 6 << 37 << -1 << false;
    QTest::newRow("touch below") << 0 << 33 << -1 << 4 << 45 << -1 << false;
    QTest::newRow("touch by a corner") << 0 << 33 << -1 << 6 << 22 << -1 << false;
    QTest::newRow("corner lower right") << 0 << 33 << -1 << 7 << 47 << 0 << false;
    QTest::newRow("one cell between, side") << 0 << 33 << -1 << 6 << 38 << -1 << true;
    QTest::newRow("one cell between, rows") << 0 << 33 << -1 << 1 << 53 << -1 << true;
    QTest::newRow("one cell between, corner") << 0 << 33 << -1 << 6 << 11 << -1 << true;
    // Ship 1 stands on 44, 54 and 64, which blocks columns 3 to 5 of rows 3 to 7.
    QTest::newRow("standing ship, next column") << 1 << 44 << 0 << 3 << 45 << 0 << false;
    QTest::newRow("standing ship, gap column") << 1 << 44 << 0 << 3 << 46 << 0 << true;
    // 9 and 10 follow each other as numbers but lie at opposite ends of two rows. A test on the
    // difference of the numbers alone would block 10 here.
    QTest::newRow("column 9 frees column 0 below") << 6 << 9 << -1 << 7 << 10 << -1 << true;
    QTest::newRow("column 9 blocks column 8 below") << 6 << 9 << -1 << 7 << 18 << -1 << false;
    QTest::newRow("column 0 frees column 9 above") << 6 << 20 << -1 << 7 << 19 << -1 << true;
    QTest::newRow("column 0 blocks column 1 above") << 6 << 20 << -1 << 7 << 11 << -1 << false;
    QTest::newRow("row end wrap of a lying ship") << 1 << 17 << -1 << 6 << 20 << -1 << true;
    QTest::newRow("one-cell in sea corner 99") << 0 << 0 << -1 << 8 << 99 << 0 << true;
    QTest::newRow("one-cell in sea corner 0") << 0 << 96 << -1 << 8 << 0 << -1 << true;
    QTest::newRow("corner 99 beside a ship") << 0 << 59 << 0 << 8 << 99 << 0 << false;
}

void TestPlacement::placementRule() {
    QFETCH(int, placedShip);
    QFETCH(int, placedHead);
    QFETCH(int, placedDir);
    QFETCH(int, ship);
    QFETCH(int, head);
    QFETCH(int, dir);
    QFETCH(bool, expected);

    GameState g = placingGame();
    putShip(g.Me, placedShip, placedHead, static_cast<Direction>(placedDir));
    markPlace(g.Me, ship);
    QCOMPARE(canStand(g.Me, ship, head, static_cast<Direction>(dir)), expected);
}

// The map built by the twip test on the bars equals the zone in cell terms,
// for every ship at every head it may take, in both directions.
void TestPlacement::markedMapIsTheZone() {
    for (int ship = 0; ship < ShipCount; ++ship) {
        for (Direction dir : {Lying, Standing}) {
            for (int head = 0; head < CellCount; ++head) {
                if (!tarnok::headInRange(ship, head, dir)) continue;
                // A fresh game for each head keeps the marks and the position of the one before
                // out of the map.
                GameState g = placingGame();
                putShip(g.Me, ship, head, dir);
                markPlace(g.Me);
                std::array<int, 4> cells{};
                // The array has room for the longest ship, four cells, and n says how many entries
                // belong to this one. A zero past n would read as cell 0, so the loop over the
                // cells must stop at n.
                const int n = shipCells(ship, head, dir, cells);
                for (int c = 0; c < CellCount; ++c) {
                    bool inZone = false;
                    for (int k = 0; k < n; ++k)
                        inZone = inZone || touching(c, cells[static_cast<size_t>(k)]);
                    // A ship's own cells are marked 0 as well, so touching has to hold for a cell
                    // and itself.
                    if (g.Me.Place[static_cast<size_t>(c)] != (inZone ? 0 : -1))
                        QFAIL(qPrintable(QStringLiteral("ship %1 head %2 dir %3: cell %4 is %5")
                                             .arg(ship)
                                             .arg(head)
                                             .arg(static_cast<int>(dir))
                                             .arg(c)
                                             .arg(g.Me.Place[static_cast<size_t>(c)])));
                }
            }
        }
    }
}

void TestPlacement::markLeavesOutExcept() {
    GameState g = placingGame();
    putShip(g.Me, 0, 0, Lying);
    putShip(g.Me, 9, 99, Lying);
    g.Me.CurShip = 0;
    // CurShip is 0, so ship 0 is left out and its zone stays at -1, while ship 9 at 99 still
    // blocks 88. MarkPlaceMe afterwards marks both.
    MarkPlaceOthers(g);
    QCOMPARE(g.Me.Place[0], Integer{-1});
    QCOMPARE(g.Me.Place[14], Integer{-1});
    QCOMPARE(g.Me.Place[88], Integer{0});
    MarkPlaceMe(g);
    QCOMPARE(g.Me.Place[0], Integer{0});
    QCOMPARE(g.Me.Place[14], Integer{0});
    QCOMPARE(g.Me.Place[15], Integer{-1});
    // Ship 0 on 0 to 3 blocks columns 0 to 4 of rows 0 and 1, ten cells. Ship 9 in the corner
    // blocks 88, 89, 98 and 99.
    QCOMPARE(std::count(g.Me.Place.begin(), g.Me.Place.end(), Integer{0}), 10 + 4);
}

void TestPlacement::zoneCovers_data() {
    QTest::addColumn<double>("left");
    QTest::addColumn<double>("top");
    QTest::addColumn<double>("width");
    QTest::addColumn<double>("height");
    QTest::addColumn<int>("cell");
    QTest::addColumn<bool>("expected");

    // A one-cell bar on cell 44 (row 4, column 4).
    QTest::newRow("own cell") << 1380.0 << 1500.0 << 255.0 << 255.0 << 44 << true;
    // A cell's corner is at 420 + 240 * column and 540 + 240 * row, so 1380 and 1500 are column 4
    // and row 4. Cell 33 meets 44 at its upper-left corner.
    QTest::newRow("upper-left neighbour") << 1380.0 << 1500.0 << 255.0 << 255.0 << 33 << true;
    QTest::newRow("lower-right neighbour") << 1380.0 << 1500.0 << 255.0 << 255.0 << 55 << true;
    QTest::newRow("two columns left") << 1380.0 << 1500.0 << 255.0 << 255.0 << 42 << false;
    QTest::newRow("two columns right") << 1380.0 << 1500.0 << 255.0 << 255.0 << 46 << false;
    QTest::newRow("two rows down") << 1380.0 << 1500.0 << 255.0 << 255.0 << 64 << false;
    // A four-cell bar standing at 0 (cells 0, 10, 20, 30).
    QTest::newRow("standing, below its end") << 420.0 << 540.0 << 255.0 << 975.0 << 40 << true;
    // The bar is 4 * 240 + 15 = 975 twips long and ends on cell 30. Cell 40 touches it; 50 has 40
    // empty in between.
    QTest::newRow("standing, two below") << 420.0 << 540.0 << 255.0 << 975.0 << 50 << false;
    QTest::newRow("standing, beside") << 420.0 << 540.0 << 255.0 << 975.0 << 31 << true;
    QTest::newRow("standing, two beside") << 420.0 << 540.0 << 255.0 << 975.0 << 32 << false;
    // A one-cell bar at 9 must not reach across the row end.
    QTest::newRow("column 9 vs row below col 0")
        << 2580.0 << 540.0 << 255.0 << 255.0 << 10 << false;
    QTest::newRow("column 9 vs row below col 8") << 2580.0 << 540.0 << 255.0 << 255.0 << 18 << true;
    QTest::newRow("column 0 vs row above col 9") << 420.0 << 780.0 << 255.0 << 255.0 << 9 << false;
    // Home bars lie below the sea and cover nothing.
    QTest::newRow("home bar 0 vs cell 94") << 1140.0 << 3300.0 << 975.0 << 255.0 << 94 << false;
    // The sea ends at 2955, the bottom of row 9 (2700 + 255), and these two home bars start at
    // 3300 and 3600.
    QTest::newRow("home bar 6 vs cell 90") << 240.0 << 3600.0 << 255.0 << 255.0 << 90 << false;
}

void TestPlacement::zoneCovers() {
    QFETCH(double, left);
    QFETCH(double, top);
    QFETCH(double, width);
    QFETCH(double, height);
    QFETCH(int, cell);
    QFETCH(bool, expected);
    // The bar's ship stands where the view draws it so: a one-cell ship or the
    // four-cell one, at the cell of its corner or at home.
    const bool oneCell = width == 255.0 && height == 255.0;
    const int ship = oneCell ? 6 : 0;
    const Direction dir = height > width ? Standing : Lying;
    GameState g = placingGame();
    // headCellOf gives -1 for a corner that matches no cell, as at home. The ship is then not put
    // on the sea and its bar stays at home.
    const int head =
        tarnok::headCellOf(TwipRect{static_cast<Single>(left), static_cast<Single>(top), 0, 0});
    if (head >= 0) putShip(g.Me, ship, head, dir);
    const TwipRect drawn = barAt(g.Me, ship);
    QCOMPARE(drawn.Left, static_cast<Single>(left));
    QCOMPARE(drawn.Top, static_cast<Single>(top));
    QCOMPARE(drawn.Width, static_cast<Single>(width));
    QCOMPARE(drawn.Height, static_cast<Single>(height));
    markPlace(g.Me);
    QCOMPARE(g.Me.Place[static_cast<size_t>(cell)] == 0, expected);
}

void TestPlacement::checkShipPlace_data() {
    QTest::addColumn<int>("ship");
    QTest::addColumn<int>("dir");
    QTest::addColumn<double>("left");
    QTest::addColumn<double>("top");
    QTest::addColumn<int>("expected");

    // Others on the sea (see the test): ship 1 lying at 44, ship 2 lying at 27,
    // ship 3 standing at 80. Cell squares overlap by 15 twips, so a corner 20
    // twips into a cell lies in that square alone.
    QTest::newRow("exact on cell 0") << 6 << -1 << 420.0 << 540.0 << 0;
    QTest::newRow("inside cell 0") << 6 << -1 << 440.0 << 560.0 << 0;
    QTest::newRow("sea corner 99") << 6 << -1 << 2580.0 << 2700.0 << 99;
    // A cell square takes in its left and top edges but not its right and bottom ones: cell 0
    // covers 420 up to but not including 675, so a corner at 675 lies in column 1 alone.
    QTest::newRow("right edge excluded") << 6 << -1 << 675.0 << 540.0 << 1;
    QTest::newRow("bottom edge excluded") << 6 << -1 << 420.0 << 795.0 << 10;
    // 665 lies in both column 0 (420 to 675) and column 1 (660 to 915). When both cells are legal
    // the right one wins, and between two rows the lower.
    QTest::newRow("strip snaps right") << 6 << -1 << 665.0 << 540.0 << 1;
    QTest::newRow("strip snaps down") << 6 << -1 << 420.0 << 785.0 << 10;
    QTest::newRow("four squares snap to lower right") << 6 << -1 << 665.0 << 785.0 << 11;
    // 2110 lies in columns 6 and 7, but four cells from column 7 would leave the row, so the
    // answer falls back to 6.
    QTest::newRow("strip, right cell out of range") << 0 << -1 << 2110.0 << 540.0 << 6;
    QTest::newRow("strip, lower cell out of range") << 0 << 0 << 1640.0 << 2230.0 << 65;
    // The corner lies in cells 52 and 53. Cell 53 touches ship 1's head at 44 by a corner, so 52
    // remains.
    QTest::newRow("strip, right cell in a zone") << 6 << -1 << 1145.0 << 1760.0 << 52;
    QTest::newRow("4 lying column 7") << 0 << -1 << 2115.0 << 540.0 << -1;
    QTest::newRow("4 standing row 7") << 0 << 0 << 1640.0 << 2235.0 << -1;
    QTest::newRow("left of the sea") << 6 << -1 << 419.0 << 540.0 << -1;
    QTest::newRow("above the sea") << 6 << -1 << 420.0 << 539.0 << -1;
    // Column 9 starts at 2580 and is 255 wide, so the sea ends at 2835: that twip is outside, 2834
    // is inside.
    QTest::newRow("right of the sea") << 6 << -1 << 2835.0 << 540.0 << -1;
    QTest::newRow("just inside the right") << 6 << -1 << 2834.0 << 540.0 << 9;
    QTest::newRow("below the sea") << 6 << -1 << 420.0 << 2955.0 << -1;
    QTest::newRow("at home") << 0 << -1 << 1140.0 << 3300.0 << -1;
    QTest::newRow("touch by a corner") << 6 << -1 << 1160.0 << 1760.0 << -1;
    QTest::newRow("one empty cell between") << 6 << -1 << 920.0 << 1760.0 << 52;
    QTest::newRow("touch by a side") << 6 << -1 << 1160.0 << 1520.0 << -1;
    // Ship 2 ends at 29. Cell 30 is the next number but lies at the other end of the row below,
    // while 39 is directly under 29.
    QTest::newRow("column 9 ship frees column 0 below") << 6 << -1 << 440.0 << 1280.0 << 30;
    QTest::newRow("column 9 ship blocks below it") << 6 << -1 << 2600.0 << 1280.0 << -1;
    QTest::newRow("column 0 ship frees column 9 above") << 6 << -1 << 2600.0 << 2240.0 << 79;
    QTest::newRow("column 0 ship blocks above it") << 6 << -1 << 440.0 << 2240.0 << -1;
    QTest::newRow("long ship into a zone") << 0 << -1 << 1160.0 << 1520.0 << -1;
    // The ship would cover 40 to 43, and 43 is beside ship 1 at 44. The head cell 40 is free, so
    // checking the head alone is not enough.
    QTest::newRow("long ship reaching a zone") << 0 << -1 << 440.0 << 1520.0 << -1;
    QTest::newRow("long ship clear of zones") << 0 << -1 << 440.0 << 2000.0 << 60;
}

void TestPlacement::checkShipPlace() {
    QFETCH(int, ship);
    QFETCH(int, dir);
    QFETCH(double, left);
    QFETCH(double, top);
    QFETCH(int, expected);

    GameState g = placingGame();
    putShip(g.Me, 1, 44, Lying);
    putShip(g.Me, 2, 27, Lying);
    putShip(g.Me, 3, 80, Standing);
    g.Me.ShipDir[static_cast<size_t>(ship)] = static_cast<Direction>(dir);
    g.Me.CurShip = static_cast<Integer>(ship);
    g.Me.ValColor = 3;
    // 42 is not the answer of any row, so a judgement that left CurCell alone would fail, above
    // all where -1 is expected.
    g.Me.CurCell = 42;
    const Integer before = g.Me.Bar[static_cast<size_t>(ship)].Head;

    // The bar's corner at (left, top): the view names the cells under it.
    judgeShip(
        g, ship,
        cellsUnderCorner(TwipRect{static_cast<Single>(left), static_cast<Single>(top), 0, 0}));

    QCOMPARE(g.Me.CurCell, static_cast<Integer>(expected));
    QCOMPARE(g.StatusText[0], expected == -1 ? CannotPlace : CanPlace);
    QCOMPARE(placeColor(g), expected == -1 ? Long{0xFF} : Long{0xFF00});
    QCOMPARE(shipColor(g.Me), Long{0xC0});
    // Judging does not move the ship.
    QCOMPARE(g.Me.Bar[static_cast<size_t>(ship)].Head, before);
}

void TestPlacement::ownOldPlaceDoesNotBlock_data() {
    QTest::addColumn<int>("toHead");
    QTest::newRow("back where it was") << 44;
    QTest::newRow("one cell right") << 45;
    QTest::newRow("one cell down") << 54;
    QTest::newRow("one cell up-left") << 33;
}

void TestPlacement::ownOldPlaceDoesNotBlock() {
    QFETCH(int, toHead);
    GameState g = placingGame();
    // Ship 0 covers 44 to 47, and each target overlaps or touches those cells. The rows can pass
    // only if the judged ship is left out of the map.
    putShip(g.Me, 0, 44, Lying);
    putShip(g.Me, 9, 99, Lying);
    g.Me.CurShip = 0;
    MarkPlaceMe(g); // the old place is in the map until the judgement rebuilds it
    // Through the 15-twip overlap the corner of 45 also lies in the squares of 34, 35 and 44. All
    // four are legal heads here, and the last one wins.
    judgeShip(g, 0, cellsUnderCorner(TwipRect{cellLeft(toHead), cellTop(toHead), 0, 0}));
    QCOMPARE(g.Me.CurCell, static_cast<Integer>(toHead));
}

void TestPlacement::fleetPlaced_data() {
    QTest::addColumn<int>("scenario");
    QTest::addColumn<bool>("expected");
    QTest::newRow("all at home") << 0 << false;
    QTest::newRow("whole fleet on the sea") << 1 << true;
    QTest::newRow("last ship still at home") << 2 << false;
    QTest::newRow("first ship still at home") << 3 << false;
    // A bar off its cell is a ship in hand.
    QTest::newRow("bar a twip past the right edge") << 4 << false;
    QTest::newRow("bar a twip above the sea") << 5 << false;
    QTest::newRow("bar a twip left of the sea") << 6 << false;
}

void TestPlacement::fleetPlaced() {
    QFETCH(int, scenario);
    QFETCH(bool, expected);
    GameState g = placingGame();
    if (scenario != 0) putLegalFleet(g.Me);
    QString why;
    QVERIFY2(scenario == 0 || fleetLegal(g.Me, &why), qPrintable(why));
    if (scenario == 2) g.Me.Bar[9].Head = AtHome;
    if (scenario == 3) g.Me.Bar[0].Head = AtHome;
    if (scenario >= 4) {
        // Cell 99's bar dragged a twip right, cell 0's a twip up or left.
        g.Me.CurShip = scenario == 4 ? 9 : 0;
        // The heads stay on the sea; CurShip together with dragging is what makes a ship one in
        // hand. FleetPlacedMe therefore has to look at the dragging state and not just at the
        // heads.
        g.dragging = true;
    }
    // Setting Head alone moves the drawn bar: on cell 99 the left edge of ship 9 would be at 2580,
    // not 2760.
    if (scenario == 2) QCOMPARE(barAt(g.Me, 9).Left, Single(2760));
    if (scenario == 3) QCOMPARE(barAt(g.Me, 0).Top, Single(3300));
    QCOMPARE(FleetPlacedMe(g), expected);
    QCOMPARE(FleetPlacedAdver(g), false); // the adversary's bars stay home
}

void TestPlacement::headCellOf_data() {
    QTest::addColumn<double>("left");
    QTest::addColumn<double>("top");
    QTest::addColumn<int>("expected");
    QTest::newRow("cell 0") << 420.0 << 540.0 << 0;
    QTest::newRow("cell 57") << 2100.0 << 1740.0 << 57;
    QTest::newRow("cell 99") << 2580.0 << 2700.0 << 99;
    // The corner must match a cell exactly, with no snapping, while cellsUnderCorner accepts a
    // corner anywhere inside a square.
    QTest::newRow("a twip off") << 421.0 << 540.0 << -1;
    QTest::newRow("home") << 1140.0 << 3300.0 << -1;
}

void TestPlacement::headCellOf() {
    QFETCH(double, left);
    QFETCH(double, top);
    QFETCH(int, expected);
    const TwipRect r{static_cast<Single>(left), static_cast<Single>(top), 255, 255};
    QCOMPARE(tarnok::headCellOf(r), expected);
}

void TestPlacement::mayStandOnCells_data() {
    QTest::addColumn<int>("ship");
    QTest::addColumn<int>("head");
    QTest::addColumn<int>("dir");
    QTest::addColumn<bool>("expected");

    // Ship 1 lies at 44 (cells 44..46); the ship asked about stood at 0 before.
    QTest::newRow("free head") << 0 << 60 << -1 << true;
    QTest::newRow("its own old place") << 0 << 0 << -1 << true;
    QTest::newRow("on the other ship") << 6 << 45 << -1 << false;
    QTest::newRow("beside the other ship") << 6 << 47 << -1 << false;
    QTest::newRow("at the other ship's corner") << 6 << 33 << -1 << false;
    QTest::newRow("one cell clear") << 6 << 48 << -1 << true;
    QTest::newRow("lying off the row end") << 0 << 7 << -1 << false;
    QTest::newRow("lying up to the row end") << 0 << 6 << -1 << true;
    QTest::newRow("standing off the sea bottom") << 0 << 70 << 0 << false;
    QTest::newRow("standing down to the bottom") << 0 << 60 << 0 << true;
    // From 15 the ship would cover 15, 25, 35 and 45. The first two are free, but 35 touches ship
    // 1 and 45 is one of its cells.
    QTest::newRow("standing across the other ship") << 0 << 15 << 0 << false;
    QTest::newRow("no head cell (home)") << 0 << -1 << -1 << false;
    QTest::newRow("past the last cell") << 6 << 100 << -1 << false;
    QTest::newRow("one-cell ship in the corner") << 9 << 99 << -1 << true;
}

// The rule asked of a ship on cells, with the others as they stand.
void TestPlacement::mayStandOnCells() {
    QFETCH(int, ship);
    QFETCH(int, head);
    QFETCH(int, dir);
    QFETCH(bool, expected);
    GameState g = placingGame();
    putShip(g.Me, 1, 44, Lying);
    putShip(g.Me, ship, 0, Lying);
    // judgeShip rebuilds the Place map as it works; mayStand has to answer without writing to it,
    // so the map is copied here and compared afterwards.
    const auto placeBefore = g.Me.Place;
    QCOMPARE(mayStand(g.Me, ship, head, static_cast<Direction>(dir)), expected);
    QCOMPARE(g.Me.Place, placeBefore); // asking changes nothing
}

void TestPlacement::judgeOnCells_data() {
    QTest::addColumn<QList<int>>("heads");
    QTest::addColumn<int>("expected");

    // Ship 0 (four cells) lying in hand; ship 1 lies at 44.
    QTest::newRow("one legal head") << QList<int>{60} << 60;
    QTest::newRow("one illegal head") << QList<int>{45} << -1;
    QTest::newRow("off the sea: no head") << QList<int>{} << -1;
    QTest::newRow("the last legal head wins") << QList<int>{0, 1, 10, 11} << 11;
    // From 32 or 33 the ship would lie in row 3 and touch ship 1 on 44 to 46. From 23 it covers 23
    // to 26 with row 3 empty below, so 23 is the last legal head.
    QTest::newRow("illegal last heads fall back") << QList<int>{22, 23, 32, 33} << 23;
    QTest::newRow("none of four legal") << QList<int>{32, 33, 42, 43} << -1;
    QTest::newRow("off the row end") << QList<int>{7, 17} << -1;
}

// Judged on the cells the view names: the last on which the ship may stand.
void TestPlacement::judgeOnCells() {
    QFETCH(QList<int>, heads);
    QFETCH(int, expected);
    GameState g = placingGame();
    putShip(g.Me, 1, 44, Lying);
    g.Me.CurShip = 0;
    g.dragging = true;
    // The choices are added in the order of the row, and that order matters, since the last legal
    // head is taken. An empty list leaves no head to stand on, and the verdict is -1.
    HeadChoices choices;
    for (int h : heads)
        choices.add(h);
    judgeShip(g, 0, choices);
    QCOMPARE(g.Me.CurCell, static_cast<Integer>(expected));
    QCOMPARE(g.placeAllowed, expected != -1);
    QCOMPARE(g.StatusText[0], expected == -1 ? CannotPlace : CanPlace);
    QCOMPARE(g.Me.Bar[0].Head, AtHome); // judging moves nothing
}
