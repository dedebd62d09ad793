// Finding a game on the local network: a server waiting for its client says so
// about once a second in a UDP broadcast on DiscoveryPort; a client keeps the
// games it hears for the address box. An announcement is a tag, the version,
// the player's name and the TCP port, nothing else, and it is only ever shown:
// nothing connects without the person pressing "Соединение...".
#pragma once

#include <QByteArray>
#include <QString>

#include <optional>
#include <vector>

namespace tarnok {

constexpr quint16 DiscoveryPort = 18474;
constexpr int AnnounceEveryMs = 1000;
// A game not heard for this long leaves the list.
constexpr int HeardForMs = 5000;
// What one announcement may hold: longer ones are ignored whole.
constexpr int MaxAnnouncementBytes = 256;
constexpr int MaxAnnouncedName = 64;

struct Announcement {
    QString version;
    QString name;
    quint16 port = 0;
    bool operator==(const Announcement&) const = default;
};

// "TARNOK1", the version, the port and the name, one per line, UTF-8; the name
// cut to MaxAnnouncedName.
QByteArray announcementBytes(const Announcement& a);
// Only a datagram of exactly that form, within MaxAnnouncementBytes, valid
// UTF-8, a port 1..65535, a name and a version without control characters.
std::optional<Announcement> parseAnnouncement(QByteArrayView datagram);

// The games heard lately, one per sender address and port. Bounded: at most
// MaxGames, and a sender is taken at most once per MinGapMs, however fast it sends.
class HeardGames {
public:
    static constexpr int MaxGames = 16;
    static constexpr int MinGapMs = 500;

    struct Game {
        QString address;
        Announcement announcement;
        qint64 heardAt = 0;
        // As the address box lists it: the name and the address.
        QString label() const;
    };

    // A datagram from `address` at `nowMs`; true when the list changed.
    bool hear(const QString& address, QByteArrayView datagram, qint64 nowMs);
    // Games not heard for forgetAfterMs() (HeardForMs) go; true when the list changed.
    bool expire(qint64 nowMs);
    void setForgetAfterMs(int ms) { forgetAfterMs_ = ms; }
    int forgetAfterMs() const { return forgetAfterMs_; }
    void clear() { games_.clear(); }
    const std::vector<Game>& games() const { return games_; }
    // The game listed under `label`, if any.
    const Game* find(const QString& label) const;

private:
    std::vector<Game> games_;
    std::vector<std::pair<QString, qint64>> lastTaken_; // rate limit per sender
    int forgetAfterMs_ = HeardForMs;
};

} // namespace tarnok
