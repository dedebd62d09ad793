#include "NetworkGame.h"

#include "battle/Ready.h"
#include "core/Placement.h"

namespace tarnok {

namespace {

const QString NoConnection = QStringLiteral("Соединение отсутствует ");

} // namespace

NetworkGame::NetworkGame(GameState& g, NetStage& stage, NetworkServices services, QObject* parent)
    : QObject(parent), g_(g), stage_(stage), services_(std::move(services)),
      opponent_([this] { return link_.get(); }, [this] { return stage_.isServer(); }) {}

// The connection goes first: nothing it tells while closing reaches a game half gone.
NetworkGame::~NetworkGame() {
    if (link_) QObject::disconnect(link_.get(), nullptr, this, nullptr);
    link_.reset();
}

Link& NetworkGame::link() {
    if (link_) return *link_;
    link_ = std::make_unique<Link>(services_);
    connect(link_.get(), &Link::connected, this, &NetworkGame::peerConnected);
    connect(link_.get(), &Link::disconnected, this, &NetworkGame::peerClosed);
    connect(link_.get(), &Link::messageReceived, this, &NetworkGame::messageArrived);
    return *link_;
}

bool NetworkGame::listen(Long port) {
    link().close();
    return link().listen(port);
}

bool NetworkGame::connectToHost(const QString& host, Long port) {
    link().close();
    return link().connectToHost(host, port);
}

void NetworkGame::close() {
    if (link_) link_->close();
}

void NetworkGame::peerConnected() {
    // The client learns of the game from the server's "YES".
    if (!stage_.isServer()) return;
    link().send(yesMessage(g_.Set.CurName));
    // Not in the middle of an effect (a shot of a game against the computer):
    // the game may be ended here.
    whenLinked([this] { start(); });
}

void NetworkGame::whenLinked(std::function<void()> task) {
    stage_.whenIdle([this, task = std::move(task), closes = link().closes()] {
        if (link().closes() == closes) task();
    });
}

bool NetworkGame::start() {
    bool started = false;
    // What arrives meanwhile, a fleet while the question below is open, waits
    // for the network game to stand.
    stage_.runHeld([&] {
        if (g_.GameMode != 0 && g_.FlagGameOn != 0) {
            if (!stage_.ask(QStringLiteral("Закончить текущую игру?"))) {
                // The game here goes on; the peer sees the connection gone
                // instead of a game that nobody plays.
                close();
                g_.StatusText[1] = NoConnection;
                stage_.render();
                return;
            }
            stage_.abandonGame();
        }
        g_.StatusText[1] = QStringLiteral("Соединение установлено ");
        stage_.beginGame();
        started = true;
    });
    return started;
}

void NetworkGame::peerClosed() {
    g_.StatusText[1] = NoConnection;
    stage_.render();
}

void NetworkGame::messageArrived(const Message& message) {
    // One message at a time, after any effect under way, in arrival order; none
    // once this side has closed its connection.
    whenLinked([this, message] { handle(message); });
}

void NetworkGame::handle(const Message& m) {
    switch (m.tag) {
    case Tag::Ttt:
        stage_.showAdverChat(receivedChat(m.payload));
        return;
    case Tag::Nam:
        stage_.showAdverName(m.payload);
        return;
    case Tag::Yes:
        // Only a client hears the server's greeting, once per network game.
        if (stage_.isServer() || g_.GameMode == 2) return;
        link().send(nameMessage(g_.Set.CurName));
        // A game against the computer that goes on keeps its adversary's name.
        if (start()) stage_.showAdverName(m.payload);
        return;
    case Tag::Shp: {
        if (!fleetExpected(g_)) return; // not now
        const std::optional<Fleet> fleet = parseFleet(m.payload);
        if (!fleet) {
            fleetRefused();
            return;
        }
        applyFleet(g_, *fleet);
        stage_.adverFleetPlaced();
        const TurnStatus status =
            fleetArrivedStatus(stage_.isServer(), FleetPlacedAdver(g_) == True);
        g_.StatusText[0] = status.text;
        if (status.openSea) stage_.setAdverSeaOpen(true);
        stage_.render();
        return;
    }
    case Tag::Nnn: {
        const std::optional<int> cell = acceptShot(g_, !stage_.adverSeaOpen(), m.payload);
        if (!cell) return;
        stage_.runHeld([&] { stage_.receiveShot(*cell); });
        return;
    }
    }
}

void NetworkGame::fleetRefused() {
    // The peer sends its fleet once: a game against one that breaks the rules
    // can never be played. It ends here, and the peer sees the connection gone.
    close();
    stage_.stopGame();
    g_.StatusText[0] = QStringLiteral("Готов к игре");
    g_.StatusText[1] = NoConnection;
    stage_.render();
    stage_.inform(
        QStringLiteral("Корабли соперника расставлены не по правилам! Игра по сети прекращена."));
}

} // namespace tarnok
