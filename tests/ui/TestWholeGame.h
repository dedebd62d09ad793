#pragma once

#include <QObject>

// Whole games against the computer played through the window, the Admirals
// table that ends them, the shot animations and a close request during a shot.
class TestWholeGame : public QObject {
    Q_OBJECT
private slots:
    void wholeGame_data();
    void wholeGame();
    void ignoredPresses_data();
    void ignoredPresses();
    void admiralsDuringPlacement();
    void admiralsOpenedBeforeAWin();
    void winnerTypesOverTheOfferedName();
    void bombFlightEnds_data();
    void bombFlightEnds();
    void animatedShot_data();
    void animatedShot();
    void closeDuringShot_data();
    void closeDuringShot();
    void windowOutlivesShotWhenClosedDuringIt();
};
