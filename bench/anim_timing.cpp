// Measures how long a bomb flight and a cell shake last in a real window.
// Run under a display, e.g.: xvfb-run -a build/bench/anim_timing [--runs N]
#include "core/Random.h"
#include "ui/FormMain.h"

#include <QApplication>
#include <QTest>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <vector>

namespace {

double median(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    return v.empty() ? 0 : v[v.size() / 2];
}

} // namespace

int main(int argc, char** argv) {
    int runs = 5;
    for (int i = 1; i + 1 < argc; ++i)
        if (std::strcmp(argv[i], "--runs") == 0) runs = std::max(1, std::atoi(argv[i + 1]));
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
        for (int r = 0; r < runs; ++r) {
            // The person's flight from the bottom-left corner of the panel to cell 55.
            w.AnimateBomb(60, 4515, 3420 + 420 + 240 * 5, 120 + 540 + 240 * 5);
            flights.push_back(w.lastFlightMs());
            g.Adver.CurCell = 55;
            w.ExplodeAdver();
            shakes.push_back(w.lastShakeMs());
        }
        std::printf("settings=%s steps=%d nexplode=%d runs=%d flight_ms_median=%.1f "
                    "shake_ms_median=%.1f\n",
                    c.name, c.steps, c.nExplode, runs, median(flights), median(shakes));
    }
    return 0;
}
