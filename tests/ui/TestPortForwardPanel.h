// The network panel's forwarding on the router, through the real window: the
// box and its remembered choice, the panel shown while the server waits (a
// router of the test's own answering), and the client's address with a port.
#pragma once

#include <QObject>

class TestPortForwardPanel : public QObject {
    Q_OBJECT
private slots:
    void boxFollowsTheRoleAndIsRemembered();
    void serverShowsWhatTheRouterDid_data();
    void serverShowsWhatTheRouterDid();
    void forwardingGoesWithTheConnection_data();
    void forwardingGoesWithTheConnection();
    void nothingAskedWithoutTheBox();
    void clientAddressTakesAPort_data();
    void clientAddressTakesAPort();
    void clientAddressRefusedAsTyped();
};
