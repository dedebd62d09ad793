/*
 * Qt Test runs the private slots below as tests, in the order declared.
 */
#pragma once

#include <QObject>

class TestAutoPlacement : public QObject {
    Q_OBJECT
private slots:
    void manyFleetsAreLegal();
    void stepsPlaceOneShipEachInOrder();
    void turnedAndMovedShipsArePlacedAfresh();
    void adversaryFleetStaysHidden();
    void seedReplaysFleet();
};
