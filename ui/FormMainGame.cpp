// Game control, the Options menu and the placing phase of the main window.
#include "Dialogs.h"
#include "FormMain.h"
#include "Hints.h"
#include "SoundCues.h"
#include "Twips.h"
#include "battle/Ready.h"
#include "battle/ShotResolution.h"
#include "core/AutoPlacement.h"
#include "core/ManualPlacement.h"
#include "core/NewGame.h"
#include "core/Placement.h"
#include "core/Texts.h"
#include "net/NetworkPresence.h"

#include <QAction>
#include <QCoreApplication>

namespace tarnok {

void FormMain::newGame() {
    setMyName(g_.Set.CurName);
    controller_.newGame();
    endLostDrag();
    netPanel_->hide();
    me_->show();
    adver_->show();
    me_->statusBlock->hide();
    adver_->statusBlock->hide();
    // My colour is drawn first, against the adversary's colour of the previous game.
    if (menus_->meColorRandom()) applyColorMe(drawColorDifferentFrom(g_.Adver.ValColor));
    if (menus_->adverColorRandom()) applyColorAdver(drawColorDifferentFrom(g_.Me.ValColor));
    for (auto* b : me_->commands)
        b->show();
    me_->commands[0]->setEnabled(false);
    me_->commands[1]->setEnabled(false);
    me_->commands[2]->setEnabled(true);
    setDefaultButton(me_->commands[2]);
    // A new game gives the focus to "Авто", where placement starts (so Enter
    // presses it at once), and shows no aim. The window's own focus is set: a
    // question answered just before has not given the activation back yet.
    keys_->newGame();
    me_->commands[2]->setFocus(Qt::OtherFocusReason);
    render();
}

void FormMain::newComputerGame() {
    controller_.newComputerGame();
}

void FormMain::beginComputerGame() {
    setOuterWidth(6830);
    showLevel();
    if (chat_) chat_->hide();
    setAdverSeaOpen(true);
    newGame();
}

void FormMain::endNameEdit() {
    if (QLineEdit* nameEdit = me_->nameEdit(); nameEdit && nameEdit->isVisible()) {
        if (me_->commands[2]->isVisible()) setDefaultButton(me_->commands[2]);
        controller_.nameEdited();
        nameEdit->hide();
    }
    if (g_.gameMode == GameMode::None) {
        g_.StatusText[0] = readyToPlayText();
        render();
    }
}

void FormMain::applyLevel(int k) {
    if (controller_.setLevel(k)) showLevel();
}

void FormMain::showLevel() {
    menus_->checkLevel(g_.Set.FlagLevel);
    adver_->setCaption(g_.AdverName);
}

void FormMain::applyColorMe(int k) {
    applyColor(true, k);
}
void FormMain::applyColorAdver(int k) {
    applyColor(false, k);
}

void FormMain::applyColor(bool mine, int k) {
    if (k < 0 || k > 5) return;
    menus_->checkColor(mine, k);
    if (mine)
        setColorMe(g_, static_cast<Integer>(k));
    else
        setColorAdver(g_, static_cast<Integer>(k));
    const QColor c = toQColor(g_.shipColor(mine ? g_.Me : g_.Adver));
    (mine ? me_ : adver_)->setSideColor(c);
    if (chat_ && mine) chat_->setMyColor(c);
    if (chat_ && !mine) chat_->setAdverColor(c);
    // Only this side's setting: the other side's may not have been applied yet.
    (mine ? g_.Set.ValColorMe : g_.Set.ValColorAdver) = static_cast<Integer>(k);
    render();
}

void FormMain::toggleEmptyCells() {
    ShowEmptyCells(g_, menus_->emptyCellsOn());
    render();
}

void FormMain::meSeaMove(int cell) {
    meSeaHover(g_, cell);
    render();
}

void FormMain::adverSeaMove(int cell) {
    adver_->setAimCell(cell); // the aim and the highlight are one cell
    adverSeaHover(g_, cell, !inputLocked(), menus_->emptyCellsOn());
    render();
}

void FormMain::barPress(int ship, Qt::MouseButton button, Single x, Single y) {
    const auto pick = controller_.pickShip(ship, button == Qt::LeftButton, x, y);
    if (pick == GameController::Pick::Refused) return;
    setNewGameItemsEnabled(false);
    if (pick == GameController::Pick::Taken) shipPicked(ship);
    render();
}

void FormMain::shipPicked(int ship) {
    // The bar comes to the front and may be turned.
    me_->bars[static_cast<size_t>(ship)]->raise();
    me_->commands[0]->setEnabled(true);
}

void FormMain::restoreNewGameItems() {
    menus_->restoreNewGameItems(networkPresent());
}

void FormMain::barMove(int ship, Qt::MouseButtons buttons, Single x, Single y) {
    endNameEdit();
    if (controller_.dragShip(ship, buttons == Qt::LeftButton, x, y)) render();
}

void FormMain::barRelease(Qt::MouseButton button) {
    restoreNewGameItems();
    const DropResult result = controller_.dropShip(button == Qt::LeftButton);
    render();
    if (result == DropResult::Ignored) return;
    sound_.play(result == DropResult::Accepted ? Cue::ShipDropped : Cue::Refused);
    me_->commands[1]->setEnabled(controller_.fleetPlaced());
}

void FormMain::endLostDrag() {
    if (!controller_.cancelDrag()) return;
    restoreNewGameItems();
    me_->commands[1]->setEnabled(controller_.fleetPlaced());
    render();
}

void FormMain::commandHover(int index) {
    endNameEdit();
    if (index == 1)
        g_.StatusText[0] = QCoreApplication::translate("Tarnok", "Завершить расстановку кораблей");
    else if (index == 2)
        g_.StatusText[0] =
            QCoreApplication::translate("Tarnok", "Автоматическая расстановка кораблей");
    render();
}

void FormMain::commandClick(int index) {
    endNameEdit();
    if (!controller_.placementCommandAllowed()) return;
    if (index == 0) { // "Повернуть"
        const bool turned = controller_.turnShip();
        render();
        sound_.play(turned ? Cue::ShipTurned : Cue::Refused);
        return;
    }
    if (index == 2)
        autoPlaceClick();
    else
        readyClick();
}

void FormMain::autoPlaceClick() {
    // A button pressed by a key gets the focus back; while the buttons are off it
    // waits on the window rather than moving on to the sea.
    const bool hadFocus = me_->commands[2]->hasFocus();
    if (hadFocus) central_->setFocus(Qt::OtherFocusReason);
    for (auto* b : me_->commands)
        b->setEnabled(false);
    autoHadFocus_ = hadFocus;
    controller_.autoPlace();
}

void FormMain::autoPlaced() {
    me_->commands[2]->setEnabled(true);
    me_->commands[1]->setEnabled(true);
    if (autoHadFocus_ && me_->commands[2]->isVisible())
        me_->commands[2]->setFocus(Qt::OtherFocusReason);
}

void FormMain::readyClick() {
    if (!controller_.endPlacement()) return;
    keys_->updateSeaFocus();
    // The focus of a hidden button would move on to the adversary sea as by Tab;
    // the battle's start gives it without drawing the aim.
    for (auto* b : me_->commands)
        if (b->hasFocus()) central_->setFocus(Qt::OtherFocusReason);
    for (auto* b : me_->commands)
        b->hide();
    me_->statusBlock->show();
    adver_->statusBlock->show();
    controller_.fleetReady();
    render();
    keys_->focusAdverSea();
}

} // namespace tarnok
