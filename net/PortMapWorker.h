// PortMapper's worker: lives on its own thread and makes the blocking calls
// to the router one after another, so a renewal never overtakes the removal
// asked after it. It remembers the one forwarding the router holds for us.
#pragma once

#include "RouterCalls.h"

#include <QObject>
#include <QStringList>

#include <atomic>

namespace tarnok {

class PortMapWorker : public QObject {
    Q_OBJECT
public:
    struct Limits {
        int discoverMs = 0;
        int natPmpWaitMs = 0;
    };

    explicit PortMapWorker(Limits limits) : limits_(limits) {}

    // The newest request from the owner; work for an older one is dropped
    // unstarted (a stop, or a new start, came meanwhile). Set on the owner's
    // thread.
    void setCurrent(int generation) { current_.store(generation); }

    // Run on the worker's thread.
    void map(int generation, std::uint16_t port, std::uint32_t lease);
    void renew(int generation, std::uint16_t port, std::uint32_t lease);
    void unmap(int generation);

signals:
    void mapped(int generation, const tarnok::PortMapOutcome& outcome);
    void renewed(int generation, const tarnok::PortMapOutcome& outcome);
    void unmapped(int generation, bool removed);
    void globalIPv6Found(int generation, const QStringList& addresses);

private:
    bool stale(int generation) const { return generation != current_.load(); }
    PortMapOutcome ask(int generation, std::uint16_t port, std::uint32_t lease);
    bool remove();

    const Limits limits_;
    std::atomic<int> current_{0};
    RouterMapping held_;
};

} // namespace tarnok
