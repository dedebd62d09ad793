/*
 * Tests the settings file from its bytes up to the choice of its folder. The tests share one
 * pattern: a file is written by WriteSettings or byte by byte, read back into a game state, and
 * both the state and the bytes on disk are compared with what is expected. ReadSettings reports
 * how the reading went and takes values as they stand; EnforceSettingsRanges then corrects them,
 * and LoadSettings does the whole start, creating the file or falling back to the defaults. Each
 * test works in a temporary folder made by init and removed by cleanup. Failed and interrupted
 * writes are provoked with the kernel's file size limit.
 */
#include "TestSettingsFile.h"

#include "settings/SettingsFile.h"

#include <QDir>
#include <QFile>
#include <QStringDecoder>
#include <QStringEncoder>
#include <QtTest>

#include <csignal>
#include <functional>
#include <map>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

using namespace tarnok;

namespace {

// The encoding is asked for by name because it is not among those QStringConverter lists itself.
// The encoded result becomes a QByteArray in the return, while the encoder it depends on still
// lives.
QByteArray cp1251(const QString& text) {
    QStringEncoder encoder("windows-1251");
    return encoder.encode(text);
}

// A file as a person would write it: lines joined by "\n" become CR LF lines
// in Windows-1251.
QByteArray fileOf(QString lines) {
    // The text is taken by value because replace changes it in place. No line break is added after
    // the last line, just as WriteSettings leaves none.
    return cp1251(lines.replace(QLatin1Char('\n'), QStringLiteral("\r\n")));
}

// Every line begins with its line break, so the result can be appended straight to a text ending
// in "[Liders]" or to a whole table. The arg calls are chained, so a name must not itself hold a
// marker such as %1.
QString admiralsLines(const QString& name = QStringLiteral("Адмирал"), int shots = 100) {
    QString lines;
    for (int n = 1; n <= LiderRows; ++n)
        lines += QStringLiteral("\nLiderName(%1)=%2\nLiderRat(%1)=%3").arg(n).arg(name).arg(shots);
    return lines;
}

// The file written from the defaults, line by line.
const QString DefaultLines = QStringLiteral("[General]\n"
                                            "Application=Tarnok v1.4\n"
                                            "AppHelpFile=Tarnok.html\n"
                                            "CurName=Вы\n"
                                            "\n"
                                            "[Options]\n"
                                            "GameSound=-1\n"
                                            "FlagAnimateBomb=-1\n"
                                            "StepAnimateBomb=500\n"
                                            "FlagAnimateExplode=-1\n"
                                            "NMove=30\n"
                                            "NPeriod=5000\n"
                                            "NExplode=20\n"
                                            "FlagShowEmptyCell=-1\n"
                                            "FlagLevel=1\n"
                                            "ValColorMe=2\n"
                                            "ValColorAdver=1\n"
                                            "FlagMeColorRnd=-1\n"
                                            "FlagAdverColorRnd=-1\n"
                                            "ShipBlinkInterval=500\n"
                                            "PauseInterval=500\n"
                                            "\n"
                                            "[Network]\n"
                                            "LocalPortNum=184\n"
                                            "TextIPAdver=\n"
                                            "OptionServer=-1\n"
                                            "\n"
                                            "[Liders]") +
                             admiralsLines();

// The state that DefaultSettings sets up, the counterpart of DefaultLines: writing this state must
// give those lines.
GameState defaultState() {
    GameState g;
    DefaultSettings(g);
    return g;
}

// Gives the level as a word, so that the rows of a data table can hold it in a QVariant like any
// other text and a failure prints something readable.
QString levelName(Level level) {
    switch (level) {
    case Level::Professional:
        return QStringLiteral("professional");
    case Level::Specialist:
        return QStringLiteral("specialist");
    case Level::Novice:
        return QStringLiteral("novice");
    }
    return QString();
}

// A setting by the name the file gives it, for table-driven checks; the level
// by its name.
QVariant field(const GameState& g, const QString& name) {
    // Built once, at the first call. The keys are the file's own spelling while the members often
    // differ: FlagLevel is `level`, OptionServer is `server`.
    static const std::map<QString, std::function<QVariant(const Settings&)>> settings = {
        {"AppHelpFile", [](const Settings& s) { return QVariant(s.AppHelpFile); }},
        {"CurName", [](const Settings& s) { return QVariant(s.CurName); }},
        {"GameSound", [](const Settings& s) { return QVariant(s.sound); }},
        {"FlagAnimateBomb", [](const Settings& s) { return QVariant(s.animateBomb); }},
        {"StepAnimateBomb", [](const Settings& s) { return QVariant(s.StepAnimateBomb); }},
        {"FlagAnimateExplode", [](const Settings& s) { return QVariant(s.animateExplosion); }},
        {"NMove", [](const Settings& s) { return QVariant(s.NMove); }},
        {"NPeriod", [](const Settings& s) { return QVariant(s.NPeriod); }},
        {"NExplode", [](const Settings& s) { return QVariant(s.NExplode); }},
        {"FlagShowEmptyCell", [](const Settings& s) { return QVariant(s.showEmptyCells); }},
        {"FlagLevel", [](const Settings& s) { return QVariant(levelName(s.level)); }},
        {"ValColorMe", [](const Settings& s) { return QVariant(s.ValColorMe); }},
        {"ValColorAdver", [](const Settings& s) { return QVariant(s.ValColorAdver); }},
        {"FlagMeColorRnd", [](const Settings& s) { return QVariant(s.meColorRandom); }},
        {"FlagAdverColorRnd", [](const Settings& s) { return QVariant(s.adverColorRandom); }},
        {"ShipBlinkInterval", [](const Settings& s) { return QVariant(s.ShipBlinkInterval); }},
        {"PauseInterval", [](const Settings& s) { return QVariant(s.PauseInterval); }},
        {"LocalPortNum", [](const Settings& s) { return QVariant(s.LocalPortNum); }},
        {"TextIPAdver", [](const Settings& s) { return QVariant(s.TextIPAdver); }},
        {"OptionServer", [](const Settings& s) { return QVariant(s.server); }},
    };
    if (const auto it = settings.find(name); it != settings.end()) return it->second(g.Set);
    // Splits a table key into its kind and its row: "LiderRat(3)" gives "LiderRat" and 3, which
    // indexes the table directly since its rows count from 1.
    static const QRegularExpression lider(QStringLiteral(R"(^(LiderName|LiderRat)\((\d+)\)$)"));
    const QRegularExpressionMatch m = lider.match(name);
    // A mistyped key in a data table ends the program here instead of passing as an empty value.
    if (!m.hasMatch()) qFatal("no setting %s", qPrintable(name));
    const auto row = m.captured(2).toULong();
    return m.captured(1) == QLatin1String("LiderName") ? QVariant(g.LiderName.at(row))
                                                       : QVariant(g.LiderRat.at(row));
}

// A failed check returns from this helper alone, not from the test that called it. A test that
// must not go on without the file asks currentTestFailed afterwards.
void writeBytes(const QString& path, const QByteArray& bytes) {
    QFile f(path);
    QVERIFY(f.open(QIODevice::WriteOnly));
    QCOMPARE(f.write(bytes), bytes.size());
}

// The marker keeps a file that cannot be opened from comparing equal to an empty one.
QByteArray readBytes(const QString& path) {
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly)) return QByteArray("<unreadable>");
    return f.readAll();
}

