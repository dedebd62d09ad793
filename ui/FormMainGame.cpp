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
    placement_->newGame();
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

void FormMain::applyLevel(Level level) {
    controller_.setLevel(level);
    showLevel();
}

void FormMain::showLevel() {
    menus_->checkLevel(g_.Set.level);
    adver_->setCaption(g_.AdverName);
}

void FormMain::applyColor(bool mine, int k) {
    if (k < 0 || k > 5) return;
    menus_->checkColor(mine, k);
    (mine ? setColorMe : setColorAdver)(g_, static_cast<Integer>(k));
    // Only this side's setting: the other side's may not have been applied yet.
    (mine ? g_.Set.ValColorMe : g_.Set.ValColorAdver) = static_cast<Integer>(k);
    look_->redraw();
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

} // namespace tarnok
