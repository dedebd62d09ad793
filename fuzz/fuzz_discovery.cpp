// Announcements heard on the local network: any datagram from any sender, at
// any pace, must leave the list of heard games bounded and well formed.
#include "net/Discovery.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace tarnok;
    static HeardGames heard;
    static std::int64_t now = 0;
    if (size < 2) return 0;
    // The first byte picks the sender, the second how much time passes.
    const QString sender = QStringLiteral("10.0.0.%1").arg(data[0]);
    now += data[1] * 10;
    const QByteArrayView datagram(reinterpret_cast<const char*>(data + 2),
                                  static_cast<qsizetype>(size - 2));
    if (const auto a = parseAnnouncement(datagram)) {
        if (a->port == 0 || a->name.isEmpty() || a->name.size() > MaxAnnouncedName) std::abort();
        if (!parseAnnouncement(announcementBytes(a->version, a->name, a->port))) std::abort();
    }
    heard.heard(sender, datagram, now);
    heard.expire(now);
    if (heard.games().size() > MaxHeardGames) std::abort();
    for (const HeardGame& g : heard.games())
        if (g.port == 0 || g.name.isEmpty()) std::abort();
    return 0;
}
