// The client's attempt to reach the server from the network panel. A name that
// does not resolve, an address that cannot be reached or one that does not
// answer ends the attempt at once, with the reason; a server that does not
// listen yet (the connection is refused) is tried again every RetryMs until it
// does, until stop(), or until the connection is closed from elsewhere ("Игра
// по сети", a game ended on purpose). The two players need not agree who
// presses "Соединение..." first.
#pragma once

#include "Link.h"

#include <QObject>
#include <QTimer>

namespace tarnok {

class NetworkGame;

class ConnectionAttempt : public QObject {
    Q_OBJECT
public:
    static constexpr int RetryMs = 1000;

    explicit ConnectionAttempt(NetworkGame& net, QObject* parent = nullptr);

    // Connects to `host` on `port`; false when the attempt fails at once (the
    // reason in lastReason(), nothing emitted).
    bool start(const QString& host, Long port);
    // Ends the attempt: no further try, and the one under way is closed.
    void stop();
    // An attempt is under way: connecting or waiting for the next try.
    bool active() const { return active_ && !closedElsewhere(); }
    // Refused at least once: waiting for the server to listen.
    bool waiting() const { return waiting_; }
    const QString& host() const { return host_; }
    Long port() const { return port_; }
    const QString& lastReason() const { return reason_; }
    // How many times the server refused during this attempt.
    int refusals() const { return refusals_; }
    void setRetryMs(int ms) { retry_.setInterval(ms); }

    // What to tell the person of a failure of `kind` connecting to `host`.
    static QString failureText(const QString& host, LinkFailure kind, const QString& reason);
    // The status line while the server refuses.
    static QString waitingText(const QString& host, Long port);

signals:
    // The server refused for the first time: the attempt waits for it.
    void waitingForServer();
    // The attempt ended without a connection; `text` says why, for the person.
    void failed(const QString& text);

private:
    void tryAgain();
    void linkFailed(const QString& reason);
    bool closedElsewhere() const;

    NetworkGame& net_;
    QTimer retry_;
    QString host_;
    Long port_ = 0;
    QString reason_;
    bool active_ = false;
    bool waiting_ = false;
    bool starting_ = false; // inside the connect call: a failure there is start()'s
    bool failedAtOnce_ = false;
    quint64 closes_ = 0; // the link's close count after our own connect
    int refusals_ = 0;
};

} // namespace tarnok
