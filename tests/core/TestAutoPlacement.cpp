/*
 * Checks the random placing of whole fleets, for my side and for the adversary's, against the
 * placing rules, the zone map and the bars' rectangles instead of fixed layouts. Each test seeds
 * the shared random generator, builds a game in the placing phase, lets the automatic placement
 * run and then reads the side back. The seed has to be set before the placing it governs, since
 * the draws that follow depend on it. The helpers rebuild the zones from where the bars stand and
 * take snapshots of rectangles, so that two fleets can be compared.
 */
#include "TestAutoPlacement.h"

#include "CoreFixtures.h"
#include "core/AutoPlacement.h"
#include "core/Placement.h"
#include "core/Random.h"

#include "ui/Colors.h"

#include <QtTest>

using namespace tarnok;
using namespace tarnok::test;

namespace {

// The map must hold exactly the zones of all ten ships.
bool mapHoldsAllZones(const Side& s) {
    // The expected map is rebuilt from the bars alone: a cell is in a zone when it touches a cell
    // of some ship. Place must then read 0, and -1 elsewhere, so a missing zone fails as surely as
    // a stray one.
    for (int c = 0; c < CellCount; ++c) {
        bool inZone = false;
        for (int i = 0; i < ShipCount && !inZone; ++i) {
            const int head = headCellOf(barAt(s, i));
            std::array<int, 4> cells{};
            const int n = shipCells(i, head, s.ShipDir[static_cast<size_t>(i)], cells);
            for (int k = 0; k < n; ++k)
                inZone = inZone || touching(c, cells[static_cast<size_t>(k)]);
        }
        if (s.Place[static_cast<size_t>(c)] != (inZone ? 0 : -1)) return false;
    }
    return true;
}

std::array<TwipRect, ShipCount> rects(const Side& s) {
    std::array<TwipRect, ShipCount> r{};
    for (int i = 0; i < ShipCount; ++i)
        r[static_cast<size_t>(i)] = barAt(s, i);
    return r;
}

// Sizes count as well as corners, so a ship turned about an unmoved head already makes two fleets
// differ.
bool sameRects(const std::array<TwipRect, ShipCount>& a, const std::array<TwipRect, ShipCount>& b) {
    for (int i = 0; i < ShipCount; ++i) {
        const auto& x = a[static_cast<size_t>(i)];
        const auto& y = b[static_cast<size_t>(i)];
        if (x.Left != y.Left || x.Top != y.Top || x.Width != y.Width || x.Height != y.Height)
            return false;
    }
    return true;
}

} // namespace

// Fleet after fleet from one state (each starts from the last one's turned
// bars): every fleet obeys the rule, as judged in cell terms.
void TestAutoPlacement::manyFleetsAreLegal() {
    SeedRandom(20240601);
    GameState g = placingGame();
    g.Me.ValColor = 2;
    constexpr int Fleets = 20000;
    int standing = 0;
    int longShips = 0;
    for (int f = 0; f < Fleets; ++f) {
        AutoPlaceMe(g);
        QString why;
        if (!fleetLegal(g.Me, &why)) QFAIL(qPrintable(QStringLiteral("fleet %1: ").arg(f) + why));
        if (!mapHoldsAllZones(g.Me)) QFAIL(qPrintable(QStringLiteral("fleet %1: map").arg(f)));
        QCOMPARE(g.Me.CurShip, Integer{9});
        QCOMPARE(g.Me.CurCell, Integer{-1});
        QCOMPARE(FleetPlacedMe(g), true);
        for (int i = 0; i < ShipCount; ++i) {
            const ShipBar& bar = g.Me.Bar[static_cast<size_t>(i)];
            QVERIFY(bar.Visible);
            QCOMPARE(barColor(g.Me, i), Long{0x8000});
            if (ShipSize[static_cast<size_t>(i)] >= 2) {
                ++longShips;
                if (g.Me.ShipDir[static_cast<size_t>(i)] == Standing) ++standing;
            }
        }
    }
    // Six ships of a fleet are longer than one cell, which gives 120000 samples. For independent
    // even draws the standard deviation is about 0.0014, so a band of 0.01 either side leaves room
    // for chance and still shows a leaning to one direction.
    const double share = static_cast<double>(standing) / longShips;
    QVERIFY2(share > 0.49 && share < 0.51, qPrintable(QString::number(share)));
}

