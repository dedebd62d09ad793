/*
 * Declares the slots of a Qt Test case, which the framework finds through the meta-object and runs
 * in the order declared.
 */
#pragma once

#include <QObject>

class TestProtocol : public QObject {
    Q_OBJECT
private slots:
    /* Qt Test pairs a _data slot with its test by name alone, so rename both together. */
    void messagesOnTheWire_data();
    void messagesOnTheWire();
    void chatCutToBoxLength();
    void chatLineBreaks_data();
    void chatLineBreaks();
    void chatFromPlainPeer_data();
    void chatFromPlainPeer();
    void chatCutKeepsLineBreaksWhole();
    void fleetText_data();
    void fleetText();
    void placedFleetRoundTrips();
    void fleetAccepted();
    void fleetRefused_data();
    void fleetRefused();
    void secondFleetRefused();
    void shotAccepted_data();
    void shotAccepted();
    void shotRefused_data();
    void shotRefused();
    void rowRenamedByPeer_data();
    void rowRenamedByPeer();
};
