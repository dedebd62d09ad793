// Asks the home router to forward the server's TCP port to this machine:
// UPnP IGD first, else NAT-PMP (which PCP routers answer too). The router is
// asked on a thread of our own, so nobody waits for it; what it made of the
// request comes as a signal. The forwarding has a lease of at most an hour,
// renewed at half of it while the game listens or plays, and removed by
// stop() and by the destructor (the game's exit), which waits for that at
// most ExitWaitMs. A game that crashes leaves nothing after its lease.
#pragma once

#include "PortMapOutcome.h"

#include <QObject>
#include <QTimer>

class QThread;

namespace tarnok {

class PortMapWorker;

class PortMapper : public QObject {
    Q_OBJECT
public:
    // How long UPnP devices may take to answer the discovery.
    static constexpr int DiscoverMs = 1000;
    // How long a NAT-PMP gateway may take to answer each request.
    static constexpr int NatPmpWaitMs = 2000;
    // How long the exit waits for the forwarding to be removed.
    static constexpr int ExitWaitMs = 4000;
    // After a renewal the router did not grant, the next try.
    static constexpr int RetryMs = 60000;

    explicit PortMapper(QObject* parent = nullptr);
    ~PortMapper() override;

    // The lease asked for, in 1..MaxLeaseSeconds.
    void setLeaseSeconds(std::uint32_t seconds);
    std::uint32_t leaseSeconds() const { return lease_; }

    // Asks for `port` to be forwarded; returns at once. A forwarding made for
    // an earlier start goes first.
    void start(std::uint16_t port);
    // Removes the forwarding, in the background; removed() follows.
    void stop();
    // Between start() and stop().
    bool active() const { return active_; }
    // The last outcome of this start; NoRouter until the router has answered.
    const PortMapOutcome& outcome() const { return outcome_; }
    bool answered() const { return answered_; }

signals:
    // The router's answer to start(), and later a change it brought at a
    // renewal (the forwarding lost, or made again with other values).
    void finished(const tarnok::PortMapOutcome& outcome);
    // A renewal kept the forwarding as it was.
    void renewed(const tarnok::PortMapOutcome& outcome);
    // After stop(): the router no longer holds the forwarding (`removed`
    // false: the router did not confirm it; the lease still ends it).
    void removed(bool confirmed);
    // This machine's global IPv6 addresses, found at each start.
    void globalIPv6(const QStringList& addresses);

private:
    void mapped(int generation, const PortMapOutcome& outcome);
    void renewedOn(int generation, const PortMapOutcome& outcome);
    void scheduleRenewal();
    void renewNow();
    int next();

    QThread* thread_ = nullptr;
    PortMapWorker* worker_ = nullptr;
    QTimer renewal_;
    std::uint32_t lease_ = MaxLeaseSeconds;
    std::uint16_t port_ = 0;
    int generation_ = 0;
    bool active_ = false;
    bool answered_ = false;
    PortMapOutcome outcome_;
};

} // namespace tarnok
