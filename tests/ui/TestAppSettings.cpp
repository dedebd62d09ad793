#include "TestAppSettings.h"

#include "UiFixture.h"
#include "settings/SettingsFile.h"

#include <QCloseEvent>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QRadioButton>
#include <QStringDecoder>
#include <QStringEncoder>
#include <QTemporaryDir>
#include <QTimer>
#include <QtTest>

#include <functional>
#include <set>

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

void writeAll(const QString& path, const QByteArray& bytes) {
    QFile f(path);
    QVERIFY(f.open(QIODevice::WriteOnly));
    QCOMPARE(f.write(bytes), bytes.size());
}

// Lines as the file holds them: Windows-1251, ended by CR LF but the last.
QByteArray fileOf(const QStringList& lines) {
    QStringEncoder cp1251("windows-1251");
    return cp1251.encode(lines.join(QStringLiteral("\r\n")));
}

// The default file with some lines put in place of the default ones. Colours
// are not drawn at random, so a session that changes nothing writes it back as
// it was.
QByteArray defaultFileWith(const QStringList& replaced) {
    GameState g;
    DefaultSettings(g);
    g.Set.meColorRandom = false;
    g.Set.adverColorRandom = false;
    QStringDecoder cp1251("windows-1251");
    QStringList lines = QString(cp1251.decode(settingsText(g))).split(QStringLiteral("\r\n"));
    for (const QString& line : replaced) {
        const QString key = line.section(QLatin1Char('='), 0, 0) + QLatin1Char('=');
        for (QString& l : lines)
            if (l.startsWith(key)) l = line;
    }
    return fileOf(lines);
}

bool checkedAlone(FormMain& w, const QString& items, int count, int k) {
    for (int i = 0; i < count; ++i)
        if (action(w, items.arg(i))->isChecked() != (i == k)) return false;
    return true;
}

bool barsIn(FormMain& w, bool mine, const QColor& colour) {
    for (int ship = 0; ship < ShipCount; ++ship)
        if ((mine ? meBar(w, ship) : adverBar(w, ship))->back() != colour) return false;
    return true;
}

// The TCP ports this process listens on, from the kernel's socket tables.
std::set<int> listeningPorts() {
    std::set<QString> inodes;
    const QDir fds(QStringLiteral("/proc/self/fd"));
    for (const QString& fd :
         fds.entryList(QDir::NoDotAndDotDot | QDir::AllEntries | QDir::System)) {
        const QString target = QFile::symLinkTarget(fds.filePath(fd));
        if (target.contains(QStringLiteral("socket:[")))
            inodes.insert(target.section(QLatin1Char('['), 1).chopped(1));
    }
    std::set<int> ports;
    for (const char* table : {"/proc/net/tcp", "/proc/net/tcp6"}) {
        const QList<QByteArray> lines = readAll(QString::fromLatin1(table)).split('\n');
        for (const QByteArray& line : lines.mid(1)) {
            const QList<QByteArray> f = line.simplified().split(' ');
            // sl local_address rem_address st ... inode; 0A is LISTEN.
            if (f.size() < 10 || f[3] != "0A" || !inodes.count(QString::fromLatin1(f[9]))) continue;
            ports.insert(f[1].mid(f[1].lastIndexOf(':') + 1).toInt(nullptr, 16));
        }
    }
    return ports;
}

// Where the window shows a stored value.
enum class Shown {
    Layout,   // a section header, an empty line or the version line
    State,    // no control: only the state holds it
    Window,   // the menus, the side panels, the timers
    Admirals, // the Admirals table
    Network,  // the network panel
};

struct StoredValue {
    QString line;
    Shown where;
    std::function<bool(FormMain&)> shown;
};

