/*
 * Drives the window with mouse events to check how the person's ships are dragged, dropped,
 * refused and turned before a battle, and how the battle then starts. Each test opens its own Ui,
 * so no placement carries over, and compares what the window shows (bar geometry, status line,
 * enabled buttons) with the recorded cues and the game state behind it. Tests with a matching
 * _data function run once per row of it. Expected positions rest on a grid with a pitch of 16
 * pixels and squares 17 pixels wide, so neighbouring squares overlap by one pixel. Where a setup
 * drag comes first, its cues are cleared before the step being judged.
 */
#include "TestWindowPlacement.h"

#include "UiFixture.h"

#include <QtTest>

using namespace tarnok;
using namespace tarnok::test;

namespace {

// These texts are compared with the status line character for character, so a change of wording in
// the window must be repeated here. In the tests below an accepted drop goes with cue 2, a turn
// with cue 3, and a refused drop or turn with cue 7.
const QString Moved = QStringLiteral("Корабль успешно перемещен");
const QString Cancelled = QStringLiteral("Отмена перемещения корабля");
const QString Turned = QStringLiteral("Корабль успешно повернут");
const QString NoTurn = QStringLiteral("Здесь корабль повернуть нельзя");
const QString PlacingPrompt = QStringLiteral("Расставте свои корабли и нажмите кнопку \"Готово\"");

// Home rectangles of my bars, pixels in my panel.
QRect homeOf(int ship) {
    // Indexed by ship number: ship 0 has four cells, 1 and 2 three, 3 to 5 two, 6 to 9 one. A
    // lying bar of n cells is 16n + 1 pixels long, so four cells give 65 and one gives 17.
    static const std::array<QRect, ShipCount> homes = {
        QRect(76, 220, 65, 17), QRect(24, 220, 49, 17), QRect(144, 220, 49, 17),
        QRect(56, 240, 33, 17), QRect(92, 240, 33, 17), QRect(128, 240, 33, 17),
        QRect(16, 240, 17, 17), QRect(36, 240, 17, 17), QRect(164, 240, 17, 17),
        QRect(184, 240, 17, 17)};
    return homes[static_cast<size_t>(ship)];
}

// A lying bar of `ship` standing on `cell`.
QRect onCell(int ship, int cell) {
    // The size comes from the home rectangle, which is always lying. A test that expects a
    // standing ship has to write out the swapped size itself.
    return QRect(cellCorner(cell), homeOf(ship).size());
}

QAction* newGameItem(FormMain& w) {
    return action(w, QStringLiteral("MnuGameNewComp"));
}

} // namespace

// The dragged ship has one cell and the sea is otherwise empty, so no neighbour or edge can refuse
// a cell. The corner alone decides the result.
void TestWindowPlacement::acceptedDropSnaps_data() {
    QTest::addColumn<QPoint>("corner"); // where the dragged corner is let go
    QTest::addColumn<int>("cell");
    const QPoint c23 = cellCorner(23);
    QTest::newRow("inside cell 23") << c23 + QPoint(5, 5) << 23;
    // Squares of neighbouring cells share one pixel column (15 twips): a corner
    // there lies in both and goes to the right-hand, or lower, one.
    QTest::newRow("strip between 22 and 23") << c23 + QPoint(0, 5) << 23;
    QTest::newRow("just left of that strip") << c23 + QPoint(-1, 5) << 22;
    // Square 23 spans offsets 0 to 16 from its corner. Offset 15 is the last column it has to
    // itself, and offset 16 is also column 0 of square 24, which wins it in the next row.
    QTest::newRow("last pixel of 23 before 24") << c23 + QPoint(15, 5) << 23;
    QTest::newRow("strip between 24 and 23") << c23 + QPoint(16, 5) << 24;
    QTest::newRow("strip between 13 and 23") << c23 + QPoint(5, 0) << 23;
    QTest::newRow("just above that strip") << c23 + QPoint(5, -1) << 13;
    QTest::newRow("corner shared by 12, 13, 22, 23") << c23 << 23;
    QTest::newRow("top-left corner of the sea") << cellCorner(0) << 0;
    // An offset of 15 keeps the corner within cell 99 and off its outermost pixel line.
    QTest::newRow("far corner of the sea") << cellCorner(99) + QPoint(15, 15) << 99;
}

