/*
 * Drives the real window through games against the computer and checks what it shows against the
 * game state behind it. A test opens a Ui fixture, settles the sound and animation settings, has
 * the fleet placed, fires, and compares cells, labels, frames and focus with GameState. shoot() is
 * relied on to return with the shot and the computer's answer finished, so counts can be read
 * straight after it. Tests that act in mid-shot run a zero-interval timer while the shot spins the
 * event loop. The fixture's dialogs and cues record boxes, questions and sounds, and its dialogs
 * give the prepared answer; bombFlightEnds alone needs no window.
 */
#include "TestWholeGame.h"

#include "UiFixture.h"
#include "ui/BoardGeometry.h"

#include <QApplication>
#include <QLineEdit>
#include <QPointer>
#include <QScopeGuard>
#include <QTimer>
#include <QtTest>

using namespace tarnok;
using namespace tarnok::test;

namespace {

// The index is the level passed to MnuViewLevel1, so the order matters: level 0 must enter the
// table as "Компьютер (Профессионал)". The same strings name the data rows.
const std::array<QString, 3> ComputerNames = {QStringLiteral("Компьютер (Профессионал)"),
                                              QStringLiteral("Компьютер (Специалист)"),
                                              QStringLiteral("Компьютер (Новичок)")};

// Rows count from 1 to 10. findChild gives null when no such box exists, so the table must have
// been opened once before this is used.
QLineEdit* nameBox(FormMain& w, int row) {
    return w.findChild<QLineEdit*>(QStringLiteral("TextLiders(%1)").arg(row));
}
QPushButton* okButton(FormMain& w) {
    return w.findChild<QPushButton*>(QStringLiteral("CommandLiders"));
}

// A key as the person presses it: to whatever has the focus.
void pressKey(FormMain& w, Qt::Key key, Qt::KeyboardModifiers mods = Qt::NoModifier) {
    // The window itself takes the key when nothing has the focus. Going through the focus widget
    // makes a test depend on the focus being where a person would find it.
    QWidget* target = QApplication::focusWidget();
    QTest::keyClick(target ? target : &w, key, mods);
}

} // namespace

void TestWholeGame::wholeGame_data() {
    QTest::addColumn<int>("level");
    QTest::addColumn<bool>("win");
    QTest::addColumn<bool>("animated");
    // Three levels, each won and lost, give six rows; the animated win at level 1 makes the
    // seventh.
    for (int level = 0; level < 3; ++level) {
        QTest::addRow("%s, won", qPrintable(ComputerNames[static_cast<size_t>(level)]))
            << level << true << false;
        QTest::addRow("%s, lost", qPrintable(ComputerNames[static_cast<size_t>(level)]))
            << level << false << false;
    }
    // Once with the bomb and the shake on, at their smallest settings.
    QTest::addRow("%s, won, animated", qPrintable(ComputerNames[1])) << 1 << true << true;
}

