/*
 * Declares the Qt Test slots for placing ships by hand: picking up, dragging, turning, cancelling
 * and selecting; a slot ending in _data supplies rows to its namesake.
 */
#pragma once

#include <QObject>

class TestManualPlacement : public QObject {
    Q_OBJECT
private slots:
    void pickUp_data();
    void pickUp();
    void dragAndDrop_data();
    void dragAndDrop();
    void dropIgnored();
    void moveHint_data();
    void moveHint();
    void turn_data();
    void turn();
    void turnedShipKeepsStandingWhenDragged();
    void blinkTick();
    void tenthShipCompletesFleet();
    void shipsText_data();
    void shipsText();
    void cancelDrag_data();
    void cancelDrag();
    void selectShip_data();
    void selectShip();
};