void TestAutoPlacement::stepsPlaceOneShipEachInOrder() {
    SeedRandom(7);
    GameState g = placingGame();
    AutoPlacer placer(g, g.Me, true);
    int steps = 0;
    bool inOrder = true;
    for (bool more = true; more;) {
        // The call that places the tenth ship already returns false. The loop body still runs for
        // it, so steps ends at 10.
        more = placer.placeNext();
        // The window looks at the state between steps: ship `steps` has just
        // come to stand and shows, the ones after it are still hidden.
        if (g.Me.CurShip != steps && more) inOrder = false;
        for (int s = 0; s < ShipCount; ++s)
            if (g.Me.Bar[static_cast<size_t>(s)].Visible != (s <= steps)) inOrder = false;
        ++steps;
    }
    QCOMPARE(steps, ShipCount);
    QVERIFY(inOrder);
    QVERIFY(placer.finished());
    QVERIFY(!placer.placeNext());
    QCOMPARE(g.Me.CurCell, Integer{-1});

    // Placing step by step draws the same fleet as placing it at once.
    const auto stepped = rects(g.Me);
    // Seed and fresh game are both restored, in the same order as above, so that the two runs
    // start alike.
    SeedRandom(7);
    GameState h = placingGame();
    AutoPlaceMe(h);
    QVERIFY(sameRects(stepped, rects(h.Me)));
}

void TestAutoPlacement::turnedAndMovedShipsArePlacedAfresh() {
    SeedRandom(11);
    GameState g = placingGame();
    // By hand: ship 0 turned to stand at 0, ship 6 turned, ship 9 moved.
    putShip(g.Me, 0, 0, Standing);
    putShip(g.Me, 6, 55, Standing);
    putShip(g.Me, 9, 23, Lying);
    // A bar hidden beforehand has to show again after the placing.
    g.Me.Bar[3].Visible = false;
    AutoPlaceMe(g);
    QString why;
    QVERIFY2(fleetLegal(g.Me, &why), qPrintable(why));
    for (int i = 0; i < ShipCount; ++i)
        QVERIFY(g.Me.Bar[static_cast<size_t>(i)].Visible);

    // Pressed again: another arrangement.
    const auto first = rects(g.Me);
    AutoPlaceMe(g);
    QVERIFY2(fleetLegal(g.Me, &why), qPrintable(why));
    QVERIFY(!sameRects(first, rects(g.Me)));
}

void TestAutoPlacement::adversaryFleetStaysHidden() {
    SeedRandom(3);
    GameState g = placingGame();
    g.Adver.ValColor = 5;
    const auto mine = rects(g.Me);
    AutoPlaceAdver(g);
    QString why;
    QVERIFY2(fleetLegal(g.Adver, &why), qPrintable(why));
    QVERIFY(mapHoldsAllZones(g.Adver));
    QCOMPARE(FleetPlacedAdver(g), true);
    QCOMPARE(g.Adver.CurShip, Integer{9});
    QCOMPARE(g.Adver.CurCell, Integer{-1});
    for (int i = 0; i < ShipCount; ++i) {
        QVERIFY(!g.Adver.Bar[static_cast<size_t>(i)].Visible);
        QCOMPARE(barColor(g.Adver, i), Long{0x800080});
    }
    // My side is untouched.
    QVERIFY(sameRects(mine, rects(g.Me)));
    QCOMPARE(FleetPlacedMe(g), false);
    // A free map is -1 throughout, so a single zone cell written to the wrong side would lower
    // this count.
    QCOMPARE(std::count(g.Me.Place.begin(), g.Me.Place.end(), Integer{-1}), CellCount);
}

void TestAutoPlacement::seedReplaysFleet() {
    // Two separate games, so that the second fleet does not start from bars the first has turned.
    GameState a = placingGame();
    GameState b = placingGame();
    SeedRandom(555);
    AutoPlaceMe(a);
    SeedRandom(555);
    AutoPlaceMe(b);
    QVERIFY(sameRects(rects(a.Me), rects(b.Me)));
    QCOMPARE(a.Me.ShipDir, b.Me.ShipDir);
}
