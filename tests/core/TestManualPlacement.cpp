/*
 * Plays a person's placing of ships as whole gestures (press, move, drop, turn, cancel, choosing
 * by key) and checks what the game state and the drawn bars hold afterwards. The helpers take the
 * window's role: they turn pointer positions into head cells through one shared ShipDrag and pass
 * these to the game logic, which decides. A gesture has to run in order, press before move before
 * drop, because the press sets both the drag flag in the game and the hold in the ShipDrag. Most
 * tests are table driven: the method ending in _data supplies the rows for the one named like it.
 */
#include "TestManualPlacement.h"

#include "CoreFixtures.h"
#include "core/ManualPlacement.h"
#include "core/NewGame.h"
#include "core/Placement.h"

#include "ui/Colors.h"
#include "ui/ShipDrag.h"

#include <QtTest>

using namespace tarnok;
using namespace tarnok::test;

// Lets DropResult serve as a column of test data. The macro specialises a Qt template, so it has
// to stand at global scope, outside any namespace, and before the first use.
Q_DECLARE_METATYPE(tarnok::DropResult)

namespace {

// Colour values keep blue in the highest of their three bytes; this is what setColorMe(g, 1)
// gives.
constexpr Long Blue = 0xFF0000;
const QString Moved = QStringLiteral("Корабль успешно перемещен");
const QString Cancelled = QStringLiteral("Отмена перемещения корабля");

// Placing against the computer, my ships blue, ship 1 lying at 44.
GameState fixture() {
    GameState g = placingGame();
    setColorMe(g, 1);
    // The ship covers 44, 45 and 46, so together with the cells around it rows 3 to 5 are closed
    // from column 3 to column 7.
    putShip(g.Me, 1, 44, Lying);
    return g;
}

// A head of -1 leaves the bar at home and sets its direction only.
void placeOrHome(GameState& g, int ship, int head, Direction dir) {
    if (head >= 0)
        putShip(g.Me, ship, head, dir);
    else
        g.Me.ShipDir[static_cast<size_t>(ship)] = dir;
}

// The window's part of a drag: where my bars are drawn, the pointer's hold on
// the bar in hand, and the cells under its corner that the game judges.
ShipDrag hand;

// Asks for the bar as drawn. During a drag it may lie between cells, where no head cell describes
// it.
TwipRect barOf(const GameState& g, int ship) {
    return hand.barRect(g, g.Me, ship);
}

// A press at (x, y) twips inside bar `ship`, as the window passes it on.
bool press(GameState& g, int ship, bool left, Single x, Single y) {
    // The cells under the bar are worked out before the hold is taken, so the first verdict is for
    // the place where the bar stands.
    const bool began =
        beginDrag(g, ship, left, hand.onBar(g, ship, x, y), hand.headsUnder(g, ship));
    // A refused press leaves the earlier hold as it was.
    if (began) hand.take(g, ship, x, y);
    return began;
}

// The pointer at (x, y) twips inside bar `ship`: true when the bar followed it.
bool move(GameState& g, int ship, bool leftOnly, Single x, Single y) {
    // This call comes first because it also writes the hover hint, even when it returns false and
    // the bar stays put.
    if (!dragMove(g, ship, leftOnly)) return false;
    // The bar has to follow before headsUnder is asked, or the verdict would be one move behind
    // the picture.
    hand.follow(x, y);
    judgeShip(g, ship, hand.headsUnder(g, ship));
    return true;
}

// Grab the bar 10 twips inside its corner and move the pointer by (dx, dy).
bool dragBy(GameState& g, int ship, Single dx, Single dy) {
    // Positions count from the bar's own corner, so a pointer at (10 + dx, 10 + dy) shifts the bar
    // by exactly (dx, dy). The result tells whether the press took hold, not whether the new place
    // is allowed. With both distances zero no move is sent.
    if (!press(g, ship, true, 10, 10)) return false;
    if (dx != 0 || dy != 0) move(g, ship, true, 10 + dx, 10 + dy);
    return true;
}

// Pick the bar up and put it down where it stands, as a person's click does.
void click(GameState& g, int ship) {
    // The press alone judges the ship, so after a click it is the current one and CurCell is its
    // head, or -1 at home.
    QVERIFY(dragBy(g, ship, 0, 0));
    dropShip(g, true);
}

Single homeLeft(int ship) {
    return DefaultShipHomeLeft[static_cast<size_t>(ship)];
}
Single homeTop(int ship) {
    return DefaultShipHomeTop[static_cast<size_t>(ship)];
}

} // namespace