// A state with no default left anywhere.
GameState unusualState() {
    GameState g;
    Settings& s = g.Set;
    s.AppHelpFile = QStringLiteral("/usr/share/doc/tarnok/Справка.html");
    s.CurName = QStringLiteral("Капитан Врунгель");
    s.sound = false;
    s.animateBomb = false;
    s.StepAnimateBomb = 999;
    s.animateExplosion = false;
    s.NMove = 11;
    s.NPeriod = 9999;
    s.NExplode = 29;
    s.showEmptyCells = false;
    s.level = Level::Novice;
    s.ValColorMe = 5;
    s.ValColorAdver = 0;
    s.meColorRandom = false;
    s.adverColorRandom = false;
    s.ShipBlinkInterval = 101;
    s.PauseInterval = 1000;
    s.LocalPortNum = 65000;
    s.TextIPAdver = QStringLiteral("192.168.10.20");
    s.server = false;
    // Every row gets its own name and count, 21 shots in row 1 up to 30 in row 10, so a row stored
    // under another number shows.
    for (int n = 1; n <= LiderRows; ++n) {
        g.LiderName[static_cast<size_t>(n)] = QStringLiteral("Победитель %1").arg(n);
        g.LiderRat[static_cast<size_t>(n)] = static_cast<Integer>(20 + n);
    }
    return g;
}

// Compares what the file holds: the settings and the two table columns. Other members of the game
// state are left out. As in writeBytes, a failure here is recorded but does not stop the calling
// test.
void compareStored(const GameState& actual, const GameState& expected) {
    QCOMPARE(actual.Set, expected.Set);
    QCOMPARE(actual.LiderName, expected.LiderName);
    QCOMPARE(actual.LiderRat, expected.LiderRat);
}

// Files stop growing past `bytes` for this process until destroyed.
class FileSizeLimit {
public:
    // Lowers the soft limit and leaves the hard one alone, so the destructor may raise it again
    // without special rights. A write past the limit raises SIGXFSZ, which kills the process
    // unless it is ignored; then the write fails with an error instead.
    explicit FileSizeLimit(rlim_t bytes) {
        getrlimit(RLIMIT_FSIZE, &old_);
        rlimit limit = old_;
        limit.rlim_cur = bytes;
        setrlimit(RLIMIT_FSIZE, &limit);
    }
    ~FileSizeLimit() { setrlimit(RLIMIT_FSIZE, &old_); }
    // A copy would put the old limit back when it was destroyed, while the first object was still
    // meant to hold the lower one.
    FileSizeLimit(const FileSizeLimit&) = delete;
    FileSizeLimit& operator=(const FileSizeLimit&) = delete;

private:
    rlimit old_{};
};

} // namespace

// Qt Test calls this before every test function and every data row, so each row starts with an
// empty folder and no settings file from the row before.
void TestSettingsFile::init() {
    dir_ = std::make_unique<QTemporaryDir>();
    QVERIFY(dir_->isValid());
}

void TestSettingsFile::cleanup() {
    // Destroying the QTemporaryDir deletes the folder with everything the test left in it.
    dir_.reset();
}

void TestSettingsFile::defaultsWriteExactLayout() {
    const SettingsFile file = settingsFileIn(dir_->path());
    QCOMPARE(file.path, dir_->filePath(QStringLiteral("Tarnok.ini")));
    QVERIFY(WriteSettings(defaultState(), file));

    const QByteArray bytes = readBytes(file.path);
    QCOMPARE(bytes, fileOf(DefaultLines));
    // 28 lines from [General] to [Liders] and two for each of the ten table rows make 48, with 47
    // line breaks between them.
    QCOMPARE(bytes.count("\r\n"), 47); // 48 lines, none after the last
    QVERIFY(!bytes.endsWith('\n'));
    // Compared with bytes spelled out here, so this check does not depend on the cp1251 helper
    // that built the expected file above.
    QVERIFY(bytes.contains("\r\nCurName=\xC2\xFB\r\n")); // "Вы" in Windows-1251
    QVERIFY(bytes.contains("LiderName(10)=\xC0\xE4\xEC\xE8\xF0\xE0\xEB\r\nLiderRat(10)=100"));

    // The way back: the file is read into a fresh state, and writing that state again must give
    // the same bytes, so repeated starts do not make the file drift.
    GameState g;
    QCOMPARE(ReadSettings(g, file), ReadResult::Read);
    compareStored(g, defaultState());
    QVERIFY(WriteSettings(g, file));
    QCOMPARE(readBytes(file.path), fileOf(DefaultLines));
}

