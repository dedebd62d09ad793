/*
 * Runs bombPath() and gameOutcome() over tables of inputs. The flight test walks the finished
 * points in order and holds each against a parabola computed here in double, so shape, direction
 * and end point are tested together. The outcome test changes only the mode and the two sunk
 * counts of a fresh game.
 */
#include "TestBombPathAndEnd.h"

#include "BattleFixture.h"
#include "battle/BombPath.h"
#include "battle/GameEnd.h"

#include <QtTest>

#include <cmath>

using namespace tarnok;

// outcome_data() has an Outcome column, and QTest stores column values by metatype.
Q_DECLARE_METATYPE(tarnok::Outcome)

void TestBombPath::flight_data() {
    QTest::addColumn<float>("x0");
    QTest::addColumn<float>("y0");
    QTest::addColumn<float>("x1");
    QTest::addColumn<float>("y1");
    QTest::addColumn<int>("steps");

    // The window's layout: my panel's bottom left to an adversary cell and
    // the adversary panel's bottom right to one of my cells; the letter row at 420.
    QTest::newRow("person's bomb, 500 steps") << 120.f << 4170.f << 4260.f << 1140.f << 500;
    QTest::newRow("computer's bomb, 500 steps") << 6705.f << 4170.f << 1020.f << 2820.f << 500;
    QTest::newRow("person's bomb, 100 steps") << 120.f << 4170.f << 6420.f << 3060.f << 100;
    QTest::newRow("computer's bomb, 100 steps") << 6705.f << 4170.f << 3180.f << 660.f << 100;
    QTest::newRow("person's bomb, 1000 steps") << 120.f << 4170.f << 5100.f << 2100.f << 1000;
    QTest::newRow("uneven step") << 100.f << 3000.f << 6799.f << 1000.f << 333;
}

void TestBombPath::flight() {
    QFETCH(float, x0);
    QFETCH(float, y0);
    QFETCH(float, x1);
    QFETCH(float, y1);
    QFETCH(int, steps);
    const float ym = 420;

    const std::vector<BombPoint> path = bombPath(x0, y0, x1, y1, ym, steps);

    QVERIFY(path.size() >= static_cast<size_t>(steps) - 1);
    QVERIFY(path.size() <= static_cast<size_t>(steps) + 2);
    QCOMPARE(path.back().X, x1);
    QCOMPARE(path.back().Y, y1);

    // Every position lies on the parabola through start, middle and end.
    const double xm = (double(x0) + x1) / 2;
    const auto parabola = [&](double x) {
        // Lagrange's form: each term gives its own y at one of the three x values and zero at the
        // other two, so the sum passes through start, middle and end.
        return y0 * (x - xm) * (x - x1) / ((x0 - xm) * (x0 - x1)) +
               ym * (x - x0) * (x - x1) / ((xm - x0) * (xm - x1)) +
               y1 * (x - x0) * (x - xm) / ((x1 - x0) * (x1 - xm));
    };
    // Signed: (4260 - 120) / 500 = 8.28 in the first row, (1020 - 6705) / 500 = -11.37 in the
    // second. Multiplying a distance by it lets one check serve both directions.
    const double step = (double(x1) - x0) / steps;
    double previous = x0;
    float highest = y0;
    for (const BombPoint& p : path) {
        QVERIFY2(std::abs(p.Y - parabola(p.X)) < 1.0,
                 qPrintable(QStringLiteral("x %1 y %2").arg(p.X).arg(p.Y)));
        QVERIFY((p.X - previous) * step >= 0); // always on towards the target
        // Only the last point may share its x with the one before it.
        QVERIFY(&p == &path.back() || p.X != previous);
        // The limit is on the product, not the distance: with a step of 8.28 the bomb may be about
        // 0.06 past x1.
        QVERIFY((x1 - p.X) * step > -0.5); // never noticeably past it
        previous = p.X;
        highest = std::min(highest, p.Y);
    }
    QVERIFY(std::abs(path.front().X - (x0 + step)) < 0.01);
    // Halfway across the bomb reaches the letter row (y grows downwards).
    QVERIFY(highest <= ym + 1);
}

void TestBombPath::degenerate_data() {
    QTest::addColumn<float>("x0");
    QTest::addColumn<float>("x1");
    QTest::addColumn<int>("steps");
    QTest::newRow("no way across") << 500.f << 500.f << 500;
    QTest::newRow("no steps") << 120.f << 4000.f << 0;
    QTest::newRow("negative steps") << 120.f << 4000.f << -3;
}

// With x0 equal to x1 the parabola's formula would divide by zero, and without a positive step
// count there is no step length. The size is checked first because back() on an empty vector is
// undefined.
void TestBombPath::degenerate() {
    QFETCH(float, x0);
    QFETCH(float, x1);
    QFETCH(int, steps);
    const std::vector<BombPoint> path = bombPath(x0, 4000, x1, 900, 420, steps);
    QCOMPARE(path.size(), size_t(1));
    QCOMPARE(path.back().X, x1);
    QCOMPARE(path.back().Y, 900.f);
}

void TestGameEnd::outcome_data() {
    QTest::addColumn<int>("gameMode");
    QTest::addColumn<int>("mineSunk");
    QTest::addColumn<int>("theirsSunk");
    QTest::addColumn<Outcome>("outcome");

    // Ten sunk ships are a whole fleet; nine is the nearest count that must not decide the game.
    QTest::newRow("both afloat") << 1 << 4 << 9 << Outcome::None;
    QTest::newRow("won against the computer") << 1 << 9 << 10 << Outcome::Won;
    QTest::newRow("won without a loss") << 1 << 0 << 10 << Outcome::Won;
    QTest::newRow("lost against the computer") << 1 << 10 << 3 << Outcome::Lost;
    QTest::newRow("won over the network") << 2 << 5 << 10 << Outcome::Won;
    QTest::newRow("lost over the network") << 2 << 10 << 9 << Outcome::Lost;
    QTest::newRow("both sunk") << 1 << 10 << 10 << Outcome::None;
    QTest::newRow("no game running") << 0 << 0 << 10 << Outcome::None;
    QTest::newRow("no game running, my fleet sunk") << 0 << 10 << 0 << Outcome::None;
}

void TestGameEnd::outcome() {
    QFETCH(int, gameMode);
    QFETCH(int, mineSunk);
    QFETCH(int, theirsSunk);
    QFETCH(Outcome, outcome);

    // freshGame() leaves gameOn true, so the rows with mode 0 show that the mode alone is enough
    // to withhold a verdict.
    GameState g = test::freshGame();
    g.gameMode = static_cast<GameMode>(gameMode);
    g.Me.Status.ShipsKilled = static_cast<Integer>(mineSunk);
    g.Adver.Status.ShipsKilled = static_cast<Integer>(theirsSunk);
    QCOMPARE(gameOutcome(g), outcome);
}
