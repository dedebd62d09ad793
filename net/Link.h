// The window's view of the one connection of a network game.
//
// The connection itself (Connection, on Qt Network) lives in the network
// module, which the game loads when a network game first needs it: Qt Network
// and the libraries it brings would otherwise weigh on every start. Across that
// boundary goes only a plain interface, LinkBackend, with callbacks for what
// happens; Link turns those into signals on the window's side.
#pragma once

#include "PortMapBackend.h"
#include "Protocol.h"

#include <QObject>
#include <QString>

#include <functional>
#include <memory>

namespace tarnok {

enum class LinkState { Closed, Listening, Connecting, Connected };

// Why a client's attempt to connect failed.
enum class LinkFailure {
    None,
    HostNotFound, // the name does not resolve
    Refused,      // nothing listens on the port (yet)
    Unreachable,  // no route to the address
    NoAnswer,     // nothing came back in time
    Other,
};

// What a connection tells its owner; each may be empty.
struct LinkEvents {
    // Server: a client was accepted. Client: the TCP connection is up.
    std::function<void()> connected;
    // The peer closed the connection (not told after close()).
    std::function<void()> disconnected;
    std::function<void(const Message&)> received;
    // A listen or connect that failed, or a fault of the connection.
    std::function<void(const QString&)> failed;
};

class LinkBackend {
public:
    virtual ~LinkBackend() = default;
    virtual bool listen(Long port) = 0;
    virtual bool connectToHost(const QString& host, Long port) = 0;
    virtual void close() = 0;
    virtual LinkState state() const = 0;
    virtual bool send(const Message& message) = 0;
    // The peer is a Tarnok that greeted: it frames, and hears "SYS".
    virtual bool peerFrames() const = 0;
    // The last connection ended with the peer's farewell, on purpose.
    virtual bool farewellHeard() const = 0;
    // The heartbeat's period and the silence that counts as a broken line.
    virtual void setWatch(int heartbeatMs, int silenceMs) = 0;
    // Why the last attempt to connect failed.
    virtual LinkFailure lastFailure() const { return LinkFailure::Other; }
};

// The LAN announcements on UDP (see Discovery.h): a server's, sent about once a
// second while it waits, and the datagrams a client hears.
class DiscoveryBackend {
public:
    virtual ~DiscoveryBackend() = default;
    // Sends `datagram` now and then every AnnounceEveryMs until stopped.
    virtual void announce(const QByteArray& datagram) = 0;
    virtual void stopAnnouncing() = 0;
    virtual bool announcing() const = 0;
    // Hears datagrams on DiscoveryPort, shared with other instances; false
    // when the port cannot be opened (nothing is heard then).
    virtual bool listen(std::function<void(const QString& address, const QByteArray&)> heard) = 0;
    virtual void stopListening() = 0;
};

// What the game needs of the network: a connection, whether the machine has a
// network (asked often: it must not load the module), and its address as the
// peer would type it. An empty `makeBackend` means the game has no network.
struct NetworkServices {
    std::function<std::unique_ptr<LinkBackend>(LinkEvents)> makeBackend;
    std::function<bool()> present;
    std::function<QString()> localAddress;
    // Empty: no announcements sent or heard.
    std::function<std::unique_ptr<DiscoveryBackend>()> makeDiscovery;
    // The home router's forwarding of the server's port. Empty: nothing is
    // asked of the router.
    std::function<std::unique_ptr<PortMapBackend>(PortMapEvents)> makePortMapper;
};

// The network module's one entry point: fills in the services it provides.
using GetNetworkServices = void (*)(NetworkServices* services);
constexpr const char* GetNetworkServicesSymbol = "tarnok_network_services";

class Link : public QObject {
    Q_OBJECT
public:
    // The backend comes from `services`; without one every attempt fails.
    explicit Link(const NetworkServices& services, QObject* parent = nullptr);
    ~Link() override;
    bool hasBackend() const { return backend_ != nullptr; }

    // Server: listen on `port` on every address. Client: connect to an address
    // or host name. False (and failed) when the attempt fails at once.
    bool listen(Long port);
    bool connectToHost(const QString& host, Long port);
    // Close whatever the connection is doing; drops what is queued both ways.
    void close();
    // Counts close(): a message taken in before a close, and still waiting to be
    // handled, belongs to a connection that is gone.
    quint64 closes() const { return closes_; }
    LinkState state() const;
    bool isConnected() const { return state() == LinkState::Connected; }
    // Queue a message; false (dropped) when not connected.
    bool send(const Message& message);
    bool peerFrames() const { return backend_ && backend_->peerFrames(); }
    bool farewellHeard() const { return backend_ && backend_->farewellHeard(); }
    void setWatch(int heartbeatMs, int silenceMs) {
        if (backend_) backend_->setWatch(heartbeatMs, silenceMs);
    }
    LinkFailure lastFailure() const {
        return backend_ ? backend_->lastFailure() : LinkFailure::Other;
    }

signals:
    void connected();
    void disconnected();
    void messageReceived(const tarnok::Message& message);
    void failed(const QString& reason);

private:
    std::unique_ptr<LinkBackend> backend_;
    quint64 closes_ = 0;
};

} // namespace tarnok
