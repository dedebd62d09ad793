#pragma once

#include <QObject>

// The game's own preferences in the screen reader Orca: "Speak full row" off,
// given once where Orca is used, never over what is there.
class TestScreenReaderPrefs : public QObject {
    Q_OBJECT
private slots:
    void preset_data();
    void preset();
    void gameStartGivesThemOnce();
};
