// The games on the local network, for the network panel: a server announces
// itself while it listens for its client (not while it waits for a broken line
// to come back), and a client's panel hears the games announced, each kept
// until it has not been heard for a while. The announcements go by UDP through
// the network module (see Discovery.h); the backend is made when first needed.
#pragma once

#include "Discovery.h"
#include "Link.h"

#include <QElapsedTimer>
#include <QObject>
#include <QTimer>

#include <memory>

namespace tarnok {

class NetworkGame;

class LanLobby : public QObject {
    Q_OBJECT
public:
    explicit LanLobby(NetworkServices services, QObject* parent = nullptr);
    ~LanLobby() override;

    // What the announcements say of this game's version.
    void setAnnouncedVersion(const QString& version) { version_ = version; }
    // Announces `name` and `port` until stopAnnouncing().
    void announce(const QString& name, quint16 port);
    void stopAnnouncing();
    bool announcing() const { return discovery_ && discovery_->announcing(); }
    // Announces `game` while it listens for its client.
    void announceWhileWaiting(const NetworkGame& game);

    // Hears the games announced (on), or stops and forgets them (off).
    void hearGames(bool on);
    const HeardGames& heardGames() const { return heard_; }
    void setForgetAfterMs(int ms) { heard_.setForgetAfterMs(ms); }

signals:
    // The list of heard games changed.
    void heardGamesChanged();

private:
    DiscoveryBackend* discovery();

    NetworkServices services_;
    std::unique_ptr<DiscoveryBackend> discovery_;
    bool discoveryMade_ = false;
    QString version_ = QStringLiteral("1");
    HeardGames heard_;
    QTimer expiry_;
    QElapsedTimer clock_;
};

} // namespace tarnok
