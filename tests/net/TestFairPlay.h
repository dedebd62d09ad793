#pragma once

#include <QObject>

// Fair play between two Tarnoks: honest games, the payloads, what the
// commitment shows.
class TestFairPlay : public QObject {
    Q_OBJECT
private slots:
    void honestGame_data();
    void honestGame();
    void commitmentHidesFleet();
    void payloadSizes();
    void garbledPayloads_data();
    void garbledPayloads();
};

// Each way of lying, caught at the shot or at the reveal.
class TestFairPlayCheats : public QObject {
    Q_OBJECT
private slots:
    void cheatAtShot_data();
    void cheatAtShot();
    void cheatAtReveal_data();
    void cheatAtReveal();
};
