// A network game's dialogue with its peer: the connection, what each message
// means, the start of the game and its end by the peer. The window reaches it
// through NetStage as the battle reaches the window through Stage, so it runs
// the same in front of a recording stage in the tests.
#pragma once

#include "Link.h"
#include "NetworkOpponent.h"

#include <QObject>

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
    // Plays out the peer's shot at my sea.
    virtual void receiveShot(int cell) = 0;
    virtual bool ask(const QString& question) = 0;
    virtual void inform(const QString& text) = 0;
    // Shows what the state now holds (the status line too).
    virtual void render() = 0;
    // Runs `task` after any effect under way, in order.
    virtual void whenIdle(std::function<void()> task) = 0;
    // Runs `task` with the window's commands held back until it returns.
    virtual void runHeld(const std::function<void()>& task) = 0;
    // The game under way is given up (Yes to "Закончить текущую игру?").
    virtual void abandonGame() = 0;
    // The window's new network game: the panels, a new placement, GameMode 2.
    virtual void beginGame() = 0;
    // The network game can never be played: the placement and the seas stop,
    // "Готов к игре".
    virtual void stopGame() = 0;
};

class NetworkGame : public QObject {
    Q_OBJECT
public:
    NetworkGame(GameState& g, NetStage& stage, NetworkServices services, QObject* parent = nullptr);
    ~NetworkGame() override;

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

    GameState& g_;
    NetStage& stage_;
    NetworkServices services_;
    std::unique_ptr<Link> link_;
    NetworkOpponent opponent_;
};

} // namespace tarnok