// To win, the person fires at the computer's ship cells only; to lose, at empty
// water only (after sinking one small ship), so the computer sinks my fleet.
// Sound stays on through a win, which has no shot of the computer to wait for;
// a loss switches it on once the computer has sunk eight of my ships.
void TestWholeGame::wholeGame() {
    QFETCH(int, level);
    QFETCH(bool, win);
    QFETCH(bool, animated);
    Ui ui(static_cast<std::uint32_t>(500 + level));
    QVERIFY(ui.open());
    FormMain& w = ui.w();
    GameState& g = ui.g();
    action(w, QStringLiteral("MnuViewLevel1(%1)").arg(level))->trigger();
    setItem(w, QStringLiteral("MnuViewAniBomb"), animated);
    setItem(w, QStringLiteral("MnuViewAniExplode"), animated);
    g.Set.StepAnimateBomb = 100;
    g.Set.NExplode = 10;
    setItem(w, QStringLiteral("MnuViewSound"), win);
    g.Set.PauseInterval = 100;
    QVERIFY(autoAndReady(w));
    QCOMPARE(status(w), QStringLiteral("Вы стреляете"));
    // Cues from placing the fleet are dropped here, so the counts at the end cover the battle
    // alone.
    ui.cues.clear();
    QStringList whileComputerFires;
    // Takes the status line at the moment cue 4 sounds. By the time shoot() returns, the turn is
    // back with the person and that text is gone.
    ui.cues.onCue = [&](int cue) {
        if (cue == 4) whileComputerFires << status(w);
    };
    QStringList shownAtBox;
    // Reads the status line while the box is open, to prove that the verdict is already on it
    // before the box comes up, not only after.
    ui.dialogs.onBox = [&] { shownAtBox << status(w); };

    int shots = 0;
    if (win) {
        // A hit keeps the turn, so hitting ship cells only lets the person sink the whole fleet
        // without the computer ever firing.
        for (int ship = 0; ship < ShipCount; ++ship)
            for (int cell : adverShipCells(g, ship)) {
                // Checked before each shot: the game must not end while a ship cell is still to be
                // hit.
                QCOMPARE(g.gameMode, GameMode::Computer);
                shoot(w, cell);
                ++shots;
                // "р" marks a hit on a ship that is still afloat and "у" a sunk one; a one-cell
                // ship goes straight to "у".
                QVERIFY(adverCell(w, cell)->text() == QStringLiteral("р") ||
                        adverCell(w, cell)->text() == QStringLiteral("у"));
                // The last hit ends the game and puts the verdict on the status line, so the turn
                // text is expected only while a game is on.
                if (g.gameMode != GameMode::None)
                    QCOMPARE(status(w), QStringLiteral("Вы стреляете"));
                QCOMPARE(label(w, QStringLiteral("LabelStatusAdver1(0)"))->text(),
                         QString::number(shots));
                // The result is empty when the panel's figures agree with the record; otherwise it
                // is the text to show with the failure.
                const QString diff = statsMismatch(w, QStringLiteral("Adver"), g.Adver.Status);
                QVERIFY2(diff.isEmpty(), qPrintable(diff));
            }
        QCOMPARE(shots, 20);
        // A side's Status counts what was done to its own sea, so g.Me.Status.Shots is the number
        // of shots the computer fired.
        QCOMPARE(g.Me.Status.Shots, Integer{0}); // the computer never fired
    } else {
        // Ship 9 has a single cell, so one shot sinks it and, being a hit, brings no answer. It is
        // the one sunk ship that the check of the bars after the defeat looks for.
        const int small = adverShipCells(g, 9).front();
        shoot(w, small);
        QCOMPARE(adverCell(w, small)->text(), QStringLiteral("у"));
        ++shots;
        for (int c = 0; c < CellCount && g.gameMode != GameMode::None; ++c) {
            // Ship cells are left out because a hit would bring no answer, and cells already
            // marked because a press there fires nothing; either would break the checks below.
            if (isAdverShipCell(g, c) || g.Adver.Shot[static_cast<size_t>(c)] != 0) continue;
            if (g.Me.Status.ShipsKilled >= 8) setItem(w, QStringLiteral("MnuViewSound"), true);
            const Integer before = g.Me.Status.Shots;
            shoot(w, c);
            ++shots;
            QCOMPARE(adverCell(w, c)->text(), QStringLiteral("м"));
            // Asks for more shots than before, not for exactly one more, since the answer to one
            // miss may take several shots.
            QVERIFY(g.Me.Status.Shots > before); // the computer answered the miss
            if (g.gameMode != GameMode::None) QCOMPARE(status(w), QStringLiteral("Вы стреляете"));
            QCOMPARE(label(w, QStringLiteral("LabelStatusAdver1(0)"))->text(),
                     QString::number(shots));
            // The pairs hold copies of both records, taken after the computer's answer, so the two
            // panels are checked against the same moment.
            for (const auto& [side, record] :
                 {std::pair{QStringLiteral("Me"), g.Me.Status},
                  std::pair{QStringLiteral("Adver"), g.Adver.Status}}) {
                const QString diff = statsMismatch(w, side, record);
                QVERIFY2(diff.isEmpty(), qPrintable(diff));
            }
        }
        // The sweep over the water ends by the loop condition as soon as my tenth ship is sunk, so
        // the game must be over here with ten ships lost.
        QCOMPARE(g.Me.Status.ShipsKilled, Integer{10});
        QVERIFY(!whileComputerFires.isEmpty());
        for (const QString& s : whileComputerFires)
            QCOMPARE(s, QStringLiteral("Стреляет соперник"));
    }

    // The end.
    const QString verdict = win ? QStringLiteral("Вы выиграли!") : QStringLiteral("Вы проиграли!");
    QCOMPARE(g.gameMode, GameMode::None);
    QCOMPARE(g.gameOn, false);
    // Comparing the whole list also proves that exactly one box was shown.
    QCOMPARE(ui.dialogs.boxes, QStringList{verdict});
    QCOMPARE(shownAtBox, QStringList{verdict});
    QCOMPARE(status(w), verdict);
    QCOMPARE(ui.cues.count(5), win ? 1 : 0);
    QCOMPARE(ui.cues.count(9), win ? 0 : 1);
    if (win) {
        // One cue 8 for each of the twenty hits, no cue 4 because the computer never fired, and
        // cue 5 after all of them.
        QCOMPARE(ui.cues.count(8), 20);
        QCOMPARE(ui.cues.count(4), 0);
        QCOMPARE(ui.cues.cues.back(), 5);
    }

    // The Admirals table in place of the seas, centred.
    QWidget* liders = frame(w, QStringLiteral("FrameLiders"));
    QVERIFY(liders->isVisible());
    QCOMPARE(liders->x(), (w.centralWidget()->width() - liders->width()) / 2);
    QVERIFY(!frame(w, QStringLiteral("FrameMe"))->isVisible());
    QVERIFY(!frame(w, QStringLiteral("FrameAdver"))->isVisible());
    QVERIFY(!action(w, QStringLiteral("MnuGameNewComp"))->isEnabled());
    QVERIFY(!action(w, QStringLiteral("MnuGameNewNet"))->isEnabled());
    QVERIFY(w.isEnabled());

    // The result enters row 1 of the default table, in the winner's colour.
    const int winnerShots = win ? shots : g.Me.Status.Shots;
    // The default rows hold 100 shots and fewer shots rank higher, so the checks of row 1 below
    // hold only for a result under 100: a win here takes 20. After a loss the winner's count is
    // the computer's, kept in g.Me.Status.Shots.
    QVERIFY(winnerShots < 100);
    QLineEdit* row1 = nameBox(w, 1);
    QCOMPARE(row1->text(), win ? QStringLiteral("Вы") : ComputerNames[static_cast<size_t>(level)]);
    QCOMPARE(label(w, QStringLiteral("LabelRat(1)"))->text(), QString::number(winnerShots));
    const QColor winnerColour = shipColor(win ? g.Me.ValColor : g.Adver.ValColor);
    QCOMPARE(label(w, QStringLiteral("LabelRat(1)"))->back(), winnerColour);
    QCOMPARE(label(w, QStringLiteral("LabelRat(1)"))->fore(), WhiteRgb);
    QCOMPARE(row1->palette().color(QPalette::Base), winnerColour);
    // The default row that stood first has moved down to row 2 and keeps its plain black on white.
    QCOMPARE(nameBox(w, 2)->text(), QStringLiteral("Адмирал"));
    QCOMPARE(label(w, QStringLiteral("LabelRat(2)"))->text(), QStringLiteral("100"));
    QCOMPARE(label(w, QStringLiteral("LabelRat(2)"))->back(), QColor(Qt::white));
    QCOMPARE(label(w, QStringLiteral("LabelRat(2)"))->fore(), QColor(Qt::black));
    // Only a name that can be typed takes the focus; the computer's goes to "ОК".
    QCOMPARE(QApplication::focusWidget(), win ? static_cast<QWidget*>(row1) : okButton(w));
    QCOMPARE(row1->isReadOnly(), !win);

    if (win) {
        // The winner names the result; spaces at the ends stay in the table only.
        pressKey(w, Qt::Key_A, Qt::ControlModifier);
        // Ctrl+A has selected the offered "Вы", so the typing replaces it. The spaces at both ends
        // are typed on purpose.
        typeText(QApplication::focusWidget(), QStringLiteral(" Ушаков "));
        QCOMPARE(row1->text(), QStringLiteral(" Ушаков "));
        QCOMPARE(label(w, QStringLiteral("LabelMeName"))->text(), QStringLiteral(" Ушаков "));
        // A game that never used the network says nothing of a connection.
        QCOMPARE(status(w, 1), QString());
        click(okButton(w));
        // Opened again, the table keeps the row highlighted but no longer writable.
        QTest::keyClick(&w, Qt::Key_F4);
        QVERIFY(liders->isVisible());
        QVERIFY(row1->isReadOnly());
        QCOMPARE(label(w, QStringLiteral("LabelRat(1)"))->back(), winnerColour);
        QCOMPARE(QApplication::focusWidget(), okButton(w));
        click(okButton(w));
    } else {
        // The key is sent straight to the box, which does not hold the focus, so it is the
        // read-only state that has to refuse it.
        typeText(row1, QStringLiteral("x"));
        QCOMPARE(row1->text(), ComputerNames[static_cast<size_t>(level)]);
        QCOMPARE(label(w, QStringLiteral("LabelMeName"))->text(), QStringLiteral(" Вы "));
        pressKey(w, Qt::Key_Escape); // Escape presses "ОК"
    }
    QVERIFY(!liders->isVisible());
    QVERIFY(frame(w, QStringLiteral("FrameMe"))->isVisible());
    QVERIFY(frame(w, QStringLiteral("FrameAdver"))->isVisible());
    QVERIFY(action(w, QStringLiteral("MnuGameNewComp"))->isEnabled());
    if (!win) {
        // After a defeat the computer's surviving ships are on view; the sunk one
        // shows only by its cell.
        for (int ship = 0; ship < ShipCount; ++ship) {
            // The position is checked for the hidden bar of ship 9 too: each bar stands at the
            // corner of its ship's first cell, whether it is shown or not.
            SeaLabel* bar = adverBar(w, ship);
            QCOMPARE(bar->isVisible(), ship != 9);
            QCOMPARE(bar->pos(), cellCorner(adverShipCells(g, ship).front()));
        }
    }

    // The finished seas are inert; a new game starts without a question.
    const Integer shotsBefore = g.Adver.Status.Shots;
    shoot(w, 99);
    QCOMPARE(g.Adver.Status.Shots, shotsBefore);
    // The list of questions has not been cleared since the window opened, so its being empty also
    // shows that nothing was asked during the game.
    QTest::keyClick(&w, Qt::Key_F2);
    QVERIFY(ui.dialogs.questions.isEmpty());
    QCOMPARE(g.gameMode, GameMode::Computer);
    QCOMPARE(g.placing, true);
    QVERIFY(!w.findChild<QTimer*>(QStringLiteral("TimerShipBlink1"))->isActive());
    // The name typed after a win stays for the next game; after a loss the person is still "Вы".
    QCOMPARE(label(w, QStringLiteral("LabelMeName"))->text(),
             win ? QStringLiteral(" Ушаков ") : QStringLiteral(" Вы "));
}

