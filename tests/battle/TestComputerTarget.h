/*
 * Declares a Qt Test suite in which Qt runs each test slot once per row of its matching _data
 * slot.
 */
#pragma once

#include <QObject>

class TestComputerTarget : public QObject {
    Q_OBJECT
private slots:
    void position_data();
    void position();
    void drawsPerCall_data();
    void drawsPerCall();
    void emptyCandidateList();
    void wholeGames_data();
    void wholeGames();
    void sameSeedSameGame_data();
    void sameSeedSameGame();
};
