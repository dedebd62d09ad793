// The window's colours (0x00BBGGRR) and what each look of the game's cells and
// bars is painted in. The game names a look; only the view knows its colour.
#pragma once

#include "core/GameState.h"

#include <array>

namespace tarnok {

constexpr Long SeaColor = 0xC0C000;       // RGB (0, 192, 192)
constexpr Long HighlightColor = 0x808000; // RGB (0, 128, 128)
constexpr Long BorderColor = 0x80FFFF;    // RGB (255, 255, 128)
constexpr Long CellTextColor = 0xFFFFFF;  // white
constexpr Long RedColor = 0xFF;           // RGB (255, 0, 0)
constexpr Long GreenColor = 0xFF00;       // RGB (0, 255, 0)
constexpr Long SystemColorBase = static_cast<Long>(0x80000000u);
constexpr Long ButtonTextSystemColor = SystemColorBase + 18; // desktop's button text

// The ship colours by index.
constexpr std::array<Long, ShipColorCount> ShipColorTable = {
    ButtonTextSystemColor, 0xFF0000, 0x8000, 0xC0, 0x4080, 0x800080};

// A colour index that slipped out of range must not index the table.
constexpr Long shipColorValue(Integer index) {
    if (index < 0 || index >= ShipColorCount) return ShipColorTable[0];
    return ShipColorTable[static_cast<size_t>(index)];
}
constexpr Long shipColor(const Side& side) {
    return shipColorValue(side.ValColor);
}

// A cell's mark and ground on its side.
constexpr Long cellFore(const CellLook& look) {
    return look.Shaded ? HighlightColor : CellTextColor;
}
constexpr Long cellBack(const CellLook& look, const Side& side) {
    switch (look.Paint) {
    case CellPaint::Highlight:
        return HighlightColor;
    case CellPaint::Ship:
        return shipColor(side);
    case CellPaint::Red:
        return RedColor;
    case CellPaint::Sea:
        break;
    }
    return SeaColor;
}

// The colour the placement blink lights my current bar in: the verdict's.
constexpr Long placeColor(const GameState& g) {
    return g.placeAllowed ? GreenColor : RedColor;
}

// The colour a bar of the side shows now.
constexpr Long barColor(const Side& side, int ship) {
    switch (side.Bar[static_cast<size_t>(ship)].Light) {
    case PlaceLight::Allowed:
        return GreenColor;
    case PlaceLight::Refused:
        return RedColor;
    case PlaceLight::Off:
        break;
    }
    return shipColor(side);
}

} // namespace tarnok
