/*
 * Puts the game's network interfaces onto Qt: a Connection serves as the LinkBackend, and two UDP
 * sockets with a timer serve as the DiscoveryBackend. Commands go straight down to the Connection,
 * and its signals come back as calls of the owner's LinkEvents. Discovery repeats one stored
 * datagram on the timer and hands what it hears, unparsed, to a single callback. The factories at
 * the end pass ownership to the caller, and builtInNetwork() bundles them with the address lookup.
 */
#include "ConnectionBackend.h"

#include "Connection.h"
#include "NetworkPresence.h"

#include "Discovery.h"

#include <QHostAddress>
#include <QNetworkDatagram>
#include <QNetworkInterface>
#include <QTimer>
#include <QUdpSocket>

namespace tarnok {

namespace {

// With no default case, a compiler that warns about unhandled enumerators points here when
// Connection::State grows; the last return covers a value outside the list.
LinkState linkState(Connection::State s) {
    switch (s) {
    case Connection::State::Closed:
        return LinkState::Closed;
    case Connection::State::Listening:
        return LinkState::Listening;
    case Connection::State::Connecting:
        return LinkState::Connecting;
    case Connection::State::Connected:
        return LinkState::Connected;
    }
    return LinkState::Closed;
}

LinkFailure linkFailure(Connection::Failure f) {
    switch (f) {
    case Connection::Failure::None:
        return LinkFailure::None;
    case Connection::Failure::HostNotFound:
        return LinkFailure::HostNotFound;
    case Connection::Failure::Refused:
        return LinkFailure::Refused;
    case Connection::Failure::Unreachable:
        return LinkFailure::Unreachable;
    case Connection::Failure::NoAnswer:
        return LinkFailure::NoAnswer;
    case Connection::Failure::Other:
        return LinkFailure::Other;
    }
    return LinkFailure::Other;
}

class ConnectionBackend : public LinkBackend {
public:
    // The lambdas capture this, so the object must stay at one address while they are connected. A
    // callback left empty in events is skipped.
    explicit ConnectionBackend(LinkEvents events) : events_(std::move(events)) {
        QObject::connect(&connection_, &Connection::connected, [this] {
            if (events_.connected) events_.connected();
        });
        QObject::connect(&connection_, &Connection::disconnected, [this] {
            if (events_.disconnected) events_.disconnected();
        });
        QObject::connect(&connection_, &Connection::messageReceived, [this](const Message& m) {
            if (events_.received) events_.received(m);
        });
        QObject::connect(&connection_, &Connection::errorOccurred, [this](const QString& reason) {
            if (events_.failed) events_.failed(reason);
        });
    }
    ~ConnectionBackend() override {
        // Closing tells nobody: the owner is going.
        QObject::disconnect(&connection_, nullptr, nullptr, nullptr);
        connection_.close();
    }

