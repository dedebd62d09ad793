#pragma once

#include <QObject>

// The status-line hints and the highlight as the pointer moves over the seas.
class TestWindowHints : public QObject {
    Q_OBJECT
private slots:
    void duringPlacement();
    void highlightFollowsThePointer();
    void adversaryCells_data();
    void adversaryCells();
    void emptyCellDisplaySwitched();
    void myCells_data();
    void myCells();
    void nothingWithoutAGame();
};