void TestManualPlacement::pickUp_data() {
    // The test casts these numbers: mode 0 is no game, 1 a game against the computer, 2 a network
    // game. Any placing but 0 counts as true; the rows write it as -1.
    QTest::addColumn<int>("mode");
    QTest::addColumn<int>("placing");
    QTest::addColumn<bool>("left");
    QTest::addColumn<double>("x");
    QTest::addColumn<double>("y");
    QTest::addColumn<bool>("expected");

    // Ship 0 at home: 975 x 255.
    QTest::newRow("inside") << 1 << -1 << true << 100.0 << 100.0 << true;
    QTest::newRow("just inside the corner") << 1 << -1 << true << 1.0 << 1.0 << true;
    // The borders do not belong to the bar: x has to lie strictly between 0 and 975, y between 0
    // and 255. So 974 takes hold and 975 does not.
    QTest::newRow("just inside the far corner") << 1 << -1 << true << 974.0 << 254.0 << true;
    QTest::newRow("network game") << 2 << -1 << true << 100.0 << 100.0 << true;
    QTest::newRow("left border x = 0") << 1 << -1 << true << 0.0 << 100.0 << false;
    QTest::newRow("right border x = width") << 1 << -1 << true << 975.0 << 100.0 << false;
    QTest::newRow("top border y = 0") << 1 << -1 << true << 100.0 << 0.0 << false;
    QTest::newRow("bottom border y = height") << 1 << -1 << true << 100.0 << 255.0 << false;
    QTest::newRow("outside") << 1 << -1 << true << -5.0 << 100.0 << false;
    QTest::newRow("right button") << 1 << -1 << false << 100.0 << 100.0 << false;
    QTest::newRow("no game") << 0 << -1 << true << 100.0 << 100.0 << false;
    QTest::newRow("battle") << 1 << 0 << true << 100.0 << 100.0 << false;
}

void TestManualPlacement::pickUp() {
    QFETCH(int, mode);
    QFETCH(int, placing);
    QFETCH(bool, left);
    QFETCH(double, x);
    QFETCH(double, y);
    QFETCH(bool, expected);

    GameState g = fixture();
    g.gameMode = static_cast<GameMode>(mode);
    g.placing = placing != 0;
    // Traces of an earlier choice. A refused press must leave all of them; an accepted one must
    // replace them.
    g.Me.CurShip = 5;
    g.Me.Bar[5].Light = PlaceLight::Allowed; // left in a blink colour
    g.Me.CurCell = 33;
    g.StatusText[0] = QStringLiteral("X");

    const bool began = press(g, 0, left, static_cast<Single>(x), static_cast<Single>(y));
    QCOMPARE(began, expected);
    if (!began) {
        QCOMPARE(g.dragging, false);
        QCOMPARE(g.Me.CurShip, Integer{5});
        QCOMPARE(g.Me.CurCell, Integer{33});
        QCOMPARE(barColor(g.Me, 5), GreenColor);
        QCOMPARE(g.StatusText[0], QStringLiteral("X"));
        return;
    }
    QCOMPARE(g.dragging, true);
    QCOMPARE(g.Me.CurShip, Integer{0});
    QCOMPARE(barColor(g.Me, 5), Blue);
    QCOMPARE(hand.mouseX(), static_cast<Single>(x));
    QCOMPARE(hand.mouseY(), static_cast<Single>(y));
    // Where the drag began, and where a refused drop leaves it.
    QCOMPARE(hand.restRect(g.Me, 0).Left, Single(1140));
    QCOMPARE(hand.restRect(g.Me, 0).Top, Single(3300));
    // Judged where it stands: at home it may not stand.
    QCOMPARE(g.Me.CurCell, Integer{-1});
    QCOMPARE(g.StatusText[0], QStringLiteral("Здесь корабль поместить нельзя"));
    // Red is the verdict on the place only. The bar keeps its own colour until a blink tick lights
    // it.
    QCOMPARE(placeColor(g), RedColor);
    QCOMPARE(shipColor(g.Me), Blue);
}

