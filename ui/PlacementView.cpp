/*
 * Turns the mouse on the player's ship bars and the clicks on three commands into calls on the
 * GameController, whose answers decide what is redrawn, sounded and enabled. A drag runs from
 * press through move to release, or ends in endLostDrag. Command 0 turns a ship, 1 ends the
 * placement and 2 places the fleet automatically, with the result coming back through the
 * autoPlaced signal. When the placement ends, ready swaps the commands for the status blocks and
 * hands the focus to the battle.
 */
#include "PlacementView.h"

#include <QCoreApplication>
#include <QPushButton>

namespace tarnok {

PlacementView::PlacementView(GameState& g, ShipDrag& drag, GameController& controller,
                             SidePanel* me, SidePanel* adver, SoundCues& sound, Window window)
    : g_(g), drag_(drag), controller_(controller), me_(me), adver_(adver), sound_(sound),
      window_(std::move(window)) {
    connect(&controller_, &GameController::autoPlaced, this, &PlacementView::autoPlaced);
    // The side panel must already have its three commands, since they are connected here without a
    // null check.
    for (int i = 0; i < 3; ++i)
        connect(me_->commands[static_cast<size_t>(i)], &QPushButton::clicked, this,
                [this, i] { click(i); });
    connect(me_, &SidePanel::commandHovered, this, &PlacementView::hover);
    connect(me_, &SidePanel::barPressed, this, &PlacementView::press);
    connect(me_, &SidePanel::barMoved, this, &PlacementView::move);
    connect(me_, &SidePanel::barReleased, this,
            [this](int, Qt::MouseButton button) { release(button); });
}

void PlacementView::newGame() {
    for (auto* b : me_->commands)
        b->show();
    // No ship has been picked to turn and no fleet stands to be confirmed, so only the automatic
    // placement is open.
    me_->commands[0]->setEnabled(false);
    me_->commands[1]->setEnabled(false);
    me_->commands[2]->setEnabled(true);
}

void PlacementView::hideCommands() {
    for (auto* b : me_->commands)
        b->hide();
}

void PlacementView::press(int ship, Qt::MouseButton button, Single x, Single y) {
    const auto pick = controller_.pickShip(ship, button == Qt::LeftButton,
                                           drag_.onBar(g_, ship, x, y), drag_.headsUnder(g_, ship));
    if (pick == GameController::Pick::Refused) return;
    // Off from here until release or endLostDrag turns them on again.
    window_.newGameItems(false);
    // A pick that is neither refused nor taken is still redrawn, but starts no drag.
    if (pick == GameController::Pick::Taken) {
        drag_.take(g_, ship, x, y);
        picked(ship);
    }
    window_.render();
}

void PlacementView::picked(int ship) {
    me_->bars[static_cast<size_t>(ship)]->raise();
    me_->commands[0]->setEnabled(true);
}

void PlacementView::move(int ship, Qt::MouseButtons buttons, Single x, Single y) {
    window_.endNameEdit();
    // Equality, not a flag test: left held together with another button does not count as a left
    // drag.
    const auto moved = controller_.dragShip(ship, buttons == Qt::LeftButton);
    if (moved == GameController::Move::Other) return;
    if (moved == GameController::Move::Follow) {
        drag_.follow(x, y);
        controller_.judgeShip(drag_.headsUnder(g_, ship));
    }
    window_.render();
}

void PlacementView::release(Qt::MouseButton button) {
    // Done before the result is known, so that an ignored drop gives the items back too.
    window_.newGameItems(true);
    const DropResult result = controller_.dropShip(button == Qt::LeftButton);
    window_.render();
    if (result == DropResult::Ignored) return;
    sound_.play(result == DropResult::Accepted ? Cue::ShipDropped : Cue::Refused);
    // Set from the fleet's state rather than just turned on, so the button goes off again if the
    // fleet is no longer complete.
    me_->commands[1]->setEnabled(controller_.fleetPlaced());
}

// Does the tidying of release, without its sound, for a drag that gets no drop. When there is
// nothing to cancel, the buttons and items stay as they are.
void PlacementView::endLostDrag() {
    if (!controller_.cancelDrag()) return;
    window_.newGameItems(true);
    me_->commands[1]->setEnabled(controller_.fleetPlaced());
    window_.render();
}

void PlacementView::hover(int index) {
    window_.endNameEdit();
    // Command 0 has no text of its own and leaves the status line as it was.
    if (index == 1)
        g_.StatusText[0] = QCoreApplication::translate("Tarnok", "Завершить расстановку кораблей");
    else if (index == 2)
        g_.StatusText[0] =
            QCoreApplication::translate("Tarnok", "Автоматическая расстановка кораблей");
    window_.render();
}

void PlacementView::click(int index) {
    window_.endNameEdit();
    if (!controller_.placementCommandAllowed()) return;
    if (index == 0) { // "Повернуть"
        const bool turned = controller_.turnShip();
        window_.render();
        sound_.play(turned ? Cue::ShipTurned : Cue::Refused);
        return;
    }
    if (index == 2)
        autoPlace();
    else
        ready();
}

void PlacementView::autoPlace() {
    // A button pressed by a key gets the focus back; while the buttons are off it
    // waits on the window rather than moving on to the sea.
    const bool hadFocus = me_->commands[2]->hasFocus();
    if (hadFocus) window_.parking->setFocus(Qt::OtherFocusReason);
    for (auto* b : me_->commands)
        b->setEnabled(false);
    // Stored before the call, so that it is ready however soon autoPlaced comes.
    autoHadFocus_ = hadFocus;
    controller_.autoPlace();
}

void PlacementView::autoPlaced() {
    // Enabled before the focus is given, because a disabled button cannot take it. The turn
    // command stays off until a ship is picked.
    me_->commands[2]->setEnabled(true);
    me_->commands[1]->setEnabled(true);
    if (autoHadFocus_ && me_->commands[2]->isVisible())
        me_->commands[2]->setFocus(Qt::OtherFocusReason);
}

void PlacementView::ready() {
    // A refusal leaves the whole placement view in place, commands included.
    if (!controller_.endPlacement()) return;
    window_.battleSeas();
    // The focus of a hidden button would move on to the adversary sea as by Tab;
    // the battle's start gives it without drawing the aim.
    for (auto* b : me_->commands)
        if (b->hasFocus()) window_.parking->setFocus(Qt::OtherFocusReason);
    hideCommands();
    me_->statusBlock->show();
    adver_->statusBlock->show();
    controller_.fleetReady();
    // Drawn after fleetReady, so that the picture includes what that call changed.
    window_.render();
    window_.focusAdverSea();
}

} // namespace tarnok