void TestWindowPlacement::acceptedDropSnaps() {
    QFETCH(QPoint, corner);
    QFETCH(int, cell);
    Ui ui;
    QVERIFY(ui.open());
    FormMain& w = ui.w();
    dragBar(w, 9, corner);
    QCOMPARE(meBar(w, 9)->geometry(), onCell(9, cell));
    QCOMPARE(status(w), Moved);
    // Comparing the whole list, not just its last entry, also proves that picking the bar up and
    // moving it give no cue of their own.
    QCOMPARE(ui.cues.cues, std::vector<int>{2});
    QCOMPARE(ui.g().Me.CurCell, Integer(cell));
    QCOMPARE(ui.g().dragging, false);
    QVERIFY(!command(w, 1)->isEnabled()); // nine ships still at home
    QVERIFY(command(w, 0)->isEnabled());
}

void TestWindowPlacement::refusedDrop_data() {
    QTest::addColumn<int>("ship");
    QTest::addColumn<QPoint>("corner");
    QTest::addColumn<int>("cell"); // where an accepted drop snaps, -1 refused
    // Ship 9 stands on cell 44 in every row. The corners lie well inside a cell,
    // clear of the strips it shares with its neighbours.
    const QPoint in(5, 5);
    QTest::newRow("on the other ship") << 8 << cellCorner(44) + in << -1;
    QTest::newRow("touching its side") << 8 << cellCorner(45) + in << -1;
    QTest::newRow("touching its corner") << 8 << cellCorner(55) + in << -1;
    // Ship 3 has two cells, so from 33 it would cover 33 and 34, and 34 lies directly above the
    // ship on 44. From 22 it covers 22 and 23, which leaves row 3 empty between the ships.
    QTest::newRow("reaching into its zone") << 3 << cellCorner(33) + in << -1;
    QTest::newRow("one empty cell between") << 8 << cellCorner(46) + in << 46;
    QTest::newRow("one empty row between") << 3 << cellCorner(22) + in << 22;
    // On the strip the free neighbour above is taken instead.
    QTest::newRow("strip above its zone") << 3 << cellCorner(33) << 23;
    // Ship 0 needs four columns: from column 7 it would reach column 10, past the last one, while
    // from column 6 it ends exactly in column 9.
    QTest::newRow("four cells over the right edge") << 0 << cellCorner(7) + in << -1;
    QTest::newRow("four cells up to the right edge") << 0 << cellCorner(6) + in << 6;
    QTest::newRow("left of the sea") << 8 << QPoint(10, 100) << -1;
    QTest::newRow("above the sea") << 8 << QPoint(100, 20) << -1;
    QTest::newRow("right of the sea") << 8 << QPoint(190, 100) << -1;
    QTest::newRow("below the sea") << 8 << QPoint(100, 197) << -1;
}

void TestWindowPlacement::refusedDrop() {
    QFETCH(int, ship);
    QFETCH(QPoint, corner);
    QFETCH(int, cell);
    Ui ui;
    QVERIFY(ui.open());
    FormMain& w = ui.w();
    dragBar(w, 9, cellCorner(44));
    QCOMPARE(meBar(w, 9)->geometry(), onCell(9, 44));
    // Drops the cue of the setup drag, so the lists compared below hold just what the second ship
    // caused.
    ui.cues.clear();

    dragBar(w, ship, corner, QPoint(8, 8), 4);
    QCOMPARE(ui.g().dragging, false);
    if (cell >= 0) {
        QCOMPARE(meBar(w, ship)->geometry(), onCell(ship, cell));
        QCOMPARE(status(w), Moved);
        QCOMPARE(ui.cues.cues, std::vector<int>{2});
        return;
    }
    QCOMPARE(meBar(w, ship)->geometry(), homeOf(ship));
    QCOMPARE(status(w), Cancelled);
    QCOMPARE(ui.cues.cues, std::vector<int>{7});
    // A refused bar must also get its normal ship colour back, not keep one left from the drag.
    QCOMPARE(meBar(w, ship)->back(), shipColor(ui.g().Me.ValColor));
    QCOMPARE(ui.g().Me.CurCell, Integer{-1}); // back at home: no head cell
    // The refused drop must leave the ship already on the sea where it was.
    QCOMPARE(meBar(w, 9)->geometry(), onCell(9, 44));
}

