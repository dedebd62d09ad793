#pragma once

#include <QObject>

// Starting new games: the end-game question and the random colours.
class TestGameControl : public QObject {
    Q_OBJECT
private slots:
    void confirmEndGame_data();
    void confirmEndGame();
    void newGameDuringPlacementAsksNothing();
    void closeRequest_data();
    void closeRequest();
    void bothColoursRandom();
    void myColourRandomTheirsFixed_data();
    void myColourRandomTheirsFixed();
    void bothColoursFixedAndEqual();
    void levelItemsDuringPlacementAndBattle();
    void windowTellsItsPhases();
};
