#pragma once

#include <QIcon>

// Stands in for a static library of the game (like tarnok_ui) that takes the
// icon from the resources: the test executable links only this library, so it
// gets the resources the same way the game does.
QIcon probeWindowIcon();
