/*
 * Draws etched frames and lines from two palette colours, a dark stroke and a light one shifted by
 * one pixel, and repaints a panel only when its caption or caption colour really changes.
 */
#include "Panel.h"

#include <QPainter>

namespace tarnok {

// The caption colour is read from the palette once, here; a later palette change does not alter
// it.
Panel::Panel(QWidget* parent, const QString& name, const QString& caption, bool framed)
    : QWidget(parent), caption_(caption), captionColor_(palette().color(QPalette::WindowText)),
      framed_(framed) {
    setObjectName(name);
    setMouseTracking(true);
}

void Panel::setCaption(const QString& caption) {
    if (caption_ == caption) return;
    caption_ = caption;
    update();
}

void Panel::setCaptionColor(const QColor& color) {
    if (captionColor_ == color) return;
    captionColor_ = color;
    update();
}

void Panel::paintEvent(QPaintEvent*) {
    if (!framed_) return;
    QPainter p(this);
    const QFontMetrics fm(font());
    const int top = fm.height() / 2;
    // The top edge drops by half the text height so that it runs behind the middle of the caption.
    // The right and bottom keep room for both strokes: in a panel 100 wide the dark one spans 0 to
    // 98 and the light one 1 to 99.
    const QRect r = rect().adjusted(0, top, -2, -2);
    const QColor dark = palette().color(QPalette::Dark);
    const QColor light = palette().color(QPalette::Light);
    p.setPen(dark);
    p.drawRect(r);
    p.setPen(light);
    p.drawRect(r.translated(1, 1));
    if (caption_.isEmpty()) return;
    const int textWidth = fm.horizontalAdvance(caption_);
    const QRect textRect(6, 0, textWidth + 4, fm.height());
    // Wipes the border behind the caption, so it must come after both rectangles and before the
    // text.
    p.fillRect(textRect, palette().color(QPalette::Window));
    p.setPen(captionColor_);
    p.drawText(textRect, Qt::AlignCenter, caption_);
}

EtchedLine::EtchedLine(QWidget* parent, bool horizontal)
    : QWidget(parent), horizontal_(horizontal) {}

void EtchedLine::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setPen(palette().color(QPalette::Dark));
    if (horizontal_) {
        p.drawLine(0, 0, width() - 1, 0);
        p.setPen(palette().color(QPalette::Light));
        p.drawLine(0, 1, width() - 1, 1);
    } else {
        p.drawLine(0, 0, 0, height() - 1);
        p.setPen(palette().color(QPalette::Light));
        p.drawLine(1, 0, 1, height() - 1);
    }
}

} // namespace tarnok
