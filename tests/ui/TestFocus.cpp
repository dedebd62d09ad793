#include "TestFocus.h"

#include "UiFixture.h"
#include "net/NetFixture.h"

#include <QApplication>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QRadioButton>
#include <QTimer>
#include <QtTest>

using namespace tarnok;
using namespace tarnok::test;

namespace {

bool aimVisible(FormMain& w, bool mine) {
    QWidget* f = panel(w, mine)->findChild<QWidget*>(QStringLiteral("AimFrame"));
    return f && f->isVisible();
}
bool anyAim(FormMain& w) {
    return aimVisible(w, true) || aimVisible(w, false);
}
QPushButton* okButton(FormMain& w) {
    return w.findChild<QPushButton*>(QStringLiteral("CommandLiders"));
}
QLineEdit* nameBox(FormMain& w, int row) {
    return w.findChild<QLineEdit*>(QStringLiteral("TextLiders(%1)").arg(row));
}
QString focusName() {
    QWidget* f = QApplication::focusWidget();
    return f ? f->objectName() : QStringLiteral("(none)");
}

// A key to whatever has the focus, as the person presses it.
void key(FormMain& w, int k, Qt::KeyboardModifiers mods = Qt::NoModifier) {
    QWidget* target = QApplication::focusWidget();
    QTest::keyClick(target ? target : &w, static_cast<Qt::Key>(k), mods);
    waitIdle(w); // what the key started (a shot, "Авто") is played out
}

// The person misses by clicks until the computer has sunk the whole fleet.
void loseByClicks(FormMain& w) {
    for (int c = 0; c < CellCount && w.state().gameMode != GameMode::None; ++c)
        if (!isAdverShipCell(w.state(), c) && w.state().Adver.Shot[static_cast<size_t>(c)] == 0)
            shoot(w, c);
}

// The game's own Yes/No box, shown for real (the focus leaves the window and
// comes back as it does for a person), answered by a click on `answer` once it
// is the active window.
class RealQuestions {
public:
    RealQuestions(const Dialogs& real, QMessageBox::StandardButton answer) : saved_(dialogs()) {
        dialogs().askYesNo = [this, real, answer](QWidget* parent, const QString& text) {
            asked << text;
            QTimer poll;
            int tries = 0;
            QObject::connect(&poll, &QTimer::timeout, [&] {
                auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
                if (box && (box->isActiveWindow() || ++tries > 100)) box->button(answer)->click();
            });
            poll.start(10);
            return real.askYesNo(parent, text);
        };
    }
    ~RealQuestions() { dialogs() = saved_; }
    RealQuestions(const RealQuestions&) = delete;
    RealQuestions& operator=(const RealQuestions&) = delete;
    QStringList asked;

private:
    Dialogs saved_;
};

enum class MouseRun { TableOk, TableReturn, TableEscape, TableSpace, MenuEscape, NewGameNo, Lost };

} // namespace

void TestFocus::mouseNeverWakesTheAim_data() {
    QTest::addColumn<int>("run");
    QTest::addRow("F4, ОК clicked") << int(MouseRun::TableOk);
    QTest::addRow("F4, Return on ОК") << int(MouseRun::TableReturn);
    QTest::addRow("F4, Escape") << int(MouseRun::TableEscape);
    QTest::addRow("F4, Space on ОК") << int(MouseRun::TableSpace);
    QTest::addRow("a menu by the mouse, Escape twice") << int(MouseRun::MenuEscape);
    QTest::addRow("F2 answered No") << int(MouseRun::NewGameNo);
    QTest::addRow("lost by clicks, Return on the table") << int(MouseRun::Lost);
}

