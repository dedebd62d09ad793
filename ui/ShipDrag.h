// The ship bars as the window draws them, in twips: their homes below the sea,
// the drag of one of mine by the pointer, and the cells under a dragged bar's
// corner, which the game judges. The game knows where a ship stands (a head
// cell and a direction, or at home); where its bar is drawn is the view's.
#pragma once

#include "BoardGeometry.h"
#include "core/Placement.h"

#include <array>

namespace tarnok {

// The first cell (index order) whose Left and Top equal the bar's; -1 if none.
constexpr int headCellOf(const TwipRect& bar) {
    for (int i = 0; i < CellCount; ++i)
        if (cellLeft(i) == bar.Left && cellTop(i) == bar.Top) return i;
    return -1;
}

// The cells whose square holds the bar's top-left corner, in index order (the
// squares overlap, so a corner may lie in up to four).
inline HeadChoices cellsUnderCorner(const TwipRect& bar) {
    HeadChoices heads;
    for (int i = 0; i < CellCount; ++i) {
        const Single left = cellLeft(i);
        const Single top = cellTop(i);
        if (left <= bar.Left && bar.Left < left + CellSize && top <= bar.Top &&
            bar.Top < top + CellSize)
            heads.add(i);
    }
    return heads;
}

class ShipDrag {
public:
    // Where the bars stand at home; the window takes them from its bars' places.
    std::array<Single, ShipCount> homeLeft = DefaultShipHomeLeft;
    std::array<Single, ShipCount> homeTop = DefaultShipHomeTop;

    // Where bar `ship` of a side is drawn: at its head cell or home, or under
    // the pointer while it is my ship in hand.
    TwipRect barRect(const GameState& g, const Side& side, int ship) const {
        TwipRect r = restRect(side, ship);
        if (&side == &g.Me && g.dragging && ship == g.Me.CurShip) {
            r.Left = left_;
            r.Top = top_;
        }
        return r;
    }
    // Where every bar of a side is drawn.
    std::array<TwipRect, ShipCount> barRects(const GameState& g, const Side& side) const {
        std::array<TwipRect, ShipCount> rects{};
        for (int i = 0; i < ShipCount; ++i)
            rects[static_cast<size_t>(i)] = barRect(g, side, i);
        return rects;
    }

    // Where bar `ship` of a side is drawn when not in hand.
    TwipRect restRect(const Side& side, int ship) const {
        if (ship < 0 || ship >= ShipCount) return {};
        const auto k = static_cast<size_t>(ship);
        TwipRect r = barSize(ship, side.ShipDir[k]);
        const int head = side.Bar[k].Head;
        if (head != AtHome) {
            r.Left = cellLeft(head);
            r.Top = cellTop(head);
        } else {
            r.Left = homeLeft[k];
            r.Top = homeTop[k];
        }
        return r;
    }

    // The point of the bar in hand that the pointer holds, inside the bar.
    Single mouseX() const { return mouseX_; }
    Single mouseY() const { return mouseY_; }

    // Whether a press at (x, y) twips inside bar `ship` falls strictly within it.
    bool onBar(const GameState& g, int ship, Single x, Single y) const {
        const TwipRect r = barRect(g, g.Me, ship);
        return x > 0 && x < r.Width && y > 0 && y < r.Height;
    }
    // The cells under the corner of my bar `ship` where it is drawn now.
    HeadChoices headsUnder(const GameState& g, int ship) const {
        return cellsUnderCorner(barRect(g, g.Me, ship));
    }

    // My bar `ship` was taken up by a press at (x, y) inside it, where it stood.
    void take(const GameState& g, int ship, Single x, Single y) {
        const TwipRect r = restRect(g.Me, ship);
        mouseX_ = x;
        mouseY_ = y;
        left_ = r.Left;
        top_ = r.Top;
    }
    // The pointer is at (x, y) inside the bar in hand: the held point stays under it.
    void follow(Single x, Single y) {
        left_ += x - mouseX_;
        top_ += y - mouseY_;
    }

private:
    Single mouseX_ = 0;
    Single mouseY_ = 0;
    Single left_ = 0;
    Single top_ = 0;
};

} // namespace tarnok
