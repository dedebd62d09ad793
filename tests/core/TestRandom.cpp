/*
 * Checks RandomInt by drawing many numbers and looking at where they fall. Each test seeds with a
 * fixed number first, so a failure can be repeated. The range test runs once per data row; the
 * others use one fixed range.
 */
#include "TestRandom.h"

#include "core/Random.h"

#include <QtTest>

#include <vector>

using namespace tarnok;

void TestRandom::coversWholeRange_data() {
    QTest::addColumn<int>("lo");
    QTest::addColumn<int>("hi");
    QTest::addColumn<int>("draws");

    QTest::newRow("colour 0..5") << 0 << 5 << 6000;
    QTest::newRow("direction 1..2") << 1 << 2 << 2000;
    QTest::newRow("head cell 0..99") << 0 << 99 << 20000;
    QTest::newRow("single value") << 7 << 7 << 100;
    QTest::newRow("shake -30..30") << -30 << 30 << 20000;
    QTest::newRow("-1..1") << -1 << 1 << 3000;
    QTest::newRow("all negative -10..-3") << -10 << -3 << 5000;
    // 10001 values share 400000 draws, about 40 each, so a miss by mere chance is very unlikely.
    QTest::newRow("wait 0..10000") << 0 << 10000 << 400000;
}

// Every value of the range comes up and nothing outside it ever does.
void TestRandom::coversWholeRange() {
    QFETCH(int, lo);
    QFETCH(int, hi);
    QFETCH(int, draws);
    SeedRandom(12345);
    std::vector<int> seen(static_cast<size_t>(hi - lo + 1), 0);
    for (int k = 0; k < draws; ++k) {
        const int v = RandomInt(static_cast<Integer>(lo), static_cast<Integer>(hi));
        // Must come before the count: v - lo is the index, so with -30..30 a draw of -31 would
        // give -1.
        if (v < lo || v > hi) QFAIL(qPrintable(QStringLiteral("drew %1").arg(v)));
        ++seen[static_cast<size_t>(v - lo)];
    }
    for (size_t i = 0; i < seen.size(); ++i)
        if (seen[i] == 0)
            QFAIL(qPrintable(QStringLiteral("never drew %1").arg(lo + static_cast<int>(i))));
}

void TestRandom::widestRangeStaysInBounds() {
    SeedRandom(99);
    int lowest = 0;
    int highest = 0;
    for (int k = 0; k < 200000; ++k) {
        const int v = RandomInt(-32768, 32767);
        lowest = std::min(lowest, v);
        highest = std::max(highest, v);
    }
    QVERIFY(lowest >= -32768);
    QVERIFY(highest <= 32767);
    // Both ends of the range are reached in spread, not just the middle.
    QVERIFY(lowest < -32000);
    // 767 of the 65536 values lie above 32000, so 200000 even draws land there about 2340 times.
    QVERIFY(highest > 32000);
}

void TestRandom::seedReplaysSequence() {
    SeedRandom(2024);
    std::vector<int> first;
    for (int k = 0; k < 50; ++k)
        first.push_back(RandomInt(0, 99));
    // Without this second seeding the loop would compare draws 51 to 100 with the first 50.
    SeedRandom(2024);
    for (int k = 0; k < 50; ++k)
        QCOMPARE(RandomInt(0, 99), first[static_cast<size_t>(k)]);

    // Successive draws are not one value repeated.
    QVERIFY(std::count(first.begin(), first.end(), first.front()) < 10);
}
