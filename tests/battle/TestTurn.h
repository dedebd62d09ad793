#pragma once

#include <QObject>

// The order of the steps of a shot, a turn and a game's end, seen by a recorder.
class TestTurn : public QObject {
    Q_OBJECT
private slots:
    void personHitKeepsTheTurn();
    void personMissHandsOverAfterTheStatus();
    void computerShotInItsOrder();
    void computerTurnPausesOnlyWithSound_data();
    void computerTurnPausesOnlyWithSound();
    void receivedShot_data();
    void receivedShot();
    void winningShotEndsTheGame();
    void losingShotSoundsFirst();
    void effectsOff();
    void computerFleetRaisedBeforePlacement();
    void readyStatusByRole_data();
    void readyStatusByRole();
    void endPlacement();
};