// A player who only clicks on the seas never sees the aim, whatever box, menu
// or table comes and goes, and the focus coming back says nothing.
void TestFocus::mouseNeverWakesTheAim() {
    QFETCH(int, run);
    Ui ui;
    QVERIFY(ui.open());
    FormMain& w = ui.w();
    GameState& g = ui.g();
    action(w, QStringLiteral("MnuViewLevel1(0)"))->trigger();
    quiet(w);
    QVERIFY(autoAndReady(w));
    const int water = firstWater(g);
    shoot(w, water);
    QCOMPARE(QApplication::focusWidget(), adverSea(w));
    QVERIFY(!anyAim(w));
    QString expected = status(w);
    switch (static_cast<MouseRun>(run)) {
    case MouseRun::TableOk:
        key(w, Qt::Key_F4);
        QVERIFY(okButton(w)->isVisible());
        click(okButton(w));
        break;
    case MouseRun::TableReturn:
        key(w, Qt::Key_F4);
        key(w, Qt::Key_Return);
        break;
    case MouseRun::TableEscape:
        key(w, Qt::Key_F4);
        key(w, Qt::Key_Escape);
        break;
    case MouseRun::TableSpace:
        key(w, Qt::Key_F4);
        key(w, Qt::Key_Space);
        break;
    case MouseRun::MenuEscape: {
        QMenuBar* bar = w.menuBar();
        auto* game = w.findChild<QMenu*>(QStringLiteral("MnuGame"));
        QTest::mouseClick(bar, Qt::LeftButton, {},
                          bar->actionGeometry(game->menuAction()).center());
        QTRY_VERIFY(QApplication::activePopupWidget());
        QTest::keyClick(QApplication::activePopupWidget(), Qt::Key_Escape);
        QTRY_VERIFY(!QApplication::activePopupWidget());
        // The offscreen platform leaves the activation with the closed menu; a
        // desktop gives it back to the window.
        w.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&w));
        key(w, Qt::Key_Escape);
        key(w, Qt::Key_Escape);
        break;
    }
    case MouseRun::NewGameNo:
        ui.dialogs.answer = false;
        key(w, Qt::Key_F2);
        QCOMPARE(ui.dialogs.questions, QStringList{QStringLiteral("Закончить текущую игру?")});
        QCOMPARE(g.placing, false);
        break;
    case MouseRun::Lost:
        loseByClicks(w);
        QCOMPARE(ui.dialogs.boxes, QStringList{QStringLiteral("Вы проиграли!")});
        QCOMPARE(QApplication::focusWidget(), okButton(w));
        key(w, Qt::Key_Return);
        expected = QStringLiteral("Вы проиграли!");
        break;
    }
    QTest::qWait(20); // what Qt does once the events under way are handled
    QVERIFY(!okButton(w) || !okButton(w)->isVisible());
    QVERIFY2(!anyAim(w), qPrintable(focusName()));
    QCOMPARE(status(w), expected);
    // The focus is back on the sea, where the next shot is fired.
    QCOMPARE(QApplication::focusWidget(), adverSea(w));
}

void TestFocus::onlySeaKeysWakeTheAim_data() {
    QTest::addColumn<bool>("mine");
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("mods");
    QTest::addColumn<bool>("wakes");
    const int none = Qt::NoModifier;
    // The adversary sea in battle.
    for (const auto& [name, k] :
         std::initializer_list<std::pair<const char*, int>>{{"left", Qt::Key_Left},
                                                            {"right", Qt::Key_Right},
                                                            {"up", Qt::Key_Up},
                                                            {"down", Qt::Key_Down},
                                                            {"home", Qt::Key_Home},
                                                            {"end", Qt::Key_End},
                                                            {"page up", Qt::Key_PageUp},
                                                            {"page down", Qt::Key_PageDown},
                                                            {"space", Qt::Key_Space},
                                                            {"return", Qt::Key_Return},
                                                            {"enter", Qt::Key_Enter},
                                                            {"tab into it", Qt::Key_Tab},
                                                            {"shift+tab into it", Qt::Key_Backtab}})
        QTest::addRow("adversary sea, %s", name) << false << k << none << true;
    for (const auto& [name, k, m] : std::initializer_list<std::tuple<const char*, int, int>>{
             {"escape", Qt::Key_Escape, none},
             {"F5", Qt::Key_F5, none},
             {"F12", Qt::Key_F12, none},
             {"a letter", Qt::Key_A, none},
             {"a digit", Qt::Key_5, none},
             {"backspace", Qt::Key_Backspace, none},
             {"delete", Qt::Key_Delete, none},
             {"insert", Qt::Key_Insert, none},
             {"shift", Qt::Key_Shift, none},
             {"control", Qt::Key_Control, none},
             {"the menu key", Qt::Key_Menu, none},
             {"ctrl+right", Qt::Key_Right, int(Qt::ControlModifier)},
             {"alt+left", Qt::Key_Left, int(Qt::AltModifier)}})
        QTest::addRow("adversary sea, %s", name) << false << k << m << false;
    // My sea while placing: a ship by the arrows wakes it; Enter with no ship
    // in hand is "Авто" and Escape goes on.
    QTest::addRow("my sea, right") << true << int(Qt::Key_Right) << none << true;
    QTest::addRow("my sea, page down") << true << int(Qt::Key_PageDown) << none << true;
    QTest::addRow("my sea, space") << true << int(Qt::Key_Space) << none << true;
    QTest::addRow("my sea, escape") << true << int(Qt::Key_Escape) << none << false;
    QTest::addRow("my sea, F5") << true << int(Qt::Key_F5) << none << false;
    QTest::addRow("my sea, a letter") << true << int(Qt::Key_B) << none << false;
}

