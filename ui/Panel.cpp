/*
 * Draws the etched border with its caption, and the separate etched line, in strokes whose
 * thickness follows the document's zoom. The setters only store a value and ask for a repaint when
 * it differs; paintEvent works everything out afresh from the font, palette and zoom.
 */
#include "Panel.h"

#include "Zoom.h"

#include <QPainter>

namespace tarnok {

// The caption's colour is read from the palette once, here; after that only setCaptionColor
// changes it.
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
    // The frame starts half a text line down, so the caption sits across its top edge: a font
    // height of 16 puts it at 8.
    const int top = fm.height() / 2;
    // The etched frame: a dark and a light line, each a pixel of the document.
    const double zoom = zoomOf(this);
    const int w = lineWidth(zoom);
    // The light outline is this one shifted by w, so w is left free at the right and bottom;
    // otherwise it would be cut off.
    const QRect r = rect().adjusted(0, top, -w, -w);
    drawOutline(p, r, w, palette().color(QPalette::Dark));
    drawOutline(p, r.translated(w, w), w, palette().color(QPalette::Light));
    if (caption_.isEmpty()) return;
    const int textWidth = fm.horizontalAdvance(caption_);
    const QRect textRect(zoomed(6, zoom), 0, textWidth + zoomed(4, zoom), fm.height());
    // Covers the frame behind the caption, so it must follow both outlines and precede the text.
    p.fillRect(textRect, palette().color(QPalette::Window));
    p.setPen(captionColor_);
    p.drawText(textRect, Qt::AlignCenter, caption_);
}

EtchedLine::EtchedLine(QWidget* parent, bool horizontal)
    : QWidget(parent), horizontal_(horizontal) {}

void EtchedLine::paintEvent(QPaintEvent*) {
    QPainter p(this);
    // A dark and a light line, each a pixel of the document.
    const int w = lineWidth(zoomOf(this));
    const QColor dark = palette().color(QPalette::Dark);
    const QColor light = palette().color(QPalette::Light);
    if (horizontal_) {
        p.fillRect(0, 0, width(), w, dark);
        p.fillRect(0, w, width(), w, light);
    } else {
        p.fillRect(0, 0, w, height(), dark);
        p.fillRect(w, 0, w, height(), light);
    }
}

} // namespace tarnok
