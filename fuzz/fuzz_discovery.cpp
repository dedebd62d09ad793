// Announcements heard on the local network: any datagram from any sender, at
// any pace, must leave the list of heard games bounded and well formed.
#include "net/Discovery.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace tarnok;
    static HeardGames heard;
    static qint64 now = 0;
    if (size < 2) return 0;
    // The first byte picks the sender, the second how much time passes.
    const QString sender = QStringLiteral("10.0.0.%1").arg(data[0]);
    now += data[1] * 10;
    const QByteArrayView datagram(reinterpret_cast<const char*>(data + 2),
                                  static_cast<qsizetype>(size - 2));
    if (const auto a = parseAnnouncement(datagram)) {
        if (a->port == 0 || a->name.isEmpty() || a->name.size() > MaxAnnouncedName) std::abort();
        if (parseAnnouncement(announcementBytes(*a)) != a) std::abort();
    }
    heard.hear(sender, datagram, now);
    heard.expire(now);
    if (heard.games().size() > static_cast<std::size_t>(HeardGames::MaxGames)) std::abort();
    for (const HeardGames::Game& g : heard.games())
        if (g.announcement.port == 0 || g.announcement.name.isEmpty()) std::abort();
    return 0;
}
