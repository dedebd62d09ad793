// The window's two looks measured on its drawn pixels: the standard colours
// unchanged, the high-contrast look's contrasts and colours told apart under
// colour-vision deficiencies, and the look remembered per user.
#pragma once

#include <QObject>

class TestLook : public QObject {
    Q_OBJECT
private slots:
    void init();
    void measuresAgreeWithReference();
    void standardLookUnchanged();
    void highContrast_data();
    void highContrast();
    void shipColoursToldApart_data();
    void shipColoursToldApart();
    void lookRemembered();
    void settingsFileUntouched();
    void keyboardGameInHighContrast();
};
