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
    applyLevel(s.level);
    applyColorMe(s.ValColorMe);
    applyColorAdver(s.ValColorAdver);
    controller_.setBlinkInterval(s.ShipBlinkInterval);
    admirals_->redraw();
    // The network panel shows what was stored (when it is made, if not yet).
    if (NetParamPanel* netParam = netPanel_->madePanel()) {
        netParam->nameBox()->setText(s.CurName);
        netParam->setAdverAddress(s.TextIPAdver);
        netParam->setServer(s.server);
    }
}

void FormMain::storeSettings(GameState& g) {
    Settings& s = g.Set;
    menus_->storeInto(s);
    admirals_->storeInto(g);
    if (const NetParamPanel* netParam = netPanel_->madePanel()) {
        s.TextIPAdver = netParam->adverAddress();
        s.server = netParam->isServer();
    }
}

void FormMain::appDeactivated() {
    // Only a drag during placement is cut short; its release will not come.
    if (!controller_.placingPhase() || !g_.dragging) return;
    endLostDrag();
}

} // namespace tarnok
