/*
 * Plays the main window through keys, menu items and clicks, then reads back the game state, the
 * boards, the menus and the controller's phases to see how a game is started, ended, closed and
 * coloured. Each test builds its own Ui fixture, which records the questions asked and gives the
 * answer set in ui.dialogs. Tests that need a battle call autoAndReady after open(), because the
 * end-game question belongs to a game that is on; during placement F2 starts afresh without
 * asking. The colour tests use that to run through many games in a row.
 */
#include "TestGameControl.h"

#include "UiFixture.h"
#include "ui/Panel.h"

#include <QMenu>
#include <QMenuBar>
#include <QTimer>
#include <QtTest>

#include <set>

using namespace tarnok;
using namespace tarnok::test;

namespace {

const QString EndQuestion = QStringLiteral("Закончить текущую игру?");

// The name must match the timer's object name exactly: findChild gives null otherwise, and the
// callers use the result at once.
QTimer* timer(FormMain& w, const char* name) {
    return w.findChild<QTimer*>(QString::fromLatin1(name));
}

// Opens the menu `name` of the menu bar by clicking its title, as a person does.
QMenu* openMenu(FormMain& w, const QString& name) {
    auto* menu = w.findChild<QMenu*>(name);
    QMenuBar* bar = w.menuBar();
    // actionGeometry is in the bar's own coordinates, which is what mouseClick expects. The bar
    // has to be laid out by then, so the window must be open already.
    QTest::mouseClick(bar, Qt::LeftButton, {}, bar->actionGeometry(menu->menuAction()).center());
    return menu;
}

} // namespace

// Two ways of asking for a new game, each with both answers. The two ways share one set of
// expectations, so the key and the menu item cannot drift apart.
void TestGameControl::confirmEndGame_data() {
    QTest::addColumn<bool>("byKey");
    QTest::addColumn<bool>("answer");
    QTest::newRow("F2, No") << true << false;
    QTest::newRow("F2, Yes") << true << true;
    QTest::newRow("menu item, No") << false << false;
    QTest::newRow("menu item, Yes") << false << true;
}

void TestGameControl::confirmEndGame() {
    QFETCH(bool, byKey);
    QFETCH(bool, answer);
    Ui ui(7);
    QVERIFY(ui.open());
    FormMain& w = ui.w();
    quiet(w);
    QVERIFY(autoAndReady(w));
    QCOMPARE(ui.g().gameOn, true);
    // A shot at water is a sure miss. It leaves the mark "м" in a known cell, which shows later
    // whether the board was kept or wiped.
    const int water = firstWater(ui.g());
    shoot(w, water);
    QCOMPARE(adverCell(w, water)->text(), QStringLiteral("м"));
    // The miss has passed the turn, so the computer has fired at least once. The count is kept to
    // prove that "No" lets no further shot through.
    const Integer computerShots = ui.g().Me.Status.Shots;
    QVERIFY(computerShots >= 1);
    QVERIFY(timer(w, "TimerShipBlink1")->isActive());

    // The answer has to be in place before the key or the item: the question is asked and answered
    // inside that call, and its record is read right after it.
    ui.dialogs.answer = answer;
    if (byKey)
        QTest::keyClick(&w, Qt::Key_F2);
    else
        action(w, QStringLiteral("MnuGameNewComp"))->trigger();
    // The whole list is compared, so a second question or a differently worded one fails as well.
    QCOMPARE(ui.dialogs.questions, QStringList{EndQuestion});

    if (!answer) {
        // Everything stays as it was.
        QCOMPARE(ui.g().gameMode, GameMode::Computer);
        QCOMPARE(ui.g().gameOn, true);
        QCOMPARE(ui.g().placing, false);
        QVERIFY(frame(w, QStringLiteral("FrameStatusMe"))->isVisible());
        QVERIFY(frame(w, QStringLiteral("FrameStatusAdver"))->isVisible());
        QVERIFY(!command(w, 2)->isVisible());
        QCOMPARE(adverCell(w, water)->text(), QStringLiteral("м"));
        // The figure is the one shot fired above; a board kept with its counters reset would show
        // "0" here.
        QCOMPARE(label(w, QStringLiteral("LabelStatusAdver1(0)"))->text(), QStringLiteral("1"));
        QCOMPARE(ui.g().Me.Status.Shots, computerShots);
        QVERIFY(timer(w, "TimerShipBlink1")->isActive());
        QCOMPARE(status(w), QStringLiteral("Вы стреляете"));
        return;
    }
    // A new placing game against the computer.
    QCOMPARE(ui.g().gameMode, GameMode::Computer);
    QCOMPARE(ui.g().gameOn, false);
    QCOMPARE(ui.g().placing, true);
    // The second timer was running in the battle, so this checks that it has been stopped, not
    // merely that it never started.
    QVERIFY(!timer(w, "TimerShipBlink")->isActive());
    QVERIFY(!timer(w, "TimerShipBlink1")->isActive());
    QVERIFY(!frame(w, QStringLiteral("FrameStatusMe"))->isVisible());
    QVERIFY(command(w, 2)->isVisible() && command(w, 2)->isEnabled());
    QVERIFY(!command(w, 1)->isEnabled());
    QCOMPARE(adverCell(w, water)->text(), QString());
    QCOMPARE(label(w, QStringLiteral("LabelStatusAdver1(0)"))->text(), QStringLiteral("0"));
    QCOMPARE(label(w, QStringLiteral("LabelStatusMe1(0)"))->text(), QStringLiteral("0"));
    QCOMPARE(status(w), QStringLiteral("Расставте свои корабли и нажмите кнопку \"Готово\""));
    for (int i = 0; i < ShipCount; ++i) {
        QVERIFY(adverBar(w, i)->isVisible());
        // pos() is relative to the parent, so equal values mean that each adversary bar lies at
        // the same place in its frame as my bar of that index does in mine.
        QCOMPARE(adverBar(w, i)->pos(), meBar(w, i)->pos());
    }
    // The starting place of the first bar, below the sea. newGameDuringPlacementAsksNothing
    // expects the same rectangle.
    QCOMPARE(meBar(w, 0)->geometry(), QRect(76, 220, 65, 17));
    for (int c = 0; c < CellCount; ++c)
        QCOMPARE(meCell(w, c)->text(), QString());
}

