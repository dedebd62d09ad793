#include "TestWindowHints.h"

#include "UiFixture.h"

#include <QtTest>

using namespace tarnok;
using namespace tarnok::test;

namespace {

const QString PlacingPrompt = QStringLiteral("Расставте свои корабли и нажмите кнопку \"Готово\"");
const QString NameHint = QStringLiteral("Изменить Ваше имя по двойному щелчку мыши");

// Untouched adversary cells that no ship covers, in index order.
std::vector<int> untouchedWater(const GameState& g) {
    std::vector<int> cells;
    for (int c = 0; c < CellCount; ++c) {
        const auto i = static_cast<size_t>(c);
        if (!isAdverShipCell(g, c) && g.Adver.Cell[i] == CellUnknown && g.Adver.Shot[i] == 0)
            cells.push_back(c);
    }
    return cells;
}

// A battle in which the adversary sea holds a wound (ship 0), a sunk one-cell ship
// (ship 6) with its ring of known-empty cells, and a miss; the computer has
// answered the miss.
bool woundKillAndMiss(Ui& ui) {
    FormMain& w = ui.w();
    quiet(w);
    if (!autoAndReady(w)) return false;
    shoot(w, adverShipCells(ui.g(), 0).front());
    shoot(w, adverShipCells(ui.g(), 6).front());
    shoot(w, untouchedWater(ui.g()).front());
    return ui.g().Adver.Status.Shots == 3;
}

} // namespace

// While placing, my sea prompts for placement and the adversary sea says nothing.
void TestWindowHints::duringPlacement() {
    Ui ui;
    QVERIFY(ui.open());
    FormMain& w = ui.w();
    hover(command(w, 2));
    QCOMPARE(status(w), QStringLiteral("Автоматическая расстановка кораблей"));
    for (int c : {0, 9, 55, 90, 99}) {
        hover(label(w, QStringLiteral("LabelMeName")));
        QCOMPARE(status(w), NameHint);
        hover(meCell(w, c));
        QCOMPARE(status(w), PlacingPrompt);
    }
    hover(command(w, 2));
    for (int c : {0, 44, 99}) {
        hover(adverCell(w, c));
        QCOMPARE(status(w), QStringLiteral("Автоматическая расстановка кораблей"));
        QCOMPARE(adverCell(w, c)->back(), SeaRgb);
    }
    QCOMPARE(ui.g().Adver.CurCell, Integer{-1});
    hover(meBar(w, 9));
    QCOMPARE(status(w), QStringLiteral("Перемещайте корабль левой кнопкой мыши"));
}

void TestWindowHints::highlightFollowsThePointer() {
    Ui ui;
    QVERIFY(ui.open());
    FormMain& w = ui.w();
    quiet(w);
    QVERIFY(autoAndReady(w));
    hover(adverCell(w, 12));
    QCOMPARE(adverCell(w, 12)->back(), HighlightRgb);
    QCOMPARE(status(w), QStringLiteral("Вы стреляете"));
    QCOMPARE(ui.g().Adver.CurCell, Integer{12});

    hover(meCell(w, 0)); // my sea leaves the highlight alone
    hover(adverCell(w, 13));
    QCOMPARE(adverCell(w, 12)->back(), SeaRgb);
    QCOMPARE(adverCell(w, 13)->back(), HighlightRgb);
    // Staying on the cell keeps it highlighted.
    hover(adverCell(w, 13), QPoint(3, 3));
    QCOMPARE(adverCell(w, 13)->back(), HighlightRgb);

    hover(adverCell(w, 99));
    QCOMPARE(adverCell(w, 13)->back(), SeaRgb);
    hover(adverAlf(w, 0)); // onto the border: the highlight goes
    QCOMPARE(adverCell(w, 99)->back(), SeaRgb);
    QCOMPARE(status(w), QStringLiteral("Вы стреляете"));
    for (int c = 0; c < CellCount; ++c)
        QCOMPARE(adverCell(w, c)->back(), SeaRgb);

    // A hit leaves the pointer on a wounded cell; leaving it for the border
    // repaints nothing.
    const int hit = adverShipCells(ui.g(), 0).front();
    hover(adverCell(w, hit));
    shoot(w, hit);
    QCOMPARE(adverCell(w, hit)->text(), QStringLiteral("р"));
    hover(adverAlf(w, 20));
    const QColor back = adverCell(w, hit)->back();
    QVERIFY2(back == shipColor(ui.g().Adver.ValColor) || back == QColor(255, 0, 0),
             qPrintable(back.name()));
}

