#pragma once

#include <QObject>

// The network game's dialogue without a window: a recording stage, raw
// sockets and a second game on loopback.
class TestNetworkGame : public QObject {
    Q_OBJECT
private slots:
    void serverMeetsPlainClient();
    void fleetRefusedEndsGame();
    void keptGameClosesConnection_data();
    void keptGameClosesConnection();
    void twoGamesMeet();
};
