// Finding a game on the local network. A Tarnok server that listens for its
// client announces itself about once a second by UDP broadcast on one fixed
// port: the game's tag, its version, the player's name and the TCP port. A
// client's address box offers the games it hears.
//
// An announcement is display text and a port, nothing more: it is parsed
// strictly, bounded in length, rate-limited per sender, and never makes the
// game connect by itself. The rules here have no sockets (see DiscoveryUdp.h).
#pragma once

#include <QByteArray>
#include <QString>

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <vector>

namespace tarnok {

// The UDP port every announcement goes to.
constexpr std::uint16_t DiscoveryPort = 18474;
// No datagram longer than this is looked at.
constexpr int MaxAnnouncementBytes = 512;
// A name longer than this is cut.
constexpr int MaxAnnouncedName = 64;
// A game not heard for this long leaves the list.
constexpr std::int64_t HeardGameLifetimeMs = 5000;
// At most one announcement per sender in this time counts; more is a flood.
constexpr std::int64_t AnnouncementSpacingMs = 250;
// At most this many games are offered, and this many senders remembered.
constexpr std::size_t MaxHeardGames = 32;
constexpr std::size_t MaxSenders = 256;

struct Announcement {
    QString version;
    QString name;
    std::uint16_t port = 0;
    bool operator==(const Announcement&) const = default;
};

// The datagram: "TARNOK-GAME\n" version "\n" port "\n" name, in UTF-8.
QByteArray announcementBytes(const QString& version, const QString& name, std::uint16_t port);
// An announcement, or nothing when the datagram is not exactly one: the tag, a
// version of digits and dots, a port 1..65535 in decimal, a name in valid
// UTF-8 (control characters dropped, cut to MaxAnnouncedName, not empty).
std::optional<Announcement> parseAnnouncement(QByteArrayView datagram);

struct HeardGame {
    QString name;
    QString address; // the sender's address, as the client would type it
    std::uint16_t port = 0;
    std::int64_t lastHeardMs = 0;
    bool operator==(const HeardGame&) const = default;
};

// The games heard, by sender address and port, newest name kept.
class HeardGames {
public:
    // A datagram from `address` at `nowMs`; true when the list changed.
    bool heard(const QString& address, QByteArrayView datagram, std::int64_t nowMs);
    // Drops the games not heard for HeardGameLifetimeMs; true when any went.
    bool expire(std::int64_t nowMs);
    // Oldest first.
    const std::vector<HeardGame>& games() const { return games_; }
    void clear();

private:
    std::vector<HeardGame> games_;
    std::map<QString, std::int64_t> lastFromSender_;
};

// What the window uses; made by the network module.
class GameAnnouncer {
public:
    virtual ~GameAnnouncer() = default;
    // Announces `name` and `port` now and about once a second until stop().
    virtual void start(const QString& name, std::uint16_t port) = 0;
    virtual void stop() = 0;
};

class GameFinder {
public:
    virtual ~GameFinder() = default;
    // Listens while it exists; `changed` runs when the list changes.
    virtual const std::vector<HeardGame>& games() const = 0;
};

using MakeGameAnnouncer = std::function<std::unique_ptr<GameAnnouncer>()>;
using MakeGameFinder = std::function<std::unique_ptr<GameFinder>(std::function<void()> changed)>;

} // namespace tarnok