void TestWindowHints::adversaryCells_data() {
    QTest::addColumn<Integer>("state");
    QTest::addColumn<bool>("showEmpty");
    QTest::addColumn<QString>("hint");
    QTest::addColumn<bool>("highlighted");
    QTest::newRow("untouched") << Integer{CellUnknown} << true << "Вы стреляете" << true;
    QTest::newRow("miss") << Integer{CellMiss} << true << "Вы сюда уже стреляли" << false;
    QTest::newRow("wounded") << Integer{CellWounded} << true << "Раненый корабль соперника"
                             << false;
    QTest::newRow("sunk") << Integer{CellKilled} << true << "Убитый корабль соперника" << false;
    QTest::newRow("known empty, shown")
        << Integer{CellKnownEmpty} << true << "Эта клетка пустая" << false;
    QTest::newRow("known empty, not shown")
        << Integer{CellKnownEmpty} << false << "Вы стреляете" << true;
}

// From a highlighted untouched cell onto a cell of each state: the old cell is
// repainted, the new one is highlighted only when it may be shot; then onto the
// border, which clears what is left.
void TestWindowHints::adversaryCells() {
    QFETCH(Integer, state);
    QFETCH(bool, showEmpty);
    QFETCH(QString, hint);
    QFETCH(bool, highlighted);
    Ui ui(21);
    QVERIFY(ui.open());
    FormMain& w = ui.w();
    QVERIFY(woundKillAndMiss(ui));
    setItem(w, QStringLiteral("MnuViewEmptyCell"), showEmpty);
    const std::vector<int> water = untouchedWater(ui.g());
    QVERIFY(water.size() >= 2);
    const int target = state == CellUnknown ? water[1] : firstAdverCellIn(ui.g(), state);
    QVERIFY(target >= 0);
    const int before = water[0];

    hover(adverCell(w, before));
    QCOMPARE(adverCell(w, before)->back(), HighlightRgb);
    const QString mark = adverCell(w, target)->text();
    hover(adverCell(w, target));
    QCOMPARE(status(w), hint);
    QCOMPARE(adverCell(w, before)->back(), SeaRgb);
    QCOMPARE(adverCell(w, target)->text(), mark);
    if (highlighted) {
        QCOMPARE(adverCell(w, target)->back(), HighlightRgb);
        QCOMPARE(ui.g().Adver.CurCell, Integer(target));
    } else {
        QVERIFY(adverCell(w, target)->back() != HighlightRgb);
        QCOMPARE(ui.g().Adver.CurCell, Integer{-1});
        if (state == CellMiss || state == CellKnownEmpty)
            QCOMPARE(adverCell(w, target)->back(), SeaRgb);
    }

    hover(adverAlf(w, 21));
    QCOMPARE(status(w), hint);
    for (int c = 0; c < CellCount; ++c)
        QVERIFY(adverCell(w, c)->back() != HighlightRgb);
}

// "Пустые клетки" shows and hides the marks of the known-empty cells at once and
// opens them to shots while unchecked; such a shot is a miss.
void TestWindowHints::emptyCellDisplaySwitched() {
    Ui ui(22);
    QVERIFY(ui.open());
    FormMain& w = ui.w();
    QVERIFY(woundKillAndMiss(ui));
    const int empty = firstAdverCellIn(ui.g(), CellKnownEmpty);
    QVERIFY(empty >= 0);
    QCOMPARE(adverCell(w, empty)->text(), QStringLiteral("o"));
    QCOMPARE(adverCell(w, empty)->fore(), HighlightRgb);

    const Integer shots = ui.g().Adver.Status.Shots;
    shoot(w, empty); // not to be shot while shown
    QCOMPARE(ui.g().Adver.Status.Shots, shots);
    QCOMPARE(adverCell(w, empty)->text(), QStringLiteral("o"));

    setItem(w, QStringLiteral("MnuViewEmptyCell"), false);
    QCOMPARE(adverCell(w, empty)->text(), QString());
    setItem(w, QStringLiteral("MnuViewEmptyCell"), true);
    QCOMPARE(adverCell(w, empty)->text(), QStringLiteral("o"));
    setItem(w, QStringLiteral("MnuViewEmptyCell"), false);

    shoot(w, empty);
    QCOMPARE(ui.g().Adver.Status.Shots, Integer(shots + 1));
    QCOMPARE(ui.g().Adver.Cell[static_cast<size_t>(empty)], Integer{CellMiss});
    QCOMPARE(adverCell(w, empty)->text(), QStringLiteral("м"));
    QCOMPARE(label(w, QStringLiteral("LabelStatusAdver1(2)"))->text(),
             QString::number(ui.g().Adver.Status.Misses));
}

