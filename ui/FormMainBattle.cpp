// The battle in the main window: the person's press on the adversary sea, what
// the game flow asks of the window (the bomb, the shake, the pauses, the end of
// a game).
#include "BoardGeometry.h"
#include "Colors.h"
#include "Dialogs.h"
#include "FormMain.h"
#include "Twips.h"
#include "battle/BombPath.h"
#include "core/Random.h"
#include "net/NetworkPresence.h"
#include "settings/Admirals.h"

#include <QAction>
#include <QCoreApplication>

namespace tarnok {

void FormMain::flyBomb(bool mine, int cell, Done done) {
    effects_->flyBomb(mine, cell, std::move(done));
}

void FormMain::shake(bool mine, int cell, Done done) {
    effects_->shake(mine, cell, std::move(done));
}

void FormMain::adverSeaPress(int cell, Qt::MouseButton button, Single x, Single y) {
    // The cover over a closed sea takes the presses; a press that reaches a cell
    // under it anyway is no shot either.
    if (inputLocked()) return;
    if (!(x > 0 && x < CellSize && y > 0 && y < CellSize)) return;
    if (button != Qt::LeftButton) return;
    controller_.shoot(cell);
}

bool FormMain::bombsOn() const {
    return menus_->bombsOn();
}
bool FormMain::explosionsOn() const {
    return menus_->explosionsOn();
}
bool FormMain::soundOn() const {
    return sound_.isOn();
}
bool FormMain::emptyCellsOn() const {
    return menus_->emptyCellsOn();
}

void FormMain::raiseCell(bool mine, int cell) {
    if (cell < 0 || cell >= CellCount) return;
    SidePanel* side = mine ? me_ : adver_;
    side->cells[static_cast<size_t>(cell)]->raise();
    side->raiseAim();
    // Every shot brings its cell to the front: the aim starts there next time.
    keys_->shotAt(mine, cell);
}

void FormMain::raiseBars(bool mine) {
    for (auto* b : (mine ? me_ : adver_)->bars)
        b->raise();
    (mine ? me_ : adver_)->raiseAim();
}

void FormMain::showAdverSeaOpen(bool open) {
    if (open)
        adver_->noShoot->lower();
    else
        adver_->noShoot->raise();
    if (open) keys_->focusAdverSea();
}

void FormMain::showAdmiralsEntry(bool meWon) {
    admirals_->showEntry(look_->sideColor(meWon ? g_.Me : g_.Adver), meWon);
}

void FormMain::showGameEnd(const QString& text) {
    admirals_->showGameEnd(text);
}

bool FormMain::ask(const QString& text) {
    // Whatever arrives while the question is open waits for the answer.
    const CommandQueue::Busy busy = controller_.holdCommands();
    return dialogs().askYesNo(this, text);
}

void FormMain::inform(const QString& text) {
    const CommandQueue::Busy busy = controller_.holdCommands();
    dialogs().inform(this, text, BoxIcon::None);
}

} // namespace tarnok