// On a sea given the focus by a click, only a key the sea takes wakes the aim;
// any other leaves it asleep where it was, and the status line as it was.
void TestFocus::onlySeaKeysWakeTheAim() {
    QFETCH(bool, mine);
    QFETCH(int, key);
    QFETCH(int, mods);
    QFETCH(bool, wakes);
    Ui ui;
    QVERIFY(ui.open());
    FormMain& w = ui.w();
    quiet(w);
    const bool tab = key == Qt::Key_Tab || key == Qt::Key_Backtab;
    if (mine) {
        QTest::mouseClick(meCell(w, 77), Qt::LeftButton, {}, QPoint(8, 8));
    } else {
        QVERIFY(autoAndReady(w));
        shoot(w, firstWater(ui.g()));
        // Tab comes into the adversary sea from my sea, clicked in battle.
        if (tab) QTest::mouseClick(meCell(w, 77), Qt::LeftButton, {}, QPoint(8, 8));
    }
    QWidget* sea = mine || tab ? meSea(w) : adverSea(w);
    QCOMPARE(QApplication::focusWidget(), sea);
    QVERIFY(!anyAim(w));
    const QString said = status(w);
    const int aim = panel(w, mine)->aimCell();
    ::key(w, key, Qt::KeyboardModifiers(mods));
    QTest::qWait(10);
    if (tab) QCOMPARE(QApplication::focusWidget(), adverSea(w));
    QCOMPARE(aimVisible(w, mine), wakes);
    QVERIFY(!aimVisible(w, !mine));
    if (!wakes) {
        QCOMPARE(status(w), said);
        QCOMPARE(panel(w, mine)->aimCell(), aim);
    }
}

void TestFocus::newGameFocusesAuto_data() {
    QTest::addColumn<QString>("path");
    QTest::addRow("F2 in battle, the question answered Yes") << QStringLiteral("yes");
    QTest::addRow("F2 while placing, no question") << QStringLiteral("placing");
    QTest::addRow("F2 after a game, its table closed by Return") << QStringLiteral("after");
    QTest::addRow("F2 from the network panel") << QStringLiteral("panel");
}

// However a game against the computer starts, "Авто" has the focus: Enter
// presses it at once, and no aim shows on either sea.
void TestFocus::newGameFocusesAuto() {
    QFETCH(QString, path);
    const Dialogs real = dialogs();
    Ui ui;
    RealQuestions questions(real, QMessageBox::Yes);
    QVERIFY(ui.open());
    FormMain& w = ui.w();
    GameState& g = ui.g();
    quiet(w);
    QCOMPARE(QApplication::focusWidget(), command(w, 2)); // at start-up too
    if (path == QStringLiteral("yes")) {
        QVERIFY(autoAndReady(w));
        shoot(w, firstWater(g));
        QCOMPARE(QApplication::focusWidget(), adverSea(w));
    } else if (path == QStringLiteral("placing")) {
        QTest::mouseClick(adverCell(w, 12), Qt::LeftButton, {}, QPoint(8, 8));
        QCOMPARE(QApplication::focusWidget(), adverSea(w));
    } else if (path == QStringLiteral("after")) {
        QVERIFY(autoAndReady(w));
        winByHits(w);
        QCOMPARE(g.gameMode, GameMode::None);
        key(w, Qt::Key_Return);
        QVERIFY(!okButton(w)->isVisible());
    } else {
        key(w, Qt::Key_F3);
        QVERIFY(frame(w, QStringLiteral("FrameNetParam"))->isVisible());
    }
    key(w, Qt::Key_F2);
    QCOMPARE(questions.asked.size(), path == QStringLiteral("yes") ? 1 : 0);
    QCOMPARE(g.gameMode, GameMode::Computer);
    QCOMPARE(g.placing, true);
    // The offscreen platform leaves no window active after a box; a desktop
    // gives the activation back to the window, and with it the window's focus.
    if (!QApplication::activeWindow()) w.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&w));
    QCOMPARE(QApplication::focusWidget(), command(w, 2));
    QVERIFY(!anyAim(w));
    // Enter presses "Авто" at once; the arrows move no aim on the adversary sea.
    key(w, Qt::Key_Return);
    QVERIFY(command(w, 1)->isEnabled());
    key(w, Qt::Key_Right);
    QVERIFY(!aimVisible(w, false));
}

void TestFocus::admiralsTableFocus_data() {
    QTest::addColumn<bool>("win");
    QTest::addRow("won") << true;
    QTest::addRow("lost") << false;
}