void TestWindowHints::myCells_data() {
    QTest::addColumn<bool>("onBar");
    QTest::addColumn<Integer>("state"); // cell state, or ship state on a bar
    QTest::addColumn<bool>("showEmpty");
    QTest::addColumn<QString>("hint");
    QTest::newRow("untouched") << false << Integer{CellUnknown} << true << "Ваше море";
    QTest::newRow("miss") << false << Integer{CellMiss} << true << "Сюда стрелял соперник";
    QTest::newRow("wounded") << false << Integer{CellWounded} << true << "Ваш раненый корабль";
    QTest::newRow("sunk") << false << Integer{CellKilled} << true << "Ваш убитый корабль";
    QTest::newRow("known empty, shown")
        << false << Integer{CellKnownEmpty} << true << "Эта клетка пустая";
    QTest::newRow("known empty, not shown")
        << false << Integer{CellKnownEmpty} << false << "Эта клетка пустая";
    QTest::newRow("whole ship's bar") << true << Integer{0} << true << "Ваш целый корабль";
    QTest::newRow("wounded ship's bar") << true << Integer{1} << true << "Ваш раненый корабль";
}

// The person misses until the computer has left a cell (or a ship) of the wanted
// state on my sea, then moves the pointer over it.
void TestWindowHints::myCells() {
    QFETCH(bool, onBar);
    QFETCH(Integer, state);
    QFETCH(bool, showEmpty);
    QFETCH(QString, hint);
    Ui ui(31);
    QVERIFY(ui.open());
    FormMain& w = ui.w();
    action(w, QStringLiteral("MnuViewLevel1(2)"))->trigger(); // a novice leaves wounds about
    quiet(w);
    QVERIFY(autoAndReady(w));
    const GameState& g = ui.g();

    // Where to point: a cell of my sea, or a bar at one of its cells not yet shot.
    QWidget* target = nullptr;
    QPoint at;
    auto find = [&] {
        for (int c = 0; c < CellCount; ++c) {
            const auto i = static_cast<size_t>(c);
            const int ship = meShipAt(g, c);
            if (onBar) {
                if (ship < 0 || g.Me.ShipHits[static_cast<size_t>(ship)] != state ||
                    g.Me.Cell[i] != CellUnknown)
                    continue;
                target = meBar(w, ship);
                at = meCell(w, c)->geometry().center() - target->pos();
                return true;
            }
            if (g.Me.Cell[i] != state) continue;
            if (state == CellUnknown && ship >= 0) continue; // under a bar
            target = meCell(w, c);
            at = target->rect().center();
            return true;
        }
        return false;
    };
    const std::vector<int> water = untouchedWater(g);
    for (size_t k = 0; k < water.size() && !find(); ++k)
        shoot(w, water[k]);
    QVERIFY(target);
    QCOMPARE(g.gameMode, GameMode::Computer);

    setItem(w, QStringLiteral("MnuViewEmptyCell"), showEmpty);
    hover(label(w, QStringLiteral("LabelMeName")));
    QCOMPARE(status(w), NameHint);
    hover(target, at);
    QCOMPARE(status(w), hint);
    // My sea is never highlighted.
    for (int c = 0; c < CellCount; ++c)
        QVERIFY(meCell(w, c)->back() != HighlightRgb);
}

// After a game neither sea answers the pointer: the end message stays.
void TestWindowHints::nothingWithoutAGame() {
    Ui ui(41);
    QVERIFY(ui.open());
    FormMain& w = ui.w();
    quiet(w);
    QVERIFY(autoAndReady(w));
    winByHits(w);
    QCOMPARE(ui.dialogs.boxes, QStringList{QStringLiteral("Вы выиграли!")});
    QCOMPARE(status(w), QStringLiteral("Вы выиграли!"));
    QCOMPARE(ui.g().gameMode, GameMode::None);
    click(w.findChild<QPushButton*>(QStringLiteral("CommandLiders")));
    QVERIFY(frame(w, QStringLiteral("FrameAdver"))->isVisible());
    QCOMPARE(status(w), QStringLiteral("Вы выиграли!"));
    for (int c : {0, 37, 99}) {
        hover(adverCell(w, c));
        hover(meCell(w, c));
    }
    hover(adverAlf(w, 3));
    QCOMPARE(status(w), QStringLiteral("Вы выиграли!"));
    for (int c = 0; c < CellCount; ++c)
        QVERIFY(adverCell(w, c)->back() != HighlightRgb);
}