void TestManualPlacement::dragAndDrop_data() {
    QTest::addColumn<int>("ship");
    QTest::addColumn<int>("startHead"); // -1 at home
    // Distances are in twips from where the bar starts. A four-cell bar is 975 long and one cell
    // 255, so cells stand (975 - 255) / 3 = 240 apart and neighbours share a strip of 15.
    QTest::addColumn<double>("dx");
    QTest::addColumn<double>("dy");
    QTest::addColumn<DropResult>("result");
    QTest::addColumn<int>("endHead"); // -1 at home

    const auto ok = DropResult::Accepted;
    const auto no = DropResult::Refused;
    // Ship 0 from home (1140, 3300); ship 1 lies at 44 throughout.
    QTest::newRow("home onto cell 0") << 0 << -1 << -710.0 << -2750.0 << ok << 0;
    // The corner comes to 1140 - 703 = 437, which is 17 right of cell 0 at 420; the drop still
    // pulls it onto that cell.
    QTest::newRow("home, snaps a little off") << 0 << -1 << -703.0 << -2744.0 << ok << 0;
    // The corner comes to 1140 - 475 = 665, inside both cell 0 (420 to 675) and cell 1 (from 660).
    // Cell 1 wins, its corner being 5 away and that of cell 0 245.
    QTest::newRow("home into the strip of 0 and 1") << 0 << -1 << -475.0 << -2755.0 << ok << 1;
    QTest::newRow("home, touching another ship") << 6 << -1 << 920.0 << -1820.0 << no << -1;
    QTest::newRow("home, off the sea") << 0 << -1 << 100.0 << -100.0 << no << -1;
    QTest::newRow("click at home") << 0 << -1 << 0.0 << 0.0 << no << -1;
    QTest::newRow("click on the sea") << 6 << 0 << 0.0 << 0.0 << ok << 0;
    QTest::newRow("nudged on the sea") << 6 << 0 << 7.0 << 3.0 << ok << 0;
    QTest::newRow("from the sea to the left of it") << 6 << 0 << -100.0 << 0.0 << no << 0;
    // A refused ship returns to where this drag began, so one taken from the sea goes back to its
    // cell even when dropped over its home.
    QTest::newRow("from the sea to its home") << 6 << 0 << -180.0 << 3060.0 << no << 0;
    // The new cells 61 to 64 overlap the old 60 to 63, so the ship's own zone must not count
    // against it.
    QTest::newRow("shifted over its old place") << 0 << 60 << 240.0 << 0.0 << ok << 61;
    QTest::newRow("shifted one row up") << 0 << 70 << 0.0 << -240.0 << ok << 60;
    // One row up the ship would cover 50 to 53, and 53 touches ship 1 at 44 by a corner.
    QTest::newRow("into the zone of another") << 0 << 60 << 0.0 << -240.0 << no << 60;
    // From 67 the ship would need cells 67 to 70, and 70 already begins the next row.
    QTest::newRow("off the row end") << 0 << 66 << 260.0 << 0.0 << no << 66;
}

void TestManualPlacement::dragAndDrop() {
    QFETCH(int, ship);
    QFETCH(int, startHead);
    QFETCH(double, dx);
    QFETCH(double, dy);
    QFETCH(DropResult, result);
    QFETCH(int, endHead);

    GameState g = fixture();
    placeOrHome(g, ship, startHead, Lying);
    QVERIFY(dragBy(g, ship, static_cast<Single>(dx), static_cast<Single>(dy)));
    QCOMPARE(dropShip(g, true), result);

    const TwipRect bar = barOf(g, ship);
    QCOMPARE(g.dragging, false);
    // Head, drawn corner and CurCell have to agree, also after a refusal, when all of them name
    // the start again.
    QCOMPARE(g.Me.Bar[static_cast<size_t>(ship)].Head, static_cast<Integer>(endHead));
    QCOMPARE(bar.Left, endHead >= 0 ? cellLeft(endHead) : homeLeft(ship));
    QCOMPARE(bar.Top, endHead >= 0 ? cellTop(endHead) : homeTop(ship));
    QCOMPARE(g.Me.CurCell, static_cast<Integer>(endHead));
    QCOMPARE(g.StatusText[0], result == DropResult::Accepted ? Moved : Cancelled);
    // A refusal also clears the verdict: the bar's light is out and the place colour is back to
    // green, although the last judgement was red.
    if (result == DropResult::Refused) {
        QCOMPARE(barColor(g.Me, ship), Blue);
        QCOMPARE(placeColor(g), GreenColor);
        QCOMPARE(shipColor(g.Me), Blue);
    }
    // Whatever happened, the bar stands on a cell or at home, never between.
    QVERIFY(headCellOf(bar) == endHead);
}

