#include "ConnectionBackend.h"

#include "Connection.h"
#include "NetworkPresence.h"

#include <QHostAddress>
#include <QNetworkInterface>

namespace tarnok {

namespace {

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

class ConnectionBackend : public LinkBackend {
public:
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

private:
    LinkEvents events_;
    Connection connection_;
};

} // namespace

QString addressForPeer() {
    QString v6;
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
    s.present = [] { return NetworkPresent() == True; };
    s.localAddress = addressForPeer;
    return s;
}

} // namespace tarnok
