#pragma once

#include <QObject>

// The LAN announcements: their form, the list of heard games (bounded,
// rate-limited, expiring), and a server heard by a client over loopback.
class TestDiscovery : public QObject {
    Q_OBJECT
private slots:
    void roundTrip();
    void badAnnouncementsIgnored_data();
    void badAnnouncementsIgnored();
    void floodIsRateLimited();
    void listIsBounded();
    void quietGameLeaves();
    void clientHearsWaitingServer();
    void clientsOnOneMachineAllHear();
};