// One drag lives through two ignored releases. Each must leave it in hand, so that the last
// release can still put the ship down.
void TestManualPlacement::dropIgnored() {
    GameState g = fixture();
    QCOMPARE(dropShip(g, true), DropResult::Ignored); // nothing dragged

    QVERIFY(dragBy(g, 0, -710, -2750));
    QCOMPARE(dropShip(g, false), DropResult::Ignored); // right button
    QCOMPARE(g.dragging, true);
    QCOMPARE(barOf(g, 0).Left, Single(430)); // still where it was dragged

    g.gameMode = GameMode::None;
    QCOMPARE(dropShip(g, true), DropResult::Ignored);
    g.gameMode = GameMode::Computer;
    QCOMPARE(dropShip(g, true), DropResult::Accepted);
    // The accepted drop moves the corner from 430 back to cell 0 at 420.
    QCOMPARE(barOf(g, 0).Left, Single(420));
}

void TestManualPlacement::moveHint_data() {
    QTest::addColumn<int>("mode");
    QTest::addColumn<int>("placing");
    QTest::addColumn<int>("hits");
    QTest::addColumn<QString>("expected");
    QTest::newRow("placing") << 1 << -1 << 0
                             << QStringLiteral("Перемещайте корабль левой кнопкой мыши");
    // Ship 3 has two cells, so 0, 1 and 2 hits make it whole, wounded and sunk.
    QTest::newRow("battle, whole") << 1 << 0 << 0 << QStringLiteral("Ваш целый корабль");
    QTest::newRow("battle, wounded") << 2 << 0 << 1 << QStringLiteral("Ваш раненый корабль");
    QTest::newRow("battle, sunk") << 1 << 0 << 2 << QStringLiteral("Ваш убитый корабль");
    QTest::newRow("no game") << 0 << -1 << 0 << QStringLiteral("X");
}

// Hovering gives the hint; without a drag (or with another button) nothing moves.
void TestManualPlacement::moveHint() {
    QFETCH(int, mode);
    QFETCH(int, placing);
    QFETCH(int, hits);
    QFETCH(QString, expected);
    GameState g = fixture();
    g.gameMode = static_cast<GameMode>(mode);
    g.placing = placing != 0;
    g.Me.ShipHits[3] = static_cast<Integer>(hits);
    g.StatusText[0] = QStringLiteral("X");
    QVERIFY(!move(g, 3, true, 50, 50));
    QCOMPARE(g.StatusText[0], expected);
    QCOMPARE(barOf(g, 3).Left, homeLeft(3));
    QCOMPARE(barOf(g, 3).Top, homeTop(3));
}