void TestWholeGame::ignoredPresses_data() {
    QTest::addColumn<QString>("setup");
    QTest::addColumn<int>("button");
    QTest::addColumn<QPoint>("at");
    const int left = Qt::LeftButton;
    // A cell label is 17 by 17, so its own pixels run from 0 to 16. A coordinate of 0 falls on its
    // left or top line, 17 just past its right or bottom edge, and 8 in the middle, where a left
    // press would fire in battle.
    QTest::newRow("right button") << "battle" << int(Qt::RightButton) << QPoint(8, 8);
    QTest::newRow("on the left line") << "battle" << left << QPoint(0, 8);
    QTest::newRow("on the top line") << "battle" << left << QPoint(8, 0);
    QTest::newRow("on the right line") << "battle" << left << QPoint(17, 8);
    QTest::newRow("on the bottom line") << "battle" << left << QPoint(8, 17);
    QTest::newRow("a cell already shot") << "shot" << left << QPoint(8, 8);
    QTest::newRow("a known-empty cell shown") << "empty" << left << QPoint(8, 8);
    QTest::newRow("while placing") << "placing" << left << QPoint(8, 8);
}

// Presses that may not fire change nothing and say nothing.
void TestWholeGame::ignoredPresses() {
    QFETCH(QString, setup);
    QFETCH(int, button);
    QFETCH(QPoint, at);
    Ui ui(61);
    QVERIFY(ui.open());
    FormMain& w = ui.w();
    GameState& g = ui.g();
    quiet(w);
    // Cell 45 is used only while placing; the other setups pick their own cell once the battle is
    // on.
    int cell = 45;
    if (setup != QLatin1String("placing")) QVERIFY(autoAndReady(w));
    if (setup == QLatin1String("battle")) cell = firstWater(g);
    if (setup == QLatin1String("shot")) {
        cell = firstWater(g);
        shoot(w, cell);
    }
    // One hit on ship 6 is enough for the window to mark some cells as known to be empty. A
    // negative index would mean that there is no such cell to press.
    if (setup == QLatin1String("empty")) {
        shoot(w, adverShipCells(g, 6).front());
        cell = firstAdverCellIn(g, CellKnownEmpty);
        QVERIFY(cell >= 0);
    }
    // The pointer is first put on a name label, so that the status line is read with it in a known
    // place and not over a sea.
    hover(label(w, QStringLiteral("LabelMeName")));
    const QString before = status(w);
    const QString mark = adverCell(w, cell)->text();
    // Copies, not references: the live records would follow a shot and the comparison below could
    // not fail. They are taken after the setup's own shots, which do change the counts.
    const GameStatus mine = g.Me.Status;
    const GameStatus theirs = g.Adver.Status;
    QTest::mouseClick(adverCell(w, cell), Qt::MouseButton(button), {}, at);
    QCOMPARE(status(w), before);
    QCOMPARE(adverCell(w, cell)->text(), mark);
    QVERIFY(g.Adver.Status == theirs);
    QVERIFY(g.Me.Status == mine);
    QVERIFY(w.isEnabled());
}

