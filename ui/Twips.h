// Twips and colours at the drawing boundary: the game keeps geometry in twips
// (15 to a logical pixel) and colours as 0x00BBGGRR; only the window converts.
#pragma once

#include "BoardGeometry.h"
#include "Colors.h"

#include <QApplication>
#include <QColor>
#include <QPalette>
#include <QRect>

#include <cmath>

namespace tarnok {

constexpr double TwipsPerPixel = 15.0;

inline int px(double twips) {
    return static_cast<int>(std::lround(twips / TwipsPerPixel));
}
inline double twips(int pixels) {
    return pixels * TwipsPerPixel;
}

inline QRect pxRect(double left, double top, double width, double height) {
    return QRect(px(left), px(top), px(width), px(height));
}
inline QRect pxRect(const TwipRect& r) {
    return pxRect(r.Left, r.Top, r.Width, r.Height);
}

// 0x00BBGGRR to QColor; 0x80000000 + n is the desktop's system colour n.
inline QColor toQColor(Long value) {
    if (value == ButtonTextSystemColor) return QApplication::palette().color(QPalette::ButtonText);
    const auto v = static_cast<std::uint32_t>(value);
    return QColor(static_cast<int>(v & 0xFF), static_cast<int>((v >> 8) & 0xFF),
                  static_cast<int>((v >> 16) & 0xFF));
}

} // namespace tarnok