void TestSettingsFile::everyValueRoundTrips() {
    const SettingsFile file = settingsFileIn(dir_->path());
    const GameState written = unusualState();
    QVERIFY(WriteSettings(written, file));
    // A fresh state, not the one written, so a value can match only by coming through the file or
    // by being there from the start; unusualState avoids the defaults for that reason.
    GameState g;
    QCOMPARE(ReadSettings(g, file), ReadResult::Read);
    compareStored(g, written);
}

void TestSettingsFile::readValues_data() {
    QTest::addColumn<QString>("lines"); // appended to the default file: later lines win
    QTest::addColumn<QString>("key");
    QTest::addColumn<QVariant>("read");    // after reading
    QTest::addColumn<QVariant>("applied"); // after the range rules, and in the next file

    // Texts go through UTF-8 since some lines hold Cyrillic. Integer and Long are spelled out in
    // the rows to give each QVariant the type of the member it is compared with.
    auto row = [](const char* name, const char* lines, const char* key, QVariant read,
                  QVariant applied) {
        QTest::newRow(name) << QString::fromUtf8(lines) << QString::fromLatin1(key) << read
                            << applied;
    };
    const QVariant you = QStringLiteral("Вы");

    // Numbers: the leading decimal part, halves to even, then the ranges.
    row("NMove 5 is read, then corrected to 30", "NMove=5", "NMove", Integer(5), Integer(30));
    // A value within the range passes through both stages unchanged, unlike the 5 above.
    row("NMove in range", "NMove=50", "NMove", Integer(50), Integer(50));
    row("StepAnimateBomb digits then a letter", "StepAnimateBomb=250x", "StepAnimateBomb",
        Integer(250), Integer(250));
    // For this group of keys an empty value counts as the number 0, which the range rules then
    // replace. ShipBlinkInterval below treats an empty value differently.
    row("StepAnimateBomb empty reads 0, corrected to 500", "StepAnimateBomb=", "StepAnimateBomb",
        Integer(0), Integer(500));
    // The level: 0 professional, 1 specialist, 2 novice; any other number is
    // the default, the specialist, as soon as it is read.
    const QVariant professional = QStringLiteral("professional");
    const QVariant specialist = QStringLiteral("specialist");
    const QVariant novice = QStringLiteral("novice");
    // A half goes to the even neighbour: 2.5 becomes 2, 1.5 becomes 2 as well, and 0.5 becomes 0.
    row("FlagLevel 2.5 to even 2", "FlagLevel=2.5", "FlagLevel", novice, novice);
    row("FlagLevel 1.5 to even 2", "FlagLevel=1.5", "FlagLevel", novice, novice);
    row("FlagLevel 0.5 to even 0", "FlagLevel=0.5", "FlagLevel", professional, professional);
    row("FlagLevel 3 becomes 1", "FlagLevel=3", "FlagLevel", specialist, specialist);
    row("FlagLevel -1 becomes 1", "FlagLevel=-1", "FlagLevel", specialist, specialist);
    // Two lines with the same key show that 3 does not merely leave the value before it: the
    // earlier 2 is replaced by the default level.
    row("FlagLevel 3 after 2 becomes 1", "FlagLevel=2\nFlagLevel=3", "FlagLevel", specialist,
        specialist);
    // 65536 does not fit the 16-bit number, so the line is dropped and the 0 before it stands.
    // That differs from 3, which fits but names no level.
    row("FlagLevel outside 16 bits keeps the earlier value", "FlagLevel=0\nFlagLevel=65536",
        "FlagLevel", professional, professional);
    // Rounding comes before the range rules: -2.5 is read as -2, and only then does the range turn
    // it into 5000.
    row("NPeriod -2.5 to even, out of range", "NPeriod=-2.5", "NPeriod", Integer(-2),
        Integer(5000));
    row("NPeriod 10000 in range", "NPeriod=10000", "NPeriod", Integer(10000), Integer(10000));
    row("NExplode 9 out of range", "NExplode=9", "NExplode", Integer(9), Integer(20));
    row("NExplode 31 out of range", "NExplode=31", "NExplode", Integer(31), Integer(20));
    row("GameSound not numeric reads 0", "GameSound=on", "GameSound", false, false);
    // On and off are decided by the rounded number: 5 is non-zero and so on, while 0.4 rounds to 0
    // and is off.
    row("GameSound 5 is on", "GameSound=5", "GameSound", true, true);
    row("GameSound 0.4 to even 0 is off", "GameSound=0.4", "GameSound", false, false);
    // The default is on, so the first line switches the sound off; the result would be on if 40000
    // were taken or the default restored.
    row("GameSound outside 16 bits keeps the earlier value", "GameSound=0\nGameSound=40000",
        "GameSound", false, false);
    row("NMove outside 16 bits keeps the earlier value", "NMove=40\nNMove=40000", "NMove",
        Integer(40), Integer(40));
    row("LiderRat digits then letters", "LiderRat(3)=57abc", "LiderRat(3)", Integer(57),
        Integer(57));
    // No line with this key comes earlier among the added ones, so the value kept is the 100 from
    // the default table.
    row("LiderRat outside 16 bits keeps its value", "LiderRat(2)=99999", "LiderRat(2)",
        Integer(100), Integer(100));

    // Whole numbers must be numbers; a value that is not leaves the variable.
    row("ShipBlinkInterval 50 becomes 500", "ShipBlinkInterval=50", "ShipBlinkInterval",
        Integer(50), Integer(500));
    // This key belongs to the strict group: an empty text is no number, so the line changes
    // nothing and the 200 from the line before remains.
    row("ShipBlinkInterval empty keeps the earlier value",
        "ShipBlinkInterval=200\nShipBlinkInterval=", "ShipBlinkInterval", Integer(200),
        Integer(200));
    row("PauseInterval 1001 becomes 500", "PauseInterval=1001", "PauseInterval", Integer(1001),
        Integer(500));
    // The strict group accepts a fraction and rounds it to even as well, 100.5 to 100, which is
    // still in range.
    row("PauseInterval 100.5 to even", "PauseInterval=100.5", "PauseInterval", Integer(100),
        Integer(100));
    row("ValColorMe 4", "ValColorMe=4", "ValColorMe", Integer(4), Integer(4));
    // Reading accepts 7 as a number; the range rules then put the default of this side's colour,
    // 2. The adversary's colour has another default, 1, as the next rows show.
    row("ValColorMe 7 becomes the default green", "ValColorMe=7", "ValColorMe", Integer(7),
        Integer(2));
    row("ValColorAdver -1 becomes the default blue", "ValColorAdver=-1", "ValColorAdver",
        Integer(-1), Integer(1));
    row("ValColorAdver 6 becomes the default blue", "ValColorAdver=6", "ValColorAdver", Integer(6),
        Integer(1));
    // The whole text must be a number here: "3abc" is refused, where LiderRat above takes the 57
    // out of "57abc".
    row("ValColorMe not a whole number keeps the earlier value", "ValColorMe=4\nValColorMe=3abc",
        "ValColorMe", Integer(4), Integer(4));
    row("ValColorMe outside 16 bits keeps the earlier value", "ValColorMe=4\nValColorMe=70000",
        "ValColorMe", Integer(4), Integer(4));
    row("FlagMeColorRnd 0", "FlagMeColorRnd=0", "FlagMeColorRnd", false, false);
    row("FlagAdverColorRnd 2 is on", "FlagAdverColorRnd=2", "FlagAdverColorRnd", true, true);
    row("FlagMeColorRnd not a whole number keeps the earlier value",
        "FlagMeColorRnd=0\nFlagMeColorRnd=1x", "FlagMeColorRnd", false, false);
    // The port is held in a 32-bit number, so 70000 is read whole, and the range rules leave it as
    // it is.
    row("LocalPortNum beyond 16 bits", "LocalPortNum=70000", "LocalPortNum", Long(70000),
        Long(70000));
    row("LocalPortNum 184.5 to even", "LocalPortNum=184.5", "LocalPortNum", Long(184), Long(184));
    // 3000000000 is above 2147483647, the largest 32-bit signed number, so the line is dropped and
    // 1000 stays.
    row("LocalPortNum outside 32 bits keeps the earlier value",
        "LocalPortNum=1000\nLocalPortNum=3000000000", "LocalPortNum", Long(1000), Long(1000));

    // Truth: a number, non-zero is true.
    row("OptionServer 0 selects the client", "OptionServer=0", "OptionServer", false, false);
    // The default is already the server, so the line with 0 comes first: without it the row would
    // pass even if -1 were ignored.
    row("OptionServer -1 selects the server", "OptionServer=0\nOptionServer=-1", "OptionServer",
        true, true);
    row("OptionServer 5 selects the server", "OptionServer=0\nOptionServer=5", "OptionServer", true,
        true);
    row("OptionServer not a number keeps the earlier value", "OptionServer=0\nOptionServer=yes",
        "OptionServer", false, false);
    row("OptionServer empty keeps the earlier value",
        "OptionServer=0\nOptionServer=", "OptionServer", false, false);

    // Texts, keys and lines.
    row("spaces around key and value", "   NMove   =   40   ", "NMove", Integer(40), Integer(40));
    // Keys are compared letter for letter. The line is passed over and the 30 of the default file
    // remains.
    row("key in lower case is ignored", "nmove=40", "NMove", Integer(30), Integer(30));
    row("line without = is skipped", "NMove 40", "NMove", Integer(30), Integer(30));
    // The line is split at its first equals sign, and later ones belong to the value.
    row("value holding = is read whole", "CurName=a=b", "CurName", QStringLiteral("a=b"),
        QStringLiteral("a=b"));
    row("name trimmed", "CurName=   Тарнок Адмирал  ", "CurName", QStringLiteral("Тарнок Адмирал"),
        QStringLiteral("Тарнок Адмирал"));
    // Reading leaves the name empty; the default name comes from the range rules, so a caller that
    // skips them sees an empty one.
    row("empty name becomes Вы", "CurName=", "CurName", QString(), you);
    row("name of spaces becomes Вы", "CurName=     ", "CurName", QString(), you);
    row("Cyrillic with ё and №", "CurName=Ёжик №1", "CurName", QStringLiteral("Ёжик №1"),
        QStringLiteral("Ёжик №1"));
    row("help file names another path", "AppHelpFile=/usr/share/doc/tarnok/index.html",
        "AppHelpFile", QStringLiteral("/usr/share/doc/tarnok/index.html"),
        QStringLiteral("/usr/share/doc/tarnok/index.html"));
    row("adversary address trimmed", "TextIPAdver=  10.0.0.2 ", "TextIPAdver",
        QStringLiteral("10.0.0.2"), QStringLiteral("10.0.0.2"));
    row("Admirals name", "LiderName(10)=Тарнок", "LiderName(10)", QStringLiteral("Тарнок"),
        QStringLiteral("Тарнок"));
    // The row number is matched as text, not as a number, so "01" does not reach row 1.
    row("row number with a leading zero is another key", "LiderName(01)=Тарнок", "LiderName(1)",
        QStringLiteral("Адмирал"), QStringLiteral("Адмирал"));
}

