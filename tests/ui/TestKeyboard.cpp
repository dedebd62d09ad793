#include "TestKeyboard.h"

#include "UiFixture.h"
#include "core/Random.h"
#include "ui/Twips.h"

#include <QAccessible>
#include <QApplication>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QTcpServer>
#include <QTimer>
#include <QtTest>

#include <set>

using namespace tarnok;
using namespace tarnok::test;

namespace {

// The aim's frame on a side, or null while none was ever shown.
QWidget* aimFrame(FormMain& w, bool mine) {
    return panel(w, mine)->findChild<QWidget*>(QStringLiteral("AimFrame"));
}
bool aimVisible(FormMain& w, bool mine) {
    QWidget* f = aimFrame(w, mine);
    return f && f->isVisible();
}

// A key as the person presses it: to whatever has the focus.
void key(FormMain& w, int k, int times = 1) {
    for (int i = 0; i < times; ++i) {
        QWidget* target = QApplication::focusWidget();
        QTest::keyClick(target ? target : &w, static_cast<Qt::Key>(k));
        waitIdle(w); // what the key started (a shot, "Авто") is played out
    }
}

// Tab until `target` has the focus; false after a round without it.
bool tabTo(FormMain& w, QWidget* target) {
    for (int i = 0; i < 12 && QApplication::focusWidget() != target; ++i)
        key(w, Qt::Key_Tab);
    return QApplication::focusWidget() == target;
}

// Arrows from the aim to `cell` on a sea that has the focus.
// The first key may first bring the aim to its start, so each step looks again.
void arrowsTo(FormMain& w, bool mine, int cell) {
    SidePanel* side = panel(w, mine);
    for (int i = 0; i < 24 && !(side->aimShown() && side->aimCell() == cell); ++i) {
        const int aim = side->aimCell();
        if (columnOf(cell) != columnOf(aim))
            key(w, columnOf(cell) > columnOf(aim) ? Qt::Key_Right : Qt::Key_Left);
        else if (rowOf(cell) != rowOf(aim))
            key(w, rowOf(cell) > rowOf(aim) ? Qt::Key_Down : Qt::Key_Up);
        else
            key(w, columnOf(cell) < 9 ? Qt::Key_Right : Qt::Key_Left); // shows the aim
    }
}

// The person's shot by keys: arrows to the cell, then Space.
void shootByKeys(FormMain& w, int cell) {
    arrowsTo(w, false, cell);
    QCOMPARE(panel(w, false)->aimCell(), cell);
    key(w, Qt::Key_Space);
}

// A fleet of lying ships, rows apart: heads by ship.
const std::array<int, ShipCount> KeyFleet = {0, 20, 24, 40, 43, 46, 60, 62, 64, 66};

// Places ship `ship` (the current one) with its head on `head` by keys: it
// enters the sea at the aim, goes to the top-left corner and then to the head.
void placeByKeys(FormMain& w, int head) {
    key(w, Qt::Key_Home); // in hand, at the aim (from home) or one row start
    key(w, Qt::Key_Home);
    key(w, Qt::Key_Up, 10);
    key(w, Qt::Key_Down, rowOf(head));
    key(w, Qt::Key_Right, columnOf(head));
    key(w, Qt::Key_Return);
}

QAccessibleInterface* iface(QObject* o) {
    return QAccessible::queryAccessibleInterface(o);
}

// Keys to one of two windows: it is made the active one first, as a person
// turns to it.
void turnTo(FormMain& w) {
    if (QApplication::activeWindow() == &w) return;
    w.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&w));
}
void keyTo(FormMain& w, int k, int times = 1) {
    turnTo(w);
    key(w, k, times);
}
bool tabIn(FormMain& w, QWidget* target) {
    turnTo(w);
    return tabTo(w, target);
}
void typeKeys(FormMain& w, const QString& text) {
    turnTo(w);
    typeText(QApplication::focusWidget(), text);
}
template <typename T = QWidget> T* named(FormMain& w, const char* name) {
    return w.findChild<T*>(QString::fromLatin1(name));
}

} // namespace