// Every line of the file, each value other than its default, with what the
// window shows of it.
std::vector<StoredValue> everyStoredValue() {
    const auto stateIs = [](auto field, auto value) {
        return [field, value](FormMain& w) { return w.state().Set.*field == value; };
    };
    const auto unchecked = [](const char* item) {
        return [item](FormMain& w) {
            QAction* a = action(w, QString::fromLatin1(item));
            return !a->isChecked() && a->isEnabled();
        };
    };
    std::vector<StoredValue> v = {
        {"[General]", Shown::Layout, {}},
        {"Application=Tarnok v1.4", Shown::Layout, {}},
        {"AppHelpFile=/opt/Справка/Тарнок.html", Shown::State,
         stateIs(&Settings::AppHelpFile, QStringLiteral("/opt/Справка/Тарнок.html"))},
        {"CurName=Капитан Немо", Shown::Window,
         [](FormMain& w) {
             return label(w, QStringLiteral("LabelMeName"))->text() ==
                    QStringLiteral(" Капитан Немо ");
         }},
        {"", Shown::Layout, {}},
        {"[Options]", Shown::Layout, {}},
        // No sound server is asked here: the check mark is the file's.
        {"GameSound=0", Shown::Window, unchecked("MnuViewSound")},
        {"FlagAnimateBomb=0", Shown::Window, unchecked("MnuViewAniBomb")},
        {"StepAnimateBomb=250", Shown::State, stateIs(&Settings::StepAnimateBomb, 250)},
        {"FlagAnimateExplode=0", Shown::Window, unchecked("MnuViewAniExplode")},
        {"NMove=12", Shown::State, stateIs(&Settings::NMove, 12)},
        {"NPeriod=2000", Shown::State, stateIs(&Settings::NPeriod, 2000)},
        {"NExplode=15", Shown::State, stateIs(&Settings::NExplode, 15)},
        {"FlagShowEmptyCell=0", Shown::Window, unchecked("MnuViewEmptyCell")},
        {"FlagLevel=2", Shown::Window,
         [](FormMain& w) {
             return checkedAlone(w, QStringLiteral("MnuViewLevel1(%1)"), 3, 2) &&
                    frame(w, QStringLiteral("FrameAdver"))->property("caption").toString() ==
                        QStringLiteral("Компьютер (Новичок)");
         }},
        {"ValColorMe=4", Shown::Window,
         [](FormMain& w) {
             return checkedAlone(w, QStringLiteral("MnuViewMeColor1(%1)"), 6, 4) &&
                    barsIn(w, true, shipColor(4));
         }},
        {"ValColorAdver=3", Shown::Window,
         [](FormMain& w) {
             return checkedAlone(w, QStringLiteral("MnuViewAdverColor1(%1)"), 6, 3) &&
                    barsIn(w, false, shipColor(3));
         }},
        {"FlagMeColorRnd=0", Shown::Window, unchecked("MnuViewMeColorRnd")},
        {"FlagAdverColorRnd=0", Shown::Window, unchecked("MnuViewAdverColorRnd")},
        {"ShipBlinkInterval=300", Shown::Window,
         [](FormMain& w) {
             return w.findChild<QTimer*>(QStringLiteral("TimerShipBlink"))->interval() == 300 &&
                    w.findChild<QTimer*>(QStringLiteral("TimerShipBlink1"))->interval() == 300;
         }},
        {"PauseInterval=700", Shown::State, stateIs(&Settings::PauseInterval, 700)},
        {"", Shown::Layout, {}},
        {"[Network]", Shown::Layout, {}},
        {"LocalPortNum=2184", Shown::State, stateIs(&Settings::LocalPortNum, 2184)},
        {"TextIPAdver=10.20.30.40", Shown::Network,
         [](FormMain& w) {
             return w.findChild<QLineEdit*>(QStringLiteral("TextIPAdver"))->text() ==
                    QStringLiteral("10.20.30.40");
         }},
        {"OptionServer=0", Shown::Network,
         [](FormMain& w) {
             return w.findChild<QRadioButton*>(QStringLiteral("OptionServer(1)"))->isChecked() &&
                    !w.findChild<QRadioButton*>(QStringLiteral("OptionServer(0)"))->isChecked();
         }},
        {"", Shown::Layout, {}},
        {"[Liders]", Shown::Layout, {}},
    };
    const QStringList names = {QStringLiteral("Нахимов"),     QStringLiteral("Ушаков"),
                               QStringLiteral("Макаров"),     QStringLiteral("Корнилов"),
                               QStringLiteral("Истомин"),     QStringLiteral("Лазарев"),
                               QStringLiteral("Сенявин"),     QStringLiteral("Головнин"),
                               QStringLiteral("Крузенштерн"), QStringLiteral("Юнга")};
    for (int n = 1; n <= LiderRows; ++n) {
        const QString name = names[n - 1];
        const QString shots = QString::number(20 + 3 * n);
        v.push_back(
            {QStringLiteral("LiderName(%1)=%2").arg(n).arg(name), Shown::Admirals,
             [n, name](FormMain& w) {
                 return w.findChild<QLineEdit*>(QStringLiteral("TextLiders(%1)").arg(n))->text() ==
                        name;
             }});
        v.push_back({QStringLiteral("LiderRat(%1)=%2").arg(n).arg(shots), Shown::Admirals,
                     [n, shots](FormMain& w) {
                         return label(w, QStringLiteral("LabelRat(%1)").arg(n))->text() == shots;
                     }});
    }
    return v;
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
    stored.Set.level = Level::Professional;
    stored.Set.sound = false;
    stored.Set.animateBomb = false;
    stored.Set.ValColorMe = 5;
    stored.Set.meColorRandom = false;
    stored.Set.NMove = 5; // out of range: back to 30
    stored.Set.CurName = QStringLiteral("Капитан");
    stored.Set.server = false;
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

// A file with no default value anywhere: the window shows each value it has a
// control for, the panels made on first use included, and shut-down writes the
// file back byte for byte.
void TestAppSettings::everyStoredValueRoundTrips() {
    const std::vector<StoredValue> values = everyStoredValue();
    QStringList lines;
    for (const StoredValue& v : values)
        lines << v.line;
    const QByteArray stored = fileOf(lines);
    QCOMPARE(lines.size(), 48);

    QTemporaryDir dir;
    writeAll(settingsFileIn(dir.path()).path, stored);
    WindowWithFile w(dir.path());
    FormMain& f = *w.window;
    f.show();
    QVERIFY(QTest::qWaitForWindowExposed(&f));
    const auto check = [&](Shown where) {
        for (const StoredValue& v : values)
            if (v.where == where) QVERIFY2(v.shown(f), qPrintable(v.line));
    };
    check(Shown::State);
    check(Shown::Window);
    action(f, QStringLiteral("MnuGameLiders"))->trigger();
    QTRY_VERIFY(frame(f, QStringLiteral("FrameLiders")));
    check(Shown::Admirals);
    click(f.findChild<QPushButton*>(QStringLiteral("CommandLiders")));
    action(f, QStringLiteral("MnuGameNewNet"))->trigger();
    QTRY_VERIFY(frame(f, QStringLiteral("FrameNetParam")));
    check(Shown::Network);

    QVERIFY(f.close());
    QCOMPARE(w.dialogs.boxes, QStringList());
    QCOMPARE(readAll(w.path), stored);
}

// Choosing one side's colour leaves the other side's colour and setting as they
// are, at start-up and from the menu.
void TestAppSettings::colourHandlersKeepToTheirSide() {
    QTemporaryDir dir;
    writeAll(settingsFileIn(dir.path()).path,
             defaultFileWith({QStringLiteral("ValColorMe=5"), QStringLiteral("ValColorAdver=4"),
                              QStringLiteral("FlagMeColorRnd=0"),
                              QStringLiteral("FlagAdverColorRnd=0")}));
    WindowWithFile w(dir.path());
    FormMain& f = *w.window;
    QVERIFY(barsIn(f, true, shipColor(5)));
    QVERIFY(barsIn(f, false, shipColor(4)));
    action(f, QStringLiteral("MnuViewMeColor1(1)"))->trigger();
    QVERIFY(barsIn(f, true, shipColor(1)));
    QVERIFY(barsIn(f, false, shipColor(4)));
    QCOMPARE(f.state().Set.ValColorAdver, Integer{4});
    action(f, QStringLiteral("MnuViewAdverColor1(0)"))->trigger();
    QVERIFY(barsIn(f, true, shipColor(1)));
    QVERIFY(barsIn(f, false, shipColor(0)));
    QCOMPARE(f.state().Set.ValColorMe, Integer{1});
    // A new game with both "Случайный" off keeps both.
    action(f, QStringLiteral("MnuGameNewComp"))->trigger();
    QVERIFY(barsIn(f, true, shipColor(1)));
    QVERIFY(barsIn(f, false, shipColor(0)));
    QVERIFY(f.close());
    GameState back;
    QCOMPARE(ReadSettings(back, settingsFileIn(dir.path())), ReadResult::Read);
    QCOMPARE(back.Set.ValColorMe, Integer{1});
    QCOMPARE(back.Set.ValColorAdver, Integer{0});
}

// A settings file that exists but cannot be opened (here a folder by its name,
// which root cannot open either; tst_app tries a file without read permission as
// another user): the session runs on the defaults, the person is told once, at
// start, and nothing is written over it at shut-down.
void TestAppSettings::unreadableFileIsNeverWrittenOver() {
    QTemporaryDir dir;
    const QString path = settingsFileIn(dir.path()).path;
    QVERIFY(QDir(dir.path()).mkdir(QStringLiteral("Tarnok.ini")));
    WindowWithFile w(dir.path());
    FormMain& f = *w.window;
    f.show();
    const QStringList told = {QStringLiteral("Не удалось прочитать настройки из файла %1.\n"
                                             "Игра идет с настройками по умолчанию, и изменения "
                                             "настроек не будут сохранены.")
                                  .arg(QDir::toNativeSeparators(path))};
    QTRY_COMPARE(w.dialogs.boxes, told);
    QCOMPARE(label(f, QStringLiteral("LabelMeName"))->text(), QStringLiteral(" Вы "));
    QVERIFY(action(f, QStringLiteral("MnuViewLevel1(1)"))->isChecked());
    // The session's changes live on in memory.
    action(f, QStringLiteral("MnuViewLevel1(0)"))->trigger();
    action(f, QStringLiteral("MnuGameNewComp"))->trigger();
    QVERIFY(action(f, QStringLiteral("MnuViewLevel1(0)"))->isChecked());
    QVERIFY(f.close());
    QCOMPARE(w.dialogs.boxes, told); // nothing more at shut-down
    QVERIFY(QFileInfo(path).isDir());
    QCOMPARE(QDir(dir.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
             QStringList{QStringLiteral("Tarnok.ini")});
}

// A file far over the size limit is read from its first lines and written back
// as the usual 48.
void TestAppSettings::oversizedFileIsReadAndWrittenBack() {
    QTemporaryDir dir;
    const QString path = settingsFileIn(dir.path()).path;
    const QByteArray stored =
        defaultFileWith({QStringLiteral("CurName=Капитан"), QStringLiteral("LiderName(10)=Юнга")});
    writeAll(path, stored + "\r\n" + QByteArray(3 << 20, ';'));
    WindowWithFile w(dir.path());
    FormMain& f = *w.window;
    QCOMPARE(label(f, QStringLiteral("LabelMeName"))->text(), QStringLiteral(" Капитан "));
    QVERIFY(f.close());
    QCOMPARE(w.dialogs.boxes, QStringList());
    QCOMPARE(readAll(path), stored);
}

void TestAppSettings::portOutsideTheRange_data() {
    QTest::addColumn<int>("port");
    QTest::addColumn<bool>("server");
    for (const int port : {-70000, 0, 70000, -1, 65536})
        for (const bool server : {true, false})
            QTest::addRow("%d, %s", port, server ? "server" : "client") << port << server;
}

// A port outside 1..65535 is said as the file gives it, nothing listens or
// connects, and the file keeps it.
void TestAppSettings::portOutsideTheRange() {
    QFETCH(int, port);
    QFETCH(bool, server);
    QTemporaryDir dir;
    const QByteArray stored =
        defaultFileWith({QStringLiteral("LocalPortNum=%1").arg(port),
                         QStringLiteral("OptionServer=%1").arg(server ? -1 : 0),
                         QStringLiteral("TextIPAdver=127.0.0.1")});
    writeAll(settingsFileIn(dir.path()).path, stored);
    WindowWithFile w(dir.path());
    FormMain& f = *w.window;
    f.show();
    QVERIFY(QTest::qWaitForWindowExposed(&f));
    action(f, QStringLiteral("MnuGameNewNet"))->trigger();
    QTRY_VERIFY(frame(f, QStringLiteral("FrameNetParam")));
    QCOMPARE(f.findChild<QRadioButton*>(QStringLiteral("OptionServer(0)"))->isChecked(), server);
    const std::set<int> before = listeningPorts();
    const QString statusBefore = status(f);

    click(f.findChild<QPushButton*>(QStringLiteral("CommandConnection")));
    QCOMPARE(w.dialogs.boxes,
             QStringList{QStringLiteral("Неверный номер порта %1: номер порта должен быть от 1 "
                                        "до 65535. Его задает параметр LocalPortNum в файле "
                                        "настроек %2")
                             .arg(port)
                             .arg(QDir::toNativeSeparators(w.path))});
    QCOMPARE(listeningPorts(), before);
    QCOMPARE(status(f), statusBefore);
    QVERIFY(frame(f, QStringLiteral("FrameNetParam"))->isVisible());
    QCOMPARE(status(f, 1), QStringLiteral("Соединение отсутствует "));

    QVERIFY(f.close());
    QCOMPARE(readAll(w.path), stored);
}

void TestAppSettings::portNotANumber_data() {
    QTest::addColumn<QString>("value");
    QTest::newRow("letters") << "abc";
    QTest::newRow("a number and letters") << "18400x";
    QTest::newRow("Cyrillic") << "порт";
}

// A LocalPortNum that is no number is quoted as the file has it (not as a
// number the person never wrote), nothing listens or connects, and the file
// keeps it as it was.
void TestAppSettings::portNotANumber() {
    QFETCH(QString, value);
    for (const bool server : {true, false}) {
        QTemporaryDir dir;
        const QByteArray stored =
            defaultFileWith({QStringLiteral("LocalPortNum=") + value,
                             QStringLiteral("OptionServer=%1").arg(server ? -1 : 0),
                             QStringLiteral("TextIPAdver=127.0.0.1")});
        writeAll(settingsFileIn(dir.path()).path, stored);
        WindowWithFile w(dir.path());
        FormMain& f = *w.window;
        f.show();
        QVERIFY(QTest::qWaitForWindowExposed(&f));
        action(f, QStringLiteral("MnuGameNewNet"))->trigger();
        const std::set<int> before = listeningPorts();
        click(f.findChild<QPushButton*>(QStringLiteral("CommandConnection")));
        QCOMPARE(w.dialogs.boxes,
                 QStringList{QStringLiteral("Неверный номер порта %1: номер порта должен быть от "
                                            "1 до 65535. Его задает параметр LocalPortNum в "
                                            "файле настроек %2")
                                 .arg(value, QDir::toNativeSeparators(w.path))});
        QCOMPARE(listeningPorts(), before);
        QVERIFY(frame(f, QStringLiteral("FrameNetParam"))->isVisible());
        QCOMPARE(f.link().state(), LinkState::Closed);
        QVERIFY(f.close());
        QCOMPARE(readAll(w.path), stored);
    }
}

// A session that never opens the network panel writes back the stored role and
// address as they were; one that changes them in the panel writes the change.
void TestAppSettings::networkPanelValuesSurviveASession() {
    QTemporaryDir dir;
    GameState stored;
    DefaultSettings(stored);
    stored.Set.server = false;
    stored.Set.TextIPAdver = QStringLiteral("host.example");
    QVERIFY(WriteSettings(stored, settingsFileIn(dir.path())));
    {
        WindowWithFile w(dir.path());
        QVERIFY(w.window->close());
    }
    GameState back;
    QCOMPARE(ReadSettings(back, settingsFileIn(dir.path())), ReadResult::Read);
    QCOMPARE(back.Set.server, false);
    QCOMPARE(back.Set.TextIPAdver, QStringLiteral("host.example"));

    WindowWithFile w(dir.path());
    FormMain& f = *w.window;
    action(f, QStringLiteral("MnuGameNewNet"))->trigger();
    QTRY_VERIFY(f.findChild<QLineEdit*>(QStringLiteral("TextIPAdver")));
    f.findChild<QRadioButton*>(QStringLiteral("OptionServer(0)"))->click();
    f.findChild<QLineEdit*>(QStringLiteral("TextIPAdver"))->setText(QStringLiteral("10.0.0.2"));
    QVERIFY(f.close());
    QCOMPARE(ReadSettings(back, settingsFileIn(dir.path())), ReadResult::Read);
    QCOMPARE(back.Set.server, true);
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
    QCOMPARE(back.Set.showEmptyCells, false);
    QCOMPARE(back.Set.sound, false);
    QCOMPARE(back.Set.level, Level::Novice);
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
    if (!closed) QCOMPARE(f.state().gameOn, true);
}

void TestAppSettings::lossOfActivationDuringADrag() {
    Ui ui;
    QVERIFY(ui.open());
    FormMain& w = ui.w();
    SeaLabel* bar = meBar(w, 2);
    const QRect home = bar->geometry();
    QTest::mousePress(bar, Qt::LeftButton, {}, QPoint(5, 5));
    QTest::mouseMove(bar, QPoint(5, -100));
    QCOMPARE(ui.g().dragging, true);
    ui.cues.clear();
    w.appDeactivated();
    QCOMPARE(ui.g().dragging, false);
    QCOMPARE(bar->geometry(), home);
    QCOMPARE(status(w), QStringLiteral("Отмена перемещения корабля"));
    QVERIFY(ui.cues.cues.empty()); // no sound
    w.appDeactivated();            // nothing more to cut short
    QCOMPARE(status(w), QStringLiteral("Отмена перемещения корабля"));
}

void TestAppSettings::noSoundServerKeepsTheStoredChoice_data() {
    QTest::addColumn<bool>("stored");
    QTest::newRow("stored on") << true;
    QTest::newRow("stored off") << false;
}

// Without a sound server "Звук" goes off and cannot be turned on, no cue plays,
// and shut-down writes back the choice the file held: this session could not
// try it.
void TestAppSettings::noSoundServerKeepsTheStoredChoice() {
    QFETCH(bool, stored);
    NoSoundServer none;
    QTemporaryDir dir;
    GameState before;
    DefaultSettings(before);
    before.Set.sound = stored;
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
    QCOMPARE(back.Set.sound, stored);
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
