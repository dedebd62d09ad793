#include "TestAppSettings.h"

#include "UiFixture.h"
#include "settings/SettingsFile.h"

#include <QCloseEvent>
#include <QFile>
#include <QLineEdit>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QtTest>

using namespace tarnok;
using namespace tarnok::test;

namespace {

struct WindowWithFile {
    explicit WindowWithFile(const QString& dir) {
        AppServices services = testServices();
        services.settings = settingsFileIn(dir);
        path = services.settings.path;
        window = std::make_unique<FormMain>(nullptr, services);
    }
    DialogRecorder dialogs;
    CueRecorder cues;
    QString path;
    std::unique_ptr<FormMain> window;
};

QByteArray readAll(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

} // namespace

void TestAppSettings::startUpWithoutAFileCreatesIt() {
    QTemporaryDir dir;
    WindowWithFile w(dir.path());
    // The defaults are written once the window is up.
    QTRY_VERIFY(QFile::exists(w.path));
    const QByteArray text = readAll(w.path);
    QVERIFY(text.startsWith("[General]\r\nApplication=Tarnok v1.4\r\nAppHelpFile=Tarnok.html\r\n"));
    QCOMPARE(text.count("\r\n"), 47);
    QVERIFY(action(*w.window, QStringLiteral("MnuViewSound"))->isChecked());
}

void TestAppSettings::storedValuesTakeEffect() {
    QTemporaryDir dir;
    GameState stored;
    DefaultSettings(stored);
    stored.Set.FlagLevel = 0;
    stored.Set.GameSound = 0;
    stored.Set.FlagAnimateBomb = 0;
    stored.Set.ValColorMe = 5;
    stored.Set.FlagMeColorRnd = 0;
    stored.Set.NMove = 5; // out of range: back to 30
    stored.Set.CurName = QStringLiteral("Капитан");
    stored.Set.OptionServer = 0;
    stored.Set.TextIPAdver = QStringLiteral("192.168.0.7");
    stored.LiderName[1] = QStringLiteral("Нахимов");
    stored.LiderRat[1] = 21;
    QVERIFY(WriteSettings(stored, settingsFileIn(dir.path())));
    WindowWithFile w(dir.path());
    FormMain& f = *w.window;
    QVERIFY(action(f, QStringLiteral("MnuViewLevel1(0)"))->isChecked());
    QVERIFY(!action(f, QStringLiteral("MnuViewSound"))->isChecked());
    QVERIFY(!action(f, QStringLiteral("MnuViewAniBomb"))->isChecked());
    QVERIFY(action(f, QStringLiteral("MnuViewMeColor1(5)"))->isChecked());
    QCOMPARE(f.state().Me.ValColor, Integer{5});
    QCOMPARE(f.state().Set.NMove, Integer{30});
    QCOMPARE(f.findChild<QWidget*>(QStringLiteral("FrameAdver"))->property("caption").toString(),
             QStringLiteral("Компьютер (Профессионал)"));
    QCOMPARE(label(f, QStringLiteral("LabelMeName"))->text(), QStringLiteral(" Капитан "));
    // The Admirals table, made when the person first asks for it, shows the
    // stored rows.
    QVERIFY(!f.findChild<QWidget*>(QStringLiteral("FrameLiders")));
    action(f, QStringLiteral("MnuGameLiders"))->trigger();
    QTRY_VERIFY(f.findChild<QWidget*>(QStringLiteral("FrameLiders")));
    QVERIFY(!f.findChild<QWidget*>(QStringLiteral("FrameLiders"))->isHidden());
    QCOMPARE(f.findChild<QLineEdit*>(QStringLiteral("TextLiders(1)"))->text(),
             QStringLiteral("Нахимов"));
    QCOMPARE(label(f, QStringLiteral("LabelRat(1)"))->text(), QStringLiteral("21"));
    QCOMPARE(label(f, QStringLiteral("LabelRat(2)"))->text(), QString::number(stored.LiderRat[2]));
    f.findChild<QPushButton*>(QStringLiteral("CommandLiders"))->click();
    // The network panel, made when the person first asks for a network game,
    // shows the stored role and address.
    QVERIFY(!f.findChild<QWidget*>(QStringLiteral("FrameNetParam")));
    action(f, QStringLiteral("MnuGameNewNet"))->trigger();
    QTRY_VERIFY(f.findChild<QWidget*>(QStringLiteral("FrameNetParam")));
    QVERIFY(f.findChild<QRadioButton*>(QStringLiteral("OptionServer(1)"))->isChecked());
    QCOMPARE(f.findChild<QLineEdit*>(QStringLiteral("TextIPAdver"))->text(),
             QStringLiteral("192.168.0.7"));
    QCOMPARE(f.findChild<QLineEdit*>(QStringLiteral("TextMeName(0)"))->text(),
             QStringLiteral("Капитан"));
}

// A session that never opens the network panel writes back the stored role and
// address as they were; one that changes them in the panel writes the change.
void TestAppSettings::networkPanelValuesSurviveASession() {
    QTemporaryDir dir;
    GameState stored;
    DefaultSettings(stored);
    stored.Set.OptionServer = 0;
    stored.Set.TextIPAdver = QStringLiteral("host.example");
    QVERIFY(WriteSettings(stored, settingsFileIn(dir.path())));
    {
        WindowWithFile w(dir.path());
        QVERIFY(w.window->close());
    }
    GameState back;
    QCOMPARE(ReadSettings(back, settingsFileIn(dir.path())), ReadResult::Read);
    QCOMPARE(back.Set.OptionServer, Integer{0});
    QCOMPARE(back.Set.TextIPAdver, QStringLiteral("host.example"));

    WindowWithFile w(dir.path());
    FormMain& f = *w.window;
    action(f, QStringLiteral("MnuGameNewNet"))->trigger();
    QTRY_VERIFY(f.findChild<QLineEdit*>(QStringLiteral("TextIPAdver")));
    f.findChild<QRadioButton*>(QStringLiteral("OptionServer(0)"))->click();
    f.findChild<QLineEdit*>(QStringLiteral("TextIPAdver"))->setText(QStringLiteral("10.0.0.2"));
    QVERIFY(f.close());
    QCOMPARE(ReadSettings(back, settingsFileIn(dir.path())), ReadResult::Read);
    QCOMPARE(back.Set.OptionServer, True);
    QCOMPARE(back.Set.TextIPAdver, QStringLiteral("10.0.0.2"));
}

// The Admirals table is made only when shown: a session that never shows it
// writes the stored rows back as they were, and so does one that only looks.
void TestAppSettings::admiralsSurviveASessionWithoutTheTable() {
    QTemporaryDir dir;
    GameState stored;
    DefaultSettings(stored);
    stored.LiderName[3] = QStringLiteral("Ушаков");
    stored.LiderRat[3] = 42;
    stored.LiderName[10] = QStringLiteral("Юнга");
    stored.LiderRat[10] = 99;
    QVERIFY(WriteSettings(stored, settingsFileIn(dir.path())));
    for (bool look : {false, true}) {
        WindowWithFile w(dir.path());
        FormMain& f = *w.window;
        if (look) {
            action(f, QStringLiteral("MnuGameLiders"))->trigger();
            QTRY_VERIFY(f.findChild<QWidget*>(QStringLiteral("FrameLiders")));
            f.findChild<QPushButton*>(QStringLiteral("CommandLiders"))->click();
        }
        QCOMPARE(!f.findChild<QWidget*>(QStringLiteral("FrameLiders")), !look);
        QVERIFY(f.close());
        GameState back;
        QCOMPARE(ReadSettings(back, settingsFileIn(dir.path())), ReadResult::Read);
        QCOMPARE(back.LiderName, stored.LiderName);
        QCOMPARE(back.LiderRat, stored.LiderRat);
    }
}

void TestAppSettings::shutDownStoresTheCheckMarks() {
    QTemporaryDir dir;
    WindowWithFile w(dir.path());
    FormMain& f = *w.window;
    setItem(f, QStringLiteral("MnuViewEmptyCell"), false);
    setItem(f, QStringLiteral("MnuViewSound"), false);
    action(f, QStringLiteral("MnuViewLevel1(2)"))->trigger();
    action(f, QStringLiteral("MnuViewAdverColor1(4)"))->trigger();
    QVERIFY(f.close());
    GameState back;
    QCOMPARE(ReadSettings(back, settingsFileIn(dir.path())), ReadResult::Read);
    QCOMPARE(back.Set.FlagShowEmptyCell, Integer{0});
    QCOMPARE(back.Set.GameSound, Integer{0});
    QCOMPARE(back.Set.FlagLevel, Integer{2});
    QCOMPARE(back.Set.ValColorAdver, Integer{4});
    QCOMPARE(back.LiderName[10], QStringLiteral("Адмирал"));
    QVERIFY(w.dialogs.boxes.isEmpty());
}

void TestAppSettings::closeQuestionBeforeAndAfterReady_data() {
    QTest::addColumn<bool>("ready");
    QTest::addColumn<bool>("answer");
    QTest::newRow("placing: no question") << false << false;
    QTest::newRow("battle, No keeps the game") << true << false;
    QTest::newRow("battle, Yes closes") << true << true;
}

void TestAppSettings::closeQuestionBeforeAndAfterReady() {
    QFETCH(bool, ready);
    QFETCH(bool, answer);
    QTemporaryDir dir;
    WindowWithFile w(dir.path());
    FormMain& f = *w.window;
    quiet(f);
    if (ready) {
        click(command(f, 2));
        click(command(f, 1));
    }
    w.dialogs.answer = answer;
    QFile::remove(w.path);
    const bool closed = f.close();
    QCOMPARE(w.dialogs.questions.size(), ready ? 1 : 0);
    QCOMPARE(closed, !ready || answer);
    // Settings are written only when the window really closes.
    QCOMPARE(QFile::exists(w.path), closed);
    if (!closed) QCOMPARE(f.state().FlagGameOn, Integer{1});
}

void TestAppSettings::lossOfActivationDuringADrag() {
    Ui ui;
    QVERIFY(ui.open());
    FormMain& w = ui.w();
    SeaLabel* bar = meBar(w, 2);
    const QRect home = bar->geometry();
    QTest::mousePress(bar, Qt::LeftButton, {}, QPoint(5, 5));
    QTest::mouseMove(bar, QPoint(5, -100));
    QCOMPARE(ui.g().FlagDrag, True);
    ui.cues.clear();
    w.OnAppDeActivate();
    QCOMPARE(ui.g().FlagDrag, False);
    QCOMPARE(bar->geometry(), home);
    QCOMPARE(status(w), QStringLiteral("Отмена перемещения корабля"));
    QVERIFY(ui.cues.cues.empty()); // no sound
    w.OnAppDeActivate();           // nothing more to cut short
    QCOMPARE(status(w), QStringLiteral("Отмена перемещения корабля"));
}

void TestAppSettings::noSoundServerKeepsTheStoredChoice_data() {
    QTest::addColumn<Integer>("stored");
    QTest::newRow("stored on") << True;
    QTest::newRow("stored off") << False;
}

// Without a sound server "Звук" goes off and cannot be turned on, no cue plays,
// and shut-down writes back the choice the file held: this session could not
// try it.
void TestAppSettings::noSoundServerKeepsTheStoredChoice() {
    QFETCH(Integer, stored);
    NoSoundServer none;
    QTemporaryDir dir;
    GameState before;
    DefaultSettings(before);
    before.Set.GameSound = stored;
    QVERIFY(WriteSettings(before, settingsFileIn(dir.path())));
    AppServices services = testServices();
    services.settings = settingsFileIn(dir.path());
    services.realSound = true;
    services.soundDir = QStringLiteral(TARNOK_SOUND_DIR);
    services.soundModule = QStringLiteral(TARNOK_SOUND_MODULE);
    DialogRecorder dialogs;
    CueRecorder cues;
    FormMain w(nullptr, services);
    QAction* sound = action(w, QStringLiteral("MnuViewSound"));
    // The audio system is asked once the window is up.
    QTRY_VERIFY(!sound->isEnabled());
    QVERIFY(!sound->isChecked());
    QVERIFY(!w.sound().isOn());
    QVERIFY(!w.sound().available());
    click(command(w, 2));
    QVERIFY(cues.cues.empty());
    QVERIFY(w.close());
    GameState back;
    QCOMPARE(ReadSettings(back, services.settings), ReadResult::Read);
    QCOMPARE(back.Set.GameSound, stored);
}

namespace {
struct PaintSeen : QObject {
    bool seen = false;
    bool eventFilter(QObject*, QEvent* e) override {
        if (e->type() == QEvent::Paint) seen = true;
        return false;
    }
};
} // namespace

// Work that can wait (the first settings file, the sound, the icon) runs once the
// window has been painted, never before; a window that is not shown runs it at
// the first pass of the event loop.
void TestAppSettings::deferredWorkWaitsForTheFirstPaint() {
    QTemporaryDir dir;
    {
        WindowWithFile w(dir.path());
        PaintSeen paint;
        w.window->centralWidget()->installEventFilter(&paint);
        bool ran = false;
        bool paintedFirst = false;
        w.window->afterFirstPaint([&] {
            ran = true;
            paintedFirst = paint.seen;
        });
        QVERIFY(!QFile::exists(w.path));
        w.window->show();
        QTRY_VERIFY(ran);
        QVERIFY(paintedFirst);
        QVERIFY(QFile::exists(w.path)); // the first start's defaults, after the paint too
        // Once painted, a task runs on the next pass.
        bool later = false;
        w.window->afterFirstPaint([&] { later = true; });
        QVERIFY(!later);
        QTRY_VERIFY(later);
        w.window->close();
    }
    QTemporaryDir other;
    WindowWithFile hidden(other.path());
    bool ran = false;
    hidden.window->afterFirstPaint([&] { ran = true; });
    QTRY_VERIFY(ran);
    QVERIFY(!hidden.window->isVisible());
}