void TestKeyboard::wholeGameByKeys_data() {
    QTest::addColumn<int>("level");
    QTest::addColumn<bool>("win");
    QTest::addRow("Новичок, won") << 2 << true;
    QTest::addRow("Специалист, lost") << 1 << false;
    QTest::addRow("Профессионал, lost") << 0 << false;
}

// A whole game with no mouse at all: placement by keys, "Готово" by Tab and
// Space, every shot by arrows and Space, the Admirals table by keys.
void TestKeyboard::wholeGameByKeys() {
    QFETCH(int, level);
    QFETCH(bool, win);
    Ui ui(static_cast<std::uint32_t>(700 + level));
    QVERIFY(ui.open());
    FormMain& w = ui.w();
    GameState& g = ui.g();
    action(w, QStringLiteral("MnuViewLevel1(%1)").arg(level))->trigger();
    quiet(w);

    // Placement.
    QVERIFY(tabTo(w, meSea(w)));
    QVERIFY(aimVisible(w, true));
    QCOMPARE(panel(w, true)->aimCell(), 44);
    for (int ship = 0; ship < ShipCount; ++ship) {
        if (ship > 0) key(w, Qt::Key_PageDown);
        QCOMPARE(g.Me.CurShip, Integer(ship));
        placeByKeys(w, KeyFleet[static_cast<size_t>(ship)]);
        QCOMPARE(status(w), QStringLiteral("Корабль успешно перемещен"));
        QCOMPARE(meBar(w, ship)->pos(), cellCorner(KeyFleet[static_cast<size_t>(ship)]));
        QCOMPARE(g.dragging, false);
    }
    QVERIFY(command(w, 1)->isEnabled());
    QVERIFY(tabTo(w, command(w, 1)));
    key(w, Qt::Key_Space);
    QCOMPARE(g.placing, false);
    QCOMPARE(g.gameOn, true);
    QCOMPARE(status(w), QStringLiteral("Вы стреляете"));
    // The battle gives the adversary sea the focus, with no aim drawn yet.
    QCOMPARE(QApplication::focusWidget(), adverSea(w));
    QVERIFY(!aimVisible(w, false));
    QCOMPARE(panel(w, false)->aimCell(), 44);

    QStringList shownAtBox;
    ui.dialogs.onBox = [&] { shownAtBox << status(w); };
    int shots = 0;
    std::vector<int> targets;
    if (win) {
        for (int ship = 0; ship < ShipCount; ++ship)
            for (int cell : adverShipCells(g, ship))
                targets.push_back(cell);
    } else {
        for (int c = 0; c < CellCount; ++c)
            if (!isAdverShipCell(g, c)) targets.push_back(c);
    }
    for (int cell : targets) {
        if (g.gameMode == GameMode::None) break;
        if (g.Adver.Shot[static_cast<size_t>(cell)] != 0) continue; // known empty
        const Integer before = g.Me.Status.Shots;
        shootByKeys(w, cell);
        ++shots;
        QVERIFY(aimVisible(w, false) || g.gameMode == GameMode::None);
        const QString mark = adverCell(w, cell)->text();
        if (win) {
            QVERIFY2(mark == QStringLiteral("р") || mark == QStringLiteral("у"), qPrintable(mark));
        } else {
            QCOMPARE(mark, QStringLiteral("м"));
            QVERIFY(g.Me.Status.Shots > before); // the computer answered the miss
        }
        QCOMPARE(label(w, QStringLiteral("LabelStatusAdver1(0)"))->text(), QString::number(shots));
        for (const auto& [side, record] : {std::pair{QStringLiteral("Me"), g.Me.Status},
                                           std::pair{QStringLiteral("Adver"), g.Adver.Status}}) {
            const QString diff = statsMismatch(w, side, record);
            QVERIFY2(diff.isEmpty(), qPrintable(diff));
        }
        if (g.gameMode != GameMode::None) {
            QCOMPARE(status(w), QStringLiteral("Вы стреляете"));
            // My turn again: the sea has the focus and the aim stays where I fired.
            QCOMPARE(QApplication::focusWidget(), adverSea(w));
            QCOMPARE(panel(w, false)->aimCell(), cell);
        }
    }
    if (win) {
        QCOMPARE(shots, 20);
        QCOMPARE(g.Me.Status.Shots, Integer{0});
    } else {
        QCOMPARE(g.Me.Status.ShipsKilled, Integer{10});
    }

    const QString verdict = win ? QStringLiteral("Вы выиграли!") : QStringLiteral("Вы проиграли!");
    QCOMPARE(g.gameMode, GameMode::None);
    QCOMPARE(ui.dialogs.boxes, QStringList{verdict});
    QCOMPARE(shownAtBox, QStringList{verdict});
    QCOMPARE(status(w), verdict);
    QWidget* liders = frame(w, QStringLiteral("FrameLiders"));
    QVERIFY(liders->isVisible());
    const int winnerShots = win ? shots : g.Me.Status.Shots;
    auto* row1 = w.findChild<QLineEdit*>(QStringLiteral("TextLiders(1)"));
    QCOMPARE(row1->text(), win ? QStringLiteral("Вы") : g.AdverName);
    QCOMPARE(label(w, QStringLiteral("LabelRat(1)"))->text(), QString::number(winnerShots));
    // The winner's name takes the focus; the computer's cannot be typed over.
    QCOMPARE(QApplication::focusWidget(),
             win ? static_cast<QWidget*>(row1) : w.findChild<QPushButton*>("CommandLiders"));
    if (win) {
        typeText(row1, QStringLiteral("Нахимов"));
        QCOMPARE(label(w, QStringLiteral("LabelMeName"))->text(), QStringLiteral(" Нахимов "));
    }
    // "ОК" by keys: Tab reaches it, Space presses it.
    QVERIFY(tabTo(w, w.findChild<QPushButton*>(QStringLiteral("CommandLiders"))));
    key(w, Qt::Key_Space);
    QVERIFY(!liders->isVisible());
    QVERIFY(frame(w, QStringLiteral("FrameAdver"))->isVisible());

    // A new game by its key gives no sea the focus.
    key(w, Qt::Key_F2);
    QCOMPARE(g.gameMode, GameMode::Computer);
    QCOMPARE(g.placing, true);
    QVERIFY(QApplication::focusWidget() != adverSea(w));
    QVERIFY(QApplication::focusWidget() != meSea(w));
    QVERIFY(!aimVisible(w, false));
    QVERIFY(!aimVisible(w, true));
    // Enter presses "Авто", the default button, and a second game is played by keys.
    key(w, Qt::Key_Return);
    QVERIFY(command(w, 1)->isEnabled());
    QVERIFY(tabTo(w, command(w, 1)));
    key(w, Qt::Key_Return);
    QCOMPARE(g.gameOn, true);
    QCOMPARE(QApplication::focusWidget(), adverSea(w));
    const int water = firstWater(g);
    shootByKeys(w, water);
    QCOMPARE(adverCell(w, water)->text(), QStringLiteral("м"));
}