void TestManualPlacement::turn_data() {
    QTest::addColumn<int>("ship");
    QTest::addColumn<int>("head"); // -1 at home
    // Here -1 is Lying and 0 is Standing. A turn keeps the head: lying, a ship covers head, head +
    // 1 and so on; standing, head, head + 10 and so on. A four-cell ship at 66 can stand on 66,
    // 76, 86 and 96, while from 76 it would need 106, past the last cell 99.
    QTest::addColumn<int>("dir");
    QTest::addColumn<int>("blocker"); // cell of one-cell ship 9, -1 none
    QTest::addColumn<bool>("expected");

    QTest::newRow("4 lying at 0 stands") << 0 << 0 << -1 << -1 << true;
    QTest::newRow("4 lying at 66 stands") << 0 << 66 << -1 << -1 << true;
    QTest::newRow("4 lying in row 7") << 0 << 76 << -1 << -1 << false;
    QTest::newRow("4 standing in column 6 lies") << 0 << 6 << 0 << -1 << true;
    // Lying from 7 the ship would take 7 to 10. Cell 10 exists but is in the next row, so the
    // column has to be checked, not just the cell number.
    QTest::newRow("4 standing in column 7") << 0 << 7 << 0 << -1 << false;
    QTest::newRow("3 lying in row 7 stands") << 1 << 70 << -1 << -1 << true;
    QTest::newRow("3 lying in row 8") << 1 << 80 << -1 << -1 << false;
    QTest::newRow("3 standing in column 7 lies") << 2 << 7 << 0 << -1 << true;
    QTest::newRow("3 standing in column 8") << 2 << 8 << 0 << -1 << false;
    QTest::newRow("2 lying in row 8 stands") << 3 << 88 << -1 << -1 << true;
    QTest::newRow("2 lying in row 9") << 4 << 90 << -1 << -1 << false;
    QTest::newRow("2 standing in column 9") << 5 << 9 << 0 << -1 << false;
    // Turned, ship 0 stands on 0, 10, 20 and 30. A ship at 21 touches it; one at 22 leaves a free
    // column between them.
    QTest::newRow("neighbour in the way") << 0 << 0 << -1 << 21 << false;
    QTest::newRow("neighbour a column off") << 0 << 0 << -1 << 22 << true;
    // Turned, ship 0 lies on 0 to 3. Its end touches 14 by a corner and 4 by a side, while a ship
    // at 5 leaves cell 4 free.
    QTest::newRow("neighbour beside the turned end") << 0 << 0 << 0 << 14 << false;
    QTest::newRow("neighbour at the far end only") << 0 << 0 << 0 << 4 << false;
    QTest::newRow("neighbour one past the far end") << 0 << 0 << 0 << 5 << true;
    // A longer ship needs a head cell to turn about, and at home it has none. A one-cell ship
    // covers the same cell either way, so it turns at home, in the corner of the sea and even
    // beside a neighbour.
    QTest::newRow("4 at home") << 0 << -1 << -1 << -1 << false;
    QTest::newRow("2 at home") << 3 << -1 << -1 << -1 << false;
    QTest::newRow("1 at home") << 6 << -1 << -1 << -1 << true;
    QTest::newRow("1 in the sea corner") << 8 << 99 << -1 << -1 << true;
    QTest::newRow("1 standing at 0") << 7 << 0 << 0 << 11 << true;
}

void TestManualPlacement::turn() {
    QFETCH(int, ship);
    QFETCH(int, head);
    QFETCH(int, dir);
    QFETCH(int, blocker);
    QFETCH(bool, expected);

    GameState g = placingGame();
    setColorMe(g, 1);
    placeOrHome(g, ship, head, static_cast<Direction>(dir));
    if (blocker >= 0) putShip(g.Me, 9, blocker, Lying);
    click(g, ship); // the person picks the ship up; that builds the map
    const auto u = static_cast<size_t>(ship);
    const TwipRect before = barOf(g, ship);
    const auto place = g.Me.Place;
    const Integer curCell = g.Me.CurCell;
    QCOMPARE(curCell, static_cast<Integer>(head));
    const Long blinkShip = shipColor(g.Me);
    const Long blinkPlace = placeColor(g);

    QCOMPARE(turnCurrentShip(g), expected);

    const TwipRect after = barOf(g, ship);
    // The upper left corner is the pivot: it stays, and only width and height change places.
    QCOMPARE(after.Left, before.Left);
    QCOMPARE(after.Top, before.Top);
    if (expected) {
        QCOMPARE(g.StatusText[0], QStringLiteral("Корабль успешно повернут"));
        QCOMPARE(g.Me.ShipDir[u], static_cast<Direction>(dir) == Lying ? Standing : Lying);
        QCOMPARE(after.Width, before.Height);
        QCOMPARE(after.Height, before.Width);
    } else {
        QCOMPARE(g.StatusText[0], QStringLiteral("Здесь корабль повернуть нельзя"));
        QCOMPARE(g.Me.ShipDir[u], static_cast<Direction>(dir));
        QCOMPARE(after.Width, before.Width);
        QCOMPARE(after.Height, before.Height);
    }
    // Turning does not judge again.
    QCOMPARE(g.Me.CurCell, curCell);
    QCOMPARE(g.Me.Place, place);
    QCOMPARE(shipColor(g.Me), blinkShip);
    QCOMPARE(placeColor(g), blinkPlace);
}

