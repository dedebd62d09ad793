/*
 * Turns the help setting into an absolute path, tests that path on disk and hands it to the
 * desktop only if it passed. openHelpFile chains resolveHelpPath and checkHelpFile, and
 * helpSettingFor runs the same pair to probe for the English file. An outcome becomes text in
 * helpMessage, which names the setting and not the resolved path.
 */
#include "HelpFile.h"

#include <QCoreApplication>
#include <QDesktopServices>
#include <QDir>
#include <QFileInfo>

namespace tarnok {

// The reference leads to the one static opener, so assigning through it changes the opener for
// later callers.
DesktopOpener& desktopOpener() {
    static DesktopOpener opener = [](const QUrl& url) { return QDesktopServices::openUrl(url); };
    return opener;
}

QString resolveHelpPath(const QString& setting, const QString& baseDir) {
    // Without this return an empty setting would resolve to baseDir itself. An absolute setting
    // ignores baseDir.
    if (setting.isEmpty()) return QString();
    return QDir::cleanPath(QDir(baseDir).absoluteFilePath(setting));
}

HelpOutcome checkHelpFile(const QString& path) {
    // An empty setting names no file at all.
    if (path.isEmpty()) return HelpOutcome::FileMissing;
    const QFileInfo file(path);
    if (file.isFile()) return file.isReadable() ? HelpOutcome::Ok : HelpOutcome::OpenFailed;
    if (file.exists()) return HelpOutcome::FileMissing; // a folder is no help file
    return QFileInfo(file.absolutePath()).isDir() ? HelpOutcome::FileMissing
                                                  : HelpOutcome::FolderMissing;
}

QString helpSettingFor(const QString& setting, const QString& baseDir, bool english) {
    if (!english || setting.isEmpty()) return setting;
    // The extension is what follows the last dot of the file's own name.
    const qsizetype nameStart = setting.lastIndexOf(QLatin1Char('/')) + 1;
    // In "dir.d/Tarnok" the name starts at 6 and the last dot is at 3, inside the folder, so ".en"
    // goes to the end: "dir.d/Tarnok.en".
    qsizetype dot = setting.lastIndexOf(QLatin1Char('.'));
    if (dot <= nameStart) dot = setting.size(); // no extension, or a hidden file's leading dot
    const QString englishName = setting.left(dot) + QStringLiteral(".en") + setting.mid(dot);
    return checkHelpFile(resolveHelpPath(englishName, baseDir)) == HelpOutcome::Ok ? englishName
                                                                                   : setting;
}

HelpOutcome openHelpFile(const QString& setting, const QString& baseDir,
                         const DesktopOpener& opener) {
    const QString path = resolveHelpPath(setting, baseDir);
    const HelpOutcome before = checkHelpFile(path);
    if (before != HelpOutcome::Ok) return before;
    // An empty std::function would throw when called, so it counts as a failed opening.
    return opener && opener(QUrl::fromLocalFile(path)) ? HelpOutcome::Ok : HelpOutcome::OpenFailed;
}

QString helpMessage(HelpOutcome outcome, const QString& setting) {
    switch (outcome) {
    case HelpOutcome::Ok:
        return QString();
    case HelpOutcome::FileMissing:
        return QCoreApplication::translate("Tarnok", "Файл справки %1 не найден").arg(setting);
    case HelpOutcome::FolderMissing:
        return QCoreApplication::translate("Tarnok", "Не верный путь к файлу справки %1")
            .arg(setting);
    case HelpOutcome::OpenFailed:
        break;
    }
    return QCoreApplication::translate("Tarnok", "Ошибка при открытии файла справки %1")
        .arg(setting);
}

} // namespace tarnok
