/*
 * Starts the game in a fresh sandbox under a controlled locale and command line, and judges its
 * choice of language from what the process leaves behind. For a valid choice the test waits for
 * the window, then searches the raw bytes of the settings file for the Russian or English default
 * names. For an invalid choice the process has to end by itself, so its exit status, both output
 * streams and the files in its folder are checked instead. Both tests set the locale through
 * localeOf.
 */
#include "TestLanguageChoice.h"

#include "AppFixture.h"

#include <QDir>
#include <QFileInfo>
#include <QStringEncoder>
#include <QtTest>

using namespace tarnok::test;

namespace {

// localeOf clears these before it applies a row. A variable left over from the caller could decide
// the result: an inherited LC_ALL, for example, outranks the row's LANG.
const QStringList LocaleVariables = {QStringLiteral("LANGUAGE"), QStringLiteral("LC_ALL"),
                                     QStringLiteral("LC_MESSAGES"), QStringLiteral("LANG")};

// The locale of the row alone: what the caller had is taken away first.
std::function<void(QProcessEnvironment&)> localeOf(const QStringList& variables) {
    // The list is captured by value because the callback is used after localeOf has returned. Each
    // entry is split at its first equals sign, so a further one would stay in the value.
    return [variables](QProcessEnvironment& env) {
        for (const QString& name : LocaleVariables)
            env.remove(name);
        for (const QString& v : variables)
            env.insert(v.section(u'=', 0, 0), v.section(u'=', 1));
    };
}

// The settings file is searched as bytes, so Russian text must be encoded like the file before it
// can match.
QByteArray cp1251(const QString& text) {
    QStringEncoder encoder("windows-1251");
    return encoder.encode(text);
}

} // namespace

void TestLanguageChoice::firstStartWritesDefaultsInItsLanguage_data() {
    QTest::addColumn<QStringList>("locale");
    QTest::addColumn<QStringList>("args");
    QTest::addColumn<bool>("english");
    QTest::newRow("LANG=en_US.UTF-8") << QStringList{"LANG=en_US.UTF-8"} << QStringList() << true;
    QTest::newRow("LANG=ru_RU.UTF-8") << QStringList{"LANG=ru_RU.UTF-8"} << QStringList() << false;
    // LC_ALL outranks LANG, so the C locale decides here although LANG names English, and C leads
    // to Russian.
    QTest::newRow("LC_ALL=C") << QStringList{"LC_ALL=C", "LANG=en_US.UTF-8"} << QStringList()
                              << false;
    QTest::newRow("no locale at all") << QStringList() << QStringList() << false;
    QTest::newRow("LANG=de_DE.UTF-8") << QStringList{"LANG=de_DE.UTF-8"} << QStringList() << true;
    QTest::newRow("LANGUAGE=en with LANG=ru")
        << QStringList{"LANGUAGE=en", "LANG=ru_RU.UTF-8"} << QStringList() << true;
    // The option beats the locale variables, whichever language they name; this row and the next
    // also cover both spellings, with a space and with an equals sign.
    QTest::newRow("--language en against a Russian locale")
        << QStringList{"LANG=ru_RU.UTF-8", "LC_ALL=ru_RU.UTF-8"} << QStringList{"--language", "en"}
        << true;
    QTest::newRow("--language=ru against an English locale")
        << QStringList{"LANGUAGE=en", "LANG=en_US.UTF-8"} << QStringList{"--language=ru"} << false;
}

// The file written at the first start holds the Admirals rows and the person's
// name the game makes up, in the language it chose, in Windows-1251.
void TestLanguageChoice::firstStartWritesDefaultsInItsLanguage() {
    QFETCH(QStringList, locale);
    QFETCH(QStringList, args);
    QFETCH(bool, english);
    Sandbox box;
    QVERIFY(box.isValid());
    RunningGame game(box, args, localeOf(locale));
    QVERIFY2(game.up(), qPrintable(game.process.readAllStandardError()));
    const QByteArray file = Sandbox::readFile(game.ini);
    const QByteArray admiral = english ? QByteArray("Admiral") : cp1251(QStringLiteral("Адмирал"));
    const QByteArray other = english ? cp1251(QStringLiteral("Адмирал")) : QByteArray("Admiral");
    // Including the line end makes the whole value count: row 1 must read exactly
    // LiderName(1)=Admiral in English.
    for (int row = 1; row <= 10; ++row)
        QVERIFY2(file.contains("LiderName(" + QByteArray::number(row) + ")=" + admiral + "\r\n"),
                 file.constData());
    QVERIFY(!file.contains(other));
    const QByteArray you = english ? QByteArray("You") : cp1251(QStringLiteral("Вы"));
    QVERIFY2(file.contains("CurName=" + you + "\r\n"), file.constData());
    QCOMPARE(file.count("\r\n"), 47);
}

void TestLanguageChoice::badLanguageOptionEndsTheGame_data() {
    QTest::addColumn<QStringList>("args");
    QTest::addColumn<QString>("message");
    QTest::newRow("--language xx") << QStringList{"--language", "xx"}
                                   << "Tarnok: unknown language \"xx\" for --language: ru or en\n";
    QTest::newRow("--language=de") << QStringList{"--language=de"}
                                   << "Tarnok: unknown language \"de\" for --language: ru or en\n";
    QTest::newRow("--language alone")
        << QStringList{"--language"} << "Tarnok: --language needs a value: ru or en\n";
}

// A bad choice of language ends the game at once with status 2 and its message
// on standard error; no window comes up and no settings file is written.
void TestLanguageChoice::badLanguageOptionEndsTheGame() {
    QFETCH(QStringList, args);
    QFETCH(QString, message);
    Sandbox box;
    QVERIFY(box.isValid());
    RunningGame game(box, args, localeOf({QStringLiteral("LANG=ru_RU.UTF-8")}));
    // up() is not used, since no window is expected; the process must end by itself within 30
    // seconds.
    QVERIFY(game.process.waitForFinished(30000));
    QCOMPARE(game.process.exitStatus(), QProcess::NormalExit);
    QCOMPARE(game.process.exitCode(), 2);
    // The toolkit may warn of the runtime folder of a game run as root.
    QStringList said;
    // Splitting removes the line end, so it is put back to match the expected message, which
    // carries one.
    for (const QString& line :
         QString::fromUtf8(game.process.readAllStandardError()).split(u'\n', Qt::SkipEmptyParts))
        if (!line.startsWith(QStringLiteral("QStandardPaths: "))) said << line + u'\n';
    QCOMPARE(said, QStringList{message});
    QCOMPARE(game.process.readAllStandardOutput(), QByteArray());
    QVERIFY(!QFileInfo::exists(game.ini));
    QVERIFY(!QFileInfo::exists(box.perUserFile()));
    // Hidden files are listed too, so a stray dot file would also fail the comparison; subfolders
    // are not listed.
    QStringList files = QDir(game.dir).entryList(QDir::Files | QDir::Hidden);
    files.sort();
    QCOMPARE(files, (QStringList{"Tarnok", "libtarnok_network.so", "libtarnok_sound.so"}));
}