void TestManualPlacement::turnedShipKeepsStandingWhenDragged() {
    GameState g = fixture();
    putShip(g.Me, 0, 60, Lying);
    // The click makes ship 0 current with CurCell 60, the head that the turn needs. Afterwards the
    // ship stands on 60, 70, 80 and 90.
    click(g, 0);
    QVERIFY(turnCurrentShip(g));
    QCOMPARE(g.Me.ShipDir[0], Standing);

    // Five columns right: 65, 75, 85, 95 standing is free.
    QVERIFY(dragBy(g, 0, 1200, 0));
    QCOMPARE(g.Me.CurCell, Integer{65});
    QCOMPARE(dropShip(g, true), DropResult::Accepted);
    // One row down would leave the sea standing, though it could lie there.
    QVERIFY(dragBy(g, 0, 0, 260));
    // From 75 the fourth cell would be 105, outside the sea, so the verdict has no head cell.
    QCOMPARE(g.Me.CurCell, Integer{-1});
    QCOMPARE(dropShip(g, true), DropResult::Refused);
    // The refusal goes back to 65, where the last accepted drop left the ship, not to 60 where it
    // first lay.
    QCOMPARE(g.Me.CurCell, Integer{65});
    QCOMPARE(barOf(g, 0).Width, Single(255));
    QCOMPARE(barOf(g, 0).Height, Single(975));
}

// A tick switches the light of the current ship: a dark bar takes the colour of the latest
// verdict, and a lit one goes dark whatever its colour. A light left from an older verdict is
// therefore put out first, and the new colour comes with the next tick.
void TestManualPlacement::blinkTick() {
    GameState g = fixture();
    QVERIFY(dragBy(g, 2, 0, 0)); // at home: red verdict
    QCOMPARE(barColor(g.Me, 2), Blue);
    placementBlinkTick(g);
    QCOMPARE(barColor(g.Me, 2), RedColor);
    placementBlinkTick(g);
    QCOMPARE(barColor(g.Me, 2), Blue);
    g.Me.Bar[2].Light = PlaceLight::Allowed; // lit in a verdict gone stale: back to the ship colour
    placementBlinkTick(g);
    QCOMPARE(barColor(g.Me, 2), Blue);

    // Onto a free cell: the verdict turns green.
    move(g, 2, true, 10 + cellLeft(0) - homeLeft(2), 10 + cellTop(0) - homeTop(2));
    QCOMPARE(placeColor(g), GreenColor);
    placementBlinkTick(g);
    QCOMPARE(barColor(g.Me, 2), GreenColor);
    // Other bars never blink.
    QCOMPARE(barColor(g.Me, 0), Blue);
}

void TestManualPlacement::tenthShipCompletesFleet() {
    GameState g = placingGame();
    // Nine ships in rows 0, 2 and 4, none touching another. Their zones end at row 5, so cell 99
    // is free for the tenth.
    putShip(g.Me, 0, 0, Lying);
    putShip(g.Me, 1, 5, Lying);
    putShip(g.Me, 2, 20, Lying);
    putShip(g.Me, 3, 24, Lying);
    putShip(g.Me, 4, 27, Lying);
    putShip(g.Me, 5, 40, Lying);
    putShip(g.Me, 6, 43, Lying);
    putShip(g.Me, 7, 45, Lying);
    putShip(g.Me, 8, 47, Lying);
    QCOMPARE(FleetPlacedMe(g), false);
    // Dragged a little past the corner of cell 99, so it pokes out of the sea.
    QVERIFY(dragBy(g, 9, cellLeft(99) + 10 - homeLeft(9), cellTop(99) + 10 - homeTop(9)));
    // Though the bar is 10 twips off, the verdict already names cell 99. A legal verdict in
    // mid-drag must not yet count as a placed ship.
    QCOMPARE(g.Me.CurCell, Integer{99});
    QCOMPARE(FleetPlacedMe(g), false); // not before the drop...
    QCOMPARE(dropShip(g, true), DropResult::Accepted);
    QCOMPARE(FleetPlacedMe(g), true); // ...but on it
    QString why;
    QVERIFY2(fleetLegal(g.Me, &why), qPrintable(why));
}

