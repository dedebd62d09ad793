// Resizing the window as a frame dragged by the person does: 60 client sizes
// from the document's size (100 %) to three times it, wide, tall and square
// among them. For each size the time from the resize to the new picture drawn
// (the controls laid out at the zoom and the whole window painted), and of that
// the layout alone; prints every size, the median and the worst.
// Run under a display, e.g.:
//   xvfb-run -a -s '-screen 0 2560x1600x24' build-rel/bench/resize_frames [--rounds N]
#include "core/Random.h"
#include "ui/FormMain.h"
#include "ui/Toolkit.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QMenuBar>
#include <QTest>

#include <algorithm>
#include <cmath>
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
    int rounds = 3;
    for (int i = 1; i + 1 < argc; ++i)
        if (std::strcmp(argv[i], "--rounds") == 0) rounds = std::max(1, std::atoi(argv[i + 1]));
    tarnok::prepareToolkit();
    QApplication app(argc, argv);
    tarnok::SeedRandom(1);
    tarnok::FormMain w;
    w.show();
    if (!QTest::qWaitForWindowExposed(&w)) return 1;
    QTest::qWait(200);
    const int bar = w.menuBar()->height();

    // The sizes a drag of the frame passes: growing to 300 %, the width and the
    // height taking turns to lead.
    std::vector<QSize> sizes;
    for (int k = 0; k < 60; ++k) {
        const double t = k / 59.0;
        const double zw = 1 + 2 * t + 0.25 * std::sin(k * 0.9);
        const double zh = 1 + 2 * t + 0.25 * std::cos(k * 0.7);
        sizes.emplace_back(static_cast<int>(447 * std::max(1.0, zw)),
                           static_cast<int>(329 * std::max(1.0, zh)));
    }
    std::vector<double> frame(sizes.size(), 0), layout(sizes.size(), 0);
    for (int r = 0; r < rounds; ++r)
        for (size_t k = 0; k < sizes.size(); ++k) {
            const QSize client = sizes[r % 2 ? sizes.size() - 1 - k : k];
            QElapsedTimer clock;
            clock.start();
            w.resize(client.width(), client.height() + bar);
            // The window system answers the resize; the window lays itself out.
            while (w.centralWidget()->size() != client && clock.elapsed() < 2000)
                QCoreApplication::processEvents();
            const double laidOut = static_cast<double>(clock.nsecsElapsed()) / 1e6;
            w.repaint(); // the whole window drawn and put on the screen
            const double drawn = static_cast<double>(clock.nsecsElapsed()) / 1e6;
            const size_t at = r % 2 ? sizes.size() - 1 - k : k;
            frame[at] = std::max(frame[at], drawn); // the worst round
            layout[at] = std::max(layout[at], laidOut);
        }
    std::printf("client size   zoom   laid out ms   frame ms  (worst of %d rounds)\n", rounds);
    for (size_t k = 0; k < sizes.size(); ++k) {
        const double zoom =
            std::max(1.0, std::min(sizes[k].width() / 447.0, sizes[k].height() / 329.0));
        std::printf("%5d x %-5d  %4.2f   %8.2f   %8.2f\n", sizes[k].width(), sizes[k].height(),
                    zoom, layout[k], frame[k]);
    }
    const double worst = *std::max_element(frame.begin(), frame.end());
    std::printf("frame time over %zu sizes: median %.2f ms, worst %.2f ms (aim 16 ms); "
                "layout median %.2f ms\n",
                sizes.size(), median(frame), worst, median(layout));
    return 0;
}
