// Where the focus goes in the main window: the control where the person acts
// next, and the input refused while a shot is played out.
#include "FormMain.h"

#include <QLineEdit>
#include <QTimer>

namespace tarnok {

QWidget* FormMain::nextFocus(bool pastTable) const {
    if (!pastTable && admirals_->shown()) return admirals_->focusTarget();
    if (const NetParamPanel* netParam = netPanel_->madePanel(); netParam && netParam->isVisible()) {
        // A client comes back to the address it connects to.
        if (!netParam->isServer() && netParam->adverAddressBox()->isVisible())
            return netParam->adverAddressBox();
        return netParam->nameBox();
    }
    if (me_->isVisible() && controller_.placingPhase()) {
        QPushButton* autoPlace = me_->commands[2];
        return autoPlace->isVisible() && autoPlace->isEnabled() ? static_cast<QWidget*>(autoPlace)
                                                                : me_->sea();
    }
    if (adver_->isVisible()) return adver_->sea();
    return statusLine_->left();
}

void FormMain::keepFocus() {
    if (focusCheckPending_) return;
    focusCheckPending_ = true;
    QTimer::singleShot(0, this, [this] {
        focusCheckPending_ = false;
        if (!isVisible()) return;
        QWidget* f = focusWidget();
        const bool waiting = f == statusLine_->left() && nextFocus() != statusLine_->left();
        if (f && f->isVisible() && !waiting) return;
        placeFocus();
    });
}

} // namespace tarnok
