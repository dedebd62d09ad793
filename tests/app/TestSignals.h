#pragma once

#include <QObject>

// The game itself (the real executable) ended by a signal from its terminal or
// the system.
class TestSignals : public QObject {
    Q_OBJECT
private slots:
    void signalWritesTheSettings_data();
    void signalWritesTheSettings();
    void ignoredSignalStaysIgnored();
};
