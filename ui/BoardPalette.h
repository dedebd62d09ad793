// The colours the seas, the bars, the aim and a side's texts are drawn in, for
// each look of the window. The drawing asks the palette of the look chosen; the
// standard look answers with the colours of Colors.h, the same numbers.
#pragma once

#include "Colors.h"

#include <QColor>

#include <array>

namespace tarnok {

enum class Look { Standard, HighContrast };

class BoardPalette {
public:
    static const BoardPalette& of(Look look);

    Look look() const { return look_; }

    // Colours as 0x00BBGGRR; the system colour of Colors.h is kept as its
    // number, toQColor turns it into the desktop's.
    Long sea() const { return sea_; }
    Long border() const { return border_; }
    Long borderText() const { return borderText_; }
    Long shipColor(Integer index) const;
    Long shipColor(const Side& side) const { return shipColor(side.ValColor); }
    // The side's caption, statistics and chat text.
    Long sideText(const Side& side) const;
    // A cell's mark and ground on its side.
    Long cellFore(const CellLook& look, const Side& side) const;
    Long cellBack(const CellLook& look, const Side& side) const;
    // The colour a bar of the side shows now.
    Long barColor(const Side& side, int ship) const;

    // The aim's two rings, the outer one against the cell's black border.
    QColor aimOuter() const { return toQColorLocal(aimOuter_); }
    QColor aimInner() const { return toQColorLocal(aimInner_); }

private:
    struct Table {
        Long sea, highlight, border, borderText, mark, shadedMark, wound, allowed, refused,
            aimOuter, aimInner;
        std::array<Long, ShipColorCount> ships;
        std::array<Long, ShipColorCount> texts;
        // Marks are black or white, whichever stands out more from their ground.
        bool inkByGround;
    };
    BoardPalette(Look look, const Table& t);
    static QColor toQColorLocal(Long v) {
        return QColor(static_cast<int>(v & 0xFF), static_cast<int>((v >> 8) & 0xFF),
                      static_cast<int>((v >> 16) & 0xFF));
    }

    Look look_;
    Long sea_, highlight_, border_, borderText_, mark_, shadedMark_, wound_, allowed_, refused_,
        aimOuter_, aimInner_;
    std::array<Long, ShipColorCount> ships_;
    std::array<Long, ShipColorCount> texts_;
    bool inkByGround_;
};

// WCAG 2 relative luminance of an sRGB colour and the contrast ratio of two.
double relativeLuminance(const QColor& c);
double contrastRatio(const QColor& a, const QColor& b);

} // namespace tarnok