void TestKeyboard::tabOrder() {
    Ui ui;
    QVERIFY(ui.open());
    FormMain& w = ui.w();
    quiet(w);
    auto names = [](const QList<QWidget*>& l) {
        QStringList n;
        for (QWidget* x : l)
            n << (x ? x->objectName() : QStringLiteral("null"));
        return n.join(' ');
    };
    auto round = [&](Qt::Key k) {
        QList<QWidget*> seen;
        for (int i = 0; i < 8; ++i) {
            key(w, k);
            QWidget* f = QApplication::focusWidget();
            if (!seen.isEmpty() && f == seen.front()) break;
            seen << f;
        }
        return seen;
    };
    // A new game: "Повернуть" and "Готово" are disabled and skipped.
    QVERIFY(tabTo(w, command(w, 2)));
    QCOMPARE(round(Qt::Key_Tab), (QList<QWidget*>{meSea(w), command(w, 2)}));
    // After "Авто" and a pick-up all three buttons are on; the adversary sea is never in it.
    QVERIFY(tabTo(w, command(w, 2)));
    key(w, Qt::Key_Space); // "Авто"
    QCOMPARE(QApplication::focusWidget(), command(w, 2));
    QVERIFY(tabTo(w, meSea(w)));
    key(w, Qt::Key_PageDown);
    QVERIFY(command(w, 0)->isEnabled());
    const QList<QWidget*> placing = {command(w, 2), command(w, 0), command(w, 1), meSea(w)};
    const QList<QWidget*> got = round(Qt::Key_Tab);
    QVERIFY2(got == placing, qPrintable(names(got)));
    QCOMPARE(round(Qt::Key_Backtab),
             (QList<QWidget*>{meSea(w), command(w, 1), command(w, 0), command(w, 2)}));
    // In battle the adversary sea alone; my sea takes the focus by a click only.
    QVERIFY(tabTo(w, command(w, 1)));
    key(w, Qt::Key_Space);
    QCOMPARE(QApplication::focusWidget(), adverSea(w));
    QCOMPARE(round(Qt::Key_Tab), (QList<QWidget*>{adverSea(w)}));
    QTest::mouseClick(meCell(w, 5), Qt::LeftButton, {}, QPoint(8, 8));
    QCOMPARE(QApplication::focusWidget(), meSea(w));
    QVERIFY(!aimVisible(w, true)); // a click shows no aim
    key(w, Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget(), adverSea(w));
}

