#pragma once

#include <QObject>

// The About box and the message boxes as a window manager (openbox) frames,
// places and minimises them: each opens centred over the window, and one that
// is minimised comes back with the window. The window grown by the zoom keys
// as the window manager frames it.
class TestUnderWindowManager : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void messageBoxCentredAndNeverLost_data();
    void messageBoxCentredAndNeverLost();
    void aboutBoxCentredWithoutMinimiseOrMaximise();
    void zoomStepsStayOnTheScreen();
};