void TestSettingsFile::readValues() {
    QFETCH(QString, lines);
    QFETCH(QString, key);
    QFETCH(QVariant, read);
    QFETCH(QVariant, applied);

    const SettingsFile file = settingsFileIn(dir_->path());
    // The added lines follow the table, in the last section, and still count for keys such as
    // NMove. Keys are therefore found wherever they stand, whatever section heading comes before
    // them.
    writeBytes(file.path, fileOf(DefaultLines + QLatin1Char('\n') + lines));
    // Without the file on disk the checks below would fail for a reason that has nothing to do
    // with the row.
    if (QTest::currentTestFailed()) return;

    GameState g;
    QCOMPARE(ReadSettings(g, file), ReadResult::Read);
    QCOMPARE(field(g, key), read);
    // Called by hand here because ReadSettings does not correct values; that lets the test see a
    // value both before and after the rules.
    EnforceSettingsRanges(g.Set);
    QCOMPARE(field(g, key), applied);

    // The correction is what the next file stores.
    QVERIFY(WriteSettings(g, file));
    // Read without the range rules this time, so a corrected value here can only have come from
    // the file.
    GameState again;
    QCOMPARE(ReadSettings(again, file), ReadResult::Read);
    QCOMPARE(field(again, key), applied);
}

void TestSettingsFile::versionMismatch_data() {
    QTest::addColumn<QByteArray>("bytes");

    // Drops the first two lines, the section heading and the version line, since each case below
    // puts its own in front.
    const QString rest =
        DefaultLines.section(QLatin1Char('\n'), 2)
            .replace(QStringLiteral("CurName=Вы"), QStringLiteral("CurName=Тарнок"));
    // A second table after the default one; as later lines win, it would replace the first if the
    // file were accepted. The changed name and the 17 shots would then show up in the state.
    const QString custom = rest + admiralsLines(QStringLiteral("Чемпион"), 17);
    QTest::newRow("minor version 3") << fileOf("[General]\nApplication=Tarnok v1.3\n" + custom);
    QTest::newRow("another letter case") << fileOf("[General]\napplication=Tarnok v1.4\n" + custom);
    QTest::newRow("trailing space") << fileOf("[General]\nApplication=Tarnok v1.4 \n" + custom);
    QTest::newRow("leading space") << fileOf("[General]\n Application=Tarnok v1.4\n" + custom);
    // The version line is correct but stands first. It has to be the second line of the file, and
    // match exactly.
    QTest::newRow("version line first") << fileOf("Application=Tarnok v1.4\n[General]\n" + custom);
    QTest::newRow("empty file") << QByteArray();
    QTest::newRow("one line") << QByteArray("[General]");
    QTest::newRow("one line ended") << QByteArray("[General]\r\n");
    QTest::newRow("version line alone") << QByteArray("Application=Tarnok v1.4");
    // The length is given because the data holds zero bytes, at which a plain C string would end.
    QTest::newRow("binary") << QByteArray("\x00\xff\x01\r\n\x00\x00", 8);
}

