#include "TestSettingsPlaces.h"

#include "AppFixture.h"
#include "settings/SettingsFile.h"

#include <QDir>
#include <QFileInfo>
#include <QtTest>

#include <sys/stat.h>
#include <unistd.h>

using namespace tarnok;
using namespace tarnok::test;

namespace {

// The game's start-up and shut-down, built for tests (see settings_probe.cpp).
const QString Probe = QStringLiteral(TARNOK_SETTINGS_PROBE);

const QString CantRead = QStringLiteral(
    "Не удалось прочитать настройки из файла %1. Игра идет с настройками по умолчанию, и "
    "изменения настроек не будут сохранены.");

// A person's settings: a name, a level and a row of the Admirals table of their own.
QByteArray personsFile(const QString& name, Level level) {
    GameState g;
    DefaultSettings(g);
    g.Set.CurName = name;
    g.Set.level = level;
    g.Set.meColorRandom = false;
    g.Set.adverColorRandom = false;
    g.LiderName[1] = QStringLiteral("Нахимов");
    g.LiderRat[1] = 21;
    return settingsText(g);
}

mode_t modeOf(const QString& path) {
    struct stat st {};
    return ::stat(QFile::encodeName(path).constData(), &st) == 0 ? st.st_mode & 07777 : 0;
}

void setMode(const QString& path, mode_t mode) {
    QCOMPARE(::chmod(QFile::encodeName(path).constData(), mode), 0);
}

// The game's folder with the game in it; `writable` for the runner or not.
QString gameFolder(const Sandbox& box, bool writable) {
    const QString dir = box.path(QStringLiteral("game"));
    QDir().mkpath(dir);
    if (!box.copyExecutable(Probe, dir + QStringLiteral("/Tarnok"))) return QString();
    if (writable) box.giveToRunner(dir);
    ::chmod(QFile::encodeName(dir).constData(), writable ? 0755 : 0555);
    return dir;
}

QStringList entries(const QString& dir) {
    return QDir(dir).entryList(
        QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot | QDir::System, QDir::Name);
}

} // namespace

void TestSettingsPlaces::initTestCase() {
    if (switchesUser())
        qInfo("running the game as uid %u through setpriv", static_cast<unsigned>(runnerUid()));
    else
        qInfo("running the game as this user (uid %u)", static_cast<unsigned>(runnerUid()));
}

// A folder the person can write keeps the file beside the game, as always.
void TestSettingsPlaces::writableFolderKeepsTheFileBesideTheGame() {
    Sandbox box;
    QVERIFY(box.isValid());
    const QString game = gameFolder(box, true);
    QVERIFY(!game.isEmpty());
    const QString beside = game + QStringLiteral("/Tarnok.ini");
    QVERIFY(box.writeFile(beside, personsFile(QStringLiteral("Капитан"), Level::Professional)));
    box.giveToRunner(beside);

    const Run r = box.run(game + QStringLiteral("/Tarnok"), {QStringLiteral("2")});
    QVERIFY2(r.finished && r.exitCode == 0, qPrintable(r.err));
    QCOMPARE(r.values(QStringLiteral("box")), QStringList());
    QCOMPARE(r.value(QStringLiteral("name")), QStringLiteral("Капитан"));
    QCOMPARE(Sandbox::readFile(beside), personsFile(QStringLiteral("Капитан"), Level::Novice));
    QVERIFY(!QFileInfo::exists(box.perUserFile()));
}

