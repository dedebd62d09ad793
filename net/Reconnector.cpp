/*
 * Drives the search for a lost connection with three single-shot timers: one for the whole search,
 * one for the pause before an attempt and one for a new line's proof. The owner calls begin()
 * before tryFirst(), reports failures and lost lines, and calls stop() once the line has proved
 * itself.
 */
#include "Reconnector.h"

#include <algorithm>

namespace tarnok {

Reconnector::Reconnector(std::function<Link&()> link, QObject* parent)
    : QObject(parent), link_(std::move(link)) {
    limit_.setSingleShot(true);
    connect(&limit_, &QTimer::timeout, this, &Reconnector::limitPassed);
    pause_.setSingleShot(true);
    connect(&pause_, &QTimer::timeout, this, &Reconnector::tryAgain);
    proof_.setSingleShot(true);
    proof_.setInterval(ProofMs);
    connect(&proof_, &QTimer::timeout, this, &Reconnector::proofTimedOut);
}

void Reconnector::setRoute(bool server, const QString& host, Long port) {
    server_ = server;
    host_ = host;
    port_ = port;
}

void Reconnector::begin() {
    active_ = true;
    pauseMs_ = FirstPauseMs;
    limit_.start(limitMs_);
}

void Reconnector::tryFirst() {
    if (server_)
        link_().listen(port_);
    else
        pause_.start(pauseMs_);
}

void Reconnector::newLine() {
    proof_.start();
}

void Reconnector::tryAgain() {
    if (!active_) return;
    Link& link = link_();
    if (server_) {
        link.listen(port_);
        return;
    }
    // A second connectToHost() would disturb an attempt under way.
    if (link.state() == LinkState::Connecting || link.isConnected()) return;
    link.connectToHost(host_, port_);
}

void Reconnector::attemptFailed() {
    if (!active_) return;
    const Link& link = link_();
    if (link.isConnected()) return;
    if (server_ && link.state() == LinkState::Listening) return;
    // After the first pause of 100 ms come 200, 400, 800, 1600 and then 2000 each time; only
    // begin() resets it.
    pauseMs_ = std::min(pauseMs_ * 2, LastPauseMs);
    pause_.start(pauseMs_);
}

void Reconnector::lineGone() {
    // Otherwise the old line's proof time could run out on its successor.
    proof_.stop();
    if (server_)
        tryAgain();
    else
        attemptFailed();
}

void Reconnector::stop() {
    active_ = false;
    limit_.stop();
    pause_.stop();
    proof_.stop();
}

} // namespace tarnok