void TestSettingsFile::versionMismatch() {
    QFETCH(QByteArray, bytes);
    const SettingsFile file = settingsFileIn(dir_->path());
    writeBytes(file.path, bytes);
    if (QTest::currentTestFailed()) return;

    // Starts from values far from the defaults, so the comparison below shows that they were
    // really reset and not just left alone.
    GameState g = unusualState();
    QCOMPARE(ReadSettings(g, file), ReadResult::Replaced);
    compareStored(g, defaultState());
    // The file is replaced too: Replaced means that both the state and the file now hold the
    // defaults.
    QCOMPARE(readBytes(file.path), fileOf(DefaultLines));
}

void TestSettingsFile::missingAdmiralsLines() {
    // Everything up to [Liders], customised, and no table at all.
    QString lines = DefaultLines.section(QLatin1Char('\n'), 0, 26);
    // A changed value shows that the file was read, and not replaced by the defaults because of
    // its missing table.
    lines.replace(QStringLiteral("NMove=30"), QStringLiteral("NMove=44"));
    const SettingsFile file = settingsFileIn(dir_->path());
    writeBytes(file.path, fileOf(lines));

    GameState g;
    QVERIFY(LoadSettings(g, file));
    QCOMPARE(g.Set.NMove, Integer(44));
    // Rows that the file lacks are left empty with 0 shots. They are not filled with the default
    // name and 100.
    for (int n = 1; n <= LiderRows; ++n) {
        QCOMPARE(g.LiderName[static_cast<size_t>(n)], QString());
        QCOMPARE(g.LiderRat[static_cast<size_t>(n)], Integer(0));
    }
}

void TestSettingsFile::badValueKeepsAdmirals() {
    // Sections 0 to 27 keep the lines up to and including [Liders], so the new table takes the
    // place of the default one.
    QString lines = DefaultLines.section(QLatin1Char('\n'), 0, 27) +
                    admiralsLines(QStringLiteral("Нахимов"), 33);
    lines.replace(QStringLiteral("ValColorMe=2"), QStringLiteral("ValColorMe=зелёный"));
    lines.replace(QStringLiteral("LocalPortNum=184"), QStringLiteral("LocalPortNum=99999999999"));
    lines.replace(QStringLiteral("OptionServer=-1"), QStringLiteral("OptionServer=?"));
    const SettingsFile file = settingsFileIn(dir_->path());
    writeBytes(file.path, fileOf(lines));

    GameState g = defaultState();
    // Neither the defaults nor anything in the file, so finding these values afterwards proves
    // that the three bad lines left them untouched.
    g.Set.ValColorMe = 4;
    g.Set.LocalPortNum = 2000;
    g.Set.server = false;
    // A bad value costs its own line, not the file: the result is Read, and the table after the
    // bad lines is taken in full.
    QCOMPARE(ReadSettings(g, file), ReadResult::Read);
    QCOMPARE(g.Set.ValColorMe, Integer(4));
    QCOMPARE(g.Set.LocalPortNum, Long(2000));
    QCOMPARE(g.Set.server, false);
    for (int n = 1; n <= LiderRows; ++n) {
        QCOMPARE(g.LiderName[static_cast<size_t>(n)], QStringLiteral("Нахимов"));
        QCOMPARE(g.LiderRat[static_cast<size_t>(n)], Integer(33));
    }
    QCOMPARE(readBytes(file.path), fileOf(lines)); // the file is not rewritten
}

