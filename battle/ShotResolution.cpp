/*
 * Turns a shot into marks, closed cells and counts on one Side, by two routes. shotAt has the
 * fleet: it finds the ship on the cell, decides the result itself and passes it through Cell to
 * the switch that does the counting. shotProven is handed the result and fits a sunk ship to a
 * free bar. Both write the cell's result first and then call markKnownEmpty, which relabels the
 * taken cells that have none. woundBlinkTick works from the wounded cells either route leaves
 * behind.
 */
#include "ShotResolution.h"

#include "core/Placement.h"

#include <algorithm>

namespace tarnok {

namespace {

bool validCell(int cell) {
    return cell >= 0 && cell < CellCount;
}

// The cells of `ship` from its head onwards; 0 when it stands at home or
// would leave the sea.
int cellsOfShip(const Side& side, int ship, std::array<int, 4>& cells) {
    const int head = side.Bar[static_cast<size_t>(ship)].Head;
    const Direction dir = side.ShipDir[static_cast<size_t>(ship)];
    if (!validCell(head) || !headInRange(ship, head, dir)) return 0;
    return shipCells(ship, head, dir, cells);
}

// The ship that stands on the cell; ships at home stand on none.
int shipCovering(const Side& side, int cell) {
    for (int s = 0; s < ShipCount; ++s) {
        std::array<int, 4> cells{};
        const int n = cellsOfShip(side, s, cells);
        // The search ends at n because a ship at home gives n = 0 and an array of zeros, which
        // would otherwise claim cell 0.
        if (std::find(cells.begin(), cells.begin() + n, cell) != cells.begin() + n) return s;
    }
    return -1;
}

// Every cell taken out of play (shot at, or beside a sunk ship) that shows
// nothing yet is known to be empty; shown as such when `showEmpty`.
void markKnownEmpty(GameState& g, Side& side, bool showEmpty) {
    for (int i = 0; i < CellCount; ++i) {
        const auto c = static_cast<size_t>(i);
        if (side.Shot[c] == ShotTaken && side.Cell[c] == CellUnknown) {
            side.Cell[c] = CellKnownEmpty;
            side.Look[c].Shaded = true;
        }
    }
    // This goes over both seas, and with showEmpty off it reopens the adversary's known-empty
    // cells, a ring closed a moment ago included.
    ShowEmptyCells(g, showEmpty);
}

} // namespace

int shipRing(int ship, int head, Direction dir, std::array<int, 14>& ring) {
    if (ship < 0 || ship >= ShipCount || !validCell(head)) return 0;
    const int n = ShipSize[static_cast<size_t>(ship)];
    const bool lying = dir == Direction::Lying;
    const int row0 = rowOf(head);
    const int col0 = columnOf(head);
    const int row1 = lying ? row0 : row0 + n - 1;
    const int col1 = lying ? col0 + n - 1 : col0;
    if (row1 > 9 || col1 > 9) // the ship would leave the sea; it has no ring
        return 0;

    int count = 0;
    // The ship's rectangle is widened by one cell each way and clipped to the sea. A lying
    // three-cell ship with head 0 spans rows 0..1 and columns 0..3: 8 cells less its own 3 leave a
    // ring of 5. A lying four-cell ship in mid-sea gives 3 * 6 - 4 = 14, the array's full size.
    for (int r = std::max(row0 - 1, 0); r <= std::min(row1 + 1, 9); ++r)
        for (int c = std::max(col0 - 1, 0); c <= std::min(col1 + 1, 9); ++c) {
            const bool own = r >= row0 && r <= row1 && c >= col0 && c <= col1;
            if (!own) ring[static_cast<size_t>(count++)] = r * 10 + c;
        }
    return count;
}

void shotAt(GameState& g, Side& side, int cell, bool showEmpty) {
    if (!validCell(cell)) return;
    const auto at = static_cast<size_t>(cell);
    // A cell resolved before would be counted twice and could revive a sunk ship.
    if (side.Cell[at] >= CellMiss) return;

    // The result must be in place before markKnownEmpty runs: the caller has already taken this
    // cell, so left unknown it would be labelled known-empty. A hit overwrites the miss below.
    side.Cell[at] = CellMiss;
    const int ship = shipCovering(side, cell);

    if (ship >= 0) {
        side.Cell[at] = CellWounded;
        side.CurShip = static_cast<Integer>(ship);

        // A one-cell ship goes down with its first hit; a longer one when all
        // its cells are wounded.
        std::array<int, 4> cells{cell};
        const int n = ship >= 6 ? 1 : cellsOfShip(side, ship, cells);
        // std::all_of is true for an empty range, so n > 0 keeps a ship without cells from
        // counting as sunk.
        const bool sunk = n > 0 && std::all_of(cells.begin(), cells.begin() + n, [&](int c) {
                              return side.Cell[static_cast<size_t>(c)] == CellWounded;
                          });

        if (sunk) {
            for (int k = 0; k < n; ++k) {
                const auto c = static_cast<size_t>(cells[static_cast<size_t>(k)]);
                side.Cell[c] = CellKilled;
                side.Look[c].Text = MarkKilled;
                side.Look[c].Paint = CellPaint::Ship;
            }
            std::array<int, 14> ring{};
            const int head = cells[0];
            const int r = shipRing(ship, head, side.ShipDir[static_cast<size_t>(ship)], ring);
            for (int k = 0; k < r; ++k)
                side.Shot[static_cast<size_t>(ring[static_cast<size_t>(k)])] = ShotTaken;
        }
    }

    markKnownEmpty(g, side, showEmpty);

    GameStatus& st = side.Status;
    ++st.Shots;
    switch (side.Cell[at]) {
    case CellMiss:
        side.Look[at].Text = MarkMiss;
        side.Look[at].Shaded = true;
        side.Look[at].Paint = CellPaint::Sea;
        ++st.Misses;
        break;
    case CellWounded: {
        side.Look[at].Text = MarkWound;
        side.Look[at].Paint = CellPaint::Ship;
        ++st.Hits;
        Integer& hits = side.ShipHits[static_cast<size_t>(ship)];
        // Only the first hit moves a ship into the wounded count. A three-cell ship hit three
        // times takes ShipsWounded 0, 1, 1, 0, and ShipsKilled rises with the last hit.
        if (hits == ShipIntact) ++st.ShipsWounded;
        hits = ShipHit;
        break;
    }
    case CellKilled: {
        Integer& hits = side.ShipHits[static_cast<size_t>(ship)];
        // A one-cell ship is still intact here and was never counted as wounded, so nothing is
        // taken back.
        if (hits == ShipHit) --st.ShipsWounded;
        hits = ShipSunk;
        ++st.Hits;
        ++st.ShipsKilled;
        break;
    }
    default:
        break;
    }
    st.ShipsWhole = static_cast<Integer>(10 - st.ShipsWounded - st.ShipsKilled);
}

namespace {

// The wounded ships: groups of wounded cells touching by a side or a corner
// (ships never touch, so each group is one ship).
Integer woundedShips(const Side& side) {
    std::array<bool, CellCount> seen{};
    Integer groups = 0;
    for (int i = 0; i < CellCount; ++i) {
        if (seen[static_cast<size_t>(i)] || side.Cell[static_cast<size_t>(i)] != CellWounded)
            continue;
        ++groups;
        std::vector<int> open{i};
        seen[static_cast<size_t>(i)] = true;
        while (!open.empty()) {
            const int c = open.back();
            open.pop_back();
            for (int dr = -1; dr <= 1; ++dr)
                for (int dc = -1; dc <= 1; ++dc) {
                    const int r = rowOf(c) + dr, k = columnOf(c) + dc;
                    // Row and column are checked separately because the cell number alone would
                    // wrap: right of cell 19 is column 10, and 1 * 10 + 10 = 20 is the start of
                    // the next row.
                    if (r < 0 || r > 9 || k < 0 || k > 9) continue;
                    const auto n = static_cast<size_t>(r * 10 + k);
                    if (seen[n] || side.Cell[n] != CellWounded) continue;
                    // Marked when pushed, not when popped, so that no cell enters the stack twice.
                    seen[n] = true;
                    open.push_back(static_cast<int>(n));
                }
        }
    }
    return groups;
}

} // namespace

void shotProven(GameState& g, Side& side, const ProvenShot& shot, bool showEmpty) {
    const int cell = shot.cell;
    if (!validCell(cell)) return;
    const auto at = static_cast<size_t>(cell);
    if (side.Cell[at] >= CellMiss) return;
    GameStatus& st = side.Status;
    ++st.Shots;
    if (shot.result == CellMiss) {
        side.Cell[at] = CellMiss;
        side.Look[at].Text = MarkMiss;
        side.Look[at].Shaded = true;
        side.Look[at].Paint = CellPaint::Sea;
        ++st.Misses;
    } else if (shot.result == CellWounded) {
        side.Cell[at] = CellWounded;
        side.Look[at].Text = MarkWound;
        side.Look[at].Paint = CellPaint::Ship;
        ++st.Hits;
    } else {
        ++st.Hits;
        ++st.ShipsKilled;
        std::vector<int> cells = shot.sunk;
        // Sorting puts the left or top end first, which becomes the head. Cells 43, 23, 33 become
        // 23, 33, 43: the head is 23, and rows 2 and 3 differ, so the ship is standing.
        std::sort(cells.begin(), cells.end());
        for (int c : cells) {
            side.Cell[static_cast<size_t>(c)] = CellKilled;
            side.Look[static_cast<size_t>(c)].Text = MarkKilled;
            side.Look[static_cast<size_t>(c)].Paint = CellPaint::Ship;
        }
        const int size = static_cast<int>(cells.size());
        for (int s = 0; s < ShipCount; ++s) {
            const auto k = static_cast<size_t>(s);
            // Setting ShipHits to ShipSunk also reserves the bar, so the next sunk ship of the
            // same length takes another one.
            if (ShipSize[k] != size || side.ShipHits[k] == ShipSunk) continue;
            side.ShipHits[k] = ShipSunk;
            side.CurShip = static_cast<Integer>(s);
            side.ShipCell[k] = static_cast<Integer>(cells.front());
            side.Bar[k].Head = static_cast<Integer>(cells.front());
            side.ShipDir[k] = size > 1 && rowOf(cells[0]) != rowOf(cells[1]) ? Direction::Standing
                                                                             : Direction::Lying;
            break;
        }
        for (int c : shot.ring)
            if (validCell(c)) side.Shot[static_cast<size_t>(c)] = ShotTaken;
    }
    markKnownEmpty(g, side, showEmpty);
    // A proven wound does not tell which ship it struck, so the wounded ships are recounted from
    // the sea. This comes after the kill is marked, when the sunk ship's cells no longer count as
    // wounded.
    st.ShipsWounded = woundedShips(side);
    st.ShipsWhole = static_cast<Integer>(10 - st.ShipsWounded - st.ShipsKilled);
}

void ShowEmptyCells(GameState& g, bool showEmpty) {
    const char16_t mark = showEmpty ? MarkEmpty : MarkNone;
    for (int i = 0; i < CellCount; ++i) {
        const auto c = static_cast<size_t>(i);
        // My sea keeps its shot map: the computer never fires at a known-empty cell.
        if (g.Me.Cell[c] == CellKnownEmpty) g.Me.Look[c].Text = mark;
        if (g.Adver.Cell[c] == CellKnownEmpty) {
            g.Adver.Look[c].Text = mark;
            // Cell stays known-empty while Shot is reopened, so switching the display on again
            // finds the same cells and closes them.
            g.Adver.Shot[c] = showEmpty ? ShotTaken : ShotOpen;
        }
    }
}

void woundBlinkTick(GameState& g) {
    const auto firstWounded = [](const Side& side) {
        const auto it = std::find(side.Cell.begin(), side.Cell.end(), CellWounded);
        return it == side.Cell.end() ? -1 : static_cast<int>(it - side.Cell.begin());
    };

    const Side* refSide = &g.Me;
    int ref = firstWounded(g.Me);
    if (ref < 0) {
        refSide = &g.Adver;
        ref = firstWounded(g.Adver);
    }
    if (ref < 0) return;

    // One wounded cell, from my sea if it has any, sets the phase for both seas. A fresh wound
    // starts in the ship's paint and may be out of step, so every wounded cell gets the same new
    // paint instead of each flipping its own.
    const bool showingShip = refSide->Look[static_cast<size_t>(ref)].Paint == CellPaint::Ship;
    const CellPaint paint = showingShip ? CellPaint::Red : CellPaint::Ship;
    for (Side* side : {&g.Me, &g.Adver})
        for (int i = 0; i < CellCount; ++i)
            if (side->Cell[static_cast<size_t>(i)] == CellWounded)
                side->Look[static_cast<size_t>(i)].Paint = paint;
}

} // namespace tarnok
