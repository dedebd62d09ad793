/*
 * Checks how the "Speak full row" option is switched off for the game in Orca's per-application
 * preferences, and when it is left alone. One test is driven by a table: each row names a starting
 * state of Orca's folder, which the test builds in a temporary directory before it calls
 * presetOrcaAppPrefs once and inspects the disk according to that same state. The other starts the
 * real game in a sandbox and looks at the file found there once the window is up. Both read the
 * result back through one JSON helper that follows Orca's own lookup path.
 */
#include "TestScreenReaderPrefs.h"

#include "AppFixture.h"
#include "ui/ScreenReaderPrefs.h"

#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>
#include <QtTest>

using namespace tarnok;
using namespace tarnok::test;

namespace {

// Orca's own preferences as it writes them at its first start (trimmed).
QByteArray userSettings(const QStringList& profiles) {
    QJsonObject all;
    for (const QString& p : profiles)
        all.insert(p, QJsonObject{{QStringLiteral("profile"), QJsonArray{p, p}}});
    return QJsonDocument(QJsonObject{{QStringLiteral("general"), QJsonObject{}},
                                     {QStringLiteral("profiles"), all}})
        .toJson();
}

// Replaces a file that is already there, but makes no folders, so callers run mkpath first. A
// short write counts as failure.
bool writeFile(const QString& path, const QByteArray& bytes) {
    QFile f(path);
    return f.open(QIODevice::WriteOnly) && f.write(bytes) == bytes.size();
}

// The value of "Speak full row" per profile, as Orca looks it up when the
// application's window becomes active: profiles -> P -> general -> key.
QMap<QString, QJsonValue> fullRowByProfile(const QByteArray& json) {
    // A profile without the key stays in the map with an undefined value, which is not equal to
    // false, so a missing option fails the comparison. Text that does not parse gives an empty
    // map. The keys come out sorted.
    QMap<QString, QJsonValue> out;
    const QJsonObject profiles =
        QJsonDocument::fromJson(json).object().value(QStringLiteral("profiles")).toObject();
    for (auto it = profiles.begin(); it != profiles.end(); ++it)
        out.insert(it.key(), it.value()
                                 .toObject()
                                 .value(QStringLiteral("general"))
                                 .toObject()
                                 .value(QStringLiteral("readFullRowInGUITable")));
    return out;
}

// What stands in Orca's folder before the call. Both switches in preset() go by it, and a value
// without a case of its own in the second one is checked as a successful write.
enum class Before {
    NoFolder,
    FolderOnly,
    Profiles,
    UnreadableProfiles,
    OwnPrefs,
    DanglingLink,
    Blocked
};

} // namespace

// The data columns carry these types through Qt's meta-type system. The macro has to stand at
// global scope, hence after the namespace is closed.
Q_DECLARE_METATYPE(Before)
Q_DECLARE_METATYPE(tarnok::OrcaPrefsOutcome)

void TestScreenReaderPrefs::preset_data() {
    QTest::addColumn<Before>("before");
    QTest::addColumn<OrcaPrefsOutcome>("outcome");
    QTest::addColumn<QStringList>("profiles"); // those given the option off
    QTest::newRow("Orca never used: nothing made")
        << Before::NoFolder << OrcaPrefsOutcome::NoOrca << QStringList();
    QTest::newRow("Orca's folder without its file: its default profile")
        << Before::FolderOnly << OrcaPrefsOutcome::Written << QStringList{"default"};
    // In sorted order, because the test compares the list with the keys of a map; the file itself
    // is written with "default" first.
    QTest::newRow("every profile of the person's")
        << Before::Profiles << OrcaPrefsOutcome::Written << QStringList{"braille", "default"};
    QTest::newRow("Orca's file unreadable: its default profile")
        << Before::UnreadableProfiles << OrcaPrefsOutcome::Written << QStringList{"default"};
    QTest::newRow("the person's own choice is kept")
        << Before::OwnPrefs << OrcaPrefsOutcome::AlreadyThere << QStringList();
    QTest::newRow("a link in their place is kept")
        << Before::DanglingLink << OrcaPrefsOutcome::AlreadyThere << QStringList();
    QTest::newRow("no room for them: told, nothing half-written")
        << Before::Blocked << OrcaPrefsOutcome::WriteFailed << QStringList();
}