void TestSettingsFile::textsOutsideCodePage_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<QByteArray>("line"); // as written
    QTest::addColumn<QString>("readBack");

    QTest::newRow("Cyrillic, ё, №") << QStringLiteral("Тарнок Адмирал ёЁ№")
                                    << QByteArray("CurName=\xd2\xe0\xf0\xed\xee\xea\x20\xc0\xe4\xec"
                                                  "\xe8\xf0\xe0\xeb\x20\xb8\xa8\xb9")
                                    << QStringLiteral("Тарнок Адмирал ёЁ№");
    // One question mark for each character the code page lacks; the space between the words is
    // kept.
    QTest::newRow("Greek and Chinese become ?")
        << QStringLiteral("Ωμέγα 中") << QByteArray("CurName=????? ?") << QStringLiteral("????? ?");
    // The character takes two 16-bit units in a QString, yet it must give a single question mark,
    // not one for each unit.
    QTest::newRow("one ? for a character beyond 16 bits")
        << QStringLiteral("a\U0001F600b") << QByteArray("CurName=a?b") << QStringLiteral("a?b");
    // Put together from a QChar because a string literal cannot name half of a surrogate pair.
    QTest::newRow("lone surrogate") << QString(QChar(0xD800)) + QStringLiteral("x")
                                    << QByteArray("CurName=?x") << QStringLiteral("?x");
    // Every CR and LF turns into a space, so CR LF gives two. The text after it stays part of the
    // name instead of becoming an NMove line.
    QTest::newRow("line breaks cannot add a line")
        << QStringLiteral("a\r\nNMove=5\rb\nc") << QByteArray("CurName=a  NMove=5 b c")
        << QStringLiteral("a  NMove=5 b c");
    // The literal is split because b is also a hexadecimal digit: written together, it would be
    // read as part of the escape.
    QTest::newRow("control character 0x1A is kept") << QStringLiteral("a\x1A"
                                                                      "b")
                                                    << QByteArray("CurName=a\x1A"
                                                                  "b")
                                                    << QStringLiteral("a\x1A"
                                                                      "b");
}

void TestSettingsFile::textsOutsideCodePage() {
    QFETCH(QString, name);
    QFETCH(QByteArray, line);
    QFETCH(QString, readBack);

    GameState g = defaultState();
    g.Set.CurName = name;
    // The same text goes into a table row, so the conversion is checked for the names of the table
    // as well as for CurName.
    g.LiderName[4] = name;
    const SettingsFile file = settingsFileIn(dir_->path());
    QVERIFY(WriteSettings(g, file));
    const QByteArray bytes = readBytes(file.path);
    // The line breaks on both sides make this a match of the whole line; the bytes are printed
    // when it fails.
    QVERIFY2(bytes.contains("\r\n" + line + "\r\n"), bytes.constData());
    // The same count as for the defaults: no name, whatever it held, has added or removed a line.
    QCOMPARE(bytes.count("\r\n"), 47);

    GameState back;
    QCOMPARE(ReadSettings(back, file), ReadResult::Read);
    QCOMPARE(back.Set.CurName, readBack);
    QCOMPARE(back.LiderName[4], readBack);
    // Still the default, so the NMove=5 inside a name did not act as a setting.
    QCOMPARE(back.Set.NMove, Integer(30));
}

void TestSettingsFile::lineEndings_data() {
    QTest::addColumn<QByteArray>("separator");
    QTest::newRow("CR LF") << QByteArray("\r\n");
    QTest::newRow("LF, as a Unix editor saves it") << QByteArray("\n");
    QTest::newRow("CR") << QByteArray("\r");
}

void TestSettingsFile::lineEndings() {
    QFETCH(QByteArray, separator);
    GameState written = unusualState();
    // settingsText gives the content without a file, so the line breaks can be swapped before it
    // is stored.
    QByteArray bytes = settingsText(written);
    bytes.replace("\r\n", separator);
    const SettingsFile file = settingsFileIn(dir_->path());
    // Adds a line break after the last line too, as editors do, though WriteSettings writes none;
    // the reader must accept both.
    writeBytes(file.path, bytes + separator);

    GameState g;
    QCOMPARE(ReadSettings(g, file), ReadResult::Read);
    compareStored(g, written);
}

void TestSettingsFile::loadCreatesMissingFile() {
    const SettingsFile file = settingsFileIn(dir_->path());
    GameState g;
    // No file exists yet. LoadSettings then writes one with the defaults and reports success.
    QVERIFY(LoadSettings(g, file));
    compareStored(g, defaultState());
    QCOMPARE(readBytes(file.path), fileOf(DefaultLines));

    // The next start reads it and puts the values into range.
    QByteArray bytes = readBytes(file.path);
    // Edits the stored bytes directly, as a person might between two starts: one value out of
    // range and one valid name.
    bytes.replace("NMove=30", "NMove=5").replace("CurName=\xC2\xFB", "CurName=\xCF\xE5\xF2\xFF");
    writeBytes(file.path, bytes);
    GameState next;
    QVERIFY(LoadSettings(next, file));
    // LoadSettings applies the range rules itself, so the 5 in the file arrives as 30, while the
    // valid name below is kept.
    QCOMPARE(next.Set.NMove, Integer(30));
    QCOMPARE(next.Set.CurName, QStringLiteral("Петя"));
}

void TestSettingsFile::failedWriteKeepsOldFile() {
    const SettingsFile file = settingsFileIn(dir_->path());
    QVERIFY(WriteSettings(unusualState(), file));
    const QByteArray old = readBytes(file.path);

    // A full disk: the new file stops growing after 64 bytes.
    const auto previous = std::signal(SIGXFSZ, SIG_IGN);
    // With the signal ignored above, passing the limit makes the write fail with an error instead
    // of ending the process. Starting from true ensures that the false checked below came from
    // WriteSettings.
    bool written = true;
    {
        // The limit holds for every file this process writes, the test log included, so its scope
        // covers just the one call.
        FileSizeLimit limit(64);
        written = WriteSettings(defaultState(), file);
    }
    // Restored only after the limit is lifted; the other way round, a write past 64 bytes could
    // kill the test program.
    std::signal(SIGXFSZ, previous);

    QVERIFY(!written);
    QCOMPARE(readBytes(file.path), old);
    // Hidden names are listed as well, so a half-written temporary file left beside the old one
    // would be found.
    QCOMPARE(QDir(dir_->path()).entryList(QDir::Files | QDir::Hidden),
             QStringList{QStringLiteral("Tarnok.ini")});
}

