#include "ScreenReaderPrefs.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSaveFile>
#include <QStandardPaths>
#include <QStringList>

namespace tarnok {

namespace {

// Orca's own name of the preference (its settings.py).
const QString FullRowKey = QStringLiteral("readFullRowInGUITable");

// The profiles named in Orca's preferences (user-settings.conf, JSON, its
// key "profiles"); "default" when there are none or the file cannot be read.
QStringList orcaProfiles(const QString& orcaDir) {
    QFile file(QDir(orcaDir).filePath(QStringLiteral("user-settings.conf")));
    QStringList names;
    if (file.open(QIODevice::ReadOnly)) {
        const QJsonDocument doc = QJsonDocument::fromJson(file.readAll());
        names = doc.object().value(QStringLiteral("profiles")).toObject().keys();
    }
    if (names.isEmpty()) names << QStringLiteral("default");
    return names;
}

} // namespace

QString orcaPrefsDir() {
    return QDir(QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation))
        .filePath(QStringLiteral("orca"));
}

QString orcaAppPrefsFile(const QString& orcaDir, const QString& appName) {
    return QDir(orcaDir).filePath(QStringLiteral("app-settings/%1.conf").arg(appName));
}

OrcaPrefsOutcome presetOrcaAppPrefs(const QString& orcaDir, const QString& appName) {
    if (orcaDir.isEmpty() || appName.isEmpty() || !QFileInfo(orcaDir).isDir())
        return OrcaPrefsOutcome::NoOrca;
    const QString path = orcaAppPrefsFile(orcaDir, appName);
    // A link counts as there even when it leads nowhere: it is not replaced.
    const QFileInfo there(path);
    if (there.exists() || there.isSymLink()) return OrcaPrefsOutcome::AlreadyThere;

    // The layout Orca writes for an application: per profile, the settings
    // that differ from the profile's, its pronunciations and key bindings.
    QJsonObject profiles;
    for (const QString& name : orcaProfiles(orcaDir)) {
        profiles.insert(name,
                        QJsonObject{{QStringLiteral("general"), QJsonObject{{FullRowKey, false}}},
                                    {QStringLiteral("pronunciations"), QJsonObject{}},
                                    {QStringLiteral("keybindings"), QJsonObject{}}});
    }
    const QByteArray bytes = QJsonDocument(QJsonObject{{QStringLiteral("profiles"), profiles}})
                                 .toJson(QJsonDocument::Indented);

    if (!QDir(orcaDir).mkpath(QStringLiteral("app-settings"))) return OrcaPrefsOutcome::WriteFailed;
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size() || !file.commit())
        return OrcaPrefsOutcome::WriteFailed;
    return OrcaPrefsOutcome::Written;
}

} // namespace tarnok