// F4 while placing: the table hides both seas, read-only, until "ОК" or Escape.
void TestWholeGame::admiralsDuringPlacement() {
    Ui ui;
    QVERIFY(ui.open());
    FormMain& w = ui.w();
    click(command(w, 2));
    // The place of the first bar is the evidence that opening the table, closing it and pressing
    // F2 leave the fleet as it was.
    const QRect placed = meBar(w, 0)->geometry();
    // The first round closes with the button and the second with Escape, which also shows that the
    // table can be opened again.
    for (bool byEscape : {false, true}) {
        QTest::keyClick(&w, Qt::Key_F4);
        QWidget* liders = frame(w, QStringLiteral("FrameLiders"));
        QVERIFY(liders->isVisible());
        QCOMPARE(liders->x(), (w.centralWidget()->width() - liders->width()) / 2);
        QVERIFY(!frame(w, QStringLiteral("FrameMe"))->isVisible());
        QVERIFY(!frame(w, QStringLiteral("FrameAdver"))->isVisible());
        QVERIFY(!action(w, QStringLiteral("MnuGameNewComp"))->isEnabled());
        QVERIFY(!action(w, QStringLiteral("MnuGameNewNet"))->isEnabled());
        QCOMPARE(QApplication::focusWidget(), okButton(w));
        for (int row = 1; row <= 10; ++row) {
            QVERIFY(nameBox(w, row)->isReadOnly());
            QCOMPARE(nameBox(w, row)->text(), QStringLiteral("Адмирал"));
            QCOMPARE(label(w, QStringLiteral("LabelRat(%1)").arg(row))->text(),
                     QStringLiteral("100"));
            QCOMPARE(label(w, QStringLiteral("Label3(%1)").arg(row))->text(),
                     QStringLiteral("%1.").arg(row));
        }
        QTest::keyClick(&w, Qt::Key_F2); // greyed: no new game
        QCOMPARE(meBar(w, 0)->geometry(), placed);
        if (byEscape)
            pressKey(w, Qt::Key_Escape);
        else
            click(okButton(w));
        QVERIFY(!liders->isVisible());
        QVERIFY(frame(w, QStringLiteral("FrameMe"))->isVisible());
        QVERIFY(frame(w, QStringLiteral("FrameAdver"))->isVisible());
        QVERIFY(action(w, QStringLiteral("MnuGameNewComp"))->isEnabled());
        QCOMPARE(meBar(w, 0)->geometry(), placed);
        QCOMPARE(ui.g().placing, true);
    }
}

