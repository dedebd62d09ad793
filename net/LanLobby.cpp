#include "LanLobby.h"

#include "NetworkGame.h"

namespace tarnok {

LanLobby::LanLobby(NetworkServices services, QObject* parent)
    : QObject(parent), services_(std::move(services)) {
    // A window's lobby forgets as its network game's limits say (tests shorten it).
    heard_.setForgetAfterMs(NetworkGame::startLimits().heardForMs);
    clock_.start();
    expiry_.setInterval(AnnounceEveryMs);
    connect(&expiry_, &QTimer::timeout, this, [this] {
        if (heard_.expire(clock_.elapsed())) emit heardGamesChanged();
    });
}

// The backend goes first: nothing it hears while closing reaches a lobby half gone.
LanLobby::~LanLobby() {
    discovery_.reset();
}

DiscoveryBackend* LanLobby::discovery() {
    if (!discoveryMade_) {
        discoveryMade_ = true;
        if (services_.makeDiscovery) discovery_ = services_.makeDiscovery();
    }
    return discovery_.get();
}

void LanLobby::announce(const QString& name, quint16 port) {
    if (DiscoveryBackend* d = discovery()) d->announce(announcementBytes({version_, name, port}));
}

void LanLobby::stopAnnouncing() {
    if (discovery_) discovery_->stopAnnouncing();
}

void LanLobby::announceWhileWaiting(const NetworkGame& game) {
    connect(&game, &NetworkGame::waitingForClient, this, &LanLobby::announce);
    connect(&game, &NetworkGame::waitOver, this, &LanLobby::stopAnnouncing);
}

void LanLobby::hearGames(bool on) {
    if (!on) {
        if (discovery_) discovery_->stopListening();
        expiry_.stop();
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
    expiry_.start();
}

} // namespace tarnok
