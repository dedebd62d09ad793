#include "Link.h"

namespace tarnok {

namespace {

QString noBackend() {
    return QStringLiteral("Сетевой модуль игры не загружен");
}

} // namespace

Link::Link(const NetworkServices& services, QObject* parent)
    : QObject(parent), makeAnnouncer_(services.makeAnnouncer) {
    if (!services.makeBackend) return;
    LinkEvents events;
    events.connected = [this] {
        // A server that has its client listens no more.
        stopAnnouncing();
        emit connected();
    };
    events.disconnected = [this] { emit disconnected(); };
    events.received = [this](const Message& m) { emit messageReceived(m); };
    events.failed = [this](const QString& reason) { emit failed(reason); };
    backend_ = services.makeBackend(std::move(events));
}

// The backend goes first: nothing it does while closing reaches a link half gone.
Link::~Link() {
    announcer_.reset();
    backend_.reset();
}

bool Link::listen(Long port, const QString& announcedName) {
    stopAnnouncing();
    if (!backend_) {
        emit failed(noBackend());
        return false;
    }
    if (!backend_->listen(port)) return false;
    if (!announcedName.isEmpty() && makeAnnouncer_) {
        if (!announcer_) announcer_ = makeAnnouncer_();
        if (announcer_) announcer_->start(announcedName, static_cast<std::uint16_t>(port));
    }
    return true;
}

void Link::stopAnnouncing() {
    if (announcer_) announcer_->stop();
}

bool Link::connectToHost(const QString& host, Long port) {
    stopAnnouncing();
    if (backend_) return backend_->connectToHost(host, port);
    emit failed(noBackend());
    return false;
}

void Link::close() {
    ++closes_;
    stopAnnouncing();
    if (backend_) backend_->close();
}

LinkState Link::state() const {
    return backend_ ? backend_->state() : LinkState::Closed;
}

bool Link::send(const Message& message) {
    return backend_ && backend_->send(message);
}

} // namespace tarnok