// Each move judges the place under the bar's corner.
void TestWindowPlacement::verdictWhileDragging() {
    Ui ui;
    QVERIFY(ui.open());
    FormMain& w = ui.w();
    SeaLabel* bar = meBar(w, 5);
    const QPoint grab(20, 8);
    QTest::mousePress(bar, Qt::LeftButton, {}, grab);
    QVERIFY(w.findChild<QTimer*>(QStringLiteral("TimerShipBlink"))->isActive());
    QCOMPARE(status(w), QStringLiteral("Здесь корабль поместить нельзя")); // at home
    // Mouse positions are relative to the bar, which itself moves. To bring its corner to a point
    // P, the pointer goes to P + grab in the panel, less the bar's present position. That position
    // has to be read again for each move, or the second move would start from a stale origin.
    QTest::mouseMove(bar, cellCorner(55) + grab - bar->pos());
    QCOMPARE(bar->pos(), cellCorner(55));
    QCOMPARE(status(w), QStringLiteral("Здесь корабль поместить можно"));
    // The head cell follows the bar during the drag, before anything is dropped.
    QCOMPARE(ui.g().Me.CurCell, Integer{55});
    // A two-cell ship from column 9 would need column 10. One cell to the left it covers 58 and 59
    // and fits.
    QTest::mouseMove(bar, cellCorner(59) + QPoint(5, 5) + grab - bar->pos()); // column 9
    QCOMPARE(status(w), QStringLiteral("Здесь корабль поместить нельзя"));
    QTest::mouseMove(bar, cellCorner(58) + QPoint(3, 3) + grab - bar->pos());
    QCOMPARE(bar->pos(), cellCorner(58) + QPoint(3, 3)); // the bar moves freely
    QCOMPARE(status(w), QStringLiteral("Здесь корабль поместить можно"));
    // The bar has followed the pointer, so the pointer is still at the grab point in the bar's own
    // coordinates.
    QTest::mouseRelease(bar, Qt::LeftButton, {}, grab);
    QCOMPARE(bar->geometry(), onCell(5, 58));
}

void TestWindowPlacement::clickWithoutMoving_data() {
    QTest::addColumn<bool>("onSea");
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("cue");
    QTest::newRow("on the sea: snaps back onto its cell") << true << Moved << 2;
    QTest::newRow("at home: refused") << false << Cancelled << 7;
}

void TestWindowPlacement::clickWithoutMoving() {
    QFETCH(bool, onSea);
    QFETCH(QString, text);
    QFETCH(int, cue);
    Ui ui;
    QVERIFY(ui.open());
    FormMain& w = ui.w();
    if (onSea) dragBar(w, 2, cellCorner(61));
    const QRect before = meBar(w, 2)->geometry();
    ui.cues.clear();
    // A press and release on one spot still counts as a drop at the bar's present place. That
    // place is valid on cell 61 and invalid at home, yet the bar ends where it began in both
    // cases.
    QTest::mouseClick(meBar(w, 2), Qt::LeftButton, {}, QPoint(30, 8));
    QCOMPARE(meBar(w, 2)->geometry(), before);
    QCOMPARE(status(w), text);
    QCOMPARE(ui.cues.cues, std::vector<int>{cue});
}

// A ship once on the sea can be moved but not taken off it again.
void TestWindowPlacement::shipOnTheSeaStaysOnIt() {
    Ui ui;
    QVERIFY(ui.open());
    FormMain& w = ui.w();
    dragBar(w, 4, cellCorner(33));
    dragBar(w, 4, homeOf(4).topLeft());
    QCOMPARE(meBar(w, 4)->geometry(), onCell(4, 33));
    QCOMPARE(status(w), Cancelled);
    // The refused ship goes back to its last place on the sea and keeps its head cell. A ship that
    // had never left home gets -1 instead.
    QCOMPARE(ui.g().Me.CurCell, Integer{33});
    // Shifted by one cell over its own old place.
    dragBar(w, 4, cellCorner(34));
    // The ship moves from 33 and 34 to 34 and 35. Cell 34 was its own, so a ship's old cells must
    // not count as occupied when its new place is judged.
    QCOMPARE(meBar(w, 4)->geometry(), onCell(4, 34));
    QCOMPARE(status(w), Moved);
}