void TestKeyboard::aimMoves_data() {
    QTest::addColumn<QList<int>>("keys");
    QTest::addColumn<int>("aim");
    using K = QList<int>;
    QTest::addRow("Tab alone: Д5") << K{} << 44;
    QTest::addRow("right") << K{Qt::Key_Right} << 45;
    QTest::addRow("left, up") << K{Qt::Key_Left, Qt::Key_Up} << 33;
    QTest::addRow("down twice") << K{Qt::Key_Down, Qt::Key_Down} << 64;
    QTest::addRow("home") << K{Qt::Key_Home} << 40;
    QTest::addRow("end") << K{Qt::Key_End} << 49;
    QTest::addRow("page up") << K{Qt::Key_PageUp} << 4;
    QTest::addRow("page down") << K{Qt::Key_PageDown} << 94;
    QTest::addRow("stops at the left edge") << K{Qt::Key_Home, Qt::Key_Left} << 40;
    QTest::addRow("stops at the right edge") << K{Qt::Key_End, Qt::Key_Right} << 49;
    QTest::addRow("stops at the top") << K{Qt::Key_PageUp, Qt::Key_Up} << 4;
    QTest::addRow("stops at the bottom")
        << K{Qt::Key_PageDown, Qt::Key_End, Qt::Key_Down, Qt::Key_Right} << 99;
    QTest::addRow("top left") << K{Qt::Key_PageUp, Qt::Key_Home, Qt::Key_Up, Qt::Key_Left} << 0;
}

// The aim on the adversary sea, and the highlight and hint with it.
void TestKeyboard::aimMoves() {
    QFETCH(QList<int>, keys);
    QFETCH(int, aim);
    Ui ui;
    QVERIFY(ui.open());
    FormMain& w = ui.w();
    quiet(w);
    QVERIFY(autoAndReady(w));
    QWidget* sea = adverSea(w);
    // Off the sea first, so that Tab brings it in.
    w.centralWidget()->setFocus();
    QVERIFY(tabTo(w, sea));
    for (int k : keys)
        key(w, k);
    QCOMPARE(panel(w, false)->aimCell(), aim);
    QVERIFY(aimVisible(w, false));
    QCOMPARE(aimFrame(w, false)->geometry(), adverCell(w, aim)->geometry());
    QCOMPARE(ui.g().Adver.CurCell, Integer(aim));
    QCOMPARE(adverCell(w, aim)->back(), HighlightRgb);
    QCOMPARE(status(w), QStringLiteral("Вы стреляете"));
    for (int c = 0; c < CellCount; ++c)
        if (c != aim) QCOMPARE(adverCell(w, c)->back(), SeaRgb);
    // The aim is the table's focused cell.
    QAccessibleInterface* cell = iface(sea)->focusChild();
    QVERIFY(cell);
    QCOMPARE(cell->object(), adverCell(w, aim));
    QVERIFY(cell->state().focused);
}

