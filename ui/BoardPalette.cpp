#include "BoardPalette.h"

#include "Twips.h"

#include <cmath>

namespace tarnok {

namespace {

// 0xRRGGBB as written in colour tools, to the window's 0x00BBGGRR.
constexpr Long rgb(std::uint32_t v) {
    return static_cast<Long>(((v & 0xFF) << 16) | (v & 0xFF00) | ((v >> 16) & 0xFF));
}

constexpr Long Black = 0;
constexpr Long White = 0xFFFFFF;

} // namespace

BoardPalette::BoardPalette(Look look, const Table& t)
    : look_(look), sea_(t.sea), highlight_(t.highlight), border_(t.border),
      borderText_(t.borderText), mark_(t.mark), shadedMark_(t.shadedMark), wound_(t.wound),
      allowed_(t.allowed), refused_(t.refused), aimOuter_(t.aimOuter), aimInner_(t.aimInner),
      ships_(t.ships), texts_(t.texts), inkByGround_(t.inkByGround) {}

const BoardPalette& BoardPalette::of(Look look) {
    if (look == Look::HighContrast) {
        // The ships start from the Okabe-Ito palette, moved within their hue
        // so that each keeps its menu name, stands 3.6 : 1 or more from the
        // white sea and from the yellow of a hit, and stays a CIEDE2000
        // distance of 16 or more from every other ship and from the sea, seen
        // normally and under full protanopia, deuteranopia and tritanopia
        // (Machado et al. 2009). Their texts are the same colours darkened
        // until the drawn strokes, thinned by antialiasing, still stand 4.5 : 1
        // on the window's ground. The placement blink lights pale sky blue
        // where a ship may stand and yellow where not: told apart under every
        // deficiency, unlike green and red, and both light enough to stand
        // 3 : 1 from every ship colour, the one the bar blinks from and the
        // one of the ships beside it. No colour can stand 3 : 1 from the white
        // sea as well as from the middle ships (blue, green, red): the bar's
        // black outline parts it from the sea.
        static const BoardPalette high(Look::HighContrast,
                                       Table{.sea = White,
                                             .highlight = rgb(0x767676),
                                             .border = BorderColor,
                                             .borderText = Black,
                                             .mark = Black,
                                             .shadedMark = Black,
                                             .wound = rgb(0xFFFF00),
                                             .allowed = rgb(0xA0FFFF),
                                             .refused = rgb(0xFFFF00),
                                             .aimOuter = rgb(0xFFFF00),
                                             .aimInner = Black,
                                             .ships = {Black, rgb(0x0060B0), rgb(0x00987A),
                                                       rgb(0xD55E00), rgb(0x8B3000), rgb(0x440050)},
                                             .texts = {Black, rgb(0x0060B0), rgb(0x006A55),
                                                       rgb(0x9A4200), rgb(0x8B3000), rgb(0x440050)},
                                             .inkByGround = true});
        return high;
    }
    static const BoardPalette standard(Look::Standard, Table{.sea = SeaColor,
                                                             .highlight = HighlightColor,
                                                             .border = BorderColor,
                                                             .borderText = Black,
                                                             .mark = CellTextColor,
                                                             .shadedMark = HighlightColor,
                                                             .wound = RedColor,
                                                             .allowed = GreenColor,
                                                             .refused = RedColor,
                                                             .aimOuter = rgb(0xFFFF00),
                                                             .aimInner = Black,
                                                             .ships = ShipColorTable,
                                                             .texts = ShipColorTable,
                                                             .inkByGround = false});
    return standard;
}

Long BoardPalette::shipColor(Integer index) const {
    // A colour index that slipped out of range must not index the table.
    if (index < 0 || index >= ShipColorCount) index = 0;
    return ships_[static_cast<size_t>(index)];
}

Long BoardPalette::sideText(const Side& side) const {
    const Integer index = side.ValColor < 0 || side.ValColor >= ShipColorCount ? 0 : side.ValColor;
    return texts_[static_cast<size_t>(index)];
}

Long BoardPalette::cellBack(const CellLook& look, const Side& side) const {
    switch (look.Paint) {
    case CellPaint::Highlight:
        return highlight_;
    case CellPaint::Ship:
        return shipColor(side);
    case CellPaint::Red:
        return wound_;
    case CellPaint::Sea:
        break;
    }
    return sea_;
}

Long BoardPalette::cellFore(const CellLook& look, const Side& side) const {
    if (!inkByGround_) return look.Shaded ? shadedMark_ : mark_;
    const QColor ground = toQColor(cellBack(look, side));
    return contrastRatio(ground, Qt::black) >= contrastRatio(ground, Qt::white) ? Black : White;
}

Long BoardPalette::barColor(const Side& side, int ship) const {
    switch (side.Bar[static_cast<size_t>(ship)].Light) {
    case PlaceLight::Allowed:
        return allowed_;
    case PlaceLight::Refused:
        return refused_;
    case PlaceLight::Off:
        break;
    }
    return shipColor(side);
}

double relativeLuminance(const QColor& c) {
    auto channel = [](int v) {
        const double s = v / 255.0;
        return s <= 0.04045 ? s / 12.92 : std::pow((s + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * channel(c.red()) + 0.7152 * channel(c.green()) + 0.0722 * channel(c.blue());
}

double contrastRatio(const QColor& a, const QColor& b) {
    const double la = relativeLuminance(a);
    const double lb = relativeLuminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

} // namespace tarnok
