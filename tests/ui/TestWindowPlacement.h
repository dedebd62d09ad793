#pragma once

#include <QObject>

// Placing my fleet by hand: dragging, dropping and turning the bars with the mouse.
class TestWindowPlacement : public QObject {
    Q_OBJECT
private slots:
    void acceptedDropSnaps_data();
    void acceptedDropSnaps();
    void refusedDrop_data();
    void refusedDrop();
    void verdictWhileDragging();
    void clickWithoutMoving_data();
    void clickWithoutMoving();
    void shipOnTheSeaStaysOnIt();
    void turning_data();
    void turning();
    void turnedShipKeepsStandingWhenDragged();
    void rightButtonNeitherPicksUpNorDrops();
    void pressOnTheBorderLine_data();
    void pressOnTheBorderLine();
    void tenthDropEnablesReady();
    void newGameItemsFromPressToRelease_data();
    void newGameItemsFromPressToRelease();
};
