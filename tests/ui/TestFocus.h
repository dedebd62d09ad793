#pragma once

#include <QObject>

// Where the keyboard's focus goes as the game moves on, and the aim that only
// the sea's own keys wake: played with the mouse alone, through F2 and the
// real question box, through the Admirals table and a network game.
class TestFocus : public QObject {
    Q_OBJECT
private slots:
    void mouseNeverWakesTheAim_data();
    void mouseNeverWakesTheAim();
    void onlySeaKeysWakeTheAim_data();
    void onlySeaKeysWakeTheAim();
    void newGameFocusesAuto_data();
    void newGameFocusesAuto();
    void admiralsTableFocus_data();
    void admiralsTableFocus();
    void networkTransitionsKeepTheFocus();
};
