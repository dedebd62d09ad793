// A network game's dialogue with its peer: the connection, what each message
// means, the start of the game and its end by the peer. The window reaches it
// through NetStage as the battle reaches the window through Stage, so it runs
// the same in front of a recording stage in the tests.
//
// Between two Tarnoks a game survives a broken line. Each side keeps what a new
// line needs (ResumableSession: the game's identifier, the messages sent and
// taken in, the proof a new line gives). When the line breaks without a
// farewell, both keep the game: the status says the line is being restored,
// the adversary sea closes, and the line is sought again (Reconnector: the
// client connects again with a growing pause, the server listens again). A
// side that hears its own identifier on the new line sends what the other
// missed and its chat box, and the game goes on where it stood. A connection
// that does not say the identifier never takes the game's place. Not restored
// within restoreLimit(), the network game ends there: the connection is a lost
// one, and the person is told.
//
// The LAN announcements are the network panel's (LanLobby); the game only says
// when it starts and stops waiting for its client.
#pragma once

#include "Discovery.h"
#include "FairPlayGame.h"
#include "Link.h"
#include "NetworkOpponent.h"
#include "Reconnector.h"
#include "ResumableSession.h"
#include "core/NewGame.h"

#include <QObject>
#include <QTimer>

#include <functional>
#include <memory>

namespace tarnok {

class NetStage {
public:
    virtual ~NetStage() = default;

    // This side's role as the network panel shows it.
    virtual bool isServer() const = 0;
    // The peer's name on the adversary side (and in a row of the Admirals table
    // the peer's win entered).
    virtual void showAdverName(const QString& name) = 0;
    virtual void showAdverChat(const QString& text) = 0;
    // The adversary's fleet stands (hidden) on its sea: its bars go behind the cells.
    virtual void adverFleetPlaced() = 0;
    virtual void setAdverSeaOpen(bool open) = 0;
    virtual bool adverSeaOpen() const = 0;
    // Plays out the peer's shot at my sea; `done` runs once it is over. What
    // arrives meanwhile waits for it (whenIdle).
    virtual void receiveShot(int cell, std::function<void()> done) = 0;
    virtual bool ask(const QString& question) = 0;
    virtual void inform(const QString& text) = 0;
    // Shows what the state now holds (the status line too).
    virtual void render() = 0;
    // Runs `task` after any effect under way, in order.
    virtual void whenIdle(std::function<void()> task) = 0;
    // The game under way is given up (Yes to "Закончить текущую игру?").
    virtual void abandonGame() = 0;
    // The window's new network game: the panels, a new placement, the network mode.
    virtual void beginGame() = 0;
    // The network game can never be played: the placement and the seas stop,
    // "Готов к игре".
    virtual void stopGame() = 0;
};

// A stage that shows nothing, answers every question Yes and starts a network
// game in the state as the window does: for benchmarks and tests.
class SilentNetStage : public NetStage {
public:
    SilentNetStage(GameState& g, bool server) : g_(g), server_(server) {}
    bool isServer() const override { return server_; }
    void showAdverName(const QString& name) override { g_.AdverName = name; }
    void showAdverChat(const QString&) override {}
    void adverFleetPlaced() override {}
    void setAdverSeaOpen(bool open) override { seaOpen = open; }
    bool adverSeaOpen() const override { return seaOpen; }
    void receiveShot(int, std::function<void()> done) override { done(); }
    bool ask(const QString&) override { return true; }
    void inform(const QString&) override {}
    void render() override {}
    void whenIdle(std::function<void()> task) override { task(); }
    void abandonGame() override {}
    void beginGame() override {
        ++begun;
        resetForNewGame(g_);
        seaOpen = false;
        g_.gameMode = GameMode::Network;
        g_.gameOn = true;
    }
    void stopGame() override {
        seaOpen = false;
        g_.gameMode = GameMode::None;
        g_.gameOn = false;
    }

    bool seaOpen = false;
    int begun = 0; // network games begun

private:
    GameState& g_;
    bool server_;
};

class NetworkGame : public QObject {
    Q_OBJECT
public:
    NetworkGame(GameState& g, NetStage& stage, NetworkServices services, QObject* parent = nullptr);
    ~NetworkGame() override;

    // How long a broken line may take to be restored.
    static constexpr int RestoreLimitMs = Reconnector::RestoreLimitMs;
    // Played fair: how long the partner may take to answer a shot or to open
    // its fleet at the end while the line stands (a line being restored does
    // not count); past it the partner has left before the check.
    static constexpr int CheckWaitMs = 15000;
    // What a new NetworkGame, and the LanLobby of its panel, start with. Only
    // tests change them, for the games a window makes for itself; a game's own
    // setters come after.
    struct Limits {
        int restoreMs = RestoreLimitMs;
        int heartbeatMs = 0; // with silenceMs; 0: the connection's own
        int silenceMs = 0;
        int heardForMs = HeardForMs;
        int checkMs = CheckWaitMs;
    };
    static Limits& startLimits();
    // The status line's connection part while it is being restored.
    static QString restoringText();

