#include "NetworkGame.h"

#include "battle/Ready.h"
#include "core/Placement.h"
#include "core/Texts.h"

#include <QCoreApplication>

namespace tarnok {

QString NetworkGame::restoringText() {
    return QCoreApplication::translate("Tarnok", "Связь восстанавливается ");
}

NetworkGame::Limits& NetworkGame::startLimits() {
    static Limits limits;
    return limits;
}

NetworkGame::NetworkGame(GameState& g, NetStage& stage, NetworkServices services, QObject* parent)
    : QObject(parent), g_(g), stage_(stage), services_(std::move(services)), opponent_(*this),
      reconnector_([this]() -> Link& { return link(); }) {
    const Limits& limits = startLimits();
    reconnector_.setRestoreLimit(limits.restoreMs);
    heartbeatMs_ = limits.heartbeatMs;
    silenceMs_ = limits.silenceMs;
    connect(&reconnector_, &Reconnector::limitPassed, this, [this] {
        stage_.whenIdle([this] {
            if (restoring()) giveUp();
        });
    });
    connect(&reconnector_, &Reconnector::proofTimedOut, this, &NetworkGame::refusePartner);
}

// The connection goes first: nothing it tells while closing reaches a game half gone.
NetworkGame::~NetworkGame() {
    if (link_) QObject::disconnect(link_.get(), nullptr, this, nullptr);
    link_.reset();
}

Link& NetworkGame::link() {
    if (link_) return *link_;
    link_ = std::make_unique<Link>(services_);
    if (heartbeatMs_ > 0) link_->setWatch(heartbeatMs_, silenceMs_);
    connect(link_.get(), &Link::connected, this, &NetworkGame::peerConnected);
    connect(link_.get(), &Link::disconnected, this, &NetworkGame::peerClosed);
    connect(link_.get(), &Link::messageReceived, this, &NetworkGame::messageArrived);
    connect(link_.get(), &Link::failed, this, &NetworkGame::linkFailed);
    return *link_;
}

void NetworkGame::setWatch(int heartbeatMs, int silenceMs) {
    heartbeatMs_ = heartbeatMs;
    silenceMs_ = silenceMs;
    if (link_) link_->setWatch(heartbeatMs, silenceMs);
}

void NetworkGame::resetDialogue() {
    reconnector_.stop();
    session_.reset();
}

bool NetworkGame::listen(Long port) {
    close();
    resetDialogue();
    reconnector_.setRoute(true, QString(), port);
    if (!link().listen(port)) return false;
    emit waitingForClient(g_.Set.CurName, static_cast<quint16>(port));
    return true;
}

bool NetworkGame::connectToHost(const QString& host, Long port) {
    close();
    resetDialogue();
    reconnector_.setRoute(false, host, port);
    return link().connectToHost(host, port);
}

void NetworkGame::close() {
    emit waitOver();
    if (link_) link_->close();
    if (restoring()) g_.StatusText[1] = noConnectionText();
    resetDialogue();
}

bool NetworkGame::send(const Message& message) {
    const bool connected = link().isConnected() && !session_.proving();
    if (!connected && !restoring()) return false;
    session_.keep(message);
    // Kept for the new line; it goes out when the game resumes.
    if (!connected) return true;
    return link().send(message);
}

void NetworkGame::openAdverSea(bool open) {
    if (restoring())
        seaWasOpen_ = open;
    else
        stage_.setAdverSeaOpen(open);
}

void NetworkGame::peerConnected() {
    if (restoring()) {
        // A new line: it is the game's only once it says the identifier.
        session_.beginProof();
        link().send(session_.resumeMessage());
        reconnector_.newLine();
        return;
    }
    // Listening is over: so is the announcement.
    emit waitOver();
    // The client learns of the game from the server's "YES".
    if (!stage_.isServer()) return;
    send(yesMessage(g_.Set.CurName));
    link().send(session_.drawGameId());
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
    // What arrives meanwhile, a fleet while the question below is open, waits
    // for the network game to stand: the stage runs it from the event loop
    // once the question is answered, after this has returned.
    if (g_.gameMode != GameMode::None && g_.gameOn) {
        if (!stage_.ask(QCoreApplication::translate("Tarnok", "Закончить текущую игру?"))) {
            // The game here goes on; the peer sees the connection gone
            // instead of a game that nobody plays.
            close();
            g_.StatusText[1] = noConnectionText();
            stage_.render();
            return false;
        }
        stage_.abandonGame();
    }
    g_.StatusText[1] = establishedText();
    stage_.beginGame();
    return true;
}

void NetworkGame::peerClosed() {
    if (restoring()) {
        // A new line that broke before it proved itself: wait for the next.
        // What it sent and is still to be handed out came from no partner
        // either, so it stays unproven.
        reconnector_.lineGone();
        return;
    }
    // A Tarnok partner of a game under way that did not say farewell: the line
    // broke, and the game waits for it.
    const bool resumable = session_.resumable() && !link().farewellHeard();
    if (resumable && g_.gameMode == GameMode::Network && g_.gameOn) {
        lineBroken();
        return;
    }
    g_.StatusText[1] = noConnectionText();
    stage_.render();
}

void NetworkGame::lineBroken() {
    reconnector_.begin();
    session_.endProof();
    g_.StatusText[1] = restoringText();
    emit lineLost();
    // Whose turn it is, as it stands now: a shot under way passes the turn
    // through openAdverSea(), which keeps it here from now on, so the sea as
    // the window shows it after that shot no longer says it.
    seaWasOpen_ = stage_.adverSeaOpen();
    // The sea closes after the shot under way, which still plays on it.
    stage_.whenIdle([this] {
        if (!restoring()) return;
        stage_.setAdverSeaOpen(false);
        stage_.render();
    });
    stage_.render();
    reconnector_.tryFirst();
}

void NetworkGame::linkFailed() {
    reconnector_.attemptFailed();
}

void NetworkGame::refusePartner() {
    if (!restoring() || !session_.proving()) return;
    // Not the game's partner (another game, a plain peer, a second client):
    // it goes, and the game waits on.
    link().close();
    session_.endProof();
    reconnector_.lineGone();
}

void NetworkGame::messageArrived(const Message& message) {
    // One message at a time, after any effect under way, in arrival order; none
    // once this side has closed its connection.
    if (!session_.proving()) {
        session_.takeIn(message);
        whenLinked([this, message] { handle(message); });
        return;
    }
    // A new line that has not proved itself yet: its resume word may still be
    // waiting for the window, and what the partner resends follows it. Each
    // waits in order too and counts as the partner's only if the word before
    // it proved the line; a stranger is refused within Reconnector::ProofMs,
    // so few wait.
    if (!session_.holdUnproven()) {
        refusePartner();
        return;
    }
    whenLinked([this, message] {
        if (session_.proving() && message.tag != Tag::Sys) return; // not the partner's
        session_.takeIn(message);
        handle(message);
    });
}

void NetworkGame::handleSys(const QString& payload) {
    if (ResumableSession::isGameIdWord(payload)) {
        // The client answers with the identifier: the server then knows its
        // partner can resume.
        if (session_.hearGameId(payload, reconnector_.server()))
            link().send(session_.gameIdMessage());
        return;
    }
    // Only on a line that is still there: one that broke is no partner's.
    if (!ResumableSession::isResumeWord(payload) || !restoring() || !session_.proving() ||
        !link().isConnected())
        return;
    const std::optional<qint64> peerTakenIn = session_.provenCount(payload);
    if (!peerTakenIn) {
        refusePartner();
        return;
    }
    resume(*peerTakenIn);
}

void NetworkGame::resume(qint64 peerTakenIn) {
    session_.endProof();
    reconnector_.stop();
    g_.StatusText[1] = establishedText();
    for (const Message& m : session_.resendFrom(peerTakenIn))
        link().send(m);
    stage_.setAdverSeaOpen(seaWasOpen_);
    stage_.render();
    emit lineRestored();
}

void NetworkGame::giveUp() {
    // The partner has not come back, and the game can never be played on: it
    // ends here, with nothing left to wait for, and the person is told why.
    link().close();
    resetDialogue();
    stage_.stopGame();
    g_.StatusText[0] = readyToPlayText();
    g_.StatusText[1] = noConnectionText();
    stage_.render();
    stage_.inform(QCoreApplication::translate(
        "Tarnok", "Связь с соперником потеряна и не восстановилась! Игра по сети прекращена."));
}

void NetworkGame::handle(const Message& m) {
    switch (m.tag) {
    case Tag::Sys:
        handleSys(m.payload);
        return;
    case Tag::Ttt:
        stage_.showAdverChat(receivedChat(m.payload));
        return;
    case Tag::Nam:
        stage_.showAdverName(m.payload);
        return;
    case Tag::Yes:
        // Only a client hears the server's greeting, once per network game.
        if (stage_.isServer() || g_.gameMode == GameMode::Network) return;
        send(nameMessage(g_.Set.CurName));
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
        const TurnStatus status = fleetArrivedStatus(stage_.isServer(), FleetPlacedAdver(g_));
        g_.StatusText[0] = status.text;
        if (status.openSea) openAdverSea(true);
        stage_.render();
        return;
    }
    case Tag::Nnn: {
        // While the line is restored the sea is closed whoever has the turn.
        const bool myTurn = restoring() ? seaWasOpen_ : stage_.adverSeaOpen();
        const std::optional<int> cell = acceptShot(g_, !myTurn, m.payload);
        if (!cell) return;
        stage_.receiveShot(*cell, [this, cell = *cell] {
            if (!restoring()) return;
            // Taken in before the line broke: its miss gives me the turn, for
            // later. Said by the cell, not by the sea: the shot's own verdict
            // may have opened it.
            if (g_.Me.Cell[static_cast<size_t>(cell)] == CellMiss) seaWasOpen_ = true;
            stage_.setAdverSeaOpen(false);
        });
        return;
    }
    }
}

void NetworkGame::fleetRefused() {
    // The peer sends its fleet once: a game against one that breaks the rules
    // can never be played. It ends here, and the peer sees the connection gone.
    close();
    stage_.stopGame();
    g_.StatusText[0] = readyToPlayText();
    g_.StatusText[1] = noConnectionText();
    stage_.render();
    stage_.inform(QCoreApplication::translate(
        "Tarnok", "Корабли соперника расставлены не по правилам! Игра по сети прекращена."));
}

} // namespace tarnok