void TestSettingsFile::crashDuringWriteKeepsOldFile() {
    const SettingsFile file = settingsFileIn(dir_->path());
    const GameState old = unusualState();
    QVERIFY(WriteSettings(old, file));
    const QByteArray oldBytes = readBytes(file.path);

    // The writer dies half-way: the kernel kills a process that writes past
    // its file size limit.
    const pid_t child = fork();
    // A negative result means that no child was made, and nothing below would make sense.
    QVERIFY(child >= 0);
    if (child == 0) {
        // Asks for the default action explicitly, since a child inherits an ignored signal and
        // would then survive the limit.
        std::signal(SIGXFSZ, SIG_DFL);
        // Soft and hard limit alike, as the child never needs to raise it again. The parent's own
        // limit is not affected.
        const rlimit limit{64, 64};
        setrlimit(RLIMIT_FSIZE, &limit);
        WriteSettings(defaultState(), file);
        // Reached only if the write did not kill the child. It leaves without running destructors,
        // which would delete the parent's temporary folder, and its normal exit fails the
        // WIFSIGNALED check.
        _exit(0);
    }
    int status = 0;
    // Waits until the child is gone, so the file is examined after the last thing it could do to
    // it.
    QCOMPARE(waitpid(child, &status, 0), child);
    // Confirms that the child really died in the middle of writing. A write that finished, or
    // failed with an error, would leave the old file unproven against a crash.
    QVERIFY(WIFSIGNALED(status));
    QCOMPARE(WTERMSIG(status), SIGXFSZ);

    QCOMPARE(readBytes(file.path), oldBytes);
    GameState g;
    QCOMPARE(ReadSettings(g, file), ReadResult::Read);
    compareStored(g, old);
    // And the next write goes through, whatever the dead one left behind.
    QVERIFY(WriteSettings(defaultState(), file));
    QCOMPARE(readBytes(file.path), fileOf(DefaultLines));
}

void TestSettingsFile::folderThatCannotBeWritten() {
    // A "folder" that is a regular file: fails for root too, unlike chmod.
    const QString blocker = dir_->filePath(QStringLiteral("blocker"));
    writeBytes(blocker, "not a folder");
    // The path runs through a regular file, so opening or creating anything under it fails whoever
    // runs the test.
    const SettingsFile file = settingsFileIn(blocker);

    const GameState before = unusualState();
    QVERIFY(!WriteSettings(before, file));

    GameState g = before;
    // ReadSettings leaves the state alone when it cannot read. The fallback to the defaults is the
    // work of LoadSettings, which still returns false to report the trouble.
    QCOMPARE(ReadSettings(g, file), ReadResult::Unreadable);
    compareStored(g, before);

    QVERIFY(!LoadSettings(g, file));
    compareStored(g, defaultState()); // the game starts from the defaults
    QCOMPARE(readBytes(blocker), QByteArray("not a folder"));
}

void TestSettingsFile::fileThatCannotBeRead() {
    const SettingsFile file = settingsFileIn(dir_->path());
    // A folder bearing the file's name: the path exists, so this is not the case of a first start,
    // but it can be neither read nor replaced as a file.
    QVERIFY(QDir(dir_->path()).mkdir(QStringLiteral("Tarnok.ini")));

    const GameState before = unusualState();
    GameState g = before;
    QCOMPARE(ReadSettings(g, file), ReadResult::Unreadable);
    compareStored(g, before);
    QVERIFY(!WriteSettings(g, file));
    // The failed write must not have removed the folder to make room for its file.
    QVERIFY(QFileInfo(file.path).isDir());

    QVERIFY(!LoadSettings(g, file));
    compareStored(g, defaultState());
    QVERIFY(QFileInfo(file.path).isDir());
}

void TestSettingsFile::mismatchThatCannotBeRewritten() {
    // /proc/version is one line long (another version) and nothing, not even
    // root, can create a file beside it.
    const SettingsFile file{QStringLiteral("/proc/version"), DefaultAppName, {}};
    // The path is peculiar to Linux, so elsewhere the test is skipped and not failed.
    if (!QFileInfo::exists(file.path)) QSKIP("no /proc/version on this machine");
    const QByteArray before = readBytes(file.path);

    GameState g = unusualState();
    // The state gets the defaults even though the file could not be rewritten; the result differs
    // from Replaced so that a caller can tell.
    QCOMPARE(ReadSettings(g, file), ReadResult::ReplaceFailed);
    compareStored(g, defaultState());
    QCOMPARE(readBytes(file.path), before);
}

void TestSettingsFile::oversizedFileIsReadFromItsFirstLines_data() {
    QTest::addColumn<QByteArray>("tail"); // what follows the first MiB
    QTest::addColumn<int>("cutAt");       // where in the last line the MiB ends
    QTest::addColumn<bool>("lastLineTaken");

    // Padding lines fill the first MiB up to the line "NMove=17"; the limit
    // falls `cutAt` bytes into that line.
    QTest::newRow("limit after the line break") << QByteArray(3 << 20, 'x') << 10 << true;
    // The MiB ends right after the CR, which is enough to end the line, so the value 17 counts.
    QTest::newRow("limit between CR and LF") << QByteArray(3 << 20, 'x') << 9 << true;
    // Seven bytes in, the text breaks off as "NMove=1". An unfinished last line is dropped whole,
    // so the value stays 11 instead of becoming 1.
    QTest::newRow("limit inside the value") << QByteArray(3 << 20, 'x') << 7 << false;
    QTest::newRow("limit inside the key") << QByteArray("\r\n") << 3 << false;
    // The line is 10 bytes long and starts 9 before the limit, so the file has exactly one byte
    // too many.
    QTest::newRow("one byte over") << QByteArray() << 9 << true;
}

