/*
 * Declares the Qt Test slots for the new-game reset and the fleet colours, with their data.
 */
#pragma once

#include <QObject>

class TestNewGame : public QObject {
    Q_OBJECT
private slots:
    void resetClearsPlayedGame();
    void resetLeavesModeAndNames();
    void drawColorDiffers_data();
    void drawColorDiffers();
    void colorHandlers_data();
    void colorHandlers();
    void colorOutsideTableIsRefused();
};
