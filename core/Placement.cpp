/*
 * Decides where ships may stand. markPlace turns the ships' heads and directions into a map of
 * blocked cells, and canStand tests a ship's cells against that map, so the map has to be rebuilt
 * after a ship moves or turns. judgeShip does both for the ship in hand and leaves the result in
 * the state, while mayStand answers the same question without changing the side.
 */
#include "Placement.h"

#include <QCoreApplication>

#include <algorithm>

namespace tarnok {

namespace {

int stepOf(Direction dir) {
    return dir == Direction::Lying ? 1 : 10;
}

} // namespace

bool headInRange(int ship, int head, Direction dir) {
    if (ship < 0 || ship >= ShipCount || head < 0 || head >= CellCount) return false;
    const int n = ShipSize[static_cast<size_t>(ship)];
    if (dir == Direction::Lying) return columnOf(head) <= 10 - n;
    // The last cell, head + 10 * (n - 1), must not pass 99: a standing ship of four may start at
    // 69 and reach 99, but not at 70.
    return head <= 99 - 10 * (n - 1);
}

int shipCells(int ship, int head, Direction dir, std::array<int, 4>& cells) {
    const int n = ShipSize[static_cast<size_t>(ship)];
    const int step = stepOf(dir);
    for (int k = 0; k < n; ++k)
        cells[static_cast<size_t>(k)] = head + k * step;
    return n;
}

bool canStand(const Side& side, int ship, int head, Direction dir) {
    if (!headInRange(ship, head, dir)) return false;
    std::array<int, 4> cells{};
    const int n = shipCells(ship, head, dir, cells);
    for (int k = 0; k < n; ++k)
        if (side.Place[static_cast<size_t>(cells[static_cast<size_t>(k)])] != PlaceFree)
            return false;
    return true;
}

bool mayStand(const Side& side, int ship, int head, Direction dir) {
    // Works on a copy, so the side's own map stays as its last rebuild left it.
    Side others = side;
    markPlace(others, ship);
    return canStand(others, ship, head, dir);
}

void markPlace(Side& side, int except) {
    side.Place.fill(PlaceFree);
    for (int j = 0; j < ShipCount; ++j) {
        const int head = side.Bar[static_cast<size_t>(j)].Head;
        if (j == except || head < 0 || head >= CellCount) continue;
        const bool lying = side.ShipDir[static_cast<size_t>(j)] == Direction::Lying;
        const int n = ShipSize[static_cast<size_t>(j)];
        const int row1 = lying ? rowOf(head) : rowOf(head) + n - 1;
        const int col1 = lying ? columnOf(head) + n - 1 : columnOf(head);
        // Clamping to 0..9 keeps the ring on the sea; without it column 10 would spill into the
        // next row. A lying ship of four at head 0 blocks rows 0..1 and columns 0..4.
        for (int r = std::max(rowOf(head) - 1, 0); r <= std::min(row1 + 1, 9); ++r)
            for (int c = std::max(columnOf(head) - 1, 0); c <= std::min(col1 + 1, 9); ++c)
                side.Place[static_cast<size_t>(r * 10 + c)] = 0;
    }
}

void judgeShip(GameState& g, int ship, const HeadChoices& heads) {
    Side& me = g.Me;
    me.CurCell = -1;
    MarkPlaceOthers(g);
    const Direction dir = me.ShipDir[static_cast<size_t>(ship)];
    for (int k = 0; k < heads.count; ++k) {
        const int head = heads.cells[static_cast<size_t>(k)];
        // No early exit, so a later fitting head replaces an earlier one; with no heads at all
        // CurCell stays -1 and the drop is refused.
        if (canStand(me, ship, head, dir)) me.CurCell = static_cast<Integer>(head);
    }
    const bool allowed = me.CurCell != NoCell;
    g.StatusText[0] = allowed
                          ? QCoreApplication::translate("Tarnok", "Здесь корабль поместить можно")
                          : QCoreApplication::translate("Tarnok", "Здесь корабль поместить нельзя");
    g.placeAllowed = allowed;
}

bool fleetPlaced(const Side& side) {
    for (const ShipBar& b : side.Bar)
        if (b.Head == AtHome) return false;
    return true;
}

} // namespace tarnok
