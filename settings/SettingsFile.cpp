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

struct OptionKey {
    const char* name;
    Integer Settings::*field;
    Rule rule;
};

// The [Options] lines, in the order they are written.
constexpr OptionKey OptionKeys[] = {
    {"GameSound", &Settings::GameSound, Rule::Number},
    {"FlagAnimateBomb", &Settings::FlagAnimateBomb, Rule::Number},
    {"StepAnimateBomb", &Settings::StepAnimateBomb, Rule::Number},
    {"FlagAnimateExplode", &Settings::FlagAnimateExplode, Rule::Number},
    {"NMove", &Settings::NMove, Rule::Number},
    {"NPeriod", &Settings::NPeriod, Rule::Number},
    {"NExplode", &Settings::NExplode, Rule::Number},
    {"FlagShowEmptyCell", &Settings::FlagShowEmptyCell, Rule::Number},
    {"FlagLevel", &Settings::FlagLevel, Rule::Number},
    {"ValColorMe", &Settings::ValColorMe, Rule::Whole},
    {"ValColorAdver", &Settings::ValColorAdver, Rule::Whole},
    {"FlagMeColorRnd", &Settings::FlagMeColorRnd, Rule::Whole},
    {"FlagAdverColorRnd", &Settings::FlagAdverColorRnd, Rule::Whole},
    {"ShipBlinkInterval", &Settings::ShipBlinkInterval, Rule::Whole},
    {"PauseInterval", &Settings::PauseInterval, Rule::Whole},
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
    auto flag = [](Integer& v) { v = v != 0 ? True : False; };
    const Settings d;
    flag(s.GameSound);
    flag(s.FlagAnimateBomb);
    flag(s.FlagAnimateExplode);
    range(s.NMove, 10, 50, d.NMove);
    range(s.NPeriod, 1000, 10000, d.NPeriod);
    range(s.NExplode, 10, 30, d.NExplode);
    flag(s.FlagShowEmptyCell);
    range(s.FlagLevel, 0, 2, d.FlagLevel);
    // A colour index indexes the ship colours: it never leaves 0..5.
    range(s.ValColorMe, 0, 5, d.ValColorMe);
    range(s.ValColorAdver, 0, 5, d.ValColorAdver);
    flag(s.FlagMeColorRnd);
    flag(s.FlagAdverColorRnd);
    range(s.StepAnimateBomb, 100, 1000, d.StepAnimateBomb);
    range(s.ShipBlinkInterval, 100, 1000, d.ShipBlinkInterval);
    range(s.PauseInterval, 100, 1000, d.PauseInterval);
    if (s.CurName.isEmpty()) s.CurName = d.CurName;
    flag(s.OptionServer);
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
            if (auto v = truthValue(value)) g.Set.OptionServer = *v ? True : False;
        } else if (int row = liderRow(key, "LiderName(")) {
            g.LiderName[static_cast<size_t>(row)] = decodeCp1251(value);
        } else if (int row = liderRow(key, "LiderRat(")) {
            if (auto v = narrowed<Integer>(leadingNumber(value)))
                g.LiderRat[static_cast<size_t>(row)] = *v;
        } else {
            for (const OptionKey& k : OptionKeys) {
                if (key != k.name) continue;
                if (auto v = narrowed<Integer>(parse(k.rule, value))) g.Set.*k.field = *v;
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
        number(k.name, g.Set.*k.field);
    lines << ""
          << "[Network]";
    if (g.Set.LocalPortNumText.isEmpty())
        number("LocalPortNum", g.Set.LocalPortNum);
    else
        text("LocalPortNum", g.Set.LocalPortNumText);
    text("TextIPAdver", g.Set.TextIPAdver);
    number("OptionServer", g.Set.OptionServer != 0 ? True : False);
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