void TestWholeGame::bombFlightEnds_data() {
    QTest::addColumn<bool>("mine");
    QTest::addColumn<int>("cell");
    QTest::addColumn<QList<int>>("ends");
    // My bomb leaves my panel's bottom-left corner, the adversary's its panel's
    // bottom-right corner; each lands on the target cell's top-left corner.
    QTest::newRow("my shot at A21") << false << 21 << QList<int>{60, 4515, 4080, 1140};
    // Cells lie 240 units apart, with the tens digit as the row and the units digit as the column.
    // The adversary's sea starts at (3840, 660), so cell 21 is at 3840 + 1 * 240 = 4080 and 660 +
    // 2 * 240 = 1140.
    QTest::newRow("my shot at A0") << false << 0 << QList<int>{60, 4515, 3840, 660};
    // My sea starts at (480, 660), so cell 55 is at 480 + 5 * 240 = 1680 and 660 + 5 * 240 = 1860.
    QTest::newRow("its shot at Me55") << true << 55 << QList<int>{6675, 4515, 1680, 1860};
    QTest::newRow("its shot at Me99") << true << 99 << QList<int>{6675, 4515, 2640, 2820};
}

// The flow names a sea and a cell; the window turns them into the flight's ends.
void TestWholeGame::bombFlightEnds() {
    QFETCH(bool, mine);
    QFETCH(int, cell);
    QFETCH(QList<int>, ends);
    // The namespace must be written out: inside this method the plain name finds the test slot
    // itself, which hides the free function.
    const FlightEnds f = tarnok::bombFlightEnds(mine, cell);
    // The outer parentheses keep the commas in the braces from splitting the macro's arguments,
    // and int() is there because a braced list refuses narrowing.
    QCOMPARE((QList<int>{int(f.x0), int(f.y0), int(f.x1), int(f.y1)}), ends);
}

void TestWholeGame::animatedShot_data() {
    QTest::addColumn<bool>("hit");
    QTest::newRow("a hit: my bomb only") << true;
    QTest::newRow("a miss: the computer answers") << false;
}