// The text holds three characters per ship, in ship order: the head as two digits, then 0 for
// lying or 1 for standing. Head 5 lying gives 050, head 99 standing gives 991.
void TestManualPlacement::shipsText_data() {
    QTest::addColumn<QList<int>>("heads");
    QTest::addColumn<QList<int>>("dirs");
    QTest::addColumn<QString>("expected");
    QTest::newRow("mostly lying") << QList<int>{0, 5, 20, 24, 27, 40, 43, 45, 47, 99}
                                  << QList<int>{-1, -1, -1, -1, -1, -1, -1, -1, -1, 0}
                                  << QStringLiteral("000050200240270400430450470991");
    QTest::newRow("standing in row 0") << QList<int>{0, 2, 4, 8, 24, 38, 50, 52, 54, 56}
                                       << QList<int>{0, 0, -1, 0, -1, -1, -1, -1, -1, 0}
                                       << QStringLiteral("001021040081240380500520540561");
}

void TestManualPlacement::shipsText() {
    QFETCH(QList<int>, heads);
    QFETCH(QList<int>, dirs);
    QFETCH(QString, expected);
    GameState g = placingGame();
    g.gameMode = GameMode::Network;
    for (int i = 0; i < ShipCount; ++i)
        putShip(g.Me, i, heads[i], static_cast<Direction>(dirs[i]));
    QString why;
    // The rows have to describe legal fleets; a slip in their numbers shows here, with its reason,
    // before any text is compared.
    QVERIFY2(fleetLegal(g.Me, &why), qPrintable(why));

    const QString text = buildShipsText(g);
    QCOMPARE(text, expected);
    QCOMPARE(text.size(), 30);
    // The call leaves its result in the game too: the whole text in ShipsText and each head in
    // ShipCell.
    QCOMPARE(g.ShipsText, expected);
    for (int i = 0; i < ShipCount; ++i)
        QCOMPARE(g.Me.ShipCell[static_cast<size_t>(i)], static_cast<Integer>(heads[i]));
}

void TestManualPlacement::cancelDrag_data() {
    QTest::addColumn<int>("startHead"); // -1 home, -2 no drag
    QTest::addColumn<int>("mode");
    QTest::addColumn<int>("placing");
    QTest::addColumn<bool>("acts");
    // The CurCell expected afterwards. Rows in which nothing happens have 0, the value the test
    // itself sets up.
    QTest::addColumn<int>("curCell");

    QTest::newRow("drag from home") << -1 << 1 << -1 << true << -1;
    QTest::newRow("drag from the sea") << 60 << 1 << -1 << true << 60;
    QTest::newRow("network drag from the sea") << 60 << 2 << -1 << true << 60;
    QTest::newRow("no drag") << -2 << 1 << -1 << false << 0;
    QTest::newRow("battle") << 60 << 1 << 0 << false << 0;
    QTest::newRow("no game") << 60 << 0 << -1 << false << 0;
}

