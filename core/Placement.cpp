#include "Placement.h"

#include <QCoreApplication>

namespace tarnok {

namespace {

constexpr Single SeaRight = SeaLeft + CellPitch * 9 + CellSize; // 2835
constexpr Single SeaBottom = SeaTop + CellPitch * 9 + CellSize; // 2955

int stepOf(Direction dir) {
    return dir == Direction::Lying ? 1 : 10;
}

} // namespace

bool headInRange(int ship, int head, Direction dir) {
    if (ship < 0 || ship >= ShipCount || head < 0 || head >= CellCount) return false;
    const int n = ShipSize[static_cast<size_t>(ship)];
    if (dir == Direction::Lying) return columnOf(head) <= 10 - n;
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
        if (side.Place[static_cast<size_t>(cells[static_cast<size_t>(k)])] != -1) return false;
    return true;
}

bool zoneCovers(const TwipRect& bar, int cell) {
    const Single left = cellLeft(cell);
    const Single top = cellTop(cell);
    return left >= bar.Left - CellSize && left <= bar.Left + bar.Width &&
           top >= bar.Top - CellSize && top <= bar.Top + bar.Height;
}

void markPlace(Side& side, int except) {
    for (int i = 0; i < CellCount; ++i) {
        Integer value = -1;
        for (int j = 0; j < ShipCount; ++j) {
            if (j == except) continue;
            if (zoneCovers(side.Bar[static_cast<size_t>(j)].Rect, i)) {
                value = 0;
                break;
            }
        }
        side.Place[static_cast<size_t>(i)] = value;
    }
}

void CheckShipPlace(GameState& g, int ship) {
    Side& me = g.Me;
    me.CurCell = -1;
    MarkPlaceOthers(g);
    const TwipRect& bar = me.Bar[static_cast<size_t>(ship)].Rect;
    const Direction dir = me.ShipDir[static_cast<size_t>(ship)];
    // No early exit: where squares overlap, the later (right or lower) cell wins.
    for (int i = 0; i < CellCount; ++i) {
        if (me.Place[static_cast<size_t>(i)] != -1) continue;
        const Single left = cellLeft(i);
        const Single top = cellTop(i);
        const bool cornerInside = left <= bar.Left && bar.Left < left + CellSize &&
                                  top <= bar.Top && bar.Top < top + CellSize;
        if (cornerInside && canStand(me, ship, i, dir)) me.CurCell = static_cast<Integer>(i);
    }
    const bool allowed = me.CurCell != -1;
    g.StatusText[0] = allowed
                          ? QCoreApplication::translate("Tarnok", "Здесь корабль поместить можно")
                          : QCoreApplication::translate("Tarnok", "Здесь корабль поместить нельзя");
    g.placeAllowed = allowed;
}

bool fleetPlaced(const Side& side) {
    for (const ShipBar& b : side.Bar) {
        const TwipRect& r = b.Rect;
        if (!(r.Left >= SeaLeft && r.Left + r.Width <= SeaRight && r.Top >= SeaTop &&
              r.Top + r.Height <= SeaBottom))
            return false;
    }
    return true;
}

int headCellOf(const TwipRect& bar) {
    for (int i = 0; i < CellCount; ++i)
        if (cellLeft(i) == bar.Left && cellTop(i) == bar.Top) return i;
    return -1;
}

void swapBarSides(ShipBar& bar) {
    const Single w = bar.Rect.Width;
    bar.Rect.Width = bar.Rect.Height;
    bar.Rect.Height = w;
}

} // namespace tarnok
