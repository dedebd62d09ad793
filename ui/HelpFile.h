// The help file: where the setting points, whether the desktop can be asked to
// open it, and the message for each way that can go wrong. The window only shows
// the message.
#pragma once

#include <QString>
#include <QUrl>

#include <functional>

namespace tarnok {

// Asks the desktop to open a document or a mail link with its default handler;
// false when it refused. Tests replace it so that nothing is launched.
using DesktopOpener = std::function<bool(const QUrl& url)>;

// The opener in force (QDesktopServices::openUrl unless a test replaced it).
DesktopOpener& desktopOpener();

enum class HelpOutcome { Ok, FileMissing, FolderMissing, OpenFailed };

// The absolute path of the help file `setting`; a relative path is taken from
// `baseDir`, the executable's folder.
QString resolveHelpPath(const QString& setting, const QString& baseDir);

// What stands in the way of opening `path` before the desktop is asked: Ok when
// it is a readable file, FileMissing when its folder exists but the file does not
// (or is no file), FolderMissing when its folder does not exist, OpenFailed when
// it cannot be read.
HelpOutcome checkHelpFile(const QString& path);

// Opens the help file `setting` with `opener`, asked only when the file is there.
HelpOutcome openHelpFile(const QString& setting, const QString& baseDir,
                         const DesktopOpener& opener);

// The help file to open in the window's language: the setting names the Russian
// file; in English it is the same name with ".en" before its extension
// ("Tarnok.html" -> "Tarnok.en.html") when that file is there, else the setting.
QString helpSettingFor(const QString& setting, const QString& baseDir, bool english);

// The message for an outcome, naming the setting as it stands; empty for Ok.
QString helpMessage(HelpOutcome outcome, const QString& setting);

} // namespace tarnok
