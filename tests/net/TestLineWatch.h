#pragma once

#include <QObject>

// The watch on the line between two Tarnoks: heartbeat, silence, farewell,
// keep-alive; none of it reaches a plain peer.
class TestLineWatch : public QObject {
    Q_OBJECT
private slots:
    void farewellEndsAtOnce_data();
    void farewellEndsAtOnce();
    void droppedLineIsNoFarewell();
    void plainPeerHearsNoFarewell();
    void silentLineIsNoticed();
    void plainPeerMayBeSilent_data();
    void plainPeerMayBeSilent();
    void heartbeatKeepsIdleLine();
    void keepAliveOn();
};