void TestScreenReaderPrefs::preset() {
    QFETCH(Before, before);
    QFETCH(OrcaPrefsOutcome, outcome);
    QFETCH(QStringList, profiles);
    QTemporaryDir tmp;
    QVERIFY(tmp.isValid());
    const QString orca = tmp.filePath(QStringLiteral("orca"));
    const QString file = orcaAppPrefsFile(orca, QStringLiteral("Tarnok"));
    QCOMPARE(file, orca + QStringLiteral("/app-settings/Tarnok.conf"));
    // True is the opposite of what the preset writes, so an overwrite would show.
    const QByteArray own =
        R"({"profiles": {"default": {"general": {"readFullRowInGUITable": true}}}})";
    if (before != Before::NoFolder) QVERIFY(QDir().mkpath(orca));
    switch (before) {
    case Before::Profiles:
        QVERIFY(writeFile(orca + QStringLiteral("/user-settings.conf"),
                          userSettings({QStringLiteral("default"), QStringLiteral("braille")})));
        break;
    case Before::UnreadableProfiles:
        // Cut off inside an object, so the JSON parser rejects it.
        QVERIFY(writeFile(orca + QStringLiteral("/user-settings.conf"), "{\"profiles\": {\"x\""));
        break;
    case Before::OwnPrefs:
        QVERIFY(QDir().mkpath(orca + QStringLiteral("/app-settings")));
        QVERIFY(writeFile(file, own));
        break;
    case Before::DanglingLink:
        QVERIFY(QDir().mkpath(orca + QStringLiteral("/app-settings")));
        // The link's target is never created: a plain existence check on the link says no,
        // although the name is taken.
        QVERIFY(QFile::link(tmp.filePath(QStringLiteral("elsewhere.conf")), file));
        break;
    case Before::Blocked: // a file where the folder of applications' preferences goes
        // This blocks the folder even for root, whom permissions would not stop.
        QVERIFY(writeFile(orca + QStringLiteral("/app-settings"), "x"));
        break;
    default:
        break;
    }

    QCOMPARE(presetOrcaAppPrefs(orca, QStringLiteral("Tarnok")), outcome);

    switch (before) {
    case Before::NoFolder:
        QVERIFY(!QFileInfo::exists(orca));
        break;
    case Before::OwnPrefs:
        QCOMPARE(Sandbox::readFile(file), own);
        break;
    case Before::DanglingLink:
        QVERIFY(QFileInfo(file).isSymLink());
        // exists() follows the link, so this would fail if the preferences had been written
        // through it.
        QVERIFY(!QFileInfo::exists(tmp.filePath(QStringLiteral("elsewhere.conf"))));
        break;
    case Before::Blocked:
        QCOMPARE(Sandbox::readFile(orca + QStringLiteral("/app-settings")), QByteArray("x"));
        break;
    // FolderOnly, Profiles and UnreadableProfiles end here. The first leaves app-settings alone in
    // the folder (1 entry), the others have user-settings.conf beside it (2).
    default: {
        const auto byProfile = fullRowByProfile(Sandbox::readFile(file));
        QCOMPARE(QStringList(byProfile.keys()), profiles);
        for (const QJsonValue& v : byProfile)
            QCOMPARE(v, QJsonValue(false));
        // Nothing else of Orca's is touched.
        QCOMPARE(QDir(orca).entryList(QDir::AllEntries | QDir::NoDotAndDotDot).size(),
                 before == Before::FolderOnly ? 1 : 2);
        QCOMPARE(QDir(orca + QStringLiteral("/app-settings")).entryList(QDir::Files).size(), 1);
    }
    }
}

// The real game at its start: where Orca is used it gives itself the option
// off before its window appears; started again after the person has turned
// the option back on in Orca, it leaves their choice alone.
void TestScreenReaderPrefs::gameStartGivesThemOnce() {
    Sandbox box;
    QVERIFY(box.isValid());
    const QString orca = box.home() + QStringLiteral("/.local/share/orca");
    QVERIFY(QDir().mkpath(orca));
    QVERIFY(writeFile(orca + QStringLiteral("/user-settings.conf"),
                      userSettings({QStringLiteral("default")})));
    const QString file = orcaAppPrefsFile(orca, QStringLiteral("Tarnok"));
    {
        // The block ends this game's object before its preferences and folder are replaced below.
        RunningGame game(box);
        QVERIFY2(game.up(), qPrintable(game.process.readAllStandardError()));
        QCOMPARE(fullRowByProfile(Sandbox::readFile(file)).value(QStringLiteral("default")),
                 QJsonValue(false));
    }
    // What Orca writes when the person turns "Speak full row" back on for the
    // game: only what differs from the profile, so nothing.
    const QByteArray chosen =
        R"({"profiles": {"default": {"general": {}, "pronunciations": {}, "keybindings": {}}}})";
    // The option's key is absent here, so the game has to respect the file's presence; looking for
    // the key would make it write false again.
    QVERIFY(writeFile(file, chosen));
    // The second start must find no settings file either, since the appearance of that file is the
    // sign that the window is up.
    QVERIFY(QDir(box.path(QStringLiteral("game"))).removeRecursively()); // a fresh copy
    {
        RunningGame game(box);
        QVERIFY2(game.up(), qPrintable(game.process.readAllStandardError()));
    }
    // Compared byte by byte, so even a rewrite with the same meaning would fail.
    QCOMPARE(Sandbox::readFile(file), chosen);

    // Where Orca was never used, the game makes nothing of it.
    Sandbox fresh;
    QVERIFY(fresh.isValid());
    RunningGame game(fresh);
    QVERIFY2(game.up(), qPrintable(game.process.errorString()));
    QVERIFY(!QFileInfo::exists(fresh.home() + QStringLiteral("/.local/share/orca")));
}
