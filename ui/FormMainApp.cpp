// The window and the application around it: the settings shown in the window
// and taken from it, the loss of the activation.
#include "FormMain.h"

#include "core/ManualPlacement.h"
#include "settings/SettingsFile.h"

#include <QAction>
#include <QApplication>
#include <QLineEdit>

namespace tarnok {

void FormMain::showSettings(Settings& s) {
    menus_->applySettings(s);
    applyLevel(s.FlagLevel);
    applyColorMe(s.ValColorMe);
    applyColorAdver(s.ValColorAdver);
    timerShipBlink_->setInterval(s.ShipBlinkInterval);
    timerShipBlink1_->setInterval(s.ShipBlinkInterval);
    if (liders_) liders_->redraw(g_, 11, QColor(), false);
    // The network panel shows what was stored (when it is made, if not yet).
    if (NetParamPanel* netParam = netPanel_->madePanel()) {
        netParam->nameBox()->setText(s.CurName);
        netParam->setAdverAddress(s.TextIPAdver);
        netParam->setServer(fromFlag(s.OptionServer));
    }
}

void FormMain::storeSettings(GameState& g) {
    Settings& s = g.Set;
    menus_->storeInto(s);
    // A table never shown holds what the state holds.
    for (int row = 1; liders_ && row <= LiderRows; ++row) {
        const auto r = static_cast<size_t>(row);
        g.LiderName[r] = liders_->names[r]->text();
        bool ok = false;
        const int shots = liders_->counts[r]->text().toInt(&ok);
        if (ok) g.LiderRat[r] = static_cast<Integer>(shots);
    }
    if (const NetParamPanel* netParam = netPanel_->madePanel()) {
        s.TextIPAdver = netParam->adverAddress();
        s.OptionServer = toFlag(netParam->isServer());
    }
}

void FormMain::appDeactivated() {
    // Only a drag during placement is cut short; its release will not come.
    if (g_.gameMode == GameMode::None || !g_.placing || !g_.dragging) return;
    endLostDrag();
}

} // namespace tarnok