// A ship turns about its top-left cell and then reaches downwards. Four cells from row 6 fill rows
// 6 to 9, while from row 7 they would need row 10.
void TestWindowPlacement::turning_data() {
    QTest::addColumn<int>("ship");
    QTest::addColumn<int>("cell");        // -1: the bar is clicked at home
    QTest::addColumn<int>("blockerCell"); // ship 9 stands here first (-1: nowhere)
    QTest::addColumn<bool>("turned");
    QTest::newRow("four cells from the top row") << 0 << 0 << -1 << true;
    QTest::newRow("four cells from row 7") << 0 << 70 << -1 << false;
    QTest::newRow("four cells from row 6") << 0 << 60 << -1 << true;
    QTest::newRow("two cells from row 8") << 3 << 88 << -1 << true;
    QTest::newRow("two cells from the last row") << 3 << 90 << -1 << false;
    // Standing from cell 0 the ship covers 0, 10 and 20. A blocker on 30 touches it, while one on
    // 40 leaves row 3 empty between them.
    QTest::newRow("three cells onto a neighbour") << 1 << 0 << 30 << false;
    QTest::newRow("three cells, one row clear") << 1 << 0 << 40 << true;
    QTest::newRow("four cells at home") << 0 << -1 << -1 << false;
    // A one-cell ship can be turned even at home, unlike the four-cell one above.
    QTest::newRow("one cell at home") << 9 << -1 << -1 << true;
}

void TestWindowPlacement::turning() {
    QFETCH(int, ship);
    QFETCH(int, cell);
    QFETCH(int, blockerCell);
    QFETCH(bool, turned);
    Ui ui;
    QVERIFY(ui.open());
    FormMain& w = ui.w();
    QVERIFY(!command(w, 0)->isEnabled()); // nothing picked up yet
    // The blocker has to be placed first, because the turn button acts on the ship picked up last.
    if (blockerCell >= 0) dragBar(w, 9, cellCorner(blockerCell));
    if (cell >= 0) {
        dragBar(w, ship, cellCorner(cell));
        QCOMPARE(meBar(w, ship)->geometry(), onCell(ship, cell));
    } else {
        // This drop is refused, but the pick-up is enough to select the ship and enable the turn
        // button.
        QTest::mouseClick(meBar(w, ship), Qt::LeftButton, {}, QPoint(8, 8));
    }
    QVERIFY(command(w, 0)->isEnabled());
    const QRect before = meBar(w, ship)->geometry();
    ui.cues.clear();
    click(command(w, 0));
    if (turned) {
        QCOMPARE(meBar(w, ship)->geometry(),
                 QRect(before.topLeft(), QSize(before.height(), before.width())));
        QCOMPARE(status(w), Turned);
        QCOMPARE(ui.cues.cues, std::vector<int>{3});
        // For a one-cell ship the turned rectangle equals the old one, so the stored direction is
        // what shows that it really turned.
        QCOMPARE(ui.g().Me.ShipDir[static_cast<size_t>(ship)], Direction::Standing);
        // Turning back lies it down again.
        click(command(w, 0));
        QCOMPARE(meBar(w, ship)->geometry(), before);
    } else {
        QCOMPARE(meBar(w, ship)->geometry(), before);
        QCOMPARE(status(w), NoTurn);
        QCOMPARE(ui.cues.cues, std::vector<int>{7});
        QCOMPARE(ui.g().Me.ShipDir[static_cast<size_t>(ship)], Direction::Lying);
    }
}