// The Admirals table after a whole game: Tab goes only through a name that can
// be typed and "ОК", Return closes the table, and a game against the computer
// never speaks of a connection.
void TestFocus::admiralsTableFocus() {
    QFETCH(bool, win);
    Ui ui;
    QVERIFY(ui.open());
    FormMain& w = ui.w();
    GameState& g = ui.g();
    action(w, QStringLiteral("MnuViewLevel1(0)"))->trigger();
    quiet(w);
    QVERIFY(autoAndReady(w));
    QCOMPARE(status(w, 1), QString());
    if (win)
        winByHits(w);
    else
        loseByClicks(w);
    QCOMPARE(g.gameMode, GameMode::None);
    QVERIFY(okButton(w)->isVisible());
    QLineEdit* row1 = nameBox(w, 1);
    QCOMPARE(row1->isReadOnly(), !win);
    QWidget* first = win ? static_cast<QWidget*>(row1) : okButton(w);
    QCOMPARE(QApplication::focusWidget(), first);
    // A round of Tab and one of Shift+Tab: the read-only boxes are never in it.
    const QList<QWidget*> round =
        win ? QList<QWidget*>{okButton(w), row1} : QList<QWidget*>{okButton(w)};
    for (int k : {int(Qt::Key_Tab), int(Qt::Key_Backtab)}) {
        QList<QWidget*> seen;
        for (int i = 0; i < round.size(); ++i) {
            key(w, k);
            seen << QApplication::focusWidget();
        }
        QCOMPARE(seen, round);
    }
    QCOMPARE(QApplication::focusWidget(), first);
    if (win) {
        QCOMPARE(row1->selectedText(), row1->text());
        typeText(row1, QStringLiteral("Нахимов"));
        QCOMPARE(label(w, QStringLiteral("LabelMeName"))->text(), QStringLiteral(" Нахимов "));
    }
    key(w, Qt::Key_Return);
    QVERIFY(!okButton(w)->isVisible());
    QCOMPARE(g.LiderName[1], win ? QStringLiteral("Нахимов") : g.AdverName);
    // The connection field stays empty; the focus is back on the sea, asleep.
    QCOMPARE(status(w, 1), QString());
    QCOMPARE(QApplication::focusWidget(), adverSea(w));
    QTest::qWait(10);
    QVERIFY(!anyAim(w));
    // Opened again by F4, every name is read-only: "ОК" alone, and Return closes it.
    key(w, Qt::Key_F4);
    QCOMPARE(QApplication::focusWidget(), okButton(w));
    key(w, Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget(), okButton(w));
    key(w, Qt::Key_Return);
    QVERIFY(!okButton(w)->isVisible());
    QCOMPARE(status(w, 1), QString());
}

// A network game from the panel: while connecting the status line has the
// focus (never a hidden button), and the game coming up gives it to "Авто" on
// both sides.
void TestFocus::networkTransitionsKeepTheFocus() {
    DialogRecorder dialogs;
    CueRecorder cues;
    const quint16 port = freePort();
    FormMain s(nullptr, testServices());
    FormMain c(nullptr, testServices());
    const BothSeasSeen seen(s, c);
    for (FormMain* w : {&s, &c}) {
        w->state().Set.LocalPortNum = port;
        quiet(*w);
        w->show();
        QVERIFY(QTest::qWaitForWindowExposed(w));
    }
    auto press = [](FormMain& w, const char* name) {
        w.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&w));
        QWidget* button = w.findChild<QWidget*>(QString::fromLatin1(name));
        button->setFocus(Qt::TabFocusReason);
        QTest::keyClick(button, Qt::Key_Space);
    };
    for (FormMain* w : {&s, &c}) {
        w->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(w));
        QTest::keyClick(w->focusWidget(), Qt::Key_F3);
        QCOMPARE(w->focusWidget(), box(*w, QStringLiteral("TextMeName(0)")));
    }
    press(s, "CommandConnection");
    QCOMPARE(status(s), QStringLiteral("Попытка установить соединение..."));
    QCOMPARE(s.focusWidget(), label(s, QStringLiteral("LabelStatus(0)")));
    QVERIFY(s.focusWidget()->isVisible());
    QTest::mouseClick(c.findChild<QRadioButton*>(QStringLiteral("OptionServer(1)")),
                      Qt::LeftButton);
    typeText(box(c, QStringLiteral("TextIPAdver")), QStringLiteral("127.0.0.1"));
    press(c, "CommandConnection");
    QTRY_VERIFY(s.state().gameMode == GameMode::Network && c.state().gameMode == GameMode::Network);
    for (FormMain* w : {&s, &c}) {
        QTRY_COMPARE(w->focusWidget(), command(*w, 2));
        w->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(w));
        QTest::keyClick(w->focusWidget(), Qt::Key_Return);
        QVERIFY(waitIdle(*w)); // "Авто" places a ship a step
        QVERIFY(command(*w, 1)->isEnabled());
        QVERIFY(!anyAim(*w));
    }
}
