#include "Connection.h"

#include <QCoreApplication>
#include <QTcpServer>
#include <QTcpSocket>

#include <algorithm>

namespace tarnok {

namespace {

bool portInRange(Long port) {
    return port >= 1 && port <= 65535;
}

QString portOutOfRange(Long port) {
    return QCoreApplication::translate("Tarnok", "Порт %1 вне диапазона 1..65535").arg(port);
}

} // namespace

Connection::Connection(QObject* parent) : QObject(parent), server_(new QTcpServer(this)) {
    connect(server_, &QTcpServer::newConnection, this, &Connection::acceptPending);
    gap_.setSingleShot(true);
    gap_.setTimerType(Qt::PreciseTimer);
    connect(&gap_, &QTimer::timeout, this, &Connection::sendNext);
    greetingWait_.setSingleShot(true);
    greetingWait_.setInterval(GreetingWaitMs);
    connect(&greetingWait_, &QTimer::timeout, this, [this] {
        // A client that does not greet: everything goes out unframed.
        if (greeting_ == Greeting::Answering) greeting_ = Greeting::Done;
        sendNext();
    });
    quiet_.setSingleShot(true);
    quiet_.setTimerType(Qt::PreciseTimer);
    quiet_.setInterval(QuietMs);
    connect(&quiet_, &QTimer::timeout, this, [this] {
        reader_.flush();
        updateGreeting();
        deliver();
    });
    heartbeat_.setSingleShot(true);
    heartbeat_.setInterval(HeartbeatMs);
    connect(&heartbeat_, &QTimer::timeout, this, &Connection::sendHeartbeat);
    silence_.setSingleShot(true);
    silence_.setInterval(SilenceMs);
    connect(&silence_, &QTimer::timeout, this, [this] {
        if (state_ != State::Connected) return;
        endReason_ = EndReason::Silent;
        peerClosed();
    });
    connectWait_.setSingleShot(true);
    connectWait_.setInterval(ConnectWaitMs);
    connect(&connectWait_, &QTimer::timeout, this, [this] {
        if (state_ != State::Connecting) return;
        failure_ = Failure::NoAnswer;
        fail(QCoreApplication::translate("Tarnok", "Компьютер соперника не отвечает"));
    });
    fleetWait_.setSingleShot(true);
    fleetWait_.setInterval(FleetWaitMs);
    connect(&fleetWait_, &QTimer::timeout, this, [this] {
        reader_.giveUpFleet();
        deliver();
    });
}

Connection::~Connection() {
    close();
}

void Connection::setWatch(int heartbeatMs, int silenceMs) {
    heartbeat_.setInterval(heartbeatMs);
    silence_.setInterval(silenceMs);
}

bool Connection::framedLine() const {
    return socket_ && state_ == State::Connected && reader_.peerFrames() &&
           greeting_ == Greeting::Done;
}

void Connection::sendHeartbeat() {
    if (state_ != State::Connected || !socket_) return;
    // Anything else on its way says as much.
    if (framedLine() && !writing_ && outbox_.empty()) {
        socket_->write(framedControl(heartbeatBytes()));
        socket_->flush();
    }
    heartbeat_.start();
}

void Connection::firstHeartbeat() {
    // The peer watches our silence only once it has heard a heartbeat; between
    // busy players the quiet that sends one may never come before the line dies.
    if (socket_) socket_->write(framedControl(heartbeatBytes()));
}

void Connection::sayFarewell() {
    if (!framedLine()) return;
    // The farewell goes out after whatever the socket still holds; the socket
    // closes once it has gone, or is dropped if the line will not take it.
    QTcpSocket* socket = socket_;
    socket_ = nullptr;
    disconnect(socket, nullptr, this, nullptr);
    socket->write(framedControl(farewellBytes()));
    socket->flush();
    connect(socket, &QTcpSocket::disconnected, socket, &QObject::deleteLater);
    QTimer::singleShot(GreetingWaitMs, socket, [socket] {
        socket->abort();
        socket->deleteLater();
    });
    socket->disconnectFromHost();
}

bool Connection::listen(Long port) {
    close();
    if (!portInRange(port)) {
        fail(portOutOfRange(port));
        return false;
    }
    if (!server_->listen(QHostAddress::Any, static_cast<quint16>(port))) {
        fail(server_->errorString());
        return false;
    }
    state_ = State::Listening;
    return true;
}

bool Connection::connectToHost(const QString& host, Long port) {
    close();
    failure_ = Failure::Other;
    const QString address = host.trimmed();
    if (address.isEmpty()) {
        fail(QCoreApplication::translate("Tarnok", "Не указан адрес компьютера соперника"));
        return false;
    }
    if (!portInRange(port)) {
        fail(portOutOfRange(port));
        return false;
    }
    auto* socket = new QTcpSocket(this);
    adopt(socket);
    state_ = State::Connecting;
    accepted_ = false;
    connect(socket, &QTcpSocket::connected, this, [this] {
        connectWait_.stop();
        failure_ = Failure::None;
        socket_->setSocketOption(QAbstractSocket::LowDelayOption, 1);
        socket_->setSocketOption(QAbstractSocket::KeepAliveOption, 1);
        state_ = State::Connected;
        endReason_ = EndReason::None;
        heartbeat_.start();
        greeting_ = Greeting::Listening; // a client greets only in answer
        emit connected();
    });
    connectWait_.start();
    socket->connectToHost(address, static_cast<quint16>(port));
    // A failure Qt reports inside connectToHost has already closed us.
    return state_ != State::Closed;
}

void Connection::close() {
    connectWait_.stop();
    server_->close();
    sayFarewell();
    dropSocket();
    state_ = State::Closed;
    outbox_.clear();
    gap_.stop();
    writing_ = false;
    greeting_ = Greeting::Done;
    greetingWait_.stop();
    reader_.clear();
    quiet_.stop();
    fleetWait_.stop();
    heartbeat_.stop();
    silence_.stop();
}

quint16 Connection::listeningPort() const {
    return server_->isListening() ? server_->serverPort() : 0;
}

bool Connection::keepAlive() const {
    return socket_ && socket_->socketOption(QAbstractSocket::KeepAliveOption).toInt() != 0;
}

void Connection::acceptPending() {
    QTcpSocket* first = nullptr;
    while (server_->hasPendingConnections()) {
        QTcpSocket* socket = server_->nextPendingConnection();
        if (!first && state_ == State::Listening && !socket_) {
            first = socket;
        } else {
            // One connection at a time: any other is closed at once.
            socket->abort();
            socket->deleteLater();
        }
    }
    // From here on no further requests are taken; later clients are refused.
    server_->close();
    if (!first) return;

    first->setParent(this);
    adopt(first);
    first->setSocketOption(QAbstractSocket::LowDelayOption, 1);
    first->setSocketOption(QAbstractSocket::KeepAliveOption, 1);
    state_ = State::Connected;
    endReason_ = EndReason::None;
    heartbeat_.start();
    accepted_ = true;
    greeting_ = Greeting::ToSend;
    sendNext();
    QPointer<QTcpSocket> socket(first);
    emit connected();
    // The client may have written before we got here; Qt will not tell again.
    if (socket && socket == socket_ && socket->bytesAvailable() > 0) readArrival();
}

void Connection::adopt(QTcpSocket* socket) {
    socket_ = socket;
    socket->setReadBufferSize(ReadBufferBytes);
    connect(socket, &QTcpSocket::readyRead, this, &Connection::readArrival);
    connect(socket, &QTcpSocket::disconnected, this, &Connection::peerClosed);
    connect(socket, &QTcpSocket::errorOccurred, this, &Connection::socketError);
    connect(socket, &QTcpSocket::bytesWritten, this, [this] {
        if (writing_ && socket_ && socket_->bytesToWrite() == 0) {
            writing_ = false;
            afterWrite();
        }
    });
}

void Connection::dropSocket() {
    if (!socket_) return;
    QTcpSocket* socket = socket_;
    socket_ = nullptr;
    disconnect(socket, nullptr, this, nullptr);
    socket->abort();
    socket->deleteLater();
}

void Connection::fail(const QString& reason) {
    dropSocket();
    state_ = State::Closed;
    emit errorOccurred(reason);
}

void Connection::readArrival() {
    if (!socket_) return;
    const QByteArray data = socket_->readAll();
    if (data.isEmpty()) return;
    reader_.feed(data);
    updateGreeting();
    // A Tarnok's line is never silent for long: its heartbeat says it is there.
    if (reader_.peerFrames() && reader_.heartbeatHeard()) silence_.start();
    if (reader_.farewell() && !ending_) {
        endReason_ = EndReason::Farewell;
        peerClosed();
        return;
    }
    if (reader_.holding())
        quiet_.start();
    else
        quiet_.stop();
    // The bound runs from the fleet's first piece: a peer that trickles digits
    // does not stretch it.
    if (!reader_.awaitingFleet())
        fleetWait_.stop();
    else if (!fleetWait_.isActive())
        fleetWait_.start();
    // Not from here: Qt emits no further readyRead while a slot of it runs, so a
    // handler pumping events would never see the next arrival.
    scheduleDelivery();
}

void Connection::updateGreeting() {
    if (greeting_ == Greeting::Listening && reader_.started()) {
        greeting_ = reader_.peerFrames() ? Greeting::ToSend : Greeting::Done;
        sendNext();
    } else if (greeting_ == Greeting::Answering && reader_.peerFrames()) {
        greeting_ = Greeting::Done;
        greetingWait_.stop();
        firstHeartbeat();
        sendNext();
    }
}

void Connection::scheduleDelivery() {
    if (deliveryScheduled_ || held_ || !reader_.hasMessage()) return;
    deliveryScheduled_ = true;
    QMetaObject::invokeMethod(
        this,
        [this] {
            deliveryScheduled_ = false;
            deliver();
        },
        Qt::QueuedConnection);
}

void Connection::peerClosed() {
    if (state_ != State::Connected || ending_) return;
    ending_ = true;
    if (endReason_ == EndReason::None) endReason_ = EndReason::Closed;
    readArrival(); // what came before the close still counts
    ending_ = false;
    heartbeat_.stop();
    silence_.stop();
    reader_.giveUpFleet();
    reader_.flush();
    quiet_.stop();
    fleetWait_.stop();
    greetingWait_.stop();
    dropSocket();
    state_ = State::Closed;
    outbox_.clear();
    gap_.stop();
    writing_ = false;
    emit disconnected();
    scheduleDelivery();
}

void Connection::socketError() {
    if (!socket_) return;
    if (state_ == State::Connecting) {
        connectWait_.stop();
        switch (socket_->error()) {
        case QAbstractSocket::HostNotFoundError:
            failure_ = Failure::HostNotFound;
            break;
        case QAbstractSocket::ConnectionRefusedError:
            failure_ = Failure::Refused;
            break;
        case QAbstractSocket::NetworkError: // no route to the network or the host
            failure_ = Failure::Unreachable;
            break;
        case QAbstractSocket::SocketTimeoutError:
            failure_ = Failure::NoAnswer;
            break;
        default:
            failure_ = Failure::Other;
            break;
        }
        fail(socket_->errorString());
        return;
    }
    // The peer closing is not a fault; disconnected tells it.
    if (socket_->error() != QAbstractSocket::RemoteHostClosedError)
        emit errorOccurred(socket_->errorString());
}

bool Connection::send(const Message& message) {
    if (!isConnected()) return false;
    if (message.tag == Tag::Ttt) {
        // The box goes whole each time: a waiting older text says nothing more.
        const auto old = std::find_if(outbox_.begin(), outbox_.end(),
                                      [](const Message& m) { return m.tag == Tag::Ttt; });
        if (old != outbox_.end()) outbox_.erase(old);
    }
    outbox_.push_back(message);
    sendNext();
    return true;
}

void Connection::sendNext() {
    if (!socket_ || !isConnected() || writing_ || gap_.isActive()) return;
    // Waiting for the server's first bytes, or for the client's greeting (or greetingWait_).
    if (greeting_ == Greeting::Listening || greeting_ == Greeting::Answering) return;
    QByteArray bytes;
    bool answered = false; // a client's answer to the greeting: the line is framed now
    if (greeting_ == Greeting::ToSend) {
        // The greeting goes first, on its own, like any message. A server then
        // waits for the answer; a client has answered.
        greeting_ = accepted_ ? Greeting::Answering : Greeting::Done;
        if (accepted_) greetingWait_.start();
        answered = !accepted_;
        bytes = helloBytes();
    } else {
        // The game's own business never reaches a plain peer.
        while (!outbox_.empty() && framedOnly(outbox_.front().tag) && !reader_.peerFrames())
            outbox_.pop_front();
        if (outbox_.empty()) return;
        bytes =
            reader_.peerFrames() ? framedMessage(outbox_.front()) : encodeMessage(outbox_.front());
        outbox_.pop_front();
    }
    socket_->write(bytes);
    if (answered) firstHeartbeat();
    socket_->flush();
    // A line the peer has already left fails the write, and the socket is gone.
    if (!socket_) return;
    heartbeat_.start();
    if (socket_->bytesToWrite() > 0)
        writing_ = true; // the gap starts once the last byte has left
    else
        afterWrite();
}

void Connection::afterWrite() {
    // A framed message ends where its length says: the next may follow at once.
    if (greeting_ == Greeting::Done && reader_.peerFrames())
        QMetaObject::invokeMethod(this, &Connection::sendNext, Qt::QueuedConnection);
    else
        gap_.start(SendGapMs);
}

void Connection::setHeld(bool held) {
    held_ = held;
    scheduleDelivery();
}

void Connection::deliver() {
    if (delivering_) return;
    delivering_ = true;
    QPointer<Connection> self(this);
    while (!held_ && reader_.hasMessage()) {
        const Message message = reader_.take();
        emit messageReceived(message);
        if (!self) return;
    }
    delivering_ = false;
}

} // namespace tarnok
