/*
 * Writes an announcement as four lines of text, reads it back strictly, and keeps the list of
 * games heard. A datagram given to hear() passes the sender's rate limit, then the parser, and
 * only then touches the list; expire() ages both the games and the rate limit's records. Times
 * come from the caller, so hear() and expire() must be given the same clock.
 */
#include "Discovery.h"

#include <QStringDecoder>
#include <QStringList>

#include <algorithm>

namespace tarnok {

namespace {

QByteArray tag() {
    return QByteArrayLiteral("TARNOK1");
}

// Works on single UTF-16 units, so a character that needs a surrogate pair, such as an emoji, is
// refused too. Format characters are refused because they can be invisible or reorder the text
// shown.
bool printable(const QString& s) {
    return std::none_of(s.begin(), s.end(), [](QChar c) {
        return c.category() == QChar::Other_Control || c.category() == QChar::Other_Format ||
               c.isSurrogate() || c == QChar::ReplacementCharacter;
    });
}

} // namespace

QByteArray announcementBytes(const Announcement& a) {
    // The cut counts UTF-16 units, not bytes. At three bytes each, 64 units take 192; the tag,
    // breaks and a five-digit port take 15, which leaves 49 of the 256 bytes for the version.
    return tag() + '\n' + a.version.toUtf8() + '\n' + QByteArray::number(a.port) + '\n' +
           a.name.left(MaxAnnouncedName).toUtf8();
}

std::optional<Announcement> parseAnnouncement(QByteArrayView datagram) {
    if (datagram.size() > MaxAnnouncementBytes) return std::nullopt;
    // Stateless makes a sequence cut off at the end an error instead of holding it for a next
    // call.
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    const QString text = utf8(datagram);
    if (utf8.hasError()) return std::nullopt;
    const QStringList lines = text.split(u'\n');
    if (lines.size() != 4 || lines[0] != QString::fromLatin1(tag())) return std::nullopt;
    Announcement a;
    a.version = lines[1];
    a.name = lines[3];
    bool number = false;
    const uint port = lines[2].toUInt(&number);
    // Comparing with the number written back allows one spelling per port: "+8474" and "08474"
    // both convert but are refused.
    if (!number || port < 1 || port > 65535 || lines[2] != QString::number(port))
        return std::nullopt;
    a.port = static_cast<quint16>(port);
    if (a.version.isEmpty() || a.version.size() > 32 || a.name.trimmed().isEmpty() ||
        a.name.size() > MaxAnnouncedName || !printable(a.version) || !printable(a.name))
        return std::nullopt;
    return a;
}

QString HeardGames::Game::label() const {
    return announcement.name + QStringLiteral(" — ") + address;
}

bool HeardGames::hear(const QString& address, QByteArrayView datagram, qint64 nowMs) {
    auto last = std::find_if(lastTaken_.begin(), lastTaken_.end(),
                             [&](const auto& p) { return p.first == address; });
    // After a datagram taken at 1000, one at 1400 is dropped and one at 1500 is looked at.
    // Malformed ones leave the recorded time alone.
    if (last != lastTaken_.end() && nowMs - last->second < MinGapMs) return false;
    // Parsed only after the rate limit: a flood costs a lookup per datagram.
    const std::optional<Announcement> a = parseAnnouncement(datagram);
    if (!a) return false;
    if (last != lastTaken_.end())
        last->second = nowMs;
    else if (lastTaken_.size() < 4 * MaxGames)
        lastTaken_.emplace_back(address, nowMs);
    else
        return false; // too many senders at once: the ones known go on
    auto game = std::find_if(games_.begin(), games_.end(), [&](const Game& g) {
        return g.address == address && g.announcement.port == a->port;
    });
    if (game != games_.end()) {
        // A new heardAt alone is no change, so a repeated announcement keeps the game alive and
        // returns false.
        const bool changed = game->announcement != *a;
        game->announcement = *a;
        game->heardAt = nowMs;
        return changed;
    }
    // Games already listed were refreshed above, so a full list shuts out only new ones.
    if (static_cast<int>(games_.size()) >= MaxGames) return false;
    games_.push_back({address, *a, nowMs});
    return true;
}

// Dropping old sender records makes room for new senders but does not count as a change of the
// list.
bool HeardGames::expire(qint64 nowMs) {
    const auto before = games_.size();
    std::erase_if(games_, [&](const Game& g) { return nowMs - g.heardAt >= forgetAfterMs_; });
    std::erase_if(lastTaken_, [&](const auto& p) { return nowMs - p.second >= HeardForMs; });
    return games_.size() != before;
}

// The pointer leads into games_, so it must not be kept across hear(), expire() or clear().
const HeardGames::Game* HeardGames::find(const QString& label) const {
    const auto it = std::find_if(games_.begin(), games_.end(),
                                 [&](const Game& g) { return g.label() == label; });
    return it == games_.end() ? nullptr : &*it;
}

} // namespace tarnok