void TestKeyboard::aimShownOnlyAfterAKey() {
    Ui ui;
    QVERIFY(ui.open());
    FormMain& w = ui.w();
    quiet(w);
    QVERIFY(autoAndReady(w));
    // The battle's start gives the focus but draws nothing; a click draws nothing.
    QCOMPARE(QApplication::focusWidget(), adverSea(w));
    QVERIFY(!aimVisible(w, false));
    const int water = firstWater(ui.g());
    shoot(w, water);
    QVERIFY(!aimVisible(w, false));
    QCOMPARE(QApplication::focusWidget(), adverSea(w));
    // The first key draws it, starting from the cell last shot at.
    key(w, Qt::Key_Right);
    QVERIFY(aimVisible(w, false));
    QCOMPARE(panel(w, false)->aimCell(), std::min(water + 1, rowOf(water) * 10 + 9));
    // Losing the focus hides it; coming back by Tab starts at the last shot.
    QTest::mouseClick(meCell(w, 0), Qt::LeftButton, {}, QPoint(8, 8));
    QVERIFY(!aimVisible(w, false));
    QVERIFY(!aimVisible(w, true));
    key(w, Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget(), adverSea(w));
    QVERIFY(aimVisible(w, false));
    QCOMPARE(panel(w, false)->aimCell(), water);
    // Nothing of the aim is drawn on my sea in the meantime.
    QVERIFY(!aimVisible(w, true));
}

void TestKeyboard::pointerMovesTheAim() {
    Ui ui;
    QVERIFY(ui.open());
    FormMain& w = ui.w();
    quiet(w);
    QVERIFY(autoAndReady(w));
    key(w, Qt::Key_Down); // 54
    QCOMPARE(panel(w, false)->aimCell(), 54);
    hover(adverCell(w, 17));
    QCOMPARE(panel(w, false)->aimCell(), 17);
    QCOMPARE(aimFrame(w, false)->geometry(), adverCell(w, 17)->geometry());
    QCOMPARE(adverCell(w, 17)->back(), HighlightRgb);
    QCOMPARE(adverCell(w, 54)->back(), SeaRgb);
    // A click lands under the pointer, whatever the aim.
    key(w, Qt::Key_Left);
    QCOMPARE(panel(w, false)->aimCell(), 16);
    shoot(w, 88);
    QCOMPARE(ui.g().Adver.Status.Shots, Integer{1});
    QVERIFY(!adverCell(w, 88)->text().isEmpty());
    QVERIFY(adverCell(w, 16)->text().isEmpty());
}

