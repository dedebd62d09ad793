/*
 * Broadcasts a game's announcement at a fixed interval and, on the listening side, gathers
 * announcements into a HeardGames list. The announcer prepares its bytes and targets in start(),
 * and a timer repeats them until stop(). The finder changes its list from two places, arriving
 * datagrams and an expiry timer; both end in the same callback, which carries no data, so the
 * owner reads games() afterwards. Both sides need the thread's event loop.
 */
#include "DiscoveryUdp.h"

#include <QElapsedTimer>
#include <QNetworkDatagram>
#include <QNetworkInterface>
#include <QTimer>
#include <QUdpSocket>

namespace tarnok {

namespace {

constexpr int AnnounceEveryMs = 1000;

// Milliseconds since the first call, on one clock for the whole process. Being elapsed time and
// not the time of day, it does not age games when the system clock is set.
std::int64_t nowMs() {
    static QElapsedTimer clock;
    if (!clock.isValid()) clock.start();
    return clock.elapsed();
}

QList<QHostAddress> broadcastAddresses() {
    QList<QHostAddress> out;
    for (const QNetworkInterface& i : QNetworkInterface::allInterfaces()) {
        const auto flags = i.flags();
        if (!(flags & QNetworkInterface::IsUp) || !(flags & QNetworkInterface::IsRunning) ||
            !(flags & QNetworkInterface::CanBroadcast) || (flags & QNetworkInterface::IsLoopBack))
            continue;
        for (const QNetworkAddressEntry& e : i.addressEntries())
            if (e.ip().protocol() == QAbstractSocket::IPv4Protocol && !e.broadcast().isNull() &&
                !out.contains(e.broadcast()))
                out << e.broadcast();
    }
    // The loopback network's broadcast reaches every game on this machine; a
    // broadcast on a real interface reaches them too, with the machine's address.
    if (out.isEmpty()) out << QHostAddress(QStringLiteral("127.255.255.255"));
    return out;
}

class UdpAnnouncer : public QObject, public GameAnnouncer {
public:
    UdpAnnouncer(QString version, std::uint16_t port) : version_(std::move(version)), port_(port) {
        timer_.setInterval(AnnounceEveryMs);
        connect(&timer_, &QTimer::timeout, this, &UdpAnnouncer::announce);
    }

    void start(const QString& name, std::uint16_t tcpPort) override {
        bytes_ = announcementBytes(version_, name, tcpPort);
        // Taken once per start(), so a tick only sends; an interface that comes up later is
        // reached after the next start(). Bytes and targets must both be set before announce().
        targets_ = broadcastAddresses();
        announce();
        timer_.start();
    }

    void stop() override {
        timer_.stop();
        // Empty bytes mark the announcer as stopped: announce() then sends nothing.
        bytes_.clear();
    }

private:
    void announce() {
        if (bytes_.isEmpty()) return;
        // A network that refuses the datagram (none there, a firewall) is
        // simply not announced to.
        for (const QHostAddress& to : targets_)
            socket_.writeDatagram(bytes_, to, port_);
    }

    QString version_;
    std::uint16_t port_;
    QUdpSocket socket_;
    QTimer timer_;
    QByteArray bytes_;
    QList<QHostAddress> targets_;
};

class UdpFinder : public QObject, public GameFinder {
public:
    UdpFinder(std::function<void()> changed, std::uint16_t port) : changed_(std::move(changed)) {
        socket_.bind(QHostAddress::AnyIPv4, port,
                     QAbstractSocket::ShareAddress | QAbstractSocket::ReuseAddressHint);
        connect(&socket_, &QUdpSocket::readyRead, this, &UdpFinder::read);
        // Sets how late a game may leave: with the default of 5000 ms it goes at the first tick
        // after that, about 5500 ms at the latest.
        expiry_.setInterval(500);
        connect(&expiry_, &QTimer::timeout, this, [this] {
            if (games_.expire(nowMs())) tell();
        });
        expiry_.start();
    }

    const std::vector<HeardGame>& games() const override { return games_.games(); }

private:
    void read() {
        // Collected over the whole loop, so a burst of datagrams leads to one callback.
        bool changed = false;
        while (socket_.hasPendingDatagrams()) {
            const QNetworkDatagram d = socket_.receiveDatagram(MaxAnnouncementBytes + 1);
            QHostAddress from = d.senderAddress();
            // An IPv4 sender as the person would type it, not "::ffff:…".
            bool ok = false;
            const quint32 v4 = from.toIPv4Address(&ok);
            if (ok) from = QHostAddress(v4);
            // The |= matters: a short-circuiting || would skip heard() for the datagrams after the
            // first change.
            changed |= games_.heard(from.toString(), d.data(), nowMs());
        }
        if (changed) tell();
    }

    void tell() {
        if (changed_) changed_();
    }

    std::function<void()> changed_;
    QUdpSocket socket_;
    QTimer expiry_;
    HeardGames games_;
};

} // namespace

std::unique_ptr<GameAnnouncer> makeUdpAnnouncer(const QString& version, std::uint16_t port) {
    return std::make_unique<UdpAnnouncer>(version, port);
}

std::unique_ptr<GameFinder> makeUdpFinder(std::function<void()> changed, std::uint16_t port) {
    return std::make_unique<UdpFinder>(std::move(changed), port);
}

} // namespace tarnok
