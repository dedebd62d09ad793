#include "Discovery.h"

#include <QStringDecoder>

#include <algorithm>

namespace tarnok {

namespace {

constexpr QByteArrayView Tag = "TARNOK-GAME";

bool isVersion(QByteArrayView v) {
    if (v.isEmpty() || v.size() > 16) return false;
    return std::all_of(v.begin(), v.end(),
                       [](char c) { return (c >= '0' && c <= '9') || c == '.'; });
}

std::optional<std::uint16_t> portOf(QByteArrayView v) {
    if (v.isEmpty() || v.size() > 5) return std::nullopt;
    int port = 0;
    for (char c : v) {
        if (c < '0' || c > '9') return std::nullopt;
        port = port * 10 + (c - '0');
    }
    if (port < 1 || port > 65535) return std::nullopt;
    return static_cast<std::uint16_t>(port);
}

} // namespace

QByteArray announcementBytes(const QString& version, const QString& name, std::uint16_t port) {
    QByteArray bytes = Tag.toByteArray();
    bytes += '\n' + version.toLatin1() + '\n' + QByteArray::number(port) + '\n';
    bytes += name.left(MaxAnnouncedName).toUtf8();
    return bytes.left(MaxAnnouncementBytes);
}

std::optional<Announcement> parseAnnouncement(QByteArrayView datagram) {
    if (datagram.size() > MaxAnnouncementBytes) return std::nullopt;
    // Four fields; the name is the rest and may hold no line break.
    std::array<QByteArrayView, 4> field;
    QByteArrayView rest = datagram;
    for (int i = 0; i < 3; ++i) {
        const qsizetype end = rest.indexOf('\n');
        if (end < 0) return std::nullopt;
        field[static_cast<size_t>(i)] = rest.first(end);
        rest = rest.sliced(end + 1);
    }
    field[3] = rest;
    if (field[0] != Tag || !isVersion(field[1])) return std::nullopt;
    const std::optional<std::uint16_t> port = portOf(field[2]);
    if (!port) return std::nullopt;
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    const QString decoded = utf8.decode(field[3]);
    if (utf8.hasError()) return std::nullopt;
    QString name;
    for (const QChar c : decoded)
        if (!c.isNonCharacter() && c.category() != QChar::Other_Control &&
            c.category() != QChar::Other_Format)
            name += c;
    name = name.trimmed().left(MaxAnnouncedName);
    if (name.isEmpty()) return std::nullopt;
    return Announcement{QString::fromLatin1(field[1]), name, *port};
}

bool HeardGames::heard(const QString& address, QByteArrayView datagram, std::int64_t nowMs) {
    // A flood from one sender costs a lookup per datagram and changes nothing.
    auto last = lastFromSender_.find(address);
    if (last != lastFromSender_.end() && nowMs - last->second < AnnouncementSpacingMs) return false;
    const std::optional<Announcement> a = parseAnnouncement(datagram);
    if (!a) return false;
    if (last == lastFromSender_.end()) {
        if (lastFromSender_.size() >= MaxSenders) {
            // Forget the sender heard longest ago.
            lastFromSender_.erase(
                std::min_element(lastFromSender_.begin(), lastFromSender_.end(),
                                 [](const auto& x, const auto& y) { return x.second < y.second; }));
        }
        last = lastFromSender_.emplace(address, nowMs).first;
    }
    last->second = nowMs;

    auto game = std::find_if(games_.begin(), games_.end(), [&](const HeardGame& g) {
        return g.address == address && g.port == a->port;
    });
    if (game != games_.end()) {
        const bool renamed = game->name != a->name;
        game->name = a->name;
        game->lastHeardMs = nowMs;
        return renamed;
    }
    if (games_.size() >= MaxHeardGames) return false;
    games_.push_back(HeardGame{a->name, address, a->port, nowMs});
    return true;
}

bool HeardGames::expire(std::int64_t nowMs) {
    const auto before = games_.size();
    std::erase_if(games_,
                  [&](const HeardGame& g) { return nowMs - g.lastHeardMs >= HeardGameLifetimeMs; });
    std::erase_if(lastFromSender_,
                  [&](const auto& s) { return nowMs - s.second >= HeardGameLifetimeMs; });
    return games_.size() != before;
}

void HeardGames::clear() {
    games_.clear();
    lastFromSender_.clear();
}

} // namespace tarnok
