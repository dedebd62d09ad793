// The one TCP connection of a network game: listening as the server or
// connecting as the client, sending the messages spaced apart, and handing
// received messages out one at a time.
//
// Sending: every message goes through a queue. For a plain peer the queue leaves
// a gap of SendGapMs after each one has gone out, so that a peer which takes
// each arrival of data as one message sees one message per arrival; a Tarnok
// that greeted us reads framed messages, which carry their own length, so
// nothing waits between them. A chat text still waiting in the
// queue is replaced by a newer one (each carries the whole box); nothing else
// is ever dropped while the connection stands.
//
// The greeting (see helloBytes()): the server greets first, at once, and then
// sends nothing until the client has greeted back or GreetingWaitMs have
// passed, so that a plain client reading late still finds the greeting and the
// "YES" in reads of their own. The client sends nothing until the server's first
// bytes have come, and greets only when they were a greeting: a plain server
// hears nothing it would not send itself, and a Tarnok server hears the
// greeting as the client's very first bytes.
//
// Between two Tarnoks the line is watched: a framed heartbeat goes out as soon
// as the greetings are exchanged and then whenever nothing else has been sent
// for HeartbeatMs, and, once the peer's first heartbeat has come (an older
// Tarnok frames but sends none), SilenceMs with nothing heard count as a broken
// line (disconnected, endReason() Silent). A side that ends
// the connection on purpose says so first with a framed farewell; the other
// side then sees disconnected with endReason() Farewell at once. The socket's
// TCP keep-alive is on for every peer.
//
// Receiving: the bytes go through a MessageReader at once, also while delivery
// is held. messageReceived is emitted for one message at a time, in arrival
// order, and never while a handler of messageReceived is still running: a
// handler that pumps events (the bomb flight of a shot) gets the next message
// only after it has returned. The window holds delivery with setHeld(true)
// while it plays out its own shot; setHeld(false) resumes delivery from the
// event loop, not inside the caller.
#pragma once

#include "MessageReader.h"
#include "Protocol.h"

#include <QObject>
#include <QPointer>
#include <QTimer>

#include <deque>

class QTcpServer;
class QTcpSocket;

namespace tarnok {

class Connection : public QObject {
    Q_OBJECT
public:
    enum class State { Closed, Listening, Connecting, Connected };

    static constexpr int SendGapMs = 10;
    // The line's watch between two Tarnoks (setWatch changes them for tests).
    static constexpr int HeartbeatMs = 3000;
    static constexpr int SilenceMs = 10000;
    // How long the server waits after its greeting for the client's.
    static constexpr int GreetingWaitMs = 500;
    // How long the line must be quiet before a held message is completed.
    static constexpr int QuietMs = 20;
    // How long the rest of a fleet may take once its start has come.
    static constexpr int FleetWaitMs = 2000;
    // How long a client's attempt may wait for the server's answer: an address
    // that drops what is sent to it would otherwise hold it for minutes.
    static constexpr int ConnectWaitMs = 10000;
    // Qt's read buffer for the socket; with it the peer cannot make us hold more.
    static constexpr qint64 ReadBufferBytes = 256 * 1024;

    explicit Connection(QObject* parent = nullptr);
    ~Connection() override;

    // Server: listen on `port` on every address, IPv4 and IPv6. False (and
    // errorOccurred) when the port is outside 1..65535 or cannot be used.
    bool listen(Long port);
    // Client: connect to an address (IPv4, IPv6) or host name. False (and
    // errorOccurred) when the attempt fails at once: an empty host or a port
    // outside 1..65535. A later failure (no server, unknown host) also comes
    // as errorOccurred and leaves the state Closed.
    bool connectToHost(const QString& host, Long port);
    // Close whatever the connection is doing; drops what is queued both ways.
    void close();

    // Why the client's last attempt failed: the name did not resolve, nothing
    // listens on the port, the address cannot be reached, or no answer came
    // within ConnectWaitMs.
    enum class Failure { None, HostNotFound, Refused, Unreachable, NoAnswer, Other };
    Failure lastFailure() const { return failure_; }
    void setConnectWait(int ms) { connectWait_.setInterval(ms); }

    // Why the last connection ended from the peer's side.
    enum class EndReason { None, Closed, Farewell, Silent };
    EndReason endReason() const { return endReason_; }
    void setWatch(int heartbeatMs, int silenceMs);

    State state() const { return state_; }
    bool isConnected() const { return state_ == State::Connected; }
    quint16 listeningPort() const;
    // The socket's TCP keep-alive as the system reports it.
    bool keepAlive() const;

    // Queue a message; false (dropped) when not connected.
    bool send(const Message& message);
    // Messages waiting to go out (the one on the wire not counted).
    int queuedSends() const { return static_cast<int>(outbox_.size()); }
    // Nothing waits to go out and the gap after the last send is over.
    bool sendIdle() const { return outbox_.empty() && !writing_ && !gap_.isActive(); }

    void setHeld(bool held);
    bool isHeld() const { return held_; }
    // Received messages waiting for delivery.
    int pendingMessages() const { return static_cast<int>(reader_.queued()); }
    const MessageReader& reader() const { return reader_; }

signals:
    // Server: a client was accepted (listening stopped). Client: the TCP
    // connection is up; the game itself starts on the server's "YES".
    void connected();
    // The peer closed the connection (not emitted by close()).
    void disconnected();
    void messageReceived(const tarnok::Message& message);
    // A listen or connect that failed, or a fault of the connection.
    void errorOccurred(const QString& reason);

private:
    void acceptPending();
    void adopt(QTcpSocket* socket);
    void readArrival();
    void peerClosed();
    void socketError();
    void sendNext();
    // The last bytes have left: the gap for a plain peer, none between Tarnoks.
    void afterWrite();
    void scheduleDelivery();
    void deliver();
    void dropSocket();
    void fail(const QString& reason);
    // The peer is a Tarnok that has greeted, and our greeting has gone out.
    bool framedLine() const;
    void sendHeartbeat();
    // Once the line is framed: one heartbeat at once, so the peer watches it
    // from the start.
    void firstHeartbeat();
    void sayFarewell();

    Failure failure_ = Failure::None;
    QTimer connectWait_;

    QTcpServer* server_ = nullptr;
    QPointer<QTcpSocket> socket_;
    State state_ = State::Closed;

    enum class Greeting {
        Listening, // client: nothing goes out before the server's first bytes
        ToSend,    // goes out before anything else
        Answering, // server: ours went out; nothing more until the client's or a timeout
        Done,
    };
    // What the peer's first bytes decide: a client answers a greeting (or stays
    // plain), a server goes on once it has heard the client's.
    void updateGreeting();

    std::deque<Message> outbox_;
    QTimer gap_;
    bool writing_ = false; // the last message has not all left yet
    Greeting greeting_ = Greeting::Done;
    bool accepted_ = false; // this side accepted the connection: the server
    QTimer greetingWait_;

    MessageReader reader_;
    QTimer quiet_;
    QTimer fleetWait_;
    bool held_ = false;
    bool delivering_ = false;
    bool deliveryScheduled_ = false;

    QTimer heartbeat_;
    QTimer silence_;
    EndReason endReason_ = EndReason::None;
    bool ending_ = false; // peerClosed() is under way
};

} // namespace tarnok