// The animations at their smallest settings: the bomb flies in the shooter's
// colour and ends hidden at the target's corner; the shaken cells move and come
// back exactly.
void TestWholeGame::animatedShot() {
    QFETCH(bool, hit);
    Ui ui(71);
    QVERIFY(ui.open());
    FormMain& w = ui.w();
    GameState& g = ui.g();
    setItem(w, QStringLiteral("MnuViewSound"), false);
    setItem(w, QStringLiteral("MnuViewAniBomb"), true);
    setItem(w, QStringLiteral("MnuViewAniExplode"), true);
    g.Set.StepAnimateBomb = 100;
    g.Set.NExplode = 10;
    QVERIFY(autoAndReady(w));
    // Ship 0 has more than one cell, so this hit wounds it and the turn stays with the person.
    // Water passes the turn and brings the computer's bomb as well.
    const int cell = hit ? adverShipCells(g, 0).front() : firstWater(g);
    SeaLabel* bomb = label(w, QStringLiteral("PictureBomb"));
    SeaLabel* target = adverCell(w, cell);
    QVERIFY(!bomb->isVisible());

    // Watch the window while the shot plays out.
    int bombSeen = 0;
    QColor firstBombColour;
    bool targetMoved = false;
    bool myCellMoved = false;
    QTimer watch;
    // With an interval of 0 the timer fires whenever the event loop has nothing else to do, so it
    // samples the window between the steps of the animation.
    watch.setInterval(0);
    QObject::connect(&watch, &QTimer::timeout, [&] {
        if (bomb->isVisible()) {
            // Only the first sighting gives the colour: after a miss the same label flies again in
            // the computer's colour.
            if (bombSeen++ == 0) firstBombColour = bomb->back();
        }
        targetMoved = targetMoved || target->pos() != cellCorner(cell);
        // CurCell is negative while there is no current cell, and must not be used as an index
        // then.
        if (g.Me.CurCell >= 0)
            myCellMoved = myCellMoved || meCell(w, g.Me.CurCell)->pos() != cellCorner(g.Me.CurCell);
    });
    // Every step of a flight is painted where the bomb then stands.
    struct PaintCounter : QObject {
        int paints = 0;
        // Returning false lets the label go on to paint itself; the filter only counts.
        bool eventFilter(QObject*, QEvent* e) override {
            if (e->type() == QEvent::Paint) ++paints;
            return false;
        }
    } painted;
    bomb->installEventFilter(&painted);
    watch.start();
    shoot(w, cell);
    watch.stop();
    bomb->removeEventFilter(&painted);

    // StepAnimateBomb is 100, so one flight must give at least 100 paints, and a miss at least 200
    // for my bomb and the computer's.
    QVERIFY2(painted.paints >= (hit ? 100 : 200), qPrintable(QString::number(painted.paints)));
    QVERIFY(bombSeen > 0);
    QCOMPARE(firstBombColour, shipColor(g.Me.ValColor));
    QVERIFY(targetMoved);
    QVERIFY(!bomb->isVisible());
    QCOMPARE(target->pos(), cellCorner(cell));
    QCOMPARE(target->size(), QSize(17, 17));
    QCOMPARE(target->text(), hit ? QStringLiteral("р") : QStringLiteral("м"));
    QCOMPARE(g.Adver.Status.Shots, Integer{1});
    QCOMPARE(status(w), QStringLiteral("Вы стреляете"));
    if (hit) {
        // Cell corners are relative to their panel and the bomb's position is not, so the panel's
        // position is added.
        QCOMPARE(bomb->pos(), frame(w, QStringLiteral("FrameAdver"))->pos() + cellCorner(cell));
        QCOMPARE(g.Me.Status.Shots, Integer{0});
    } else {
        // The computer's last bomb came down on the last cell it shot.
        QVERIFY(g.Me.Status.Shots >= 1);
        QVERIFY(myCellMoved);
        QCOMPARE(bomb->pos(),
                 frame(w, QStringLiteral("FrameMe"))->pos() + cellCorner(g.Me.CurCell));
        QCOMPARE(bomb->back(), shipColor(g.Adver.ValColor));
    }
    // All cells of both seas are checked, not just the target, so a shake that leaves any cell
    // displaced is caught.
    for (int c = 0; c < CellCount; ++c) {
        QCOMPARE(meCell(w, c)->pos(), cellCorner(c));
        QCOMPARE(adverCell(w, c)->pos(), cellCorner(c));
    }
    QVERIFY(w.isEnabled());
}

void TestWholeGame::closeDuringShot_data() {
    QTest::addColumn<bool>("duringComputersBomb");
    QTest::addColumn<bool>("answer");
    QTest::newRow("during my bomb, Yes") << false << true;
    QTest::newRow("during my bomb, No") << false << false;
    QTest::newRow("during the computer's bomb, Yes") << true << true;
}

