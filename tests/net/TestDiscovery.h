#pragma once

#include <QObject>

// Games found on the local network: the announcement's strict reading, the
// list of heard games with its bounds, and real broadcasts on this machine.
class TestDiscovery : public QObject {
    Q_OBJECT
private slots:
    void announcementRoundTrip();
    void badAnnouncementsAreRefused_data();
    void badAnnouncementsAreRefused();
    void heardGamesExpireAndStayBounded();
    void floodFromOneSenderCountsOnce();
    void gamesOnOneMachineHearEachOther();
};
