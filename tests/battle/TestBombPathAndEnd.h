/*
 * Declares the tests of bombPath and gameOutcome, each run once per row of its _data slot.
 */
#pragma once

#include <QObject>

class TestBombPath : public QObject {
    Q_OBJECT
private slots:
    void flight_data();
    void flight();
    void degenerate_data();
    void degenerate();
};

class TestGameEnd : public QObject {
    Q_OBJECT
private slots:
    void outcome_data();
    void outcome();
};
