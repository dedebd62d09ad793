#include "NetworkGame.h"

#include "battle/Ready.h"
#include "core/Placement.h"
#include "core/Texts.h"

#include <QCoreApplication>
#include <QRandomGenerator>

#include <algorithm>

namespace tarnok {

namespace {

// "SYS" payloads: "GID <id>" from the server at the start, "RSM <id> <count>"
// from both on a new line.
const QString GameIdWord = QStringLiteral("GID ");
const QString ResumeWord = QStringLiteral("RSM ");
constexpr int GameIdBytes = 16;
// The client's pauses between attempts: from the first, doubled up to the last.
constexpr int FirstRetryMs = 100;
constexpr int LastRetryMs = 2000;
// A new line must say the identifier within this time.
constexpr int ProofMs = 2000;

bool isGameId(const QByteArray& id) {
    return id.size() == 2 * GameIdBytes && std::all_of(id.begin(), id.end(), [](char c) {
               return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f');
           });
}

QByteArray drawGameId() {
    QByteArray raw(GameIdBytes, '\0');
    QRandomGenerator::system()->generate(raw.begin(), raw.end());
    return raw.toHex();
}

// Messages counted and kept for a new line: all of the game's but the chat box.
bool counted(Tag tag) {
    return tag != Tag::Ttt && tag != Tag::Sys;
}

} // namespace

QString NetworkGame::restoringText() {
    return QCoreApplication::translate("Tarnok", "Связь восстанавливается ");
}

NetworkGame::Limits& NetworkGame::startLimits() {
    static Limits limits;
    return limits;
}

NetworkGame::NetworkGame(GameState& g, NetStage& stage, NetworkServices services, QObject* parent)
    : QObject(parent), g_(g), stage_(stage), services_(std::move(services)), opponent_(*this) {
    const Limits& limits = startLimits();
    restoreLimitMs_ = limits.restoreMs;
    heartbeatMs_ = limits.heartbeatMs;
    silenceMs_ = limits.silenceMs;
    heard_.setForgetAfterMs(limits.heardForMs);
    restoreLimit_.setSingleShot(true);
    connect(&restoreLimit_, &QTimer::timeout, this, [this] {
        stage_.whenIdle([this] {
            if (restoring_) giveUp();
        });
    });
    retry_.setSingleShot(true);
    connect(&retry_, &QTimer::timeout, this, &NetworkGame::reconnect);
    clock_.start();
    heardExpiry_.setInterval(AnnounceEveryMs);
    connect(&heardExpiry_, &QTimer::timeout, this, [this] {
        if (heard_.expire(clock_.elapsed())) emit heardGamesChanged();
    });
    proof_.setSingleShot(true);
    proof_.setInterval(ProofMs);
    connect(&proof_, &QTimer::timeout, this, &NetworkGame::refusePartner);
}

DiscoveryBackend* NetworkGame::discovery() {
    if (!discoveryMade_) {
        discoveryMade_ = true;
        if (services_.makeDiscovery) discovery_ = services_.makeDiscovery();
    }
    return discovery_.get();
}

void NetworkGame::stopAnnouncing() {
    if (discovery_) discovery_->stopAnnouncing();
}

void NetworkGame::hearGames(bool on) {
    if (!on) {
        if (discovery_) discovery_->stopListening();
        heardExpiry_.stop();
        if (!heard_.games().empty()) {
            heard_.clear();
            emit heardGamesChanged();
        }
        return;
    }
    DiscoveryBackend* d = discovery();
    if (!d || !d->listen([this](const QString& address, const QByteArray& datagram) {
            if (heard_.hear(address, datagram, clock_.elapsed())) emit heardGamesChanged();
        }))
        return; // nothing to hear: the list stays empty
    heardExpiry_.start();
}

// The connection goes first: nothing it tells while closing reaches a game half gone.
NetworkGame::~NetworkGame() {
    discovery_.reset();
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
    restoring_ = false;
    proven_ = true;
    restoreLimit_.stop();
    retry_.stop();
    proof_.stop();
    gameId_.clear();
    partnerResumes_ = false;
    sent_.clear();
    takenIn_ = 0;
    chatText_.clear();
}

bool NetworkGame::listen(Long port) {
    close();
    resetDialogue();
    server_ = true;
    port_ = port;
    if (!link().listen(port)) return false;
    if (DiscoveryBackend* d = discovery())
        d->announce(announcementBytes({version_, g_.Set.CurName, static_cast<quint16>(port)}));
    return true;
}

bool NetworkGame::connectToHost(const QString& host, Long port) {
    close();
    resetDialogue();
    server_ = false;
    host_ = host;
    port_ = port;
    return link().connectToHost(host, port);
}

void NetworkGame::close() {
    stopAnnouncing();
    if (link_) link_->close();
    if (restoring_) g_.StatusText[1] = noConnectionText();
    resetDialogue();
}

bool NetworkGame::send(const Message& message) {
    const bool connected = link().isConnected() && proven_;
    if (!connected && !restoring_) return false;
    if (message.tag == Tag::Ttt)
        chatText_ = message.payload;
    else if (counted(message.tag))
        sent_.push_back(message);
    // Kept for the new line; it goes out when the game resumes.
    if (!connected) return true;
    return link().send(message);
}

void NetworkGame::openAdverSea(bool open) {
    if (restoring_)
        seaWasOpen_ = open;
    else
        stage_.setAdverSeaOpen(open);
}

void NetworkGame::peerConnected() {
    if (restoring_) {
        // A new line: it is the game's only once it says the identifier.
        proven_ = false;
        unprovenHeld_ = 0;
        link().send({Tag::Sys,
                     ResumeWord + QString::fromLatin1(gameId_) + u' ' + QString::number(takenIn_)});
        proof_.start();
        return;
    }
    // Listening is over: so is the announcement.
    stopAnnouncing();
    // The client learns of the game from the server's "YES".
    if (!stage_.isServer()) return;
    send(yesMessage(g_.Set.CurName));
    gameId_ = drawGameId();
    link().send({Tag::Sys, GameIdWord + QString::fromLatin1(gameId_)});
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
    if (g_.GameMode != 0 && g_.FlagGameOn != 0) {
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
    if (restoring_) {
        // A new line that broke before it proved itself: wait for the next.
        // What it sent and is still to be handed out came from no partner
        // either, so it stays unproven.
        proof_.stop();
        if (server_)
            reconnect();
        else
            linkFailed();
        return;
    }
    // A Tarnok partner of a game under way that did not say farewell: the line
    // broke, and the game waits for it.
    const bool resumable = partnerResumes_ && !link().farewellHeard();
    if (resumable && g_.GameMode == 2 && g_.FlagGameOn != 0) {
        lineBroken();
        return;
    }
    g_.StatusText[1] = noConnectionText();
    stage_.render();
}

void NetworkGame::lineBroken() {
    restoring_ = true;
    proven_ = true;
    retryMs_ = FirstRetryMs;
    restoreLimit_.start(restoreLimitMs_);
    g_.StatusText[1] = restoringText();
    emit lineLost();
    // Whose turn it is, as it stands now: a shot under way passes the turn
    // through openAdverSea(), which keeps it here from now on, so the sea as
    // the window shows it after that shot no longer says it.
    seaWasOpen_ = stage_.adverSeaOpen();
    // The sea closes after the shot under way, which still plays on it.
    stage_.whenIdle([this] {
        if (!restoring_) return;
        stage_.setAdverSeaOpen(false);
        stage_.render();
    });
    stage_.render();
    if (server_)
        link().listen(port_);
    else
        retry_.start(retryMs_);
}

void NetworkGame::reconnect() {
    if (!restoring_) return;
    if (server_) {
        link().listen(port_);
        return;
    }
    if (link().state() == LinkState::Connecting || link().isConnected()) return;
    link().connectToHost(host_, port_);
}

void NetworkGame::linkFailed() {
    // A client's attempt that found nobody, or a server that could not listen
    // again (its port briefly taken): the next one after a longer pause.
    if (!restoring_ || link().isConnected()) return;
    if (server_ && link().state() == LinkState::Listening) return;
    retryMs_ = std::min(retryMs_ * 2, LastRetryMs);
    retry_.start(retryMs_);
}

void NetworkGame::refusePartner() {
    if (!restoring_ || proven_) return;
    // Not the game's partner (another game, a plain peer, a second client):
    // it goes, and the game waits on.
    link().close();
    proven_ = true;
    proof_.stop();
    if (server_)
        link().listen(port_);
    else
        linkFailed();
}

void NetworkGame::messageArrived(const Message& message) {
    // One message at a time, after any effect under way, in arrival order; none
    // once this side has closed its connection.
    if (proven_) {
        if (counted(message.tag)) ++takenIn_;
        whenLinked([this, message] { handle(message); });
        return;
    }
    // A new line that has not proved itself yet: its resume word may still be
    // waiting for the window, and what the partner resends follows it. Each
    // waits in order too and counts as the partner's only if the word before
    // it proved the line; a stranger is refused within ProofMs, so few wait.
    if (++unprovenHeld_ > MaxUnprovenHeld) {
        refusePartner();
        return;
    }
    whenLinked([this, message] {
        if (!proven_ && message.tag != Tag::Sys) return; // not the partner's
        if (counted(message.tag)) ++takenIn_;
        handle(message);
    });
}

void NetworkGame::handleSys(const QString& payload) {
    if (payload.startsWith(GameIdWord)) {
        // The client's copy of the identifier, once per game.
        // The client answers with it: the server then knows its partner can
        // resume (an older Tarnok ignores "SYS" and says nothing).
        const QByteArray id = payload.mid(GameIdWord.size()).toLatin1();
        if (!server_ && gameId_.isEmpty() && isGameId(id)) {
            gameId_ = id;
            partnerResumes_ = true;
            link().send({Tag::Sys, GameIdWord + QString::fromLatin1(gameId_)});
        } else if (server_ && !gameId_.isEmpty() && id == gameId_) {
            partnerResumes_ = true;
        }
        return;
    }
    // Only on a line that is still there: one that broke is no partner's.
    if (!payload.startsWith(ResumeWord) || !restoring_ || proven_ || !link().isConnected()) return;
    const QStringList words = payload.mid(ResumeWord.size()).split(u' ');
    bool number = false;
    const qint64 peerTakenIn = words.size() == 2 ? words[1].toLongLong(&number) : -1;
    if (words.size() != 2 || words[0].toLatin1() != gameId_ || !number || peerTakenIn < 0 ||
        peerTakenIn > static_cast<qint64>(sent_.size())) {
        refusePartner();
        return;
    }
    resume(peerTakenIn);
}

void NetworkGame::resume(qint64 peerTakenIn) {
    proven_ = true;
    restoring_ = false;
    proof_.stop();
    restoreLimit_.stop();
    retry_.stop();
    g_.StatusText[1] = establishedText();
    // What the peer missed, in order, then the chat box as it stands, empty
    // or not: the partner's copy may still hold a text emptied since.
    for (auto i = static_cast<size_t>(peerTakenIn); i < sent_.size(); ++i)
        link().send(sent_[i]);
    link().send({Tag::Ttt, chatText_});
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
        if (stage_.isServer() || g_.GameMode == 2) return;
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
        const TurnStatus status =
            fleetArrivedStatus(stage_.isServer(), FleetPlacedAdver(g_) == True);
        g_.StatusText[0] = status.text;
        if (status.openSea) openAdverSea(true);
        stage_.render();
        return;
    }
    case Tag::Nnn: {
        // While the line is restored the sea is closed whoever has the turn.
        const bool myTurn = restoring_ ? seaWasOpen_ : stage_.adverSeaOpen();
        const std::optional<int> cell = acceptShot(g_, !myTurn, m.payload);
        if (!cell) return;
        stage_.receiveShot(*cell, [this, cell = *cell] {
            if (!restoring_) return;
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