// The executable's folder cannot be written: the file beside it is read while
// there is no per-user file, the session is written to the per-user file, and
// that one is read from then on. The file beside the game is never touched.
void TestSettingsPlaces::readOnlyFolderCarriesTheFileOver() {
    Sandbox box;
    QVERIFY(box.isValid());
    const QString game = gameFolder(box, false);
    QVERIFY(!game.isEmpty());
    const QString beside = game + QStringLiteral("/Tarnok.ini");
    const QByteArray stored = personsFile(QStringLiteral("Капитан"), Level::Professional);
    setMode(game, 0755);
    QVERIFY(box.writeFile(beside, stored));
    setMode(game, 0555);

    Run r = box.run(game + QStringLiteral("/Tarnok"), {QStringLiteral("2")});
    QVERIFY2(r.finished && r.exitCode == 0, qPrintable(r.err));
    QCOMPARE(r.values(QStringLiteral("box")), QStringList());
    QCOMPARE(r.value(QStringLiteral("name")), QStringLiteral("Капитан"));
    QCOMPARE(r.value(QStringLiteral("level")), QStringLiteral("0"));
    QCOMPARE(r.value(QStringLiteral("admiral")), QStringLiteral("Нахимов"));
    QCOMPARE(Sandbox::readFile(box.perUserFile()),
             personsFile(QStringLiteral("Капитан"), Level::Novice));
    QCOMPARE(Sandbox::readFile(beside), stored);
    QCOMPARE(entries(game), (QStringList{QStringLiteral("Tarnok"), QStringLiteral("Tarnok.ini")}));

    // Whatever the file beside the game says now, the per-user file is read.
    QVERIFY(box.writeFile(beside, personsFile(QStringLiteral("Другой"), Level::Specialist)));
    r = box.run(game + QStringLiteral("/Tarnok"));
    QVERIFY2(r.finished && r.exitCode == 0, qPrintable(r.err));
    QCOMPARE(r.values(QStringLiteral("box")), QStringList());
    QCOMPARE(r.value(QStringLiteral("name")), QStringLiteral("Капитан"));
    QCOMPARE(r.value(QStringLiteral("level")), QStringLiteral("2"));
    QCOMPARE(Sandbox::readFile(box.perUserFile()),
             personsFile(QStringLiteral("Капитан"), Level::Novice));
    QCOMPARE(Sandbox::readFile(beside), personsFile(QStringLiteral("Другой"), Level::Specialist));
}

void TestSettingsPlaces::unreadableFileIsLeftAlone_data() {
    QTest::addColumn<bool>("folderWritable");
    QTest::addColumn<bool>("perUser"); // the unreadable file is the per-user one
    QTest::newRow("beside the game, folder writable") << true << false;
    QTest::newRow("beside the game, folder read-only") << false << false;
    QTest::newRow("per-user, folder read-only") << false << true;
}

// A file without read permission ("chmod a-r") is neither read nor written:
// the session runs on the defaults, the person is told once, at start, and
// the file, its permissions and its folder are as they were.
void TestSettingsPlaces::unreadableFileIsLeftAlone() {
    QFETCH(bool, folderWritable);
    QFETCH(bool, perUser);
    Sandbox box;
    QVERIFY(box.isValid());
    const QString game = gameFolder(box, folderWritable);
    QVERIFY(!game.isEmpty());
    const QString beside = game + QStringLiteral("/Tarnok.ini");
    const QString unreadable = perUser ? box.perUserFile() : beside;
    const QByteArray stored = personsFile(QStringLiteral("Капитан"), Level::Professional);
    setMode(game, 0755);
    QVERIFY(box.writeFile(beside, perUser ? personsFile(QStringLiteral("Другой"), Level::Specialist)
                                          : stored));
    setMode(game, folderWritable ? 0755 : 0555);
    if (perUser) {
        QVERIFY(QDir().mkpath(QFileInfo(unreadable).path()));
        box.giveToRunner(box.path(QStringLiteral("home/.config")));
        box.giveToRunner(QFileInfo(unreadable).path());
        QVERIFY(box.writeFile(unreadable, stored));
    }
    box.giveToRunner(unreadable);
    setMode(unreadable, 0200);
    const QStringList gameFiles = entries(game);
    const QStringList perUserFiles = entries(box.home());

    const Run r = box.run(game + QStringLiteral("/Tarnok"), {QStringLiteral("0")});
    QVERIFY2(r.finished && r.exitCode == 0, qPrintable(r.err));
    QCOMPARE(r.values(QStringLiteral("box")),
             QStringList{CantRead.arg(QDir::toNativeSeparators(unreadable))});
    QCOMPARE(r.value(QStringLiteral("name")), QStringLiteral("Вы"));
    QCOMPARE(r.value(QStringLiteral("level")), QStringLiteral("1"));
    QCOMPARE(r.value(QStringLiteral("admiral")), QStringLiteral("Адмирал"));

    QCOMPARE(modeOf(unreadable), mode_t{0200});
    setMode(unreadable, 0600);
    QCOMPARE(Sandbox::readFile(unreadable), stored);
    QCOMPARE(entries(game), gameFiles);
    QCOMPARE(entries(box.home()), perUserFiles);
    if (!perUser) QVERIFY(!QFileInfo::exists(box.perUserFile()));
}
