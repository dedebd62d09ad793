/*
 * Forwards the window's calls to a LinkBackend and turns its callbacks into Qt signals. Without a
 * backend the link can still be called: attempts emit failed() and return false, the state is
 * Closed, and messages are dropped.
 */
#include "Link.h"

#include <QCoreApplication>

namespace tarnok {

namespace {

QString noBackend() {
    return QCoreApplication::translate("Tarnok", "Сетевой модуль игры не загружен");
}

} // namespace

Link::Link(const NetworkServices& services, QObject* parent) : QObject(parent) {
    if (!services.makeBackend) return;
    // The callbacks hold a bare this, so the backend must not outlive the link.
    LinkEvents events;
    events.connected = [this] { emit connected(); };
    events.disconnected = [this] { emit disconnected(); };
    events.received = [this](const Message& m) { emit messageReceived(m); };
    events.failed = [this](const QString& reason) { emit failed(reason); };
    backend_ = services.makeBackend(std::move(events));
}

// The backend goes first: nothing it does while closing reaches a link half gone.
Link::~Link() {
    backend_.reset();
}

bool Link::listen(Long port) {
    if (backend_) return backend_->listen(port);
    emit failed(noBackend());
    return false;
}

bool Link::connectToHost(const QString& host, Long port) {
    if (backend_) return backend_->connectToHost(host, port);
    emit failed(noBackend());
    return false;
}

void Link::close() {
    // Counted before the backend closes, so whatever runs during the close already sees the new
    // number.
    ++closes_;
    if (backend_) backend_->close();
}

LinkState Link::state() const {
    return backend_ ? backend_->state() : LinkState::Closed;
}

bool Link::send(const Message& message) {
    return backend_ && backend_->send(message);
}

} // namespace tarnok