// Its place is judged standing: at the bottom it does not fit, one row up it does.
void TestWindowPlacement::turnedShipKeepsStandingWhenDragged() {
    Ui ui;
    QVERIFY(ui.open());
    FormMain& w = ui.w();
    dragBar(w, 1, cellCorner(0));
    click(command(w, 0));
    QCOMPARE(meBar(w, 1)->geometry(), QRect(cellCorner(0), QSize(17, 49)));
    // Three cells standing from 85 would need rows 8 to 10. From 75 they fill rows 7 to 9, the
    // last ones on the sea.
    dragBar(w, 1, cellCorner(85) + QPoint(5, 5));
    QCOMPARE(status(w), Cancelled);
    QCOMPARE(meBar(w, 1)->geometry(), QRect(cellCorner(0), QSize(17, 49)));
    dragBar(w, 1, cellCorner(75));
    QCOMPARE(status(w), Moved);
    QCOMPARE(meBar(w, 1)->geometry(), QRect(cellCorner(75), QSize(17, 49)));
    QCOMPARE(ui.g().Me.ShipDir[1], Direction::Standing);
}

void TestWindowPlacement::rightButtonNeitherPicksUpNorDrops() {
    Ui ui;
    QVERIFY(ui.open());
    FormMain& w = ui.w();
    SeaLabel* bar = meBar(w, 7);
    const QPoint grab(6, 6);

    // Right button alone: no pick-up, the bar stays home, nothing is said or heard.
    QTest::mousePress(bar, Qt::RightButton, {}, grab);
    QTest::mouseMove(bar, cellCorner(44) + grab - bar->pos());
    // The bar has not followed the pointer, so the release point is still far from the grab point.
    // In the left-button drag below the bar does follow, and the release is at grab.
    QTest::mouseRelease(bar, Qt::RightButton, {}, cellCorner(44) + grab - bar->pos());
    QCOMPARE(bar->geometry(), homeOf(7));
    QCOMPARE(ui.g().dragging, false);
    QVERIFY(ui.cues.cues.empty());
    QVERIFY(!command(w, 0)->isEnabled());
    QVERIFY(status(w) != Cancelled && status(w) != Moved);

    // A left drag is not dropped by releasing the right button.
    QTest::mousePress(bar, Qt::LeftButton, {}, grab);
    // The target is deliberately 4 pixels off the grid. A drop would snap the bar to the corner of
    // cell 44, so finding it still at this point after the right button is released proves that
    // the drag goes on.
    const QPoint over = cellCorner(44) + QPoint(4, 4);
    QTest::mouseMove(bar, over + grab - bar->pos());
    QTest::mousePress(bar, Qt::RightButton, {}, grab);
    QTest::mouseRelease(bar, Qt::RightButton, {}, grab);
    QCOMPARE(ui.g().dragging, true);
    QCOMPARE(bar->pos(), over);
    QVERIFY(ui.cues.cues.empty());
    QTest::mouseRelease(bar, Qt::LeftButton, {}, grab);
    QCOMPARE(bar->geometry(), onCell(7, 44));
    QCOMPARE(ui.cues.cues, std::vector<int>{2});
}

// The bar's pixels run from 0 to 32 across and 0 to 16 down, so the right and bottom points equal
// its width and height. A press at any of these four coordinates must not pick the ship up.
void TestWindowPlacement::pressOnTheBorderLine_data() {
    QTest::addColumn<QPoint>("at");
    QTest::newRow("left line") << QPoint(0, 8);
    QTest::newRow("top line") << QPoint(8, 0);
    QTest::newRow("right line") << QPoint(33, 8); // the two-cell bar is 33 pixels long
    QTest::newRow("bottom line") << QPoint(8, 17);
}

void TestWindowPlacement::pressOnTheBorderLine() {
    QFETCH(QPoint, at);
    Ui ui;
    QVERIFY(ui.open());
    FormMain& w = ui.w();
    SeaLabel* bar = meBar(w, 3);
    QTest::mousePress(bar, Qt::LeftButton, {}, at);
    QCOMPARE(ui.g().dragging, false);
    QTest::mouseMove(bar, cellCorner(44) + at - bar->pos());
    QTest::mouseRelease(bar, Qt::LeftButton, {}, cellCorner(44) + at - bar->pos());
    QCOMPARE(bar->geometry(), homeOf(3));
    QVERIFY(ui.cues.cues.empty());
    QVERIFY(!command(w, 0)->isEnabled());
    QVERIFY(status(w) != Cancelled && status(w) != Moved);
}

