// The menu "Справка": the help file opened by the desktop (or a box saying why
// not) and the About box, each over `window`. Commands that arrive while a box
// is open wait for it in the controller's queue.
#pragma once

#include "core/GameState.h"
#include "game/GameController.h"

class QWidget;

namespace tarnok {

void showHelp(QWidget* window, const Settings& settings, GameController& controller);
void showAbout(QWidget* window, GameController& controller);

} // namespace tarnok
