#pragma once

#include <QObject>

// The language the game itself picks from the locale and from its command
// line, read from the settings file it writes at its first start.
class TestLanguageChoice : public QObject {
    Q_OBJECT
private slots:
    void firstStartWritesDefaultsInItsLanguage_data();
    void firstStartWritesDefaultsInItsLanguage();
    void badLanguageOptionEndsTheGame_data();
    void badLanguageOptionEndsTheGame();
};