void TestGameControl::newGameDuringPlacementAsksNothing() {
    Ui ui;
    QVERIFY(ui.open());
    FormMain& w = ui.w();
    click(command(w, 2)); // "Авто": the fleet on my sea, still placing
    // A bar not yet placed has y = 220, so a y under 200 proves that it has moved up. Without this
    // check the comparison with 220 after F2 could pass though nothing was reset.
    QVERIFY(meBar(w, 0)->y() < 200);
    QTest::keyClick(&w, Qt::Key_F2);
    QVERIFY(ui.dialogs.questions.isEmpty());
    QCOMPARE(meBar(w, 0)->geometry(), QRect(76, 220, 65, 17));
    QCOMPARE(ui.g().placing, true);
    QVERIFY(!command(w, 1)->isEnabled());
}

void TestGameControl::closeRequest_data() {
    QTest::addColumn<bool>("battle");
    QTest::addColumn<bool>("answer");
    QTest::addColumn<bool>("asked");
    QTest::addColumn<bool>("closed");
    // The answer is set to "No" here and the window still closes, which shows that no answer is
    // needed while placing.
    QTest::newRow("placing") << false << false << false << true;
    QTest::newRow("battle, No") << true << false << true << false;
    QTest::newRow("battle, Yes") << true << true << true << true;
}

void TestGameControl::closeRequest() {
    QFETCH(bool, battle);
    QFETCH(bool, answer);
    QFETCH(bool, asked);
    QFETCH(bool, closed);
    Ui ui;
    QVERIFY(ui.open());
    FormMain& w = ui.w();
    if (battle) QVERIFY(autoAndReady(w));
    ui.dialogs.answer = answer;
    // close() returns false when the window refuses the close event, so "No" must show both in
    // this result and in the window staying visible.
    QCOMPARE(w.close(), closed);
    QCOMPARE(ui.dialogs.questions.size(), asked ? 1 : 0);
    if (asked) QCOMPARE(ui.dialogs.questions.first(), EndQuestion);
    QCOMPARE(w.isVisible(), !closed);
    if (battle && !answer) {
        QCOMPARE(ui.g().gameMode, GameMode::Computer);
        QCOMPARE(ui.g().gameOn, true);
    }
    // Closing with "Yes" ends the battle too: the mode falls back to None, unlike a new game,
    // which goes on in Computer mode.
    if (battle && answer) {
        QCOMPARE(ui.g().gameMode, GameMode::None);
        QCOMPARE(ui.g().gameOn, false);
    }
}

