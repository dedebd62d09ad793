#pragma once

#include <QObject>

// The search for a broken line on a connection that only records: the client's
// growing pause, the server listening again, the restore limit, the proof's
// time, nothing asked of the connection when no line is sought.
class TestReconnector : public QObject {
    Q_OBJECT
private slots:
    void clientPauseGrows_data();
    void clientPauseGrows();
    void clientConnectsAfterPause();
    void serverListensAgain();
    void limitPasses_data();
    void limitPasses();
    void newLineMustProve_data();
    void newLineMustProve();
    void idleAsksNothing();
};
