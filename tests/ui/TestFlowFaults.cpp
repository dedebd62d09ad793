#include "TestFlowFaults.h"

#include "UiFixture.h"
#include "game/CommandQueue.h"
#include "ui/Toolkit.h"

#include <QApplication>
#include <QFontDatabase>
#include <QMenuBar>
#include <QPushButton>
#include <QtTest>

using namespace tarnok;
using namespace tarnok::test;

namespace {

std::array<QRect, ShipCount> barRects(FormMain& w) {
    std::array<QRect, ShipCount> r;
    for (int i = 0; i < ShipCount; ++i)
        r[static_cast<size_t>(i)] = meBar(w, i)->geometry();
    return r;
}

// Starts dragging bar `ship` and moves it by `by` without releasing it.
void startDrag(FormMain& w, int ship, QPoint by) {
    SeaLabel* bar = meBar(w, ship);
    QTest::mousePress(bar, Qt::LeftButton, {}, QPoint(5, 5));
    QTest::mouseMove(bar, QPoint(5, 5) + by);
}

// Fires at water only until the computer has sunk my fleet.
void loseGame(FormMain& w) {
    while (w.state().gameMode != GameMode::None) {
        const int c = firstWater(w.state());
        if (c < 0) break;
        shoot(w, c);
    }
}

} // namespace

// Enter during a drag used to run "Авто" under the live drag.
void TestFlowFaults::enterDuringDragChangesNothing() {
    Ui ui;
    QVERIFY(ui.open());
    FormMain& w = ui.w();
    GameState& g = ui.g();
    const auto before = barRects(w);
    startDrag(w, 0, QPoint(-40, -150));
    QCOMPARE(g.dragging, true);
    ui.cues.clear();
    QTest::keyClick(&w, Qt::Key_Return);
    QTest::keyClick(&w, Qt::Key_Enter);
    QVERIFY(ui.cues.cues.empty()); // no "Авто", no "Повернуть"
    for (int i = 1; i < ShipCount; ++i)
        QCOMPARE(meBar(w, i)->geometry(), before[static_cast<size_t>(i)]);
    // The drag goes on and ends as it would have.
    SeaLabel* bar = meBar(w, 0);
    QTest::mouseRelease(bar, Qt::LeftButton, {}, QPoint(5, 5));
    QCOMPARE(g.dragging, false);
    QCOMPARE(ui.cues.cues, std::vector<int>{2});
    QVERIFY(!command(w, 1)->isEnabled());
}

void TestFlowFaults::readyByKeyDuringDragRefused() {
    Ui ui;
    QVERIFY(ui.open());
    FormMain& w = ui.w();
    GameState& g = ui.g();
    click(command(w, 2)); // a fleet on the sea, "Готово" enabled
    QVERIFY(command(w, 1)->isEnabled());
    startDrag(w, 6, QPoint(0, 120)); // a one-cell ship dragged off the sea
    command(w, 1)->setFocus(Qt::TabFocusReason);
    QTest::keyClick(command(w, 1), Qt::Key_Space);
    QTest::keyClick(command(w, 1), Qt::Key_Return);
    QCOMPARE(g.placing, true);
    QCOMPARE(g.gameOn, false);
    QVERIFY(command(w, 1)->isVisible());
    QTest::mouseRelease(meBar(w, 6), Qt::LeftButton, {}, QPoint(5, 5));
    QCOMPARE(g.dragging, false);
    // Refused off the sea: the ship is back on its cell and the fleet still ready.
    QCOMPARE(g.StatusText[0], QStringLiteral("Отмена перемещения корабля"));
    QVERIFY(command(w, 1)->isEnabled());
}

void TestFlowFaults::lostReleaseEndsTheDrag_data() {
    QTest::addColumn<int>("how");
    QTest::newRow("another window takes the focus") << 0;
    QTest::newRow("the window is minimised") << 1;
    QTest::newRow("F4 hides the bars") << 2;
}

