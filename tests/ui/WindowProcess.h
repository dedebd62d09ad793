// What the game's windows in processes of their own (window_peer,
// window_internet) share: the lines they print for the script that runs them,
// and the steps into a network game as a person takes them.
#pragma once

#include "ui/FormMain.h"

#include <QString>

namespace tarnok::test {

// "key: value" on the output as a line of its own, at once.
void say(const QString& key, const QString& value);

// "program: what" on the error output (the program's own name, as it was
// started); returns the exit status of a failure.
int fail(const char* what);

// Opens the network panel for the game's `port` and types `name` as my name.
void openNetworkPanel(FormMain& w, int port, const QString& name);

// As the client: chooses the role, types `address` into the emptied
// adversary's address box and presses "Соединение...".
void connectAsClient(FormMain& w, const QString& address);

// Waits up to 20 s for the network game to begin; false when it did not.
[[nodiscard]] bool waitForNetworkGame(FormMain& w);

} // namespace tarnok::test