    // The connection, made when first needed.
    Link& link();
    bool hasBackend() { return link().hasBackend(); }
    // The battle's adversary in a network game.
    NetworkOpponent& opponent() { return opponent_; }

    // Server: listen for the client; client: connect to the server.
    bool listen(Long port);
    bool connectToHost(const QString& host, Long port);
    // Ends the connection on purpose.
    void close();

    bool isServer() const { return stage_.isServer(); }
    // Sends a message of the game; while the line is being restored it is kept
    // for the new line. False when there is no connection.
    bool send(const Message& message);
    // The adversary sea opened or closed by the game's flow; while the line is
    // being restored it stays closed and opens once the game resumes.
    void openAdverSea(bool open);

    // The line is broken and being restored.
    bool restoring() const { return reconnector_.active(); }
    // The identifier of this network game, empty before the server has drawn it
    // (or from a plain peer).
    const QByteArray& gameId() const { return session_.gameId(); }
    // Both sides know the identifier: a broken line will be restored.
    bool resumable() const { return session_.resumable(); }
    void setRestoreLimit(int ms) { reconnector_.setRestoreLimit(ms); }
    // The game's messages (the chat aside) sent by this side and taken in from
    // the peer: on an unbroken or restored line, each side takes in exactly what
    // the other sent.
    qint64 messagesSent() const { return session_.messagesSent(); }
    qint64 messagesTakenIn() const { return session_.messagesTakenIn(); }
    void setWatch(int heartbeatMs, int silenceMs);

    // Fair play (FairPlayGame.h).
    FairPlayGame& fairPlay() { return fair_; }
    const FairPlayGame& fairPlay() const { return fair_; }
    bool playsFair() const { return fair_.active() && !session_.gameId().isEmpty(); }
    // The partner's fleet, or its commitment, has come.
    bool partnerFleetReady() const;
    // My "Готово" played fair: the commitment to my fleet, to send.
    Message commitFleet();
    // My shot's proven answer marked on the adversary sea (done(true)), or the
    // game ended by a lie or by a partner gone (done(false)).
    void resolveMyShot(int cell, bool showEmpty, std::function<void(bool)> done);
    // The game is decided: my fleet opened, the partner's checked; `proceed`
    // ends the game once the check is sound.
    void checkAtEnd(std::function<void()> proceed);
    void setCheckWait(int ms) { checkMs_ = ms; }
    static QString lieText();
    static QString leftText();
    static QString checkingText();

signals:
    // The line broke and its restoring began; the game resumed on a new line.
    void lineLost();
    void lineRestored();
    // The server listens for its client, as `name` on `port`; the wait is over
    // (the client came, or the connection closed). Not told while a broken
    // line is sought: the LAN announces only games that wait for a client.
    void waitingForClient(const QString& name, quint16 port);
    void waitOver();

public:
    // Starts the network game once both sides are joined; false when the person
    // keeps the game under way (the connection closes).
    bool start();

private:
    void peerConnected();
    void peerClosed();
    void messageArrived(const Message& message);
    // Runs `task` as whenIdle does, unless the connection is closed first.
    void whenLinked(std::function<void()> task);
    void handle(const Message& message);
    void fleetRefused();
    void linkFailed();
    // A fresh network game on this connection: counts and kept messages reset.
    void resetDialogue();
    void lineBroken();
    void handleSys(const QString& payload);
    void resume(qint64 peerTakenIn);
    void giveUp();
    // A connection during restoring that does not prove to be the partner.
    void refusePartner();
    void handleShot(const Message& m);
    void takeCommitment(const QString& payload);
    void fallBackToFleet();
    // The partner's fleet opened and checked, when both the end and the
    // fleet are here.
    void settleEnd();
    // The network game ends, the person told why, nothing in the table.
    void endUnchecked(const QString& text);
    void checkTimedOut();

    GameState& g_;
    NetStage& stage_;
    NetworkServices services_;
    std::unique_ptr<Link> link_;
    NetworkOpponent opponent_;
    ResumableSession session_;
    Reconnector reconnector_;
    // Whose turn it was when the line broke, as the adversary sea said it.
    bool seaWasOpen_ = false;
    int heartbeatMs_ = 0, silenceMs_ = 0;
    FairPlayGame fair_;
    std::function<void()> endWaiting_; // the decided game, waiting for its check
    QTimer checkTimer_;
    int checkMs_ = CheckWaitMs;
};

} // namespace tarnok
