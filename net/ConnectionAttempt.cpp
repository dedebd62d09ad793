/*
 * Keeps a client's connection attempt alive until the link connects, the attempt is stopped, or it
 * fails for a reason other than a refusal. A refusal reported after the connect call has returned
 * starts a one-shot timer, whose timeout connects again to the stored host and port. The link's
 * close counter, noted after each connect call, shows whether somebody else has since closed the
 * link; the attempt then gives it up without touching it.
 */
#include "ConnectionAttempt.h"

#include "NetworkGame.h"

#include <QCoreApplication>

namespace tarnok {

ConnectionAttempt::ConnectionAttempt(NetworkGame& net, QObject* parent)
    : QObject(parent), net_(net) {
    retry_.setSingleShot(true);
    retry_.setInterval(RetryMs);
    connect(&retry_, &QTimer::timeout, this, &ConnectionAttempt::tryAgain);
    connect(&net_.link(), &Link::failed, this, &ConnectionAttempt::linkFailed);
    connect(&net_.link(), &Link::connected, this, [this] {
        if (!active_ || closedElsewhere()) return;
        active_ = false;
        waiting_ = false;
    });
}

QString ConnectionAttempt::failureText(const QString& host, LinkFailure kind,
                                       const QString& reason) {
    switch (kind) {
    case LinkFailure::HostNotFound:
        return QCoreApplication::translate(
                   "Tarnok", "Не удалось соединиться с «%1»: компьютер с таким именем не найден")
            .arg(host);
    case LinkFailure::Unreachable:
        return QCoreApplication::translate(
                   "Tarnok", "Не удалось соединиться с «%1»: до этого адреса нет пути по сети")
            .arg(host);
    case LinkFailure::NoAnswer:
        return QCoreApplication::translate("Tarnok",
                                           "Не удалось соединиться с «%1»: компьютер не отвечает")
            .arg(host);
    case LinkFailure::None:
    case LinkFailure::Refused:
    case LinkFailure::Other:
        break;
    }
    // The two-argument arg() fills both places in one pass, so a "%2" inside the host is not
    // replaced by the reason.
    return QCoreApplication::translate("Tarnok", "Не удалось соединиться с «%1»: %2")
        .arg(host, reason);
}

QString ConnectionAttempt::waitingText(const QString& host, Long port) {
    return QCoreApplication::translate("Tarnok",
                                       "Ожидание сервера %1 на порту %2... (Esc - отмена)")
        .arg(host)
        .arg(port);
}

// False means the attempt ended inside the call; failed is not emitted then, so the caller has to
// report it.
bool ConnectionAttempt::start(const QString& host, Long port) {
    stop();
    host_ = host;
    port_ = port;
    reason_.clear();
    refusals_ = 0;
    active_ = true;
    starting_ = true;
    failedAtOnce_ = false;
    const bool started = net_.connectToHost(host, port);
    starting_ = false;
    // Read only after the call, so that closes made while connecting count as this attempt's own.
    closes_ = net_.link().closes();
    if (!started || failedAtOnce_) {
        active_ = false;
        return false;
    }
    return true;
}

void ConnectionAttempt::stop() {
    retry_.stop();
    const bool was = active_;
    active_ = false;
    waiting_ = false;
    // A standing connection survives stop(), as does a link that was closed elsewhere.
    if (was && !closedElsewhere() && !net_.link().isConnected()) net_.close();
}

bool ConnectionAttempt::closedElsewhere() const {
    return net_.link().closes() != closes_;
}

void ConnectionAttempt::tryAgain() {
    if (!active_) return;
    if (closedElsewhere()) {
        active_ = false;
        waiting_ = false;
        return;
    }
    starting_ = true;
    failedAtOnce_ = false;
    const bool started = net_.connectToHost(host_, port_);
    starting_ = false;
    closes_ = net_.link().closes();
    if (!started || failedAtOnce_) {
        active_ = false;
        waiting_ = false;
        // No caller is waiting for a result here, so the signal carries the failure.
        emit failed(failureText(host_, net_.link().lastFailure(), reason_));
    }
}

void ConnectionAttempt::linkFailed(const QString& reason) {
    if (!active_) return;
    // Still inside connectToHost: only note the failure and let start() or tryAgain() end the
    // attempt once the call returns.
    if (starting_) {
        reason_ = reason;
        failedAtOnce_ = true;
        return;
    }
    // A fault of a connection that stands, or one this attempt no longer owns.
    if (closedElsewhere() || net_.link().state() != LinkState::Closed) return;
    reason_ = reason;
    const LinkFailure kind = net_.link().lastFailure();
    if (kind == LinkFailure::Refused) {
        ++refusals_;
        retry_.start();
        // Announced at the first refusal only; three refusals in a row give one signal and three
        // timer starts.
        if (!waiting_) {
            waiting_ = true;
            emit waitingForServer();
        }
        return;
    }
    active_ = false;
    waiting_ = false;
    emit failed(failureText(host_, kind, reason));
}

} // namespace tarnok