// Placement by keys: the current ship, pick-up, the blink's verdict, turning,
// a refused drop, Escape and the default button.
void TestKeyboard::placementKeys() {
    Ui ui;
    QVERIFY(ui.open());
    FormMain& w = ui.w();
    GameState& g = ui.g();
    setItem(w, QStringLiteral("MnuViewSound"), true);
    QVERIFY(tabTo(w, meSea(w)));
    // PageUp from ship 0 goes round to ship 9; it is the current one and blinks.
    key(w, Qt::Key_PageUp);
    QCOMPARE(g.Me.CurShip, Integer{9});
    QVERIFY(w.findChild<QTimer*>(QStringLiteral("TimerShipBlink"))->isActive());
    QVERIFY(command(w, 0)->isEnabled());
    key(w, Qt::Key_PageDown);
    QCOMPARE(g.Me.CurShip, Integer{0});
    // An arrow takes the ship from home onto the sea with its head at the aim (Д5).
    ui.cues.clear();
    key(w, Qt::Key_Right);
    QCOMPARE(g.dragging, true);
    QCOMPARE(meBar(w, 0)->pos(), cellCorner(44));
    QCOMPARE(placeColor(g), GreenColor);
    QCOMPARE(status(w), QStringLiteral("Здесь корабль поместить можно"));
    QVERIFY(!action(w, QStringLiteral("MnuGameNewComp"))->isEnabled());
    // It stops where its tail reaches the edge: four cells from column 6.
    key(w, Qt::Key_End);
    key(w, Qt::Key_Right);
    QCOMPARE(meBar(w, 0)->pos(), cellCorner(46));
    QCOMPARE(panel(w, true)->aimCell(), 46);
    key(w, Qt::Key_Return);
    QCOMPARE(g.dragging, false);
    QCOMPARE(status(w), QStringLiteral("Корабль успешно перемещен"));
    QCOMPARE(ui.cues.cues, std::vector<int>{2});
    QVERIFY(action(w, QStringLiteral("MnuGameNewComp"))->isEnabled());
    // Space turns it as "Повернуть" does: standing, head on 46.
    key(w, Qt::Key_Space);
    QCOMPARE(status(w), QStringLiteral("Корабль успешно повернут"));
    QCOMPARE(g.Me.ShipDir[0], Direction::Standing);
    QCOMPARE(meBar(w, 0)->size(), QSize(px(CellSize), px(CellSize + 3 * CellPitch)));
    // Down stops with the tail on row 10.
    key(w, Qt::Key_Down, 9);
    QCOMPARE(meBar(w, 0)->pos(), cellCorner(66));
    key(w, Qt::Key_Return);
    QCOMPARE(meBar(w, 0)->pos(), cellCorner(66));
    // Ship 1 taken onto ship 0's zone: red, and the drop is refused back home.
    key(w, Qt::Key_PageDown);
    QCOMPARE(g.Me.CurShip, Integer{1});
    const QPoint home = meBar(w, 1)->pos();
    ui.cues.clear();
    key(w, Qt::Key_Left); // enters at the aim, 66, on ship 0
    QCOMPARE(meBar(w, 1)->pos(), cellCorner(66));
    QCOMPARE(placeColor(g), RedColor);
    QCOMPARE(status(w), QStringLiteral("Здесь корабль поместить нельзя"));
    key(w, Qt::Key_Return);
    QCOMPARE(status(w), QStringLiteral("Отмена перемещения корабля"));
    QCOMPARE(meBar(w, 1)->pos(), home);
    QCOMPARE(ui.cues.cues, std::vector<int>{7});
    // A turn at home is refused by the button's rule.
    key(w, Qt::Key_Space);
    QCOMPARE(status(w), QStringLiteral("Здесь корабль повернуть нельзя"));
    // Escape puts a ship in hand back where it was taken up, with no sound.
    key(w, Qt::Key_PageUp);
    ui.cues.clear();
    key(w, Qt::Key_Up);
    QCOMPARE(meBar(w, 0)->pos(), cellCorner(56));
    key(w, Qt::Key_Escape);
    QCOMPARE(g.dragging, false);
    QCOMPARE(meBar(w, 0)->pos(), cellCorner(66));
    QCOMPARE(status(w), QStringLiteral("Отмена перемещения корабля"));
    QVERIFY(ui.cues.cues.empty());
    // A ship in hand when the sea loses the focus goes back too.
    key(w, Qt::Key_Up);
    QCOMPARE(g.dragging, true);
    key(w, Qt::Key_Tab);
    QCOMPARE(g.dragging, false);
    QCOMPARE(meBar(w, 0)->pos(), cellCorner(66));
    // With no ship in hand Enter on my sea is "Авто", the default button.
    QVERIFY(tabTo(w, meSea(w)));
    ui.cues.clear();
    key(w, Qt::Key_Return);
    QCOMPARE(ui.cues.cues.front(), 6);
    QVERIFY(command(w, 1)->isEnabled());
}