// A close request while a bomb flies waits for the shot to end; then the game
// that is on asks the question.
void TestWholeGame::closeDuringShot() {
    QFETCH(bool, duringComputersBomb);
    QFETCH(bool, answer);
    Ui ui(81);
    QVERIFY(ui.open());
    FormMain& w = ui.w();
    GameState& g = ui.g();
    setItem(w, QStringLiteral("MnuViewSound"), false);
    setItem(w, QStringLiteral("MnuViewAniExplode"), false);
    g.Set.StepAnimateBomb = 100;
    QVERIFY(autoAndReady(w));
    // A miss is needed to make the computer's bomb fly at all; a hit on ship 0 gives a shot with
    // my bomb only.
    const int cell = duringComputersBomb ? firstWater(g) : adverShipCells(g, 0).front();
    SeaLabel* bomb = label(w, QStringLiteral("PictureBomb"));
    // Both sides use the same bomb label, so its colour is what tells whose bomb is in flight.
    const QColor trigger = shipColor(duringComputersBomb ? g.Adver.ValColor : g.Me.ValColor);

    int requests = 0;
    bool accepted = true;
    QTimer watch;
    watch.setInterval(0);
    QObject::connect(&watch, &QTimer::timeout, [&] {
        if (requests == 0 && bomb->isVisible() && bomb->back() == trigger) {
            // Counted before close() is called, so that events run from inside it could not lead
            // to a second request.
            ++requests;
            // close() returns false when the window refuses the close event, which is what must
            // happen in mid-shot.
            accepted = w.close();
        }
    });
    bool shotDoneAtQuestion = false;
    ui.dialogs.answer = answer;
    ui.dialogs.onQuestion = [&] {
        // Records the state as the question comes up: the bomb gone, the window usable again and
        // the target cell already holding its result.
        shotDoneAtQuestion = !bomb->isVisible() && w.isEnabled() &&
                             g.Adver.Cell[static_cast<size_t>(cell)] >= CellMiss;
    };
    watch.start();
    shoot(w, cell);
    watch.stop();

    QCOMPARE(requests, 1);
    QVERIFY(!accepted);
    QVERIFY(w.isVisible());
    QCOMPARE(g.Adver.Status.Shots, Integer{1});
    // The question may come from the event loop after shoot() has returned, so the check waits for
    // it.
    QTRY_COMPARE(ui.dialogs.questions.size(), 1);
    QCOMPARE(ui.dialogs.questions.first(), QStringLiteral("Закончить текущую игру?"));
    QVERIFY(shotDoneAtQuestion);
    if (answer) {
        QTRY_VERIFY(!w.isVisible());
        QCOMPARE(g.gameMode, GameMode::None);
    } else {
        // Nothing is supposed to happen here, so a short fixed wait gives a late close or a second
        // question time to show itself.
        QTest::qWait(20);
        QVERIFY(w.isVisible());
        QCOMPARE(g.gameMode, GameMode::Computer);
        QCOMPARE(g.gameOn, true);
        QCOMPARE(ui.dialogs.questions.size(), 1);
    }
}

// A window that deletes itself on close is not deleted under the shot that was
// playing when the close came.
void TestWholeGame::windowOutlivesShotWhenClosedDuringIt() {
    Ui ui(91);
    QVERIFY(ui.open());
    // The fixture gives up ownership because the window will delete itself; otherwise it would be
    // deleted twice. The QPointer turns null when that happens.
    QPointer<FormMain> w = ui.window.release();
    // Deletes the window if a check fails early. Once the window has deleted itself the pointer is
    // null and the delete does nothing.
    const auto cleanup = qScopeGuard([&] { delete w.data(); });
    w->setAttribute(Qt::WA_DeleteOnClose);
    // This refers to state inside the window, so it must not be read after the window has gone.
    GameState& g = w->state();
    setItem(*w, QStringLiteral("MnuViewSound"), false);
    g.Set.StepAnimateBomb = 100;
    g.Set.NExplode = 10;
    QVERIFY(autoAndReady(*w));
    SeaLabel* bomb = label(*w, QStringLiteral("PictureBomb"));
    const int cell = adverShipCells(g, 0).front();
    bool requested = false;
    QTimer watch;
    watch.setInterval(0);
    QObject::connect(&watch, &QTimer::timeout, [&] {
        // w is tested before bomb is touched, because bomb is a plain pointer that dies with the
        // window.
        if (!requested && w && bomb->isVisible()) {
            requested = true;
            w->close();
        }
    });
    ui.dialogs.answer = true;
    watch.start();
    // Press and release are sent apart, so that the whole shot, with the close request in it,
    // plays out between them.
    QTest::mousePress(adverCell(*w, cell), Qt::LeftButton, {}, QPoint(8, 8));
    QVERIFY(waitIdle(*w)); // the shot plays out from the event loop
    watch.stop();
    QVERIFY(requested);
    // The window must still exist after the shot; it may go only later, from the event loop, where
    // the null check below waits for it.
    QVERIFY(w);
    QCOMPARE(g.Adver.Cell[static_cast<size_t>(cell)], Integer{CellWounded});
    QTest::mouseRelease(adverCell(*w, cell), Qt::LeftButton, {}, QPoint(8, 8));
    QTRY_VERIFY(w.isNull());
    QCOMPARE(ui.dialogs.questions.size(), 1);
}

