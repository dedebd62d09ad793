// The settings file: the preferences, the player's name, the network
// parameters and the Admirals table, kept between runs in one text file
// `Tarnok.ini` beside the executable, or in the per-user configuration folder
// when the executable's folder cannot be written to.
//
// The file is 48 lines of Windows-1251 text ended by CR LF (none after the
// last line): "[General]", the version line "Application=Tarnok v1.4", the
// help file and the name, then "[Options]", "[Network]" and "[Liders]" with
// one key=value line per setting. The reader accepts any order, skips what it
// does not know and keeps whatever a line does not set; the writer always
// produces the whole layout.
//
// Nothing here shows a window or a message: every function that touches the
// disk says whether it worked, and the caller decides what to tell the person.
#pragma once

#include "core/GameState.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QString>

namespace tarnok {

constexpr int SettingsVersionMajor = 1;
constexpr int SettingsVersionMinor = 4;

// The program's own name as it names its files: the executable's base name in
// proper case.
inline const QString DefaultAppName = QStringLiteral("Tarnok");

// Where the settings live and under which name. `appName` (proper case) names
// the file, the version line and the default help file.
struct SettingsFile {
    QString path; // written here, and read from here unless readPath says otherwise
    QString appName = DefaultAppName;
    // Read from here instead when not empty: the file beside an executable whose
    // folder cannot be written to, until the per-user file has been written.
    QString readPath;

    const QString& sourcePath() const { return readPath.isEmpty() ? path : readPath; }
};

// Every word's first letter in upper case, all other letters in lower case:
// "tarnok" and "TARNOK" give "Tarnok".
QString properCase(const QString& text);

// The file `appName`.ini in the folder dir.
SettingsFile settingsFileIn(const QString& dir, const QString& appName = DefaultAppName);

// The file for the executable at executablePath: its proper-case base name
// with ".ini", beside it, or in fallbackDir when the executable's folder
// cannot be written to (a system-wide installation, a read-only medium).
// In that case the file beside the executable, if there is one, is read as
// long as fallbackDir holds no file yet, so that the person's settings carry
// over; once written, the file in fallbackDir is the one read.
SettingsFile locateSettingsFile(const QString& executablePath, const QString& fallbackDir);

// The file for the executable at executablePath in the per-user folder
// configDir, wherever the executable is: a game installed for every user.
SettingsFile perUserSettingsFile(const QString& executablePath, const QString& configDir);
// The same for this running program (QStandardPaths::AppConfigLocation,
// ~/.config/Tarnok). Needs a QCoreApplication.
SettingsFile perUserSettingsFile();

// The same for this running program, falling back to the per-user
// configuration folder (QStandardPaths::AppConfigLocation). Needs a
// QCoreApplication.
SettingsFile locateSettingsFile();

// "Application=Tarnok v1.4" for appName "Tarnok".
QByteArray versionLine(const QString& appName = DefaultAppName);

enum class ReadResult {
    Read,          // the file's values are in the state
    Replaced,      // another version: the state and the file now hold the defaults
    ReplaceFailed, // another version: the state holds the defaults, the file could not be rewritten
    Unreadable,    // the file exists but could not be opened or read: the state is as it was
};

// Reads the file (file.sourcePath()) into g. A key that does not occur, or
// whose value cannot be taken, leaves its variable as it was. A file of another
// version (its second line is not exactly versionLine()) is replaced by the
// defaults, written to file.path. Of a file far larger than any settings file
// (over 1 MiB) only the whole lines of its first MiB are read.
ReadResult ReadSettings(GameState& g, const SettingsFile& file);

// Every setting, the name, the network parameters and the Admirals table to
// their defaults. The help file becomes appName + ".html".
void DefaultSettings(GameState& g, const QString& appName = DefaultAppName);

// Writes the whole file from g, replacing it atomically: after a failure or a
// crash the old file is still there, whole. False when it could not be written
// (the folder cannot be written to, the disk is full).
bool WriteSettings(const GameState& g, const SettingsFile& file);

// The range rules, applied before the settings go into the menus and timers:
// values outside their ranges take their defaults, a colour index outside
// 0..5 that side's default colour, an empty name "Вы" (a level or an on/off
// setting is one already as it is read). Changes the values themselves, so the
// next write stores them.
void EnforceSettingsRanges(Settings& s);

// Start-up in one call: reads the file, or when there is none puts the
// defaults into g and creates it; then enforces the ranges. A file that
// exists but cannot be read is left alone, and g starts from the defaults:
// such a file must not be written over either (the caller's business at
// shut-down). False when the file could not be read or written: the game goes
// on with the values in g.
bool LoadSettings(GameState& g, const SettingsFile& file);

// The reader and the writer without the disk.
// parseSettings reads the bytes of a settings file into g; false when they are
// of another version (fewer than two lines, or a different second line), and
// then g is unchanged.
bool parseSettings(QByteArrayView text, GameState& g, const QString& appName = DefaultAppName);
// The 48 lines of the file for g. Characters that Windows-1251 lacks are
// written as '?', line breaks inside a text as spaces.
QByteArray settingsText(const GameState& g, const QString& appName = DefaultAppName);

} // namespace tarnok
