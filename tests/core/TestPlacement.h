/*
 * Declares the placement tests for Qt Test, which finds private slots by name: a slot ending in
 * _data fills the rows its namesake then runs through, and the two marking tests, having none, run
 * once.
 */
#pragma once

#include <QObject>

class TestPlacement : public QObject {
    Q_OBJECT
private slots:
    void headInRange_data();
    void headInRange();
    void placementRule_data();
    void placementRule();
    void markedMapIsTheZone();
    void markLeavesOutExcept();
    void zoneCovers_data();
    void zoneCovers();
    void checkShipPlace_data();
    void checkShipPlace();
    void ownOldPlaceDoesNotBlock_data();
    void ownOldPlaceDoesNotBlock();
    void fleetPlaced_data();
    void fleetPlaced();
    void headCellOf_data();
    void headCellOf();
    void mayStandOnCells_data();
    void mayStandOnCells();
    void judgeOnCells_data();
    void judgeOnCells();
};