void TestFlowFaults::lostReleaseEndsTheDrag() {
    QFETCH(int, how);
    Ui ui;
    QVERIFY(ui.open());
    FormMain& w = ui.w();
    GameState& g = ui.g();
    const QRect home = meBar(w, 3)->geometry();
    startDrag(w, 3, QPoint(-30, -120));
    QCOMPARE(g.dragging, true);
    QVERIFY(meBar(w, 3)->geometry() != home);
    QWidget other;
    if (how == 0) {
        other.show();
        other.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&other));
    } else if (how == 1) {
        w.showMinimized();
        QTRY_VERIFY(w.isMinimized());
    } else {
        QTest::keyClick(&w, Qt::Key_F4);
    }
    QCOMPARE(g.dragging, false);
    QCOMPARE(g.StatusText[0], QStringLiteral("Отмена перемещения корабля"));
    QCOMPARE(barTwips(w, true, 3).Left, DefaultShipHomeLeft[3]);
    // The new-game items come back as on a release (the Admirals table keeps them off).
    QCOMPARE(action(w, QStringLiteral("MnuGameNewComp"))->isEnabled(), how != 2);
    // The release that finally comes changes nothing.
    if (how == 1) w.showNormal();
    QTest::mouseRelease(meBar(w, 3), Qt::LeftButton, {}, QPoint(5, 5));
    QCOMPARE(barTwips(w, true, 3).Left, DefaultShipHomeLeft[3]);
}

// In battle my ships stay where they stand.
void TestFlowFaults::noDragInBattle() {
    Ui ui;
    QVERIFY(ui.open());
    FormMain& w = ui.w();
    quiet(w);
    QVERIFY(autoAndReady(w));
    const QRect at = meBar(w, 0)->geometry();
    startDrag(w, 0, QPoint(30, 30));
    QCOMPARE(ui.g().dragging, false);
    QTest::mouseRelease(meBar(w, 0), Qt::LeftButton, {}, QPoint(35, 35));
    QCOMPARE(meBar(w, 0)->geometry(), at);
    QCOMPARE(ui.g().StatusText[0], QStringLiteral("Ваш целый корабль"));
}

// From the second game on, the computer's surviving ships used to lie behind cells
// shot in the first game.
void TestFlowFaults::secondGameLossShowsWholeShips() {
    Ui ui(42);
    QVERIFY(ui.open());
    FormMain& w = ui.w();
    GameState& g = ui.g();
    quiet(w);
    for (int game = 0; game < 2; ++game) {
        QVERIFY(autoAndReady(w));
        loseGame(w);
        QCOMPARE(g.StatusText[0], QStringLiteral("Вы проиграли!"));
        click(w.findChild<QPushButton*>(QStringLiteral("CommandLiders")));
        QWidget* sea = frame(w, QStringLiteral("FrameAdver"));
        int checked = 0;
        for (int ship = 0; ship < ShipCount; ++ship) {
            if (g.Adver.ShipHits[static_cast<size_t>(ship)] == 2) continue;
            SeaLabel* bar = adverBar(w, ship);
            QVERIFY(bar->isVisible());
            for (int c : adverShipCells(g, ship)) {
                if (g.Adver.Shot[static_cast<size_t>(c)] != 0) continue; // shot: in front
                // What the person sees at the cell's centre is the ship, not the cell.
                const QPoint centre = adverCell(w, c)->geometry().center();
                QCOMPARE(sea->childAt(centre), static_cast<QWidget*>(bar));
                ++checked;
            }
        }
        QVERIFY(checked > 0);
        QTest::keyClick(&w, Qt::Key_F2);
    }
}

void TestFlowFaults::enterPressesTheFocusedButton_data() {
    QTest::addColumn<int>("button");
    QTest::newRow("Готово") << 1;
    QTest::newRow("Повернуть") << 0;
}

