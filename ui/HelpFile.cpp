#include "HelpFile.h"

#include <QDesktopServices>
#include <QDir>
#include <QFileInfo>

namespace tarnok {

DesktopOpener& desktopOpener() {
    static DesktopOpener opener = [](const QUrl& url) { return QDesktopServices::openUrl(url); };
    return opener;
}

QString resolveHelpPath(const QString& setting, const QString& baseDir) {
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

HelpOutcome openHelpFile(const QString& setting, const QString& baseDir,
                         const DesktopOpener& opener) {
    const QString path = resolveHelpPath(setting, baseDir);
    const HelpOutcome before = checkHelpFile(path);
    if (before != HelpOutcome::Ok) return before;
    return opener && opener(QUrl::fromLocalFile(path)) ? HelpOutcome::Ok : HelpOutcome::OpenFailed;
}

QString helpMessage(HelpOutcome outcome, const QString& setting) {
    switch (outcome) {
    case HelpOutcome::Ok:
        return QString();
    case HelpOutcome::FileMissing:
        return QStringLiteral("Файл справки ") + setting + QStringLiteral(" не найден");
    case HelpOutcome::FolderMissing:
        return QStringLiteral("Не верный путь к файлу справки ") + setting;
    case HelpOutcome::OpenFailed:
        break;
    }
    return QStringLiteral("Ошибка при открытии файла справки ") + setting;
}

} // namespace tarnok