// Losing the focus mid-drag ends it like a refused drop.
void TestManualPlacement::cancelDrag() {
    QFETCH(int, startHead);
    QFETCH(int, mode);
    QFETCH(int, placing);
    QFETCH(bool, acts);
    QFETCH(int, curCell);

    GameState g = fixture();
    if (startHead >= 0) putShip(g.Me, 0, startHead, Lying);
    if (startHead != -2) {
        // Onto cell 0, a legal place, so the last verdict is a head cell.
        const Single left = barOf(g, 0).Left;
        const Single top = barOf(g, 0).Top;
        QVERIFY(dragBy(g, 0, cellLeft(0) - left, cellTop(0) - top));
        QCOMPARE(g.Me.CurCell, Integer{0});
        // A lit bar and a refused verdict are forced here, so that cancelling has to reset both.
        g.Me.Bar[0].Light = PlaceLight::Allowed;
        g.placeAllowed = false;
    } else {
        // Gives the row without a drag the same CurCell as the others, so one check serves all
        // rows that must change nothing.
        g.Me.CurCell = 0;
    }
    // Mode and phase are set only now, because the press above needs a running game in the placing
    // phase.
    g.gameMode = static_cast<GameMode>(mode);
    g.placing = placing != 0;
    // A full copy taken in mid-drag: it is what the idle rows compare with, and it still has the
    // old head after the cancel.
    const GameState before = g;

    // The namespace has to be written out, because inside this class the bare name finds the test
    // method.
    QCOMPARE(tarnok::cancelDrag(g), acts);
    if (!acts) {
        QCOMPARE(g.dragging, before.dragging);
        QCOMPARE(barOf(g, 0).Left, barOf(before, 0).Left);
        QCOMPARE(barOf(g, 0).Top, barOf(before, 0).Top);
        QCOMPARE(g.Me.CurCell, Integer{0});
        QCOMPARE(g.StatusText[0], before.StatusText[0]);
        return;
    }
    QCOMPARE(g.dragging, false);
    QCOMPARE(barOf(g, 0).Left, startHead >= 0 ? cellLeft(startHead) : homeLeft(0));
    QCOMPARE(barOf(g, 0).Top, startHead >= 0 ? cellTop(startHead) : homeTop(0));
    QCOMPARE(g.StatusText[0], Cancelled);
    QCOMPARE(barColor(g.Me, 0), Blue);
    QCOMPARE(shipColor(g.Me), Blue);
    QCOMPARE(placeColor(g), GreenColor);
    QCOMPARE(g.Me.CurCell, static_cast<Integer>(curCell));
    // The release that follows finds no drag.
    QCOMPARE(dropShip(g, true), DropResult::Ignored);
    QCOMPARE(barOf(g, 0).Top, hand.restRect(before.Me, 0).Top); // where the drag began
    // A ship sent back home cannot be turned about a stale head cell.
    if (startHead == -1) QVERIFY(!turnCurrentShip(g));
}

void TestManualPlacement::selectShip_data() {
    QTest::addColumn<int>("mode");
    QTest::addColumn<int>("placing");
    QTest::addColumn<bool>("dragging");
    QTest::addColumn<bool>("acts");
    QTest::newRow("placing") << 1 << -1 << false << true;
    QTest::newRow("network placing") << 2 << -1 << false << true;
    QTest::newRow("during a drag") << 1 << -1 << true << false;
    QTest::newRow("battle") << 1 << 0 << false << false;
    QTest::newRow("no game") << 0 << -1 << false << false;
}

// Choosing the current ship by key: judged where it stands, nothing taken in
// hand; the previous one loses its blink colour.
void TestManualPlacement::selectShip() {
    QFETCH(int, mode);
    QFETCH(int, placing);
    QFETCH(bool, dragging);
    QFETCH(bool, acts);
    GameState g = fixture();
    putShip(g.Me, 3, 60, Lying);
    g.Me.CurShip = 0;
    g.Me.Bar[0].Light = PlaceLight::Allowed; // left in a blink colour
    g.gameMode = static_cast<GameMode>(mode);
    g.placing = placing != 0;
    // Only the flag is set, without a press, which is enough for the choice to be refused.
    g.dragging = dragging;
    const GameState before = g;
    QCOMPARE(tarnok::selectShip(g, 3, hand.headsUnder(g, 3)), acts);
    if (!acts) {
        QCOMPARE(g.Me.CurShip, Integer{0});
        QCOMPARE(barColor(g.Me, 0), GreenColor);
        QCOMPARE(g.StatusText[0], before.StatusText[0]);
        return;
    }
    QCOMPARE(g.Me.CurShip, Integer{3});
    QCOMPARE(g.dragging, false);
    QCOMPARE(barColor(g.Me, 0), Blue);
    QCOMPARE(g.Me.CurCell, Integer{60}); // its head: "Повернуть" turns about it
    QCOMPARE(g.StatusText[0], QStringLiteral("Здесь корабль поместить можно"));
    QCOMPARE(placeColor(g), GreenColor);
    // A ship at home may not stand there; nothing moved.
    QVERIFY(tarnok::selectShip(g, 5, hand.headsUnder(g, 5)));
    QCOMPARE(g.Me.CurCell, Integer{-1});
    // The verdict follows each new choice: green for ship 3 on the sea turns red for ship 5 at
    // home.
    QCOMPARE(placeColor(g), RedColor);
    QCOMPARE(barOf(g, 5).Left, barOf(before, 5).Left);
    // No such ship.
    QVERIFY(!tarnok::selectShip(g, 10, hand.headsUnder(g, 10)));
    QVERIFY(!tarnok::selectShip(g, -1, hand.headsUnder(g, -1)));
}
