/*
 * Declares Qt Test cases for play over the network, which the test runner finds through the
 * meta-object and calls in the order declared here. The class holds no fields and declares no init
 * or cleanup slots, so each case has to set up and take down what it needs by itself.
 */
#pragma once

#include <QObject>

// Two windows in one process, playing each other over loopback as two people
// would; and a raw socket peer for what a person cannot send.
class TestNetworkGame : public QObject {
    Q_OBJECT
private slots:
    void lineCutMidGameResumes();
    void lineAndShotsAreTold();
    void waitEndedByNewGame();
    // Run before the case of the same name, which is then called once for each row added here. The
    // pairing is by name alone: rename both together, or the case runs once with no row to fetch.
    void lineCutInsideAShot_data();
    void lineCutInsideAShot();
    void giveUpEndsTheNetworkGame();
    void chatAfterResume_data();
    void chatAfterResume();
    void plainPeerHearsNoResume();
    void addressBoxOffersHeardGame();
    void addressBoxForgetsStoppedServer();
    void silentLineShowsRestoring_data();
    void silentLineShowsRestoring();
    void wholeGame_data();
    void wholeGame();
    void chatBothWays();
    void renameInPlace();
    void panelMessages_data();
    void panelMessages();
    void refusedInputLeavesTheGame();
    void peerClosing_data();
    void peerClosing();
    void noAnswerClosesTheConnection();
    void connectsByAddress_data();
    void connectsByAddress();
    void leavingClosesTheConnection_data();
    void leavingClosesTheConnection();
    void secondNetworkGameInTheSameWindows();
    void greetingOnlyOnce();
    void throughTheModule();
    void withoutTheModule_data();
    void withoutTheModule();
    void lateReaderGetsOneMessagePerRead_data();
    void lateReaderGetsOneMessagePerRead();
    void adversaryShotIsOneOrTwoDigits_data();
    void adversaryShotIsOneOrTwoDigits();
    void fleetSplitAcrossReads_data();
    void fleetSplitAcrossReads();
    void chatLineBreaksOnTheWire_data();
    void chatLineBreaksOnTheWire();
    void fullChatBoxWithLineBreaksReachesThePeer();
    void storedClientRoleShowsTheAddress();
    void messagesWaitForTheQuestion_data();
    void messagesWaitForTheQuestion();
    void refusedFleetEndsTheGame_data();
    void refusedFleetEndsTheGame();
    // With no _data partner this runs once, so a QFETCH in it would have no data.
    void connectionDuringAShotWaitsForIt();
};