void TestGameControl::bothColoursRandom() {
    Ui ui(11);
    QVERIFY(ui.open());
    FormMain& w = ui.w();
    std::set<int> mine;
    std::set<int> theirs;
    // No fleet is made ready in the loop, so each F2 finds a game still in placement and asks
    // nothing. If the sides drew evenly and independently from six colours, they would clash in
    // about one game in six, so forty games would almost surely show it.
    for (int game = 0; game < 40; ++game) {
        QTest::keyClick(&w, Qt::Key_F2);
        const int me = ui.g().Me.ValColor;
        const int adver = ui.g().Adver.ValColor;
        QVERIFY2(me != adver, qPrintable(QStringLiteral("game %1: both %2").arg(game).arg(me)));
        // The colour number is also the index in the menu item's name, so a colour of 4 must leave
        // MnuViewMeColor1(4) checked.
        QVERIFY(action(w, QStringLiteral("MnuViewMeColor1(%1)").arg(me))->isChecked());
        QVERIFY(action(w, QStringLiteral("MnuViewAdverColor1(%1)").arg(adver))->isChecked());
        QCOMPARE(meBar(w, 3)->back(), shipColor(me));
        QCOMPARE(adverBar(w, 3)->back(), shipColor(adver));
        mine.insert(me);
        theirs.insert(adver);
    }
    // The draws do vary from game to game.
    QVERIFY(mine.size() >= 4);
    QVERIFY(theirs.size() >= 4);
}

void TestGameControl::myColourRandomTheirsFixed_data() {
    QTest::addColumn<bool>("adverFixed");
    QTest::addColumn<int>("fixed");
    // Six colours for either side make twelve rows.
    for (int k = 0; k < 6; ++k) {
        QTest::addRow("adversary fixed to %d", k) << true << k;
        QTest::addRow("mine fixed to %d", k) << false << k;
    }
}

void TestGameControl::myColourRandomTheirsFixed() {
    QFETCH(bool, adverFixed);
    QFETCH(int, fixed);
    Ui ui(static_cast<std::uint32_t>(100 + fixed));
    QVERIFY(ui.open());
    FormMain& w = ui.w();
    // The side's name is put into the menu names: "Adver" with colour 2 gives MnuViewAdverColorRnd
    // and MnuViewAdverColor1(2).
    const QString fixedSide = adverFixed ? QStringLiteral("Adver") : QStringLiteral("Me");
    setItem(w, QStringLiteral("MnuView%1ColorRnd").arg(fixedSide), false);
    action(w, QStringLiteral("MnuView%1Color1(%2)").arg(fixedSide).arg(fixed))->trigger();
    for (int game = 0; game < 30; ++game) {
        QTest::keyClick(&w, Qt::Key_F2);
        // f is the side whose colour is fixed and r the one still drawn, so the checks below read
        // the same for both kinds of row.
        const Side& f = adverFixed ? ui.g().Adver : ui.g().Me;
        const Side& r = adverFixed ? ui.g().Me : ui.g().Adver;
        QCOMPARE(int(f.ValColor), fixed);
        // The drawn side has to give way to the fixed one. Thirty games make a draw that ignores
        // the fixed colour very likely to hit it.
        QVERIFY(r.ValColor != fixed);
        QCOMPARE((adverFixed ? adverBar(w, 0) : meBar(w, 0))->back(), shipColor(fixed));
        QCOMPARE((adverFixed ? meBar(w, 0) : adverBar(w, 0))->back(), shipColor(r.ValColor));
    }
}

void TestGameControl::bothColoursFixedAndEqual() {
    Ui ui;
    QVERIFY(ui.open());
    FormMain& w = ui.w();
    action(w, QStringLiteral("MnuViewMeColor1(3)"))->trigger();    // "Красный"
    action(w, QStringLiteral("MnuViewAdverColor1(3)"))->trigger(); // "Красный"
    // Here the random draw is switched off after the colours are picked, the reverse of the order
    // in myColourRandomTheirsFixed. A picked colour must hold either way.
    setItem(w, QStringLiteral("MnuViewMeColorRnd"), false);
    setItem(w, QStringLiteral("MnuViewAdverColorRnd"), false);
    const QColor red(192, 0, 0);
    // With nothing left to draw, equal colours are allowed: neither side is moved off 3 to avoid a
    // clash, in the first game or in later ones.
    for (int game = 0; game < 3; ++game) {
        QTest::keyClick(&w, Qt::Key_F2);
        QCOMPARE(ui.g().Me.ValColor, Integer{3});
        QCOMPARE(ui.g().Adver.ValColor, Integer{3});
        for (int i = 0; i < ShipCount; ++i) {
            QCOMPARE(meBar(w, i)->back(), red);
            QCOMPARE(adverBar(w, i)->back(), red);
        }
        QVERIFY(action(w, QStringLiteral("MnuViewMeColor1(3)"))->isChecked());
        QVERIFY(action(w, QStringLiteral("MnuViewAdverColor1(3)"))->isChecked());
    }
}

