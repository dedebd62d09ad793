// The window and the application around it: the settings taking effect at
// start-up, the settings written at shut-down, the loss of the activation.
#include "FormMain.h"

#include "core/ManualPlacement.h"
#include "settings/SettingsFile.h"

#include <QAction>
#include <QApplication>
#include <QLineEdit>

namespace tarnok {

void FormMain::ApplySettings() {
    Settings& s = g_.Set;
    EnforceSettingsRanges(s);
    mnuSound_->setChecked(fromFlag(s.GameSound));
    mnuAniBomb_->setChecked(fromFlag(s.FlagAnimateBomb));
    mnuAniExplode_->setChecked(fromFlag(s.FlagAnimateExplode));
    mnuEmptyCell_->setChecked(fromFlag(s.FlagShowEmptyCell));
    applyLevel(s.FlagLevel);
    applyColorMe(s.ValColorMe);
    applyColorAdver(s.ValColorAdver);
    mnuMeColorRnd_->setChecked(fromFlag(s.FlagMeColorRnd));
    mnuAdverColorRnd_->setChecked(fromFlag(s.FlagAdverColorRnd));
    timerShipBlink_->setInterval(s.ShipBlinkInterval);
    timerShipBlink1_->setInterval(s.ShipBlinkInterval);
    if (liders_) liders_->redraw(g_, 11, QColor(), false);
    // The network panel shows what was stored (when it is made, if not yet).
    if (netParam_) {
        netParam_->nameBox()->setText(s.CurName);
        netParam_->setAdverAddress(s.TextIPAdver);
        netParam_->setServer(fromFlag(s.OptionServer));
    }
}

bool FormMain::saveSettings() {
    Settings& s = g_.Set;
    const auto flag = [](const QAction* a) { return toFlag(a->isChecked()); };
    if (sound_.available()) s.GameSound = flag(mnuSound_); // else as stored
    s.FlagAnimateBomb = flag(mnuAniBomb_);
    s.FlagAnimateExplode = flag(mnuAniExplode_);
    s.FlagShowEmptyCell = flag(mnuEmptyCell_);
    for (int k = 0; k < 3; ++k)
        if (mnuLevel_[static_cast<size_t>(k)]->isChecked()) s.FlagLevel = static_cast<Integer>(k);
    s.FlagMeColorRnd = flag(mnuMeColorRnd_);
    s.FlagAdverColorRnd = flag(mnuAdverColorRnd_);
    // A table never shown holds what the state holds.
    for (int row = 1; liders_ && row <= LiderRows; ++row) {
        const auto r = static_cast<size_t>(row);
        g_.LiderName[r] = liders_->names[r]->text();
        bool ok = false;
        const int shots = liders_->counts[r]->text().toInt(&ok);
        if (ok) g_.LiderRat[r] = static_cast<Integer>(shots);
    }
    if (netParam_) {
        s.TextIPAdver = netParam_->adverAddress();
        s.OptionServer = toFlag(netParam_->isServer());
    }
    // A file that could not be read is not written over: the person was told so at start.
    if (services_.settings.path.isEmpty() || settingsUnreadable_) return true;
    firstWritePending_ = false;
    QApplication::setOverrideCursor(Qt::WaitCursor);
    const bool written = WriteSettings(g_, services_.settings);
    QApplication::restoreOverrideCursor();
    return written;
}

void FormMain::OnAppDeActivate() {
    // Only a drag during placement is cut short; its release will not come.
    if (g_.gameMode == GameMode::None || !g_.placing || !g_.dragging) return;
    endLostDrag();
}

} // namespace tarnok
