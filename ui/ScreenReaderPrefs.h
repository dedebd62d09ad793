// The game's preferences in the screen reader Orca.
//
// Orca reads the whole row of a table whenever the focused cell moves to
// another row ("Speak full row", on by default for the tables of
// applications): right for a list of records, wrong for a sea, where Up and
// Down must read the one cell they lead to, as Left and Right do. Orca keeps
// preferences of its own for each application, which a person sets with
// Orca+Ctrl+Space while the application has the focus; it stores them in
// $XDG_DATA_HOME/orca/app-settings/<application>.conf, as the differences
// from the person's profile. The game gives itself "Speak full row" off
// there, once: only where Orca has been used by this person and no
// preferences for the game are there yet. Whatever is there is left as it
// is, so a person who turns the option back on in Orca keeps it on.
#pragma once

#include <QString>

namespace tarnok {

enum class OrcaPrefsOutcome {
    NoOrca,       // Orca's preferences folder does not exist: nothing written
    AlreadyThere, // the game's preferences are there (or something stands in their place)
    Written,
    WriteFailed,
};

// Orca's preferences folder, where it keeps them unless started with another
// (`orca -u DIR`): $XDG_DATA_HOME/orca, by default ~/.local/share/orca.
QString orcaPrefsDir();

// The file of Orca's preferences for the application `appName` (the name the
// application gives the accessibility bus) in the folder `orcaDir`.
QString orcaAppPrefsFile(const QString& orcaDir, const QString& appName);

// Gives `appName` the preference "Speak full row" off for the tables of
// applications, in every profile the person has in Orca (its profile
// "default" when none can be read), unless the game's preferences are there.
OrcaPrefsOutcome presetOrcaAppPrefs(const QString& orcaDir, const QString& appName);

} // namespace tarnok