// The whole fleet by hand: "Готово" comes on with the tenth ship, and starts the battle.
void TestWindowPlacement::tenthDropEnablesReady() {
    Ui ui;
    QVERIFY(ui.open());
    FormMain& w = ui.w();
    // Heads for ships 0 to 9 that never touch: rows 1 and 3 stay empty, and ships in one row have
    // a free column between them. In row 0, for example, ship 0 covers 0 to 3 and ship 1 covers 5
    // to 7.
    const std::array<int, ShipCount> heads = {0, 5, 20, 24, 27, 40, 43, 45, 47, 49};
    for (int ship = 0; ship < ShipCount; ++ship) {
        // Checked before each drop, so the button is proved to be still off with nine ships
        // placed.
        QVERIFY(!command(w, 1)->isEnabled());
        dragBar(w, ship, cellCorner(heads[static_cast<size_t>(ship)]));
        QCOMPARE(meBar(w, ship)->geometry(), onCell(ship, heads[static_cast<size_t>(ship)]));
    }
    QVERIFY(command(w, 1)->isEnabled());
    QCOMPARE(ui.cues.count(2), 10);
    click(command(w, 1));
    QCOMPARE(ui.g().gameOn, true);
    QCOMPARE(ui.g().placing, false);
    QCOMPARE(status(w), QStringLiteral("Вы стреляете"));
    QCOMPARE(ui.cues.cues.back(), 1);
    QVERIFY(frame(w, QStringLiteral("FrameStatusMe"))->isVisible());
    QVERIFY(frame(w, QStringLiteral("FrameStatusAdver"))->isVisible());
    // The turn, ready and automatic placement buttons all disappear once the battle starts.
    for (int i = 0; i < 3; ++i)
        QVERIFY(!command(w, i)->isVisible());
    // My fleet stays as placed; the computer's is placed and hidden.
    for (int ship = 0; ship < ShipCount; ++ship) {
        QCOMPARE(meBar(w, ship)->geometry(), onCell(ship, heads[static_cast<size_t>(ship)]));
        QVERIFY(!adverBar(w, ship)->isVisible());
    }
}

void TestWindowPlacement::newGameItemsFromPressToRelease_data() {
    QTest::addColumn<bool>("battle");
    QTest::newRow("placing") << false;
    QTest::newRow("battle") << true;
}

// The two new-game items are greyed from the press on a bar to its release, so
// F2 cannot start a game under a held bar. In battle the bar does not move and
// tells the ship's state.
void TestWindowPlacement::newGameItemsFromPressToRelease() {
    QFETCH(bool, battle);
    Ui ui;
    QVERIFY(ui.open());
    FormMain& w = ui.w();
    if (battle) {
        setItem(w, QStringLiteral("MnuViewSound"), false);
        QVERIFY(autoAndReady(w));
    }
    SeaLabel* bar = meBar(w, 6);
    const QRect before = bar->geometry();
    const QPoint grab(8, 8);
    QTest::mousePress(bar, Qt::LeftButton, {}, grab);
    QVERIFY(!newGameItem(w)->isEnabled());
    QVERIFY(!action(w, QStringLiteral("MnuGameNewNet"))->isEnabled());
    // In battle the pointer aims one cell to the right of wherever automatic placement put the
    // ship, so a bar that wrongly followed it would be noticed.
    const QPoint to = battle ? before.topLeft() + QPoint(16, 0) : cellCorner(77);
    QTest::mouseMove(bar, to + grab - bar->pos());
    QTest::keyClick(&w, Qt::Key_F2);
    // F2 is pressed while the bar is held. No question may appear, and when placing the drag must
    // still be under way afterwards.
    QVERIFY(ui.dialogs.questions.isEmpty());
    if (battle) {
        QCOMPARE(bar->geometry(), before);
        QCOMPARE(status(w), QStringLiteral("Ваш целый корабль"));
    } else {
        QCOMPARE(bar->pos(), cellCorner(77));
        QCOMPARE(ui.g().dragging, true);
    }
    // One expression serves both cases: when placing, the bar is already at the target and this
    // equals grab, while in battle the bar stayed put and the point lies 16 pixels further right.
    QTest::mouseRelease(bar, Qt::LeftButton, {}, to + grab - bar->pos());
    QVERIFY(newGameItem(w)->isEnabled());
    QCOMPARE(bar->geometry(), battle ? before : onCell(6, 77));
    QCOMPARE(ui.g().placing, !battle);
}
