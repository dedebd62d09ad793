// Measures how long a bomb flight and a cell shake last in a real window.
// Run under a display, e.g.: xvfb-run -a build/bench/anim_timing [--runs N]
#include "core/Random.h"
#include "ui/FormMain.h"
#include "ui/Toolkit.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QTest>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <functional>
#include <vector>

namespace {

// CPU time of this process in milliseconds (every thread, user and system).
double cpuMs() {
    // The clock counts up from the start of the process, so only the difference of two readings
    // measures a piece of work; 2 s and 500,000,000 ns read as 2500.
    timespec t{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) * 1e3 + static_cast<double>(t.tv_nsec) / 1e6;
}

// Takes a copy, so sorting leaves the caller's samples in run order. An even count gives the upper
// of the two middle values: index 2 of 4.
double median(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    return v.empty() ? 0 : v[v.size() / 2];
}

} // namespace

// Runs one of the window's effects from the event loop until it says it is over.
void runStep(const std::function<void(tarnok::Done)>& start) {
    QEventLoop loop;
    bool over = false;
    start([&] {
        over = true;
        loop.quit();
    });
    if (!over) loop.exec();
}

int main(int argc, char** argv) {
    int runs = 5;
    for (int i = 1; i + 1 < argc; ++i)
        if (std::strcmp(argv[i], "--runs") == 0) runs = std::max(1, std::atoi(argv[i + 1]));
    tarnok::prepareToolkit();
    QApplication app(argc, argv);
    tarnok::SeedRandom(1);
    tarnok::FormMain w;
    w.show();
    if (!QTest::qWaitForWindowExposed(&w)) return 1;
    auto& g = w.state();

    struct Case {
        const char* name;
        tarnok::Integer steps;
        tarnok::Integer nExplode;
    };
    for (const Case c : {Case{"default", 500, 20}, Case{"smallest", 100, 10}}) {
        g.Set.StepAnimateBomb = c.steps;
        g.Set.NExplode = c.nExplode;
        std::vector<double> flights;
        std::vector<double> shakes;
        std::vector<double> flightCpu;
        std::vector<double> shakeCpu;
        for (int r = 0; r < runs; ++r) {
            // The person's flight from the bottom-left corner of the panel to cell 55.
            double cpu = cpuMs();
            runStep([&](tarnok::Done done) { w.flyBomb(false, 55, std::move(done)); });
            flightCpu.push_back(cpuMs() - cpu);
            flights.push_back(w.lastFlightMs());
            cpu = cpuMs();
            runStep([&](tarnok::Done done) { w.shake(false, 55, std::move(done)); });
            shakeCpu.push_back(cpuMs() - cpu);
            shakes.push_back(w.lastShakeMs());
        }
        const double flight = median(flights);
        const double shake = median(shakes);
        std::printf("settings=%s steps=%d nexplode=%d runs=%d flight_ms_median=%.1f "
                    "flight_cpu_ms_median=%.1f (%.0f%% of a core) shake_ms_median=%.1f "
                    "shake_cpu_ms_median=%.1f (%.0f%% of a core)\n",
                    c.name, c.steps, c.nExplode, runs, flight, median(flightCpu),
                    flight > 0 ? 100 * median(flightCpu) / flight : 0, shake, median(shakeCpu),
                    shake > 0 ? 100 * median(shakeCpu) / shake : 0);
    }
    // A pause between the computer's shots.
    {
        std::vector<double> walls;
        std::vector<double> cpus;
        for (int r = 0; r < runs; ++r) {
            QElapsedTimer clock;
            clock.start();
            const double cpu = cpuMs();
            runStep([&](tarnok::Done done) { w.controller().wait(500, std::move(done)); });
            cpus.push_back(cpuMs() - cpu);
            walls.push_back(static_cast<double>(clock.nsecsElapsed()) / 1e6);
        }
        const double wall = median(walls);
        std::printf("pause=500 runs=%d pause_ms_median=%.1f pause_cpu_ms_median=%.1f (%.0f%% of a "
                    "core)\n",
                    runs, wall, median(cpus), wall > 0 ? 100 * median(cpus) / wall : 0);
    }
    return 0;
}
