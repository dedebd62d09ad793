#include "SettingsFile.h"

#include "Admirals.h"
#include "SettingValue.h"
#include "core/Cp1251.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QStandardPaths>
#include <QTemporaryFile>

#include <algorithm>
#include <limits>
#include <variant>
#include <vector>

namespace tarnok {

namespace {

// The file is a few hundred bytes; of anything far larger only the beginning
// is read into memory, which holds all 48 lines of the layout.
constexpr qint64 MaxFileSize = 1 << 20;

// How the reader turns a value into its variable.
enum class Rule {
    Number, // the leading decimal number; none gives 0
    Whole,  // must be a decimal number
};

// The file's on/off values: -1 on, 0 off; any number but 0 reads as on.
constexpr Integer FileTrue = -1;
constexpr Integer FileFalse = 0;

constexpr Integer fileFlag(bool on) {
    return on ? FileTrue : FileFalse;
}
constexpr bool flagOfFile(Integer stored) {
    return stored != FileFalse;
}

// The file's numbers of the levels; any other reads as the default level.
constexpr Integer fileLevel(Level level) {
    switch (level) {
    case Level::Professional:
        return 0;
    case Level::Specialist:
        return 1;
    case Level::Novice:
        return 2;
    }
    return 1;
}
Level levelOfFile(Integer stored) {
    for (const Level level : {Level::Professional, Level::Specialist, Level::Novice})
        if (fileLevel(level) == stored) return level;
    return Settings{}.level;
}

using OptionField = std::variant<Integer Settings::*, bool Settings::*, Level Settings::*>;

struct OptionKey {
    const char* name;
    OptionField field;
    Rule rule;
};

// The [Options] lines, in the order they are written.
const OptionKey OptionKeys[] = {
    {"GameSound", &Settings::sound, Rule::Number},
    {"FlagAnimateBomb", &Settings::animateBomb, Rule::Number},
    {"StepAnimateBomb", &Settings::StepAnimateBomb, Rule::Number},
    {"FlagAnimateExplode", &Settings::animateExplosion, Rule::Number},
    {"NMove", &Settings::NMove, Rule::Number},
    {"NPeriod", &Settings::NPeriod, Rule::Number},
    {"NExplode", &Settings::NExplode, Rule::Number},
    {"FlagShowEmptyCell", &Settings::showEmptyCells, Rule::Number},
    {"FlagLevel", &Settings::level, Rule::Number},
    {"ValColorMe", &Settings::ValColorMe, Rule::Whole},
    {"ValColorAdver", &Settings::ValColorAdver, Rule::Whole},
    {"FlagMeColorRnd", &Settings::meColorRandom, Rule::Whole},
    {"FlagAdverColorRnd", &Settings::adverColorRandom, Rule::Whole},
    {"ShipBlinkInterval", &Settings::ShipBlinkInterval, Rule::Whole},
    {"PauseInterval", &Settings::PauseInterval, Rule::Whole},
};

// A number read from the file into its setting: as it stands, as on or off,
// or as a level.
struct StoreOption {
    Settings& s;
    Integer v;
    void operator()(Integer Settings::*f) const { s.*f = v; }
    void operator()(bool Settings::*f) const { s.*f = flagOfFile(v); }
    void operator()(Level Settings::*f) const { s.*f = levelOfFile(v); }
};

// A setting as the file writes it.
struct OptionNumber {
    const Settings& s;
    Integer operator()(Integer Settings::*f) const { return s.*f; }
    Integer operator()(bool Settings::*f) const { return fileFlag(s.*f); }
    Integer operator()(Level Settings::*f) const { return fileLevel(s.*f); }
};

template <typename T> std::optional<T> narrowed(std::optional<std::int64_t> v) {
    if (!v || *v < std::numeric_limits<T>::min() || *v > std::numeric_limits<T>::max())
        return std::nullopt;
    return static_cast<T>(*v);
}

std::optional<std::int64_t> parse(Rule rule, QByteArrayView value) {
    return rule == Rule::Number ? leadingNumber(value) : wholeNumber(value);
}

QByteArrayView trimmedSpaces(QByteArrayView v) {
    while (!v.isEmpty() && v.front() == ' ')
        v = v.sliced(1);
    while (!v.isEmpty() && v.back() == ' ')
        v.chop(1);
    return v;
}

// The row n of "LiderName(n)" for prefix "LiderName(": 1..10, else 0.
int liderRow(QByteArrayView key, QByteArrayView prefix) {
    if (!key.startsWith(prefix) || !key.endsWith(')')) return 0;
    const QByteArrayView digits = key.sliced(prefix.size(), key.size() - prefix.size() - 1);
    for (int n = 1; n <= LiderRows; ++n)
        if (digits == QByteArray::number(n)) return n;
    return 0;
}

// The file's lines; a line ends at CR LF, and also at a lone CR or LF so that
// a file saved by a Unix editor still reads.
std::vector<QByteArrayView> splitLines(QByteArrayView text) {
    std::vector<QByteArrayView> lines;
    qsizetype start = 0;
    qsizetype cr = text.indexOf('\r'), lf = text.indexOf('\n');
    while (cr >= 0 || lf >= 0) {
        const qsizetype end = cr < 0 ? lf : lf < 0 ? cr : std::min(cr, lf);
        lines.push_back(text.sliced(start, end - start));
        start = end + (end == cr && lf == cr + 1 ? 2 : 1);
        if (cr >= 0 && cr < start) cr = text.indexOf('\r', start);
        if (lf >= 0 && lf < start) lf = text.indexOf('\n', start);
    }
    if (start < text.size()) lines.push_back(text.sliced(start));
    return lines;
}

// A text as the file holds it: Windows-1251, with a line break written as a
// space, so that no text can break the layout or slip in a line of its own.
QByteArray encodeText(QString text) {
    text.replace(QLatin1Char('\r'), QLatin1Char(' ')).replace(QLatin1Char('\n'), QLatin1Char(' '));
    return encodeCp1251(text);
}

// Whether a file can be created in dir: tried, since permission bits say
// nothing for root or on a read-only medium.
bool folderWritable(const QString& dir) {
    if (!QFileInfo(dir).isDir()) return false;
    QTemporaryFile probe(dir + QStringLiteral("/.tarnok-probe-XXXXXX"));
    return probe.open();
}

} // namespace

QString properCase(const QString& text) {
    QString out;
    out.reserve(text.size());
    bool wordStart = true;
    for (const QChar c : text) {
        if (c.isSpace()) {
            wordStart = true;
            out += c;
        } else {
            out += wordStart ? c.toUpper() : c.toLower();
            wordStart = false;
        }
    }
    return out;
}

SettingsFile settingsFileIn(const QString& dir, const QString& appName) {
    return SettingsFile{QDir(dir).filePath(appName + QStringLiteral(".ini")), appName, {}};
}

SettingsFile locateSettingsFile(const QString& executablePath, const QString& fallbackDir) {
    const QFileInfo exe(executablePath);
    const QString appName = properCase(exe.completeBaseName());
    const QString dir = exe.absolutePath();
    // With no fallback folder known the file stays beside the executable, and
    // failures to write it are reported as usual.
    if (folderWritable(dir) || fallbackDir.isEmpty()) return settingsFileIn(dir, appName);
    SettingsFile file = settingsFileIn(fallbackDir, appName);
    // The file beside the executable (the person's own from before the folder
    // became read-only, or one put there with the game) stands until the first
    // write has made the per-user one.
    const QString beside = settingsFileIn(dir, appName).path;
    if (!QFileInfo::exists(file.path) && QFileInfo::exists(beside)) file.readPath = beside;
    return file;
}

SettingsFile perUserSettingsFile(const QString& executablePath, const QString& configDir) {
    return settingsFileIn(configDir, properCase(QFileInfo(executablePath).completeBaseName()));
}

SettingsFile perUserSettingsFile() {
    return perUserSettingsFile(QCoreApplication::applicationFilePath(),
                               QStandardPaths::writableLocation(QStandardPaths::AppConfigLocation));
}

SettingsFile locateSettingsFile() {
    return locateSettingsFile(QCoreApplication::applicationFilePath(),
                              QStandardPaths::writableLocation(QStandardPaths::AppConfigLocation));
}

QByteArray versionLine(const QString& appName) {
    return QByteArray("Application=") + encodeText(appName) + " v" +
           QByteArray::number(SettingsVersionMajor) + "." +
           QByteArray::number(SettingsVersionMinor);
}

void DefaultSettings(GameState& g, const QString& appName) {
    g.Set = Settings{};
    g.Set.AppHelpFile = appName + QStringLiteral(".html");
    defaultAdmirals(g);
}

void EnforceSettingsRanges(Settings& s) {
    auto range = [](Integer& v, Integer lo, Integer hi, Integer replacement) {
        if (v < lo || v > hi) v = replacement;
    };
    const Settings d;
    range(s.NMove, 10, 50, d.NMove);
    range(s.NPeriod, 1000, 10000, d.NPeriod);
    range(s.NExplode, 10, 30, d.NExplode);
    // A colour index indexes the ship colours: it never leaves 0..5.
    range(s.ValColorMe, 0, 5, d.ValColorMe);
    range(s.ValColorAdver, 0, 5, d.ValColorAdver);
    range(s.StepAnimateBomb, 100, 1000, d.StepAnimateBomb);
    range(s.ShipBlinkInterval, 100, 1000, d.ShipBlinkInterval);
    range(s.PauseInterval, 100, 1000, d.PauseInterval);
    if (s.CurName.isEmpty()) s.CurName = d.CurName;
}

bool parseSettings(QByteArrayView text, GameState& g, const QString& appName) {
    const std::vector<QByteArrayView> lines = splitLines(text);
    // The first line is not looked at; the second must be this version's.
    if (lines.size() < 2 || lines[1] != versionLine(appName)) return false;

    for (size_t i = 2; i < lines.size(); ++i) {
        const QByteArrayView line = lines[i];
        const qsizetype eq = line.indexOf('=');
        if (eq < 0) continue; // section headers, empty lines
        const QByteArrayView key = trimmedSpaces(line.first(eq));
        const QByteArrayView value = trimmedSpaces(line.sliced(eq + 1));

        // A value that cannot be taken leaves its variable as it was, like an
        // absent key; the rest of the file still counts.
        if (key == "AppHelpFile") {
            g.Set.AppHelpFile = decodeCp1251(value);
        } else if (key == "CurName") {
            g.Set.CurName = decodeCp1251(value);
        } else if (key == "TextIPAdver") {
            g.Set.TextIPAdver = decodeCp1251(value);
        } else if (key == "LocalPortNum") {
            const auto number = wholeNumber(value);
            if (auto v = narrowed<Long>(number)) {
                g.Set.LocalPortNum = *v;
                g.Set.LocalPortNumText.clear();
            } else if (!number && !value.isEmpty()) {
                // Not a port at all: the window quotes it, and it is kept as written.
                g.Set.LocalPortNumText = decodeCp1251(value);
            }
        } else if (key == "OptionServer") {
            if (auto v = truthValue(value)) g.Set.server = *v;
        } else if (int row = liderRow(key, "LiderName(")) {
            g.LiderName[static_cast<size_t>(row)] = decodeCp1251(value);
        } else if (int row = liderRow(key, "LiderRat(")) {
            if (auto v = narrowed<Integer>(leadingNumber(value)))
                g.LiderRat[static_cast<size_t>(row)] = *v;
        } else {
            for (const OptionKey& k : OptionKeys) {
                if (key != k.name) continue;
                if (auto v = narrowed<Integer>(parse(k.rule, value)))
                    std::visit(StoreOption{g.Set, *v}, k.field);
                break;
            }
        }
    }
    return true;
}

QByteArray settingsText(const GameState& g, const QString& appName) {
    QByteArrayList lines;
    auto text = [&](const char* key, const QString& value) {
        lines << QByteArray(key) + '=' + encodeText(value);
    };
    auto number = [&](const QByteArray& key, std::int64_t value) {
        lines << key + '=' + QByteArray::number(static_cast<qlonglong>(value));
    };

    lines << "[General]" << versionLine(appName);
    text("AppHelpFile", g.Set.AppHelpFile);
    text("CurName", g.Set.CurName);
    lines << ""
          << "[Options]";
    for (const OptionKey& k : OptionKeys)
        number(k.name, std::visit(OptionNumber{g.Set}, k.field));
    lines << ""
          << "[Network]";
    if (g.Set.LocalPortNumText.isEmpty())
        number("LocalPortNum", g.Set.LocalPortNum);
    else
        text("LocalPortNum", g.Set.LocalPortNumText);
    text("TextIPAdver", g.Set.TextIPAdver);
    number("OptionServer", fileFlag(g.Set.server));
    lines << ""
          << "[Liders]";
    for (int n = 1; n <= LiderRows; ++n) {
        const QByteArray row = QByteArray::number(n);
        lines << "LiderName(" + row + ")=" + encodeText(g.LiderName[static_cast<size_t>(n)]);
        number("LiderRat(" + row + ")", g.LiderRat[static_cast<size_t>(n)]);
    }
    return lines.join("\r\n");
}

ReadResult ReadSettings(GameState& g, const SettingsFile& file) {
    QFile f(file.sourcePath());
    if (!f.open(QIODevice::ReadOnly)) return ReadResult::Unreadable;
    QByteArray text = f.read(MaxFileSize + 1);
    if (f.error() != QFileDevice::NoError) return ReadResult::Unreadable;
    f.close();
    if (text.size() > MaxFileSize) {
        // Whole lines only: a value cut short at the limit would be read wrong.
        text.truncate(MaxFileSize);
        text.truncate(std::max(text.lastIndexOf('\r'), text.lastIndexOf('\n')) + 1);
    }

    if (parseSettings(text, g, file.appName)) return ReadResult::Read;
    DefaultSettings(g, file.appName);
    return WriteSettings(g, file) ? ReadResult::Replaced : ReadResult::ReplaceFailed;
}

bool WriteSettings(const GameState& g, const SettingsFile& file) {
    const QByteArray text = settingsText(g, file.appName);
    const QFileInfo info(file.path);
    // The per-user configuration folder may not exist yet.
    if (!QDir().mkpath(info.absolutePath())) return false;
    QSaveFile f(file.path);
    // Unbuffered, so that a short write (a full disk) shows in write()'s
    // result: a buffered one is flushed by commit(), which then still reports
    // success for a truncated file.
    if (!f.open(QIODevice::WriteOnly | QIODevice::Unbuffered)) return false;
    if (f.write(text) != text.size()) {
        f.cancelWriting();
        return false;
    }
    return f.commit();
}

bool LoadSettings(GameState& g, const SettingsFile& file) {
    bool ok = true;
    if (!QFileInfo::exists(file.sourcePath())) {
        DefaultSettings(g, file.appName);
        ok = WriteSettings(g, file);
    } else {
        switch (ReadSettings(g, file)) {
        case ReadResult::Read:
        case ReadResult::Replaced:
            break;
        case ReadResult::ReplaceFailed:
            ok = false;
            break;
        case ReadResult::Unreadable:
            DefaultSettings(g, file.appName);
            ok = false;
            break;
        }
    }
    EnforceSettingsRanges(g.Set);
    return ok;
}

} // namespace tarnok