// The level can change during placement, at once; in battle its items are greyed.
void TestGameControl::levelItemsDuringPlacementAndBattle() {
    Ui ui;
    QVERIFY(ui.open());
    FormMain& w = ui.w();
    auto* adver = qobject_cast<Panel*>(frame(w, QStringLiteral("FrameAdver")));
    // The items are read with the menu on the screen, as a player sees them, so a state set only
    // on opening counts too.
    QMenu* view = openMenu(w, QStringLiteral("MnuView"));
    QTRY_VERIFY(view->isVisible());
    for (int k = 0; k < 3; ++k)
        QVERIFY(action(w, QStringLiteral("MnuViewLevel1(%1)").arg(k))->isEnabled());
    // An open popup takes the application's input, so it is put away before the next step.
    view->hide();
    action(w, QStringLiteral("MnuViewLevel1(2)"))->trigger();
    QCOMPARE(adver->caption(), QStringLiteral("Компьютер (Новичок)"));
    QVERIFY(action(w, QStringLiteral("MnuViewLevel1(2)"))->isChecked());
    QVERIFY(!action(w, QStringLiteral("MnuViewLevel1(1)"))->isChecked());

    QVERIFY(autoAndReady(w));
    view = openMenu(w, QStringLiteral("MnuView"));
    QTRY_VERIFY(view->isVisible());
    for (int k = 0; k < 3; ++k)
        QVERIFY(!action(w, QStringLiteral("MnuViewLevel1(%1)").arg(k))->isEnabled());
    view->hide();
    // The new game keeps the level chosen.
    ui.dialogs.answer = true;
    QTest::keyClick(&w, Qt::Key_F2);
    QCOMPARE(adver->caption(), QStringLiteral("Компьютер (Новичок)"));
}

// The window's game through its phases, as the controller tells them: the
// battle, "Игра по сети" ending it, and F2 from the network panel.
void TestGameControl::windowTellsItsPhases() {
    using Phase = GameController::GamePhase;
    Ui ui;
    QVERIFY(ui.open());
    FormMain& w = ui.w();
    quiet(w);
    // Start-up passes at once into a game against the computer.
    QCOMPARE(w.controller().gamePhase(), Phase::PlacingComputer);
    // Connected after the window has opened, so the list holds only the changes made by the steps
    // below and none from start-up.
    QList<Phase> told;
    connect(&w.controller(), &GameController::gamePhaseChanged, &w,
            [&told](Phase phase) { told << phase; });
    click(command(w, 2)); // "Авто"
    // Placing the fleet with "Авто" is still the same phase and must not be announced as a new
    // one.
    QCOMPARE(told, QList<Phase>{});
    QVERIFY(autoAndReady(w));
    QCOMPARE(told, QList<Phase>{Phase::BattleComputer});
    ui.dialogs.answer = true;
    QTest::keyClick(&w, Qt::Key_F3);
    QCOMPARE(ui.dialogs.questions, QStringList{EndQuestion});
    // One F3 tells two phases, and their order matters: the battle is reported over before the
    // network setup begins.
    QCOMPARE(told, (QList<Phase>{Phase::BattleComputer, Phase::Over, Phase::NetworkSetup}));
    QVERIFY(!w.controller().gameUnderWay());
    QTest::keyClick(&w, Qt::Key_F2); // no game under way: no question
    QCOMPARE(ui.dialogs.questions, QStringList{EndQuestion});
    QCOMPARE(told, (QList<Phase>{Phase::BattleComputer, Phase::Over, Phase::NetworkSetup,
                                 Phase::PlacingComputer}));
    QCOMPARE(w.controller().gamePhase(), Phase::PlacingComputer);
}
