#include "SettingsKeeper.h"

#include "settings/Admirals.h"

#include <QApplication>
#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

namespace tarnok {

SettingsKeeper::SettingsKeeper(GameState& g, const SettingsFile& file, Window window)
    : g_(g), file_(file), window_(std::move(window)) {}

void SettingsKeeper::load() {
    const QString& file = file_.path;
    if (!file.isEmpty() && QFileInfo::exists(file_.sourcePath())) {
        // What the file does not say stays as it is before reading: nothing, zero,
        // the server role; the range rules then correct what needs a value.
        Settings blank;
        for (Integer* v : {&blank.StepAnimateBomb, &blank.NMove, &blank.NPeriod, &blank.NExplode,
                           &blank.ValColorMe, &blank.ValColorAdver, &blank.ShipBlinkInterval,
                           &blank.PauseInterval})
            *v = 0;
        for (bool* v : {&blank.sound, &blank.animateBomb, &blank.animateExplosion,
                        &blank.showEmptyCells, &blank.meColorRandom, &blank.adverColorRandom})
            *v = false;
        blank.level = Level::Professional; // the level the file's 0 names
        blank.LocalPortNum = 0;
        blank.AppHelpFile.clear();
        blank.CurName.clear();
        g_.Set = blank;
        g_.LiderName.fill(QString());
        g_.LiderRat.fill(0);
        if (ReadSettings(g_, file_) == ReadResult::Unreadable) {
            // The file may hold a name and a table that a later start can read
            // again: it is left as it is, and this session lives in memory.
            DefaultSettings(g_, file_.appName);
            unreadable_ = true;
            const QString path = QDir::toNativeSeparators(file_.sourcePath());
            window_.afterFirstPaint([this, path] {
                window_.inform(QCoreApplication::translate(
                                   "Tarnok", "Не удалось прочитать настройки из файла %1.\n"
                                             "Игра идет с настройками по умолчанию, и изменения "
                                             "настроек не будут сохранены.")
                                   .arg(path));
            });
        }
        // A file that cannot be rewritten (another version) is tried again at shut-down.
    } else {
        defaultAdmirals(g_);
        if (!file.isEmpty()) {
            // A first start creates the file with the defaults, once the window is up:
            // a write that waits for the disk should not hold back the first paint.
            DefaultSettings(g_, file_.appName);
            EnforceSettingsRanges(g_.Set);
            const GameState defaults = g_;
            firstWritePending_ = true;
            window_.afterFirstPaint([this, defaults] {
                if (!firstWritePending_) return; // shut-down has written the file already
                firstWritePending_ = false;
                if (!QFileInfo::exists(file_.path)) WriteSettings(defaults, file_);
            });
        }
    }
}

void SettingsKeeper::apply() {
    EnforceSettingsRanges(g_.Set);
    window_.apply(g_.Set);
}

bool SettingsKeeper::save() {
    window_.store(g_);
    // A file that could not be read is not written over: the person was told so at start.
    if (file_.path.isEmpty() || unreadable_) return true;
    firstWritePending_ = false;
    QApplication::setOverrideCursor(Qt::WaitCursor);
    const bool written = WriteSettings(g_, file_);
    QApplication::restoreOverrideCursor();
    return written;
}

} // namespace tarnok
