// Two network games over loopback through a proxy that cuts the line: how long
// from the cut until both sides play on, with the line given back at once and
// after a refusal. Also the heartbeat's cost on an idle line. Runs headless:
// build-rel/bench/net_resume [--runs N]
#include "core/NewGame.h"
#include "net/Connection.h"
#include "net/ConnectionBackend.h"
#include "net/CuttingProxy.h"
#include "net/NetworkGame.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QTcpServer>
#include <QTimer>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <vector>

using namespace tarnok;
using namespace tarnok::test;

namespace {

// Handles events as they come, never sleeping in steps.
bool waitFor(const std::function<bool()>& done, int ms = 20000) {
    // The timer's events bound how long WaitForMoreEvents can block. Without them an idle line
    // would hold the loop, and neither a condition on elapsed time nor the limit itself would be
    // looked at again.
    QTimer tick;
    tick.setTimerType(Qt::PreciseTimer);
    tick.start(1);
    QElapsedTimer clock;
    clock.start();
    while (!done()) {
        if (clock.elapsed() > ms) return false;
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
    }
    return true;
}

// Port 0 lets the system choose; the probe closes as it goes out of scope, which frees the number
// for the server to listen on.
quint16 freePort() {
    QTcpServer probe;
    probe.listen(QHostAddress::LocalHost, 0);
    return probe.serverPort();
}

// Needs at least one value. With an even count the median is the upper of the middle two: for 10
// runs, v[5], the sixth smallest.
void report(const char* what, std::vector<double> v) {
    std::sort(v.begin(), v.end());
    std::printf("%s runs=%zu median_ms=%.1f min_ms=%.1f max_ms=%.1f\n", what, v.size(),
                v[v.size() / 2], v.front(), v.back());
}

} // namespace

int main(int argc, char** argv) {
    int runs = 10;
    // A trailing --runs without a value is ignored, and a value atoi reads as 0 or less gives one
    // run, so report never gets an empty list.
    for (int i = 1; i + 1 < argc; ++i)
        if (std::strcmp(argv[i], "--runs") == 0) runs = std::max(1, std::atoi(argv[i + 1]));
    QCoreApplication app(argc, argv);
    GameState sg, cg;
    SilentNetStage ss(sg, true), cs(cg, false);
    NetworkGame server(sg, ss, builtInNetwork());
    NetworkGame client(cg, cs, builtInNetwork());
    CuttingProxy proxy;
    const quint16 port = freePort();
    // The order matters: the server listens first, then the proxy starts, and only then is
    // proxy.port() asked for. The client dials the proxy, not the server, so that cut() can break
    // its line.
    if (!server.listen(port) || !proxy.start(port) ||
        !client.connectToHost(QStringLiteral("127.0.0.1"), proxy.port()) ||
        !waitFor([&] { return ss.begun && cs.begun && server.resumable() && client.resumable(); }))
        return 1;
    for (int refuseMs : {0, 300}) {
        std::vector<double> ms;
        for (int i = 0; i < runs; ++i) {
            // Set before the cut, so that even the first attempt to reconnect meets the refusal.
            proxy.setRefusing(refuseMs > 0);
            QElapsedTimer clock;
            clock.start();
            proxy.cut();
            // Both sides must first notice the cut. Otherwise the wait for the end of restoring
            // could succeed at once, before it had begun.
            if (!waitFor([&] { return server.restoring() && client.restoring(); })) return 1;
            if (refuseMs > 0) {
                // Counted from the cut, not from its discovery, so the 300 ms are part of the
                // reported time.
                waitFor([&] { return clock.elapsed() >= refuseMs; });
                proxy.setRefusing(false);
            }
            if (!waitFor([&] { return !server.restoring() && !client.restoring(); })) return 1;
            ms.push_back(static_cast<double>(clock.nsecsElapsed()) / 1e6);
        }
        report(refuseMs > 0 ? "cut_refused_300ms_to_resumed" : "cut_to_resumed", ms);
    }
    std::printf("heartbeat: %d bytes framed every %d ms each way on an idle line between two "
                "Tarnoks (silence bound %d ms)\n",
                static_cast<int>(framedControl(heartbeatBytes()).size()), Connection::HeartbeatMs,
                Connection::SilenceMs);
    return 0;
}
