// Helpers shared by the core tests: putting ships on cells and an independent
// judge of a fleet from its bars as the view draws them.
#pragma once

#include "core/GameState.h"
#include "core/NewGame.h"
#include "ui/ShipDrag.h"

#include <QString>

#include <cstdlib>

namespace tarnok::test {

using enum Direction; // Lying, Standing

// A fresh game in the placing phase against the computer.
inline GameState placingGame() {
    GameState g;
    g.Me.ShipDir.fill(Direction::Lying);
    g.Adver.ShipDir.fill(Direction::Lying);
    resetForNewGame(g);
    g.gameMode = GameMode::Computer;
    return g;
}

// Put ship `ship` of `side` on head cell `head` in direction `dir`.
inline void putShip(Side& side, int ship, int head, Direction dir) {
    side.ShipDir[static_cast<size_t>(ship)] = dir;
    side.Bar[static_cast<size_t>(ship)].Head = static_cast<Integer>(head);
}

// Where the view draws bar `ship` of a side at rest.
inline TwipRect barAt(const Side& side, int ship) {
    return ShipDrag{}.restRect(side, ship);
}

// True when cells a and b are the same or touch by a side or a corner.
inline bool touching(int a, int b) {
    return std::abs(a / 10 - b / 10) <= 1 && std::abs(a % 10 - b % 10) <= 1;
}

// Whether the whole fleet of `side` stands legally on its sea, judged from the
// bars in cell terms. On failure `why` says what is wrong.
inline bool fleetLegal(const Side& side, QString* why) {
    std::array<int, CellCount> owner{};
    owner.fill(-1);
    for (int i = 0; i < ShipCount; ++i) {
        const TwipRect r = barAt(side, i);
        const int n = ShipSize[static_cast<size_t>(i)];
        const bool lying = side.ShipDir[static_cast<size_t>(i)] == Lying;
        const int col = static_cast<int>(r.Left - 420) / 240;
        const int row = static_cast<int>(r.Top - 540) / 240;
        if (r.Left != 420 + 240 * col || r.Top != 540 + 240 * row || col < 0 || col > 9 ||
            row < 0 || row > 9) {
            *why = QStringLiteral("ship %1 not on a cell corner").arg(i);
            return false;
        }
        const double w = lying ? 240 * n + 15 : 255;
        const double h = lying ? 255 : 240 * n + 15;
        if (r.Width != w || r.Height != h) {
            *why = QStringLiteral("ship %1 bar size does not match its direction").arg(i);
            return false;
        }
        if ((lying && col + n > 10) || (!lying && row + n > 10)) {
            *why = QStringLiteral("ship %1 leaves the sea").arg(i);
            return false;
        }
        for (int k = 0; k < n; ++k) {
            const int cell = lying ? row * 10 + col + k : (row + k) * 10 + col;
            for (int c = 0; c < CellCount; ++c)
                if (owner[static_cast<size_t>(c)] != -1 && owner[static_cast<size_t>(c)] != i &&
                    touching(c, cell)) {
                    *why = QStringLiteral("ship %1 touches ship %2")
                               .arg(i)
                               .arg(owner[static_cast<size_t>(c)]);
                    return false;
                }
            owner[static_cast<size_t>(cell)] = i;
        }
    }
    return true;
}

} // namespace tarnok::test
