/*
 * Keeps one port forwarded on the home router without blocking the owner's thread. Requests are
 * queued to a worker on its own thread and the answers return as queued signals, so the fields
 * here are touched on the owner's thread alone. A generation number ties the two together:
 * start(), stop() and the destructor raise it, and an answer with an older number is ignored. Each
 * accepted answer sets the timer for the next request.
 */
#include "PortMapper.h"

#include "PortMapWorker.h"

#include <QDeadlineTimer>
#include <QThread>

#include <algorithm>

namespace tarnok {

PortMapper::PortMapper(QObject* parent) : QObject(parent) {
    qRegisterMetaType<PortMapOutcome>();
    // No parent: a child would be destroyed with this object, and destroying a QThread that still
    // runs aborts the program.
    thread_ = new QThread;
    thread_->setObjectName(QStringLiteral("PortMapper"));
    worker_ = new PortMapWorker({DiscoverMs, NatPmpWaitMs});
    worker_->moveToThread(thread_);
    connect(worker_, &PortMapWorker::mapped, this, &PortMapper::mapped);
    connect(worker_, &PortMapWorker::renewed, this, &PortMapper::renewedOn);
    connect(worker_, &PortMapWorker::unmapped, this, [this](int generation, bool confirmed) {
        // A start() soon after a stop() raises the generation, so the late answer to that stop()
        // is not reported.
        if (generation == generation_) emit removed(confirmed);
    });
    connect(worker_, &PortMapWorker::globalIPv6Found, this,
            [this](int generation, const QStringList& addresses) {
                if (generation == generation_) emit globalIPv6(addresses);
            });
    renewal_.setSingleShot(true);
    connect(&renewal_, &QTimer::timeout, this, &PortMapper::renewNow);
    thread_->start();
}

PortMapper::~PortMapper() {
    renewal_.stop();
    // Whatever is under way is dropped; the forwarding goes, then the thread.
    const int generation = next();
    PortMapWorker* worker = worker_;
    QMetaObject::invokeMethod(
        worker_,
        [worker, generation] {
            // quit() comes after unmap() in the same call, so the event loop cannot end before the
            // removal was tried. Only the worker is captured, as this object may be gone by then.
            worker->unmap(generation);
            QThread::currentThread()->quit();
        },
        Qt::QueuedConnection);
    if (thread_->wait(QDeadlineTimer(ExitWaitMs))) {
        delete worker_;
        delete thread_;
        return;
    }
    // A router that does not answer must not hold the game's exit: the thread
    // is left to end with the process, and the lease ends the forwarding.
    worker_->disconnect(this);
}

// The worker learns the number before the request carrying it is queued; otherwise it could take
// the new request for a stale one. With 3 current, stop() makes it 4, and a renewal still queued
// with 3 is stale.
int PortMapper::next() {
    ++generation_;
    worker_->setCurrent(generation_);
    return generation_;
}

void PortMapper::setLeaseSeconds(std::uint32_t seconds) {
    lease_ = std::clamp<std::uint32_t>(seconds, 1, MaxLeaseSeconds);
}

void PortMapper::start(std::uint16_t port) {
    renewal_.stop();
    port_ = port;
    active_ = true;
    answered_ = false;
    outcome_ = PortMapOutcome{};
    const int generation = next();
    const std::uint32_t lease = lease_;
    PortMapWorker* worker = worker_;
    QMetaObject::invokeMethod(
        worker_, [worker, generation, port, lease] { worker->map(generation, port, lease); },
        Qt::QueuedConnection);
}

void PortMapper::stop() {
    if (!active_) return;
    active_ = false;
    renewal_.stop();
    const int generation = next();
    PortMapWorker* worker = worker_;
    QMetaObject::invokeMethod(
        worker_, [worker, generation] { worker->unmap(generation); }, Qt::QueuedConnection);
}

void PortMapper::mapped(int generation, const PortMapOutcome& outcome) {
    if (generation != generation_ || !active_) return;
    outcome_ = outcome;
    answered_ = true;
    scheduleRenewal();
    emit finished(outcome);
}

void PortMapper::renewedOn(int generation, const PortMapOutcome& outcome) {
    if (generation != generation_ || !active_) return;
    // The lease length is left out: a shorter lease changes the next delay, not the forwarding. An
    // unchanged failure emits nothing.
    const bool same = outcome.result == outcome_.result && outcome.method == outcome_.method &&
                      outcome.externalAddress == outcome_.externalAddress &&
                      outcome.externalPort == outcome_.externalPort;
    outcome_ = outcome;
    scheduleRenewal();
    if (!same)
        emit finished(outcome);
    else if (outcome.result == PortMapResult::Forwarded)
        emit renewed(outcome);
}

void PortMapper::scheduleRenewal() {
    if (outcome_.result != PortMapResult::Forwarded) {
        // Asked again now and then: a router may come, or take us, later.
        renewal_.start(RetryMs);
        return;
    }
    const int delay = RenewalDelayMs(outcome_.leaseSeconds);
    if (delay >= 0) renewal_.start(delay);
}

void PortMapper::renewNow() {
    if (!active_) return;
    // The generation is not raised, since a renewal belongs to the running start(); a stop() or
    // start() made meanwhile therefore outdates it.
    const int generation = generation_;
    const std::uint16_t port = port_;
    const std::uint32_t lease = lease_;
    PortMapWorker* worker = worker_;
    QMetaObject::invokeMethod(
        worker_, [worker, generation, port, lease] { worker->renew(generation, port, lease); },
        Qt::QueuedConnection);
}

} // namespace tarnok
