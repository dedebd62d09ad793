/*
 * Checks that resetting a played game brings both sides back to the placing stage, and that the
 * colour functions keep to the indices 0 to 5. The reset and recolouring tests start from one
 * seeded game with placed fleets, shots, hits and painted cells, so that a field the reset skips
 * still holds its old value. One test lists what the reset must change, the next what it must
 * leave alone. The others draw random colour indices, or recolour one side while watching the
 * other.
 */
#include "TestNewGame.h"

#include "CoreFixtures.h"
#include "core/AutoPlacement.h"
#include "core/NewGame.h"
#include "core/Placement.h"
#include "core/Random.h"
#include "ui/Colors.h"

#include <QtTest>

using namespace tarnok;
using namespace tarnok::test;

namespace {

// A game well into the battle: fleets placed and turned, shots, marks, hits.
GameState playedGame() {
    // Seeding comes before the two auto-placements, so their random draws, and with them the
    // fleets and directions, are the same on each run.
    SeedRandom(42);
    GameState g = placingGame();
    g.Me.ValColor = 1;
    g.Adver.ValColor = 4;
    AutoPlaceMe(g);
    AutoPlaceAdver(g);
    g.placing = false;
    g.gameOn = true;
    for (Side* s : {&g.Me, &g.Adver}) {
        for (int c = 0; c < CellCount; c += 3) {
            s->Shot[static_cast<size_t>(c)] = -1;
            // The values run through -2 to 2: c = 0 gives -2, 3 gives 1, 6 gives -1, 9 gives 2 and
            // 12 gives 0. colorHandlers needs cells above zero as well as cells that are not.
            s->Cell[static_cast<size_t>(c)] = static_cast<Integer>(c % 5 - 2);
            s->Look[static_cast<size_t>(c)] = CellLook{MarkWound, true, CellPaint::Red};
        }
        s->ShipHits = {2, 1, 0, 2, 1, 0, 2, 1, 0, 2};
        s->CurCell = 37;
        // Each of the six fields differs from the {0, 0, 0, 10, 0, 0} expected after a reset, so
        // none can pass by being left as it was.
        s->Status = GameStatus{20, 12, 8, 3, 2, 5};
    }
    g.LiderNewRow = 4;
    g.LiderShots = 41;
    g.StatusText[0] = QStringLiteral("Вы стреляете");
    g.StatusText[1] = QStringLiteral("Соединение установлено ");
    return g;
}

} // namespace

void TestNewGame::resetClearsPlayedGame() {
    GameState g = playedGame();
    int turned = 0;
    for (Direction d : g.Me.ShipDir)
        turned += d == Standing;
    QVERIFY(turned > 0); // the fixture must hold standing bars to turn back

    resetForNewGame(g);

    QCOMPARE(g.StatusText[0], QStringLiteral("Расставте свои корабли и нажмите кнопку \"Готово\""));
    QCOMPARE(g.StatusText[0], placingPrompt());
    QCOMPARE(g.StatusText[1], QStringLiteral("Соединение установлено "));
    QCOMPARE(g.LiderNewRow, Integer{11});
    QCOMPARE(g.LiderShots, Integer{100});
    QCOMPARE(g.placing, true);

    const CellLook blank{};
    for (const Side* s : {&g.Me, &g.Adver}) {
        // Comparing the bars with shipColor shows just that they agree with their side. The fixed
        // values after the loop pin the colour itself: 0xFF0000 for index 1, 0x4080 for index 4.
        const Long color = shipColor(*s);
        for (int c = 0; c < CellCount; ++c) {
            QCOMPARE(s->Place[static_cast<size_t>(c)], Integer{-1});
            QCOMPARE(s->Shot[static_cast<size_t>(c)], Integer{0});
            QCOMPARE(s->Cell[static_cast<size_t>(c)], Integer{-1});
            QCOMPARE(s->Look[static_cast<size_t>(c)], blank);
            QCOMPARE(cellFore(s->Look[static_cast<size_t>(c)]), Long{0xFFFFFF});
            QCOMPARE(cellBack(s->Look[static_cast<size_t>(c)], *s), Long{0xC0C000});
        }
        for (int i = 0; i < ShipCount; ++i) {
            const ShipBar& bar = s->Bar[static_cast<size_t>(i)];
            QCOMPARE(s->ShipDir[static_cast<size_t>(i)], Lying);
            QCOMPARE(s->ShipHits[static_cast<size_t>(i)], Integer{0});
            const TwipRect r = barAt(*s, i);
            QCOMPARE(bar.Head, AtHome);
            QCOMPARE(r.Left, DefaultShipHomeLeft[static_cast<size_t>(i)]);
            QCOMPARE(r.Top, DefaultShipHomeTop[static_cast<size_t>(i)]);
            // Cells are 240 twips apart and the bar is 15 longer: a four-cell ship gives 975, a
            // one-cell ship 255. The width carries the length because the bars lie.
            QCOMPARE(r.Width, Single(240 * ShipSize[static_cast<size_t>(i)] + 15));
            QCOMPARE(r.Height, Single(255));
            QCOMPARE(barColor(*s, i), color);
            QVERIFY(bar.Visible); // the adversary's fleet too, at home
        }
        QCOMPARE(s->CurCell, Integer{-1});
        // The outer parentheses keep the macro from splitting the braced list at its commas.
        QCOMPARE(s->Status, (GameStatus{0, 0, 0, 10, 0, 0}));
    }
    QCOMPARE(shipColor(g.Me), Long{0xFF0000});
    QCOMPARE(shipColor(g.Adver), Long{0x4080});
    QCOMPARE(FleetPlacedMe(g), false);
    QCOMPARE(FleetPlacedAdver(g), false);
}