// The table first made by F4 (read-only), then won into: the new row is the
// winner's to name, in the winner's colour, and the rest stay read-only.
void TestWholeGame::admiralsOpenedBeforeAWin() {
    Ui ui;
    QVERIFY(ui.open());
    FormMain& w = ui.w();
    quiet(w);
    QTest::keyClick(&w, Qt::Key_F4);
    QWidget* liders = frame(w, QStringLiteral("FrameLiders"));
    QVERIFY(liders && liders->isVisible());
    QVERIFY(nameBox(w, 1)->isReadOnly());
    QTest::keyClick(&w, Qt::Key_Escape);
    QVERIFY(!liders->isVisible());
    QVERIFY(autoAndReady(w));
    const int shots = winByHits(w);
    QCOMPARE(ui.g().gameMode, GameMode::None);
    QVERIFY(liders->isVisible());
    // The win must reuse the table that F4 made. A second frame of the same name would also leave
    // findChild free to return the wrong one.
    QCOMPARE(w.findChildren<QWidget*>(QStringLiteral("FrameLiders")).size(), 1);
    QLineEdit* row1 = nameBox(w, 1);
    QVERIFY(!row1->isReadOnly());
    QCOMPARE(QApplication::focusWidget(), row1);
    QCOMPARE(label(w, QStringLiteral("LabelRat(1)"))->text(), QString::number(shots));
    QCOMPARE(row1->palette().color(QPalette::Base), shipColor(ui.g().Me.ValColor));
    for (int row = 2; row <= 10; ++row)
        QVERIFY(nameBox(w, row)->isReadOnly());
    QCOMPARE(nameBox(w, 2)->text(), QStringLiteral("Адмирал"));
}

void TestWholeGame::winnerTypesOverTheOfferedName() {
    // Two wins in one window: each time the winner types a name at once, with no
    // selecting first, and it replaces the name offered.
    Ui ui;
    QVERIFY(ui.open());
    FormMain& w = ui.w();
    quiet(w);
    struct Win {
        QString typed;
        QString offered;
    };
    // The second win is offered "e2e", the name typed after the first, and not the "Вы" it started
    // with.
    const std::array<Win, 2> wins = {Win{QStringLiteral("e2e"), QStringLiteral("Вы")},
                                     Win{QStringLiteral("Нахимов"), QStringLiteral("e2e")}};
    QLineEdit* firstRow = nullptr;
    for (const Win& win : wins) {
        // The first game starts from the newly opened window; the second needs F2.
        if (firstRow) QTest::keyClick(&w, Qt::Key_F2);
        QVERIFY(autoAndReady(w));
        winByHits(w);
        QCOMPARE(ui.g().gameMode, GameMode::None);
        // The row is found by the focus and not by its number, since the second result need not
        // land in row 1.
        auto* row = qobject_cast<QLineEdit*>(QApplication::focusWidget());
        QVERIFY(row && row->objectName().startsWith(QStringLiteral("TextLiders(")));
        QVERIFY(!row->isReadOnly());
        QCOMPARE(row->text(), win.offered);
        // The whole offered name is selected, which is why typing replaces it without Ctrl+A.
        QCOMPARE(row->selectedText(), win.offered);
        typeText(QApplication::focusWidget(), win.typed);
        QCOMPARE(row->text(), win.typed);
        QCOMPARE(label(w, QStringLiteral("LabelMeName"))->text(),
                 QStringLiteral(" %1 ").arg(win.typed));
        pressKey(w, Qt::Key_Escape); // Escape presses "ОК"
        QVERIFY(!frame(w, QStringLiteral("FrameLiders"))->isVisible());
        if (!firstRow) firstRow = row;
    }
    QVERIFY(firstRow != QApplication::focusWidget());
    // The first winner's box still reads "e2e" although "Нахимов" was typed in the second round,
    // so the second win was given a row of its own.
    QCOMPARE(firstRow->text(), QStringLiteral("e2e"));
}
