// The connection attempt from the window's network panel: failures told at
// once, the wait for a server that does not listen yet, one click that
// connects, and the list of offered games.
#pragma once

#include <QObject>

class TestConnectionAttempt : public QObject {
    Q_OBJECT
private slots:
    void failureIsToldAtOnce_data();
    void failureIsToldAtOnce();
    void clientWaitsForTheServer();
    void waitStopped_data();
    void waitStopped();
    void oneClickConnects_data();
    void oneClickConnects();
    void offerListFitsItsLongestEntry();
};
