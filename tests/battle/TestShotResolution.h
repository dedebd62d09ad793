/*
 * Declares a Qt Test suite for resolving shots; a slot with a _data partner runs once per row, the
 * others once.
 */
#pragma once

#include <QObject>

class TestShotResolution : public QObject {
    Q_OBJECT
private slots:
    void shotSequence_data();
    void shotSequence();
    void wholeFleetSunk();
    void ring_data();
    void ring();
    void ringCellsAlreadyKnown();
    void emptyCellDisplay();
    void cellOutsideSea_data();
    void cellOutsideSea();
    void cellResolvedBefore_data();
    void cellResolvedBefore();
    void blinkTick_data();
    void blinkTick();
};