// While a shot is played out keys are refused as clicks are; on a shot cell,
// on a closed sea or during placement a key does nothing.
void TestKeyboard::keysRefusedAsClicksAre() {
    Ui ui;
    QVERIFY(ui.open());
    FormMain& w = ui.w();
    GameState& g = ui.g();
    quiet(w);
    // Placement: the adversary sea takes a click but a shot key does nothing.
    QTest::mouseClick(adverCell(w, 3), Qt::LeftButton, {}, QPoint(8, 8));
    QCOMPARE(QApplication::focusWidget(), adverSea(w));
    key(w, Qt::Key_Space);
    QCOMPARE(g.Adver.Status.Shots, Integer{0});
    QVERIFY(autoAndReady(w));
    const int water = firstWater(g);
    shootByKeys(w, water);
    const GameStatus after = g.Adver.Status;
    const QString said = status(w);
    key(w, Qt::Key_Space); // the same cell again
    QCOMPARE(g.Adver.Status, after);
    QCOMPARE(status(w), said);
    // Keys during the shot: the sea is busy, and neither a move nor a shot gets in.
    setItem(w, QStringLiteral("MnuViewSound"), true);
    g.Set.PauseInterval = 50;
    int tried = 0;
    bool busySeen = false;
    ui.cues.onCue = [&](int cue) {
        if (cue != 8 || tried++) return;
        busySeen = iface(adverSea(w))->state().busy;
        const int aim = panel(w, false)->aimCell();
        QTest::keyClick(adverSea(w), Qt::Key_Right);
        QTest::keyClick(adverSea(w), Qt::Key_Space);
        QCOMPARE(panel(w, false)->aimCell(), aim);
    };
    const int next = [&] {
        for (int c = 0; c < CellCount; ++c)
            if (c != water && !isAdverShipCell(g, c) && g.Adver.Shot[static_cast<size_t>(c)] == 0)
                return c;
        return -1;
    }();
    const Integer shotsBefore = g.Adver.Status.Shots;
    shootByKeys(w, next);
    QCOMPARE(tried, 1);
    QVERIFY(busySeen);
    QCOMPARE(g.Adver.Status.Shots, Integer(shotsBefore + 1));
    QVERIFY(!iface(adverSea(w))->state().busy);
}

// Away from the seas Enter and Space keep their meaning: Enter presses the
// focused or default button, Space the focused button.
void TestKeyboard::enterAndSpaceElsewhereKeepTheirMeaning() {
    Ui ui;
    QVERIFY(ui.open());
    FormMain& w = ui.w();
    quiet(w);
    QTest::keyClick(&w, Qt::Key_Return);
    QVERIFY(waitIdle(w));
    QVERIFY(command(w, 1)->isEnabled()); // "Авто" placed the fleet
    QVERIFY(tabTo(w, command(w, 1)));
    key(w, Qt::Key_Return);
    QCOMPARE(ui.g().gameOn, true);
}