void TestSettingsFile::oversizedFileIsReadFromItsFirstLines() {
    QFETCH(QByteArray, tail);
    QFETCH(int, cutAt);
    QFETCH(bool, lastLineTaken);
    constexpr qsizetype Limit = 1 << 20;

    const SettingsFile file = settingsFileIn(dir_->path());
    QVERIFY(WriteSettings(unusualState(), file));
    QByteArray bytes = readBytes(file.path) + "\r\n";
    const QByteArray last = "NMove=17\r\n";
    // 64 bytes a line, and without an equals sign, so the reader passes over it.
    const QByteArray pad = "; " + QByteArray(60, '-') + "\r\n";
    // Stops with 11 to 74 bytes left to fill. The shorter line that follows needs 4 bytes for its
    // own marks, so its count of dashes, from 7 to 70, cannot turn negative.
    while (bytes.size() + pad.size() + last.size() < Limit - cutAt)
        bytes += pad;
    bytes += "; " + QByteArray(Limit - cutAt - bytes.size() - 4, '-') + "\r\n";
    QCOMPARE(bytes.size(), Limit - cutAt);
    bytes += last + tail;
    QVERIFY(bytes.size() > Limit);
    writeBytes(file.path, bytes);

    GameState expected = unusualState();
    // The 17 overrides the 11 that unusualState wrote earlier in the file, so the two outcomes can
    // be told apart.
    if (lastLineTaken) expected.Set.NMove = 17;
    GameState g;
    QCOMPARE(ReadSettings(g, file), ReadResult::Read);
    compareStored(g, expected);
    QCOMPARE(readBytes(file.path), bytes); // reading changes nothing
    // The next write gives the usual 48 lines.
    QVERIFY(WriteSettings(g, file));
    // The padding is not carried over, since the file is written from the state and not from the
    // old text.
    QCOMPARE(readBytes(file.path).count("\r\n"), 47);
}

void TestSettingsFile::fileName_data() {
    QTest::addColumn<QString>("executable");
    QTest::addColumn<QString>("fileName");
    QTest::addColumn<QString>("appName");

    QTest::newRow("Tarnok") << "Tarnok"
                            << "Tarnok.ini"
                            << "Tarnok";
    QTest::newRow("lower case") << "tarnok"
                                << "Tarnok.ini"
                                << "Tarnok";
    QTest::newRow("upper case") << "TARNOK"
                                << "Tarnok.ini"
                                << "Tarnok";
    QTest::newRow("with .exe") << "Tarnok.exe"
                               << "Tarnok.ini"
                               << "Tarnok";
    // Each word gets a capital first letter and small letters after it; the result names the file
    // and also the program inside it.
    QTest::newRow("two words") << "naval bATTLE"
                               << "Naval Battle.ini"
                               << "Naval Battle";
    QTest::newRow("Cyrillic") << "тарнок"
                              << "Тарнок.ini"
                              << "Тарнок";
}

void TestSettingsFile::fileName() {
    QFETCH(QString, executable);
    QFETCH(QString, fileName);
    QFETCH(QString, appName);

    const QString fallback = dir_->filePath(QStringLiteral("config"));
    // The executable need not exist: its path gives the folder and the name. As this folder can be
    // written to, the fallback plays no part.
    const SettingsFile file = locateSettingsFile(dir_->filePath(executable), fallback);
    QCOMPARE(file.path, dir_->filePath(fileName));
    QCOMPARE(file.appName, appName);

    // The writer, the existence test and the reader all use that one name.
    QVERIFY(!QFileInfo::exists(file.path));
    GameState g;
    QVERIFY(LoadSettings(g, file));
    // Exactly one file with exactly this spelling. On a file system that tells case apart, a
    // writer using another spelling would leave a second one.
    QCOMPARE(QDir(dir_->path()).entryList(QDir::Files | QDir::Hidden), QStringList{fileName});
    const QByteArray bytes = readBytes(file.path);
    // The name also goes into the version line and the help file's name, so a renamed program
    // expects its own version line.
    QVERIFY(bytes.startsWith("[General]\r\nApplication=" + cp1251(appName) + " v1.4\r\n"));
    QVERIFY(bytes.contains("\r\nAppHelpFile=" + cp1251(appName) + ".html\r\n"));
    // 12 lies within the range and is not the default, so LoadSettings must bring it back
    // unchanged if it opens the same file again.
    g.Set.NMove = 12;
    QVERIFY(WriteSettings(g, file));
    GameState again;
    QVERIFY(LoadSettings(again, file));
    QCOMPARE(again.Set.NMove, Integer(12));
}

void TestSettingsFile::fallbackLocation() {
    // The executable's folder cannot be written to: its "folder" is a file.
    const QString blocker = dir_->filePath(QStringLiteral("blocker"));
    writeBytes(blocker, "not a folder");
    const QString exe = blocker + QStringLiteral("/tarnok");
    // Neither this folder nor its parent exists yet; the first LoadSettings has to create both.
    const QString fallback = dir_->filePath(QStringLiteral("config/Tarnok"));

    // Locating only chooses the path. The name still comes from the executable, while the folder
    // is the fallback.
    const SettingsFile file = locateSettingsFile(exe, fallback);
    QCOMPARE(file.path, fallback + QStringLiteral("/Tarnok.ini"));
    QCOMPARE(file.appName, QStringLiteral("Tarnok"));

    // Created there (with its folder) at the first start, read from there next.
    GameState g;
    QVERIFY(LoadSettings(g, file));
    QCOMPARE(readBytes(file.path), fileOf(DefaultLines));
    g.Set.CurName = QStringLiteral("Запасной");
    // The file is located afresh for each use, as a new start would do, and the choice must fall
    // on the same path.
    QVERIFY(WriteSettings(g, locateSettingsFile(exe, fallback)));
    GameState next;
    QVERIFY(LoadSettings(next, locateSettingsFile(exe, fallback)));
    QCOMPARE(next.Set.CurName, QStringLiteral("Запасной"));

    // A writable folder keeps the file beside the executable.
    QCOMPARE(locateSettingsFile(dir_->filePath(QStringLiteral("Tarnok")), fallback).path,
             dir_->filePath(QStringLiteral("Tarnok.ini")));
    // With no fallback folder known, the file stays where it belongs (and
    // writing it fails, which is reported).
    const SettingsFile nowhere = locateSettingsFile(exe, QString());
    QCOMPARE(nowhere.path, blocker + QStringLiteral("/Tarnok.ini"));
    // The path runs through the blocking file, so the write cannot succeed, and WriteSettings has
    // to say so.
    QVERIFY(!WriteSettings(g, nowhere));
}