void TestFlowFaults::enterPressesTheFocusedButton() {
    QFETCH(int, button);
    Ui ui;
    QVERIFY(ui.open());
    FormMain& w = ui.w();
    quiet(w);
    click(command(w, 2));
    if (button == 0) dragBar(w, 6, meBar(w, 6)->pos()); // pick up a ship: "Повернуть" on
    const auto placed = barRects(w);
    QVERIFY(command(w, button)->isEnabled());
    command(w, button)->setFocus(Qt::TabFocusReason);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    if (button == 1) {
        QCOMPARE(ui.g().placing, false);
        QCOMPARE(ui.g().gameOn, true);
    } else {
        QCOMPARE(ui.g().StatusText[0], QStringLiteral("Корабль успешно повернут"));
    }
    // The fleet is the one placed, not a new automatic one.
    QCOMPARE(barRects(w), placed);
}

void TestFlowFaults::readyChecksTheFleet() {
    Ui ui;
    QVERIFY(ui.open());
    FormMain& w = ui.w();
    command(w, 1)->setEnabled(true); // as a stray enable would leave it
    click(command(w, 1));
    QCOMPARE(ui.g().placing, true);
    QCOMPARE(ui.g().gameOn, false);
    QVERIFY(command(w, 2)->isVisible());
}

// During a shot nothing greys, no hint replaces the shot's status and F2 is refused.
void TestFlowFaults::shotRefusesInputKeepsLooks() {
    Ui ui;
    QVERIFY(ui.open());
    FormMain& w = ui.w();
    GameState& g = ui.g();
    setItem(w, QStringLiteral("MnuViewAniBomb"), true);
    setItem(w, QStringLiteral("MnuViewAniExplode"), false);
    g.Set.StepAnimateBomb = 100;
    g.Set.PauseInterval = 100;
    QVERIFY(autoAndReady(w));
    const int water = firstWater(g);
    int seen = 0;
    QStringList problems;
    ui.cues.onCue = [&](int cue) {
        if (cue != 4 || seen++ > 0) return; // the computer's first bomb has landed
        const QString before = g.StatusText[0];
        hover(meCell(w, 0));
        hover(w.findChild<QWidget*>(QStringLiteral("LabelMeName")));
        hover(adverCell(w, (water + 1) % 100));
        if (g.StatusText[0] != before) problems << QStringLiteral("hint: ") + g.StatusText[0];
        if (!w.isEnabled() || !w.menuBar()->isEnabled()) problems << QStringLiteral("disabled");
        for (QWidget* c : w.findChildren<QWidget*>())
            if (c->isVisible() && !c->isEnabled() && !qobject_cast<QPushButton*>(c))
                problems << QStringLiteral("greyed: ") + c->objectName();
        QTest::keyClick(&w, Qt::Key_F2);
        QTest::keyClick(&w, Qt::Key_F4);
    };
    shoot(w, water);
    QVERIFY(seen > 0);
    QVERIFY2(problems.isEmpty(), qPrintable(problems.join(QStringLiteral(", "))));
    // F2 and F4 were refused: the battle goes on, the seas are shown.
    QCOMPARE(g.gameMode, GameMode::Computer);
    QCOMPARE(g.gameOn, true);
    QVERIFY(frame(w, QStringLiteral("FrameMe"))->isVisible());
    QVERIFY(ui.dialogs.questions.isEmpty());
    // Input comes back after the shot.
    hover(meCell(w, 0));
    QVERIFY(g.StatusText[0] != QStringLiteral("Вы стреляете") || g.Me.Cell[0] == CellUnknown);
}