void TestNewGame::resetLeavesModeAndNames() {
    GameState g = playedGame();
    g.gameMode = GameMode::Network;
    g.Me.CurShip = 4;
    g.Adver.CurShip = 7;
    g.Me.ShipCell = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10};
    g.Adver.ShipCell = {11, 12, 13, 14, 15, 16, 17, 18, 19, 20};
    g.AdverName = QStringLiteral("Петя");
    g.Set.CurName = QStringLiteral("Вася");
    g.Me.ValColor = 3;
    g.Adver.ValColor = 5;

    resetForNewGame(g);

    QCOMPARE(g.gameMode, GameMode::Network);
    // The fixture left gameOn true and placing false. The reset turns placing on and leaves
    // gameOn, so afterwards both are true.
    QCOMPARE(g.gameOn, true);
    QCOMPARE(g.Me.CurShip, Integer{4});
    QCOMPARE(g.Adver.CurShip, Integer{7});
    QCOMPARE(g.Me.ShipCell, (std::array<Integer, ShipCount>{1, 2, 3, 4, 5, 6, 7, 8, 9, 10}));
    QCOMPARE(g.Adver.ShipCell,
             (std::array<Integer, ShipCount>{11, 12, 13, 14, 15, 16, 17, 18, 19, 20}));
    QCOMPARE(g.AdverName, QStringLiteral("Петя"));
    QCOMPARE(g.Set.CurName, QStringLiteral("Вася"));
    // The colour indices are the callers' to draw; the bars take them as they are.
    QCOMPARE(g.Me.ValColor, Integer{3});
    QCOMPARE(g.Adver.ValColor, Integer{5});
    QCOMPARE(barColor(g.Me, 0), Long{0xC0});
    QCOMPARE(barColor(g.Adver, 9), Long{0x800080});
}

void TestNewGame::drawColorDiffers_data() {
    QTest::addColumn<int>("other");
    for (int k = 0; k < 6; ++k)
        QTest::addRow("other %d", k) << k;
}

void TestNewGame::drawColorDiffers() {
    QFETCH(int, other);
    SeedRandom(static_cast<std::uint32_t>(100 + other));
    std::array<int, 6> seen{};
    // Five indices are allowed, so an even draw gives each about 600 of the 3000. One that stays
    // at zero is in effect out of reach.
    for (int n = 0; n < 3000; ++n) {
        const Integer k = drawColorDifferentFrom(static_cast<Integer>(other));
        // A failed QVERIFY leaves the method, so the range check must come before k is used as an
        // index into seen.
        QVERIFY(k >= 0 && k <= 5);
        QVERIFY(k != other);
        ++seen[static_cast<size_t>(k)];
    }
    for (int k = 0; k < 6; ++k)
        if (k != other) QVERIFY2(seen[static_cast<size_t>(k)] > 0, qPrintable(QString::number(k)));
}

void TestNewGame::colorHandlers_data() {
    QTest::addColumn<bool>("mine");
    QTest::addColumn<int>("k");
    // 0x80000012 does not fit a signed 32-bit int, so the column is qint64 and the test casts it
    // to Long.
    QTest::addColumn<qint64>("color");
    QTest::newRow("me black") << true << 0 << qint64(0x80000012);
    QTest::newRow("me red") << true << 3 << qint64(0xC0);
    QTest::newRow("adversary blue") << false << 1 << qint64(0xFF0000);
    QTest::newRow("adversary purple") << false << 5 << qint64(0x800080);
}

// A colour recolours the side's bars and its hit cells, not misses or empty cells.
void TestNewGame::colorHandlers() {
    QFETCH(bool, mine);
    QFETCH(int, k);
    QFETCH(qint64, color);
    GameState g = playedGame();
    const Long blinkShip = shipColor(g.Me);
    Side& side = mine ? g.Me : g.Adver;
    Side& other = mine ? g.Adver : g.Me;
    const auto otherLook = other.Look;
    const auto otherBar = barColor(other, 0);
    // This is a copy, while side and other are references into g, so after the call the old looks
    // can still be compared with the new ones.
    const auto before = side.Look;

    if (mine)
        setColorMe(g, static_cast<Integer>(k));
    else
        setColorAdver(g, static_cast<Integer>(k));

    const Long c = static_cast<Long>(color);
    QCOMPARE(side.ValColor, static_cast<Integer>(k));
    for (int i = 0; i < ShipCount; ++i)
        QCOMPARE(barColor(side, i), c);
    for (int i = 0; i < CellCount; ++i) {
        const auto u = static_cast<size_t>(i);
        if (side.Cell[u] > 0) {
            QCOMPARE(cellBack(side.Look[u], side), c);
            QCOMPARE(side.Look[u].Text, before[u].Text);
            QCOMPARE(cellFore(side.Look[u]), cellFore(before[u]));
        } else {
            QCOMPARE(side.Look[u], before[u]);
        }
    }
    QCOMPARE(shipColor(g.Me), mine ? c : blinkShip);
    QCOMPARE(other.Look, otherLook);
    QCOMPARE(barColor(other, 0), otherBar);
}

// The table runs from 0 to 5, so 6 and -1 are the nearest indices outside it. A refused call must
// leave both the index and the colour drawn from it unchanged.
void TestNewGame::colorOutsideTableIsRefused() {
    GameState g = playedGame();
    const GameState before = g;
    setColorMe(g, 6);
    setColorMe(g, -1);
    setColorAdver(g, 6);
    QCOMPARE(g.Me.ValColor, before.Me.ValColor);
    QCOMPARE(g.Adver.ValColor, before.Adver.ValColor);
    QCOMPARE(barColor(g.Me, 0), barColor(before.Me, 0));
    QCOMPARE(shipColor(g.Me), shipColor(before.Me));
}
