#include "NetworkGame.h"

#include "battle/Ready.h"
#include "battle/ShotResolution.h"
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
    checkMs_ = limits.checkMs;
    checkTimer_.setSingleShot(true);
    connect(&checkTimer_, &QTimer::timeout, this, &NetworkGame::checkTimedOut);
}

QString NetworkGame::lieText() {
    return QCoreApplication::translate(
        "Tarnok", "Ответы соперника не сходятся с его флотом! Игра по сети прекращена.");
}

QString NetworkGame::leftText() {
    return QCoreApplication::translate(
        "Tarnok", "Соперник ушёл до проверки своего флота! Игра по сети прекращена.");
}

QString NetworkGame::checkingText() {
    return QCoreApplication::translate("Tarnok", "Проверка флота соперника");
}

bool NetworkGame::partnerFleetReady() const {
    return FleetPlacedAdver(g_) || (playsFair() && fair_.partnerCommitted());
}

Message NetworkGame::commitFleet() {
    const auto me = stage_.isServer() ? fairplay::Role::Server : fairplay::Role::Client;
    return fair_.commit({session_.gameId(), me}, fairplay::fleetOf(g_.Me));
}

void NetworkGame::takeCommitment(const QString& payload) {
    if (!playsFair() || g_.gameMode != GameMode::Network) return;
    const auto partner = stage_.isServer() ? fairplay::Role::Client : fairplay::Role::Server;
    if (!fair_.takeCommitment({session_.gameId(), partner}, payload)) return;
    // As when a fleet comes: its bars leave the view until the game shows them
    // (a loss, after the reveal).
    for (ShipBar& bar : g_.Adver.Bar)
        bar.Visible = false;
    const TurnStatus status = fleetArrivedStatus(stage_.isServer(), true);
    g_.StatusText[0] = status.text;
    if (status.openSea) openAdverSea(true);
    stage_.render();
}

void NetworkGame::fallBackToFleet() {
    // A "SHP" from a partner that pressed "Готово" before it heard that we play
    // fair: the game goes the plain way, and my fleet follows my commitment.
    const bool committed = fair_.committed();
    fair_.fallBack();
    if (committed) send(Message{Tag::Shp, g_.ShipsText});
}

void NetworkGame::resolveMyShot(int cell, bool showEmpty, std::function<void(bool)> done) {
    if (fair_.shotPending()) checkTimer_.start(checkMs_);
    fair_.whenAnswered([this, cell, showEmpty,
                        done = std::move(done)](const std::optional<fairplay::ShotCheck>& checked) {
        checkTimer_.stop();
        // No answer will come: whatever ended the game says why.
        if (!checked) {
            done(false);
            return;
        }
        const fairplay::ShotCheck& check = *checked;
        if (!check.check.sound()) {
            done(false);
            stage_.whenIdle([this] { endUnchecked(lieText()); });
            return;
        }
        ProvenShot shot;
        shot.cell = cell;
        shot.result = check.marks.result == fairplay::Result::Miss    ? CellMiss
                      : check.marks.result == fairplay::Result::Wound ? CellWounded
                                                                      : CellKilled;
        shot.sunk = check.marks.sunk;
        shot.ring = check.marks.knownEmpty;
        shotProven(g_, g_.Adver, shot, showEmpty);
        done(true);
    });
}

void NetworkGame::checkAtEnd(std::function<void()> proceed) {
    if (endWaiting_) return; // asked once per game
    endWaiting_ = std::move(proceed);
    // No shot more: both seas stay as they are until the check is over.
    openAdverSea(false);
    g_.StatusText[0] = checkingText();
    if (!fair_.revealSent()) {
        fair_.markRevealSent();
        send(fair_.revealMessage());
    }
    stage_.render();
    checkTimer_.start(checkMs_);
    settleEnd();
}