// A command that arrives during a shot (a menu item triggered from elsewhere)
// runs once the shot is over, in order.
void TestFlowFaults::commandDuringShotRunsAfterIt() {
    Ui ui;
    QVERIFY(ui.open());
    FormMain& w = ui.w();
    GameState& g = ui.g();
    setItem(w, QStringLiteral("MnuViewAniBomb"), true);
    setItem(w, QStringLiteral("MnuViewSound"), false);
    setItem(w, QStringLiteral("MnuViewAniExplode"), false);
    g.Set.StepAnimateBomb = 100;
    QVERIFY(autoAndReady(w));
    const int ship = adverShipCells(g, 0).front();
    QStringList order;
    bool triggered = false;
    QTimer during;
    during.setInterval(5);
    QObject::connect(&during, &QTimer::timeout, [&] {
        if (triggered || !label(w, QStringLiteral("PictureBomb"))->isVisible()) return;
        triggered = true;
        w.whenIdle([&] { order << QStringLiteral("first ") + g.StatusText[0]; });
        action(w, QStringLiteral("MnuGameLiders"))->trigger();
        w.whenIdle([&] { order << QStringLiteral("third"); });
    });
    during.start();
    shoot(w, ship);
    during.stop();
    QVERIFY(triggered);
    QCOMPARE(order, QStringList({QStringLiteral("first Вы стреляете"), QStringLiteral("third")}));
    QVERIFY(frame(w, QStringLiteral("FrameLiders"))->isVisible());
    QCOMPARE(g.Adver.Cell[static_cast<size_t>(ship)], Integer{CellWounded});
}

void TestFlowFaults::disabledButtonGivesNoHint() {
    Ui ui;
    QVERIFY(ui.open());
    FormMain& w = ui.w();
    QVERIFY(!command(w, 1)->isEnabled());
    const QString before = status(w);
    hover(command(w, 1));
    QCOMPARE(status(w), before);
    hover(command(w, 2));
    QCOMPARE(status(w), QStringLiteral("Автоматическая расстановка кораблей"));
}

// Only the bare window, my cells and the controls that say so end a name edit;
// "Вы выиграли!" stays until then.
void TestFlowFaults::pressesOnPanelsAreNotOnTheBareWindow() {
    Ui ui(9);
    QVERIFY(ui.open());
    FormMain& w = ui.w();
    GameState& g = ui.g();
    quiet(w);
    QVERIFY(autoAndReady(w));
    loseGame(w);
    click(w.findChild<QPushButton*>(QStringLiteral("CommandLiders")));
    const QString lost = QStringLiteral("Вы проиграли!");
    QCOMPARE(status(w), lost);
    QWidget* meFrame = frame(w, QStringLiteral("FrameMe"));
    int afloat = 0;
    while (g.Adver.ShipHits[static_cast<size_t>(afloat)] == 2)
        ++afloat;
    const QList<QPair<QWidget*, QPoint>> presses = {
        {label(w, QStringLiteral("LabelMeAlf(3)")), QPoint(5, 5)},
        {label(w, QStringLiteral("LabelAdverAlf(25)")), QPoint(5, 5)},
        {meFrame, QPoint(3, 150)},
        {label(w, QStringLiteral("LabelStatusMe1(0)")), QPoint(2, 2)},
        {adverBar(w, afloat), QPoint(5, 5)},
        {label(w, QStringLiteral("LabelStatus(0)")), QPoint(5, 5)},
    };
    for (const auto& [widget, at] : presses) {
        QVERIFY(widget && widget->isVisible());
        QTest::mouseClick(widget, Qt::LeftButton, {}, at);
        QVERIFY2(status(w) == lost, qPrintable(widget->objectName()));
    }
    // The bare window between the panels does.
    QTest::mouseClick(w.centralWidget(), Qt::LeftButton, {}, QPoint(2, 150));
    QCOMPARE(status(w), QStringLiteral("Готов к игре"));
}

void TestFlowFaults::enterAfterMenuClosedWithEscape() {
    Ui ui;
    QVERIFY(ui.open());
    FormMain& w = ui.w();
    QMenuBar* bar = w.menuBar();
    QMenu* options = w.findChild<QMenu*>(QStringLiteral("MnuView"));
    QTest::mouseClick(bar, Qt::LeftButton, {}, bar->actionGeometry(options->menuAction()).center());
    QTRY_VERIFY(options->isVisible());
    QTest::keyClick(options, Qt::Key_Escape);
    QTRY_VERIFY(!options->isVisible());
    QTRY_VERIFY(!bar->hasFocus());
    // A click on a cell, then Enter: "Авто", not the menu.
    QTest::mouseClick(meCell(w, 55), Qt::LeftButton, {}, QPoint(8, 8));
    QWidget* target = QApplication::focusWidget();
    QTest::keyClick(target ? target : &w, Qt::Key_Return);
    QVERIFY(waitIdle(w)); // "Авто" places a ship a step
    QVERIFY(!options->isVisible());
    QVERIFY(command(w, 1)->isEnabled()); // the fleet stands
    QCOMPARE(ui.cues.cues.back(), 6);
}

