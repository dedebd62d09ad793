// Hand-made positions for the battle tests: a fresh game and ships put
// straight onto a sea by their head cell and direction.
#pragma once

#include "core/GameState.h"

#include <QList>

#include <initializer_list>

namespace tarnok::test {

using enum Direction; // Lying, Standing

constexpr Integer MeColorIndex = 1;    // blue 0xFF0000
constexpr Integer AdverColorIndex = 3; // red 0xC0

inline void putHome(Side& side, int ship) {
    const auto s = static_cast<size_t>(ship);
    side.ShipDir[s] = Lying;
    side.Bar[s].Head = AtHome;
}

inline void freshSide(Side& side, Integer color) {
    side.Place.fill(-1);
    side.Shot.fill(0);
    side.Cell.fill(CellUnknown);
    side.Look.fill(CellLook{});
    side.ShipHits.fill(0);
    for (int s = 0; s < ShipCount; ++s)
        putHome(side, s);
    side.CurCell = -1;
    side.CurShip = 0;
    side.ValColor = color;
    side.Status = GameStatus{};
}

// A game in battle against the computer with every ship of both sides at home.
inline GameState freshGame() {
    GameState g;
    freshSide(g.Me, MeColorIndex);
    freshSide(g.Adver, AdverColorIndex);
    g.gameMode = GameMode::Computer;
    g.gameOn = true;
    return g;
}

// Stand a ship on the sea with its bar on the head cell, as placement leaves it.
inline void placeShip(Side& side, int ship, int head, Direction dir) {
    const auto s = static_cast<size_t>(ship);
    side.ShipDir[s] = dir;
    side.Bar[s].Head = static_cast<Integer>(head);
}

struct ShipAt {
    int Head;
    Direction Dir;
};

// Ten ships, index order, on one side.
inline void placeFleet(Side& side, std::initializer_list<ShipAt> fleet) {
    int ship = 0;
    for (const ShipAt& at : fleet)
        placeShip(side, ship++, at.Head, at.Dir);
}

inline QList<int> cellsInState(const Side& side, Integer state) {
    QList<int> cells;
    for (int i = 0; i < CellCount; ++i)
        if (side.Cell[static_cast<size_t>(i)] == state) cells << i;
    return cells;
}

} // namespace tarnok::test
