/*
 * Exercises Connection over real loopback sockets, against either a second Connection or a raw
 * socket. Qt Test runs each private slot as a test, and a slot ending in _data supplies the rows
 * for its namesake. No state is shared between tests.
 */
#pragma once

#include <QObject>

class TestConnection : public QObject {
    Q_OBJECT
private slots:
    void hosts_data();
    void hosts();
    void portOutOfRange_data();
    void portOutOfRange();
    void portInUse();
    void noServerReported();
    void secondClientRefused();
    void peerCloses();
    void peerGreetsAndGoes();
    void dataWaitingAtAccept();
    void rawPeerArrivals_data();
    void rawPeerArrivals();
    void junkFromRawPeer();
    void sendsAreSpaced();
    void chatBurstEndsWithLastText();
    void fullChatBoxArrivesWhole();
    void heldDeliveryKeepsOrder();
    void noMessageInsideAnother();
    void tarnoksFrameTheirMessages();
    void clientGreetsOnlyInAnswer_data();
    void clientGreetsOnlyInAnswer();
    void fleetWaitsForItsRest_data();
    void fleetWaitsForItsRest();
    void fleetRestThatNeverComes();
};