void TestFlowFaults::toolkitSpeaksRussian() {
    QVERIFY(useLanguage(Language::Russian));
    auto box = makeMessageBox(QMessageBox::Question, QStringLiteral("Закончить текущую игру?"),
                              QMessageBox::Yes | QMessageBox::No, nullptr);
    QCOMPARE(box->button(QMessageBox::Yes)->text().remove(QLatin1Char('&')), QStringLiteral("Да"));
    QCOMPARE(box->button(QMessageBox::No)->text().remove(QLatin1Char('&')), QStringLiteral("Нет"));
    QCOMPARE(box->button(QMessageBox::Yes)->text(),
             QCoreApplication::translate("QPlatformTheme", "&Yes"));
    // The chat box's context menu too.
    QCOMPARE(QCoreApplication::translate("QWidgetTextControl", "&Copy").remove(QLatin1Char('&')),
             QStringLiteral("Копировать"));
}

void TestFlowFaults::messageBoxFitsItsCaption() {
    auto box = makeMessageBox(QMessageBox::NoIcon, QStringLiteral("Вы выиграли!"), QMessageBox::Ok,
                              nullptr);
    box->show();
    QVERIFY(QTest::qWaitForWindowExposed(box.get()));
    QFont caption = QFontDatabase::systemFont(QFontDatabase::TitleFont);
    caption.setBold(true);
    const int title = QFontMetrics(caption).horizontalAdvance(QStringLiteral("Тарнок"));
    // Room for the caption beside the window icon and three caption buttons.
    QVERIFY2(box->width() >= title + 4 * 24, qPrintable(QString::number(box->width())));
    QCOMPARE(box->windowTitle(), QStringLiteral("Тарнок"));
}

void TestCommandQueue::runsAtOnceWhenIdle() {
    CommandQueue q;
    int runs = 0;
    q.run([&] { ++runs; });
    QCOMPARE(runs, 1);
    QCOMPARE(q.waiting(), size_t{0});
}

void TestCommandQueue::waitsAndKeepsArrivalOrder() {
    CommandQueue q;
    QStringList order;
    bool drained = false;
    q.afterDrain([&] { drained = true; });
    {
        CommandQueue::Busy effect(q);
        q.run([&] { order << QStringLiteral("a"); });
        q.run([&] { order << QStringLiteral("b"); });
        QVERIFY(order.isEmpty());
        QCOMPARE(q.waiting(), size_t{2});
    }
    // They run from the event loop once the effect is over.
    QTRY_COMPARE(order, QStringList({QStringLiteral("a"), QStringLiteral("b")}));
    QTRY_VERIFY(drained);
}

// A waiting command that plays an effect of its own (a received shot) keeps
// the commands behind it, and those arriving meanwhile, waiting in order.
void TestCommandQueue::effectStartedByAWaitingCommandHoldsTheRest() {
    CommandQueue q;
    QStringList order;
    {
        CommandQueue::Busy effect(q);
        q.run([&] {
            CommandQueue::Busy shot(q);
            order << QStringLiteral("shot begins");
            q.run([&] { order << QStringLiteral("arrived during the shot"); });
            QVERIFY(q.busy());
            order << QStringLiteral("shot ends");
        });
        q.run([&] { order << QStringLiteral("was waiting"); });
    }
    QTRY_COMPARE(order, QStringList({QStringLiteral("shot begins"), QStringLiteral("shot ends"),
                                     QStringLiteral("was waiting"),
                                     QStringLiteral("arrived during the shot")}));
    QVERIFY(!q.busy());
    QCOMPARE(q.waiting(), size_t{0});
}
