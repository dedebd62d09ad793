#pragma once

#include <QObject>

// The network panel's lobby on a recording UDP backend: what it announces and
// when, the games it hears and forgets.
class TestLanLobby : public QObject {
    Q_OBJECT
private slots:
    void announcesWhileGameWaits();
    void brokenLineIsNotAnnounced();
    void hearsAndForgets();
    void nothingToHear_data();
    void nothingToHear();
};