void NetworkGame::settleEnd() {
    if (!endWaiting_ || !fair_.partnerRevealed()) return;
    checkTimer_.stop();
    const fairplay::Check check = fair_.checkReveal();
    const std::optional<Fleet> fleet = fair_.revealedFleet();
    if (!check.sound() || !fleet) {
        endWaiting_ = nullptr;
        endUnchecked(lieText());
        return;
    }
    // The partner's ships stand where it opened them; those not sunk show at a
    // loss, as ever.
    applyFleet(g_, *fleet);
    for (size_t k = 0; k < ShipCount; ++k) {
        std::array<int, 4> cells{};
        const int n = shipCells(static_cast<int>(k), fleet->head[k], fleet->dir[k], cells);
        int killed = 0, hit = 0;
        for (int i = 0; i < n; ++i) {
            const Integer state = g_.Adver.Cell[static_cast<size_t>(cells[static_cast<size_t>(i)])];
            killed += state == CellKilled;
            hit += state == CellWounded;
        }
        g_.Adver.ShipHits[k] = killed == n ? ShipSunk : hit > 0 ? ShipHit : ShipIntact;
    }
    stage_.adverFleetPlaced();
    auto proceed = std::move(endWaiting_);
    endWaiting_ = nullptr;
    proceed();
}

void NetworkGame::checkTimedOut() {
    // A line being restored is not the partner's delay: the wait starts again.
    if (restoring()) {
        checkTimer_.start(checkMs_);
        return;
    }
    if (endWaiting_ || fair_.shotPending()) endUnchecked(leftText());
}

void NetworkGame::endUnchecked(const QString& text) {
    if (g_.gameMode != GameMode::Network || !g_.gameOn) return;
    checkTimer_.stop();
    endWaiting_ = nullptr;
    fair_.abandon();
    close();
    stage_.stopGame();
    g_.StatusText[0] = readyToPlayText();
    g_.StatusText[1] = noConnectionText();
    stage_.render();
    stage_.inform(text);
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
    checkTimer_.stop();
    endWaiting_ = nullptr;
    fair_.reset();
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
    // Before the identifier, so that a server that hears the identifier back
    // knows by then whether its partner plays fair.
    link().send(Message{Tag::Sys, FairPlayGame::offerWord()});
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
    const bool underWay = g_.gameMode == GameMode::Network && g_.gameOn;
    if (resumable && underWay) {
        lineBroken();
        return;
    }
    // Played fair, no shot can be answered and no fleet checked any more.
    if (underWay && fair_.partnerCommitted() && playsFair()) {
        stage_.whenIdle([this] { endUnchecked(leftText()); });
        fair_.abandon();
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
        // The answer to my shot is part of the shot under way: it cannot wait
        // for it to be over.
        if (message.tag == Tag::Fpa) {
            handle(message);
            return;
        }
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
    // My shot waits for its answer, which only the resumed line brings: the
    // resume word cannot wait for that shot to be over.
    if (message.tag == Tag::Sys && fair_.shotPending()) {
        session_.takeIn(message);
        handle(message);
        return;
    }
    whenLinked([this, message] {
        if (session_.proving() && message.tag != Tag::Sys) return; // not the partner's
        session_.takeIn(message);
        handle(message);
    });
}

void NetworkGame::handleSys(const QString& payload) {
    if (FairPlayGame::isOfferWord(payload)) {
        // The client says it back; either side plays fair from now on. A
        // server whose "Готово" came before the word has sent its fleet as
        // "SHP": the game stays plain, as its client falls back on that fleet.
        const bool plainFleetSent =
            g_.gameMode == GameMode::Network && g_.gameOn && !g_.placing && !fair_.committed();
        if (plainFleetSent) return;
        if (!fair_.active() && !stage_.isServer()) link().send(Message{Tag::Sys, payload});
        fair_.heardOffer();
        return;
    }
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
    case Tag::Fpc:
        takeCommitment(m.payload);
        return;
    case Tag::Fpa:
        if (playsFair()) fair_.answerArrived(m.payload);
        return;
    case Tag::Fpr:
        if (!playsFair() || fair_.partnerRevealed()) return;
        fair_.revealArrived(m.payload);
        settleEnd();
        return;
    case Tag::Shp: {
        if (!fleetExpected(g_)) return; // not now
        if (fair_.active()) fallBackToFleet();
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
        // Played fair, the answer goes before the shot is played out here.
        if (playsFair() && fair_.committed()) {
            const std::optional<Message> answer = fair_.answer(*cell);
            if (!answer) return;
            send(*answer);
        }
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