// A network game by keys alone: the network panel, placement, a shot each,
// the adversary sea taking the focus when it opens (unless the person is
// typing), and Tab between the sea and the chat's own box.
void TestKeyboard::networkGameByKeys() {
    DialogRecorder dialogs;
    CueRecorder cues;
    SeedRandom(78);
    QTcpServer probe;
    QVERIFY(probe.listen(QHostAddress::LocalHost, 0));
    const quint16 port = probe.serverPort();
    probe.close();
    FormMain s(nullptr, testServices());
    FormMain c(nullptr, testServices());
    const BothSeasSeen seen(s, c);
    for (FormMain* w : {&s, &c}) {
        w->state().Set.LocalPortNum = port;
        quiet(*w);
        w->show();
        QVERIFY(QTest::qWaitForWindowExposed(w));
    }
    // The server: F3, a name, "Соединение...".
    keyTo(s, Qt::Key_F3);
    QVERIFY(named(s, "FrameNetParam")->isVisible());
    QCOMPARE(QApplication::focusWidget(), named(s, "TextMeName(0)"));
    key(s, Qt::Key_A, 1);
    QVERIFY(tabIn(s, named(s, "CommandConnection")));
    key(s, Qt::Key_Space);
    QCOMPARE(status(s), QStringLiteral("Попытка установить соединение..."));
    // The client: F3, the client's role by arrows, the address, "Соединение...".
    keyTo(c, Qt::Key_F3);
    QVERIFY(tabIn(c, named(c, "OptionServer(0)")));
    key(c, Qt::Key_Down);
    QVERIFY(named<QRadioButton>(c, "OptionServer(1)")->isChecked());
    QVERIFY(tabIn(c, named(c, "TextIPAdver")));
    typeKeys(c, QStringLiteral("127.0.0.1"));
    QVERIFY(tabIn(c, named(c, "CommandConnection")));
    key(c, Qt::Key_Space);
    QTRY_VERIFY(s.state().gameMode == GameMode::Network && c.state().gameMode == GameMode::Network);
    QTRY_COMPARE(status(c, 1), QStringLiteral("Соединение установлено "));

    // Placement: "Авто" and "Готово" by Tab and Space, the server first.
    for (FormMain* w : {&s, &c}) {
        QVERIFY(tabIn(*w, command(*w, 2)));
        key(*w, Qt::Key_Space);
        QVERIFY(tabIn(*w, command(*w, 1)));
        key(*w, Qt::Key_Space);
        QCOMPARE(w->state().placing, false);
    }
    QTRY_VERIFY(s.adverSeaOpen());
    // The server shoots first: its sea has the focus.
    QCOMPARE(s.focusWidget(), adverSea(s));
    QVERIFY(!c.adverSeaOpen());
    // In battle Tab goes between the sea and my chat box, and types no tab there.
    turnTo(s);
    key(s, Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget(), named(s, "TextMessageFromMe"));
    typeKeys(s, QStringLiteral("Привет"));
    key(s, Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget(), adverSea(s));
    QCOMPARE(named<QPlainTextEdit>(s, "TextMessageFromMe")->toPlainText(),
             QStringLiteral("Привет"));
    QTRY_COMPARE(named<QPlainTextEdit>(c, "TextMessageFromAdver")->toPlainText(),
                 QStringLiteral("Привет"));

    // The server misses by keys; the client's sea opens and takes the focus.
    const int sMiss = firstWater(s.state());
    turnTo(s);
    shootByKeys(s, sMiss);
    QVERIFY(!s.adverSeaOpen());
    QTRY_VERIFY(c.adverSeaOpen());
    QCOMPARE(c.focusWidget(), adverSea(c));
    // While the server types in the chat, the client's miss opens the sea without
    // taking the focus from the box.
    turnTo(s);
    key(s, Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget(), named(s, "TextMessageFromMe"));
    const int cMiss = firstWater(c.state());
    turnTo(c);
    shootByKeys(c, cMiss);
    QTRY_VERIFY(s.adverSeaOpen());
    QCOMPARE(s.focusWidget(), named(s, "TextMessageFromMe"));
    // Back to the sea by Tab, and the server sinks the client's fleet by keys.
    turnTo(s);
    key(s, Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget(), adverSea(s));
    for (int ship = 0; ship < ShipCount && s.state().gameMode != GameMode::None; ++ship)
        for (int cell : adverShipCells(s.state(), ship)) {
            shootByKeys(s, cell);
            QTRY_COMPARE(c.state().Me.Status.Shots, s.state().Adver.Status.Shots);
        }
    QCOMPARE(status(s), QStringLiteral("Вы выиграли!"));
    QTRY_COMPARE(status(c), QStringLiteral("Вы проиграли!"));
    QCOMPARE(s.state().Adver.Status.Shots, Integer{21});
}