    bool listen(Long port) override { return connection_.listen(port); }
    bool connectToHost(const QString& host, Long port) override {
        return connection_.connectToHost(host, port);
    }
    void close() override { connection_.close(); }
    LinkState state() const override { return linkState(connection_.state()); }
    bool send(const Message& message) override { return connection_.send(message); }
    bool peerFrames() const override { return connection_.reader().peerFrames(); }
    bool farewellHeard() const override {
        return connection_.endReason() == Connection::EndReason::Farewell;
    }
    void setWatch(int heartbeatMs, int silenceMs) override {
        connection_.setWatch(heartbeatMs, silenceMs);
    }
    LinkFailure lastFailure() const override { return linkFailure(connection_.lastFailure()); }

private:
    LinkEvents events_;
    // Declared after events_, so it is destroyed first: the callbacks outlive the Connection that
    // calls them.
    Connection connection_;
};

class UdpDiscovery : public DiscoveryBackend {
public:
    UdpDiscovery() {
        timer_.setInterval(AnnounceEveryMs);
        QObject::connect(&timer_, &QTimer::timeout, [this] { sendOnce(); });
    }
    // Sends at once, then on each tick. Calling it again swaps the datagram and restarts the
    // interval: announced at 0 ms and again at 2300, it goes out at about 0, 1000, 2000, 2300 and
    // 3300.
    void announce(const QByteArray& datagram) override {
        datagram_ = datagram;
        sendOnce();
        timer_.start();
    }
    void stopAnnouncing() override { timer_.stop(); }
    bool announcing() const override { return timer_.isActive(); }
    bool listen(std::function<void(const QString&, const QByteArray&)> heard) override {
        // The callback is replaced before the socket is looked at, so a second call on a bound
        // socket only changes who hears. The early return also keeps readyRead from being
        // connected twice.
        heard_ = std::move(heard);
        if (receiver_.state() == QAbstractSocket::BoundState) return true;
        // Several instances on one machine each hear every broadcast.
        if (!receiver_.bind(QHostAddress::AnyIPv4, DiscoveryPort,
                            QUdpSocket::ShareAddress | QUdpSocket::ReuseAddressHint))
            return false;
        QObject::connect(&receiver_, &QUdpSocket::readyRead, [this] {
            // Drains the queue: QUdpSocket does not signal readyRead for later datagrams while one
            // is left unread.
            while (receiver_.hasPendingDatagrams()) {
                // The extra byte keeps an oversized datagram recognisable: 300 bytes arrive cut to
                // 257, still over the limit of 256, where a cut at 256 would pass for a
                // full-length one.
                const QNetworkDatagram d = receiver_.receiveDatagram(MaxAnnouncementBytes + 1);
                if (heard_ && d.isValid())
                    heard_(QHostAddress(d.senderAddress().toIPv4Address()).toString(), d.data());
            }
        });
        return true;
    }
    void stopListening() override {
        // Drops the readyRead lambda, so that a later listen() leaves just one connected; close()
        // unbinds the socket, so that listen() binds it again.
        QObject::disconnect(&receiver_, nullptr, nullptr, nullptr);
        receiver_.close();
        heard_ = {};
    }

private:
    void sendOnce() {
        // Every network's broadcast address; the instances on this machine hear
        // those too. A machine with no network has the loopback network's: a
        // broadcast reaches every instance listening on the port, where a
        // datagram to 127.0.0.1 would reach only one of them.
        bool sent = false;
        // Interfaces are read afresh for each send, so a network that comes up or goes away counts
        // from the next tick.
        for (const QNetworkInterface& nic : QNetworkInterface::allInterfaces()) {
            const auto flags = nic.flags();
            if (!flags.testFlag(QNetworkInterface::IsUp) ||
                !flags.testFlag(QNetworkInterface::IsRunning) ||
                !flags.testFlag(QNetworkInterface::CanBroadcast) ||
                flags.testFlag(QNetworkInterface::IsLoopBack))
                continue;
            for (const QNetworkAddressEntry& e : nic.addressEntries())
                if (e.ip().protocol() == QAbstractSocket::IPv4Protocol && !e.broadcast().isNull()) {
                    sender_.writeDatagram(datagram_, e.broadcast(), DiscoveryPort);
                    sent = true;
                }
        }
        if (!sent)
            sender_.writeDatagram(datagram_, QHostAddress(QStringLiteral("127.255.255.255")),
                                  DiscoveryPort);
    }

    QUdpSocket sender_;
    QUdpSocket receiver_;
    QTimer timer_;
    QByteArray datagram_;
    std::function<void(const QString&, const QByteArray&)> heard_;
};

} // namespace

std::unique_ptr<DiscoveryBackend> makeUdpDiscovery() {
    return std::make_unique<UdpDiscovery>();
}

QString addressForPeer() {
    QString v6;
    // The first IPv4 address ends the search; the first IPv6 one is only remembered while it goes
    // on. A list of IPv6 A, IPv6 B, IPv4 C gives C, and without C it gives A.
    for (const QHostAddress& a : QNetworkInterface::allAddresses()) {
        if (a.isLoopback() || a.isLinkLocal()) continue;
        if (a.protocol() == QAbstractSocket::IPv4Protocol) return a.toString();
        if (v6.isEmpty() && a.protocol() == QAbstractSocket::IPv6Protocol) v6 = a.toString();
    }
    return v6.isEmpty() ? QStringLiteral("127.0.0.1") : v6;
}

std::unique_ptr<LinkBackend> makeConnectionBackend(LinkEvents events) {
    return std::make_unique<ConnectionBackend>(std::move(events));
}

NetworkServices builtInNetwork() {
    NetworkServices s;
    s.makeBackend = makeConnectionBackend;
    s.present = [] { return NetworkPresent(); };
    // A function, not a stored address: each call looks at the interfaces again.
    s.localAddress = addressForPeer;
    s.makeDiscovery = makeUdpDiscovery;
    return s;
}

} // namespace tarnok
