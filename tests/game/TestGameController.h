#pragma once

#include <QObject>

// Whole games played by the game controller with no widget: against the
// computer, and between two controllers over loopback.
class TestGameController : public QObject {
    Q_OBJECT
private slots:
    void computerGame_data();
    void computerGame();
    void networkGame();
    void computerPhases_data();
    void computerPhases();
    void networkPhases_data();
    void networkPhases();
};
