// How a broken line between two Tarnoks is sought again: the client connects
// to the same address and port after a pause that grows from attempt to
// attempt, the server listens again on its port; a new line has ProofMs to
// prove itself, and the whole search restoreLimit() to succeed. What a line
// proves and what the game does when the limit passes are the network game's.
#pragma once

#include "Link.h"

#include <QObject>
#include <QTimer>

#include <functional>

namespace tarnok {

class Reconnector : public QObject {
    Q_OBJECT
public:
    // How long a broken line may take to be restored.
    static constexpr int RestoreLimitMs = 60000;
    // The client's pauses between attempts: from the first, doubled up to the last.
    static constexpr int FirstPauseMs = 100;
    static constexpr int LastPauseMs = 2000;
    // A new line must say the game's identifier within this time.
    static constexpr int ProofMs = 2000;

    // `link` gives the game's connection; it is asked for only while restoring.
    explicit Reconnector(std::function<Link&()> link, QObject* parent = nullptr);

    // Where the connection under way goes: a server listens on `port`, a
    // client connects to `host` on `port`.
    void setRoute(bool server, const QString& host, Long port);
    bool server() const { return server_; }
    void setRestoreLimit(int ms) { limitMs_ = ms; }
    int restoreLimit() const { return limitMs_; }

    // The line is broken and being sought.
    bool active() const { return active_; }
    // The client's pause before its next attempt.
    int pauseMs() const { return pauseMs_; }

    // The line broke: from now on it is sought, within restoreLimit().
    void begin();
    // The first attempt: the server listens again at once, the client connects
    // after the first pause.
    void tryFirst();
    // A new line is up and has ProofMs to prove itself.
    void newLine();
    // An attempt that failed: a client's that found nobody, or a server that
    // could not listen again (its port briefly taken). The next one comes after
    // a longer pause.
    void attemptFailed();
    // The new line is gone before it proved itself (closed by the peer, or
    // refused): the server listens again, the client tries after a longer pause.
    void lineGone();
    // Restored, given up or a fresh game: nothing more is tried.
    void stop();

signals:
    // restoreLimit() has passed without a line that proved itself.
    void limitPassed();
    // The new line did not prove itself within ProofMs.
    void proofTimedOut();

private:
    void tryAgain();

    std::function<Link&()> link_;
    bool server_ = false;
    QString host_;
    Long port_ = 0;
    bool active_ = false;
    int limitMs_ = RestoreLimitMs;
    int pauseMs_ = FirstPauseMs;
    QTimer limit_;
    QTimer pause_;
    QTimer proof_;
};

} // namespace tarnok
