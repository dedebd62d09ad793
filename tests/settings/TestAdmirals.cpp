/*
 * Checks how a finished game enters the table of best results, where fewer shots rank higher. Each
 * row of the data table gives ten names and shot counts, a result and a winner; the test loads
 * them into a game state, calls insertAdmiral once and compares the whole table, the number of the
 * new row and the result. The table is counted from 1 in the game state but from 0 in the test's
 * lists, so the helpers translate between the two.
 */
#include "TestAdmirals.h"

#include "settings/Admirals.h"

#include <QtTest>

using namespace tarnok;

namespace {

QStringList rowNames(const GameState& g) {
    QStringList names;
    for (int row = 1; row <= LiderRows; ++row)
        names << g.LiderName[static_cast<size_t>(row)];
    return names;
}

// Reads rows 1 to LiderRows and leaves element 0 out, as rowNames does, so row 1 of the table
// becomes element 0 of the list.
QList<int> rowShots(const GameState& g) {
    QList<int> shots;
    for (int row = 1; row <= LiderRows; ++row)
        shots << g.LiderRat[static_cast<size_t>(row)];
    return shots;
}

// Ten different names, so that a row moved to the wrong place shows even where the shot counts are
// equal.
const QStringList Numbered{QStringLiteral("Н1"), QStringLiteral("Н2"), QStringLiteral("Н3"),
                           QStringLiteral("Н4"), QStringLiteral("Н5"), QStringLiteral("Н6"),
                           QStringLiteral("Н7"), QStringLiteral("Н8"), QStringLiteral("Н9"),
                           QStringLiteral("Н10")};

} // namespace

void TestAdmirals::defaults() {
    GameState g;
    defaultAdmirals(g);
    QCOMPARE(rowNames(g), QStringList(LiderRows, QStringLiteral("Адмирал")));
    QCOMPARE(rowShots(g), QList<int>(LiderRows, 100));
}

void TestAdmirals::insertion_data() {
    QTest::addColumn<QStringList>("names");
    QTest::addColumn<QList<int>>("shots");
    QTest::addColumn<int>("result");
    QTest::addColumn<int>("winner");
    QTest::addColumn<QStringList>("namesAfter");
    QTest::addColumn<QList<int>>("shotsAfter");
    QTest::addColumn<int>("newRow");

    const QString me = QStringLiteral("Тарнок");
    const QString computer = QStringLiteral("Компьютер (Специалист)");
    const QList<int> hundreds(LiderRows, 100);
    // Fewest shots first, with a tie at rows 2 and 3 to show where an equal result goes. A result
    // of 50 passes both and lands in row 4, and the 100 of row 10 drops out.
    const QList<int> ladder{40, 50, 50, 60, 70, 80, 90, 95, 99, 100};

    QTest::newRow("default table, win in 45")
        << QStringList(LiderRows, QStringLiteral("Адмирал")) << hundreds << 45 << -1
        << (QStringList{me} + QStringList(LiderRows - 1, QStringLiteral("Адмирал")))
        << (QList<int>{45} + QList<int>(LiderRows - 1, 100)) << 1;
    QTest::newRow("best result: every row moves down, row 10 drops")
        << Numbered << hundreds << 45 << -1 << (QStringList{me} + Numbered.mid(0, 9))
        << (QList<int>{45} + QList<int>(LiderRows - 1, 100)) << 1;
    QTest::newRow("equal results: the older stays above")
        << Numbered << ladder << 50 << -1
        << (Numbered.mid(0, 3) + QStringList{me} + Numbered.mid(3, 6))
        << QList<int>{40, 50, 50, 50, 60, 70, 80, 90, 95, 99} << 4;
    // 99 equals row 9 and stays below it, but beats the 100 of row 10, so it takes that last row.
    QTest::newRow("just better than row 10")
        << Numbered << ladder << 99 << -1 << (Numbered.mid(0, 9) + QStringList{me})
        << QList<int>{40, 50, 50, 60, 70, 80, 90, 95, 99, 99} << 10;
    // A tie with the last row would place the result below it, outside the table. Nothing moves
    // and the new row stays 11, the value set before the call.
    QTest::newRow("equal to row 10: no entry")
        << Numbered << ladder << 100 << -1 << Numbered << ladder << 11;
    QTest::newRow("equal to the default rows: no entry")
        << Numbered << hundreds << 100 << -1 << Numbered << hundreds << 11;
    // Winner 0 means that the adversary won, so the name comes from AdverName. 55 falls between 50
    // and 60 and takes row 4.
    QTest::newRow("the computer's win enters under its name")
        << Numbered << ladder << 55 << 0
        << (Numbered.mid(0, 3) + QStringList{computer} + Numbered.mid(3, 6))
        << QList<int>{40, 50, 50, 55, 60, 70, 80, 90, 95, 99} << 4;
    QTest::newRow("better than row 1")
        << Numbered << ladder << 17 << 0 << (QStringList{computer} + Numbered.mid(0, 9))
        << QList<int>{17, 40, 50, 50, 60, 70, 80, 90, 95, 99} << 1;
}

void TestAdmirals::insertion() {
    QFETCH(QStringList, names);
    QFETCH(QList<int>, shots);
    QFETCH(int, result);
    QFETCH(int, winner);
    QFETCH(QStringList, namesAfter);
    QFETCH(QList<int>, shotsAfter);
    QFETCH(int, newRow);

    GameState g;
    g.Set.CurName = QStringLiteral("Тарнок");
    g.AdverName = QStringLiteral("Компьютер (Специалист)");
    for (int row = 1; row <= LiderRows; ++row) {
        g.LiderName[static_cast<size_t>(row)] = names[row - 1];
        g.LiderRat[static_cast<size_t>(row)] = static_cast<Integer>(shots[row - 1]);
    }
    g.LiderShots = static_cast<Integer>(result);
    g.LiderNewRow = 11; // as every new game leaves it

    // The column holds -1 or 0; any non-zero value means that this player won and enters under
    // CurName.
    insertAdmiral(g, winner != 0);

    QCOMPARE(rowNames(g), namesAfter);
    QCOMPARE(rowShots(g), shotsAfter);
    QCOMPARE(g.LiderNewRow, Integer(newRow));
    QCOMPARE(g.LiderShots, Integer(result));
}
