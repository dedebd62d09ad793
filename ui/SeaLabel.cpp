#include "SeaLabel.h"

#include "SeaAccessible.h"
#include "Zoom.h"

#include <QAccessible>
#include <QPainter>

namespace tarnok {

SeaLabel::SeaLabel(QWidget* parent, const QString& name, bool border)
    : QWidget(parent), border_(border) {
    setObjectName(name);
    setMouseTracking(true);
    // Every pixel is painted by paintEvent (or left to the panel when not opaque).
    setAttribute(Qt::WA_OpaquePaintEvent, true);
}

void SeaLabel::setText(const QString& text) {
    if (text == text_) return;
    text_ = text;
    update();
    updateGeometry();
    if (tellsText_ && accessibilityListening()) {
        QAccessibleEvent ev(this, QAccessible::NameChanged);
        tellAccessibility(&ev);
    }
}

void SeaLabel::setAlignment(Qt::Alignment alignment) {
    if (alignment == alignment_) return;
    alignment_ = alignment;
    update();
}

// An unset colour equals no given one, so the first call always stores both.
void SeaLabel::setColors(const QColor& fore, const QColor& back) {
    if (fore_ == fore && back_ == back) return;
    fore_ = fore;
    back_ = back;
    update();
}

// The background is passed as the colour now in force, so an inherited one becomes fixed and stops
// following the palette; setBack() does the same to the text colour.
void SeaLabel::setFore(const QColor& fore) {
    setColors(fore, this->back());
}
void SeaLabel::setBack(const QColor& back) {
    setColors(this->fore(), back);
}
QColor SeaLabel::fore() const {
    return fore_ ? *fore_ : palette().color(QPalette::WindowText);
}
QColor SeaLabel::back() const {
    return back_ ? *back_ : palette().color(QPalette::Window);
}

void SeaLabel::setOpaque(bool opaque) {
    if (opaque == opaque_) return;
    opaque_ = opaque;
    // The attribute promises Qt that every pixel gets painted. Without the background fill that no
    // longer holds, so the two must change together.
    setAttribute(Qt::WA_OpaquePaintEvent, opaque);
    update();
}

QSize SeaLabel::sizeHint() const {
    // An empty label asks for no width but keeps the height of a line.
    if (text_.isEmpty()) return {0, fontMetrics().height()};
    // Only the horizontal alignment is passed on, so no wrapping takes place and the 2000 by 2000
    // area merely gives the text room to be measured.
    const int flags = static_cast<int>(alignment_ & Qt::AlignHorizontal_Mask);
    return fontMetrics().boundingRect(QRect(0, 0, 2000, 2000), flags, text_).size();
}

void SeaLabel::paintEvent(QPaintEvent*) {
    QPainter p(this);
    // Colours of their own hold in every state of the window; inherited ones
    // follow it, as the parent's palette says.
    if (opaque_) p.fillRect(rect(), back_ ? QBrush(*back_) : palette().brush(QPalette::Window));
    if (!text_.isEmpty()) {
        p.setPen(fore_ ? *fore_ : palette().color(QPalette::WindowText));
        p.drawText(rect(), static_cast<int>(alignment_), text_);
    }
    if (border_) {
        // One pixel of the document, on whole pixels at every zoom.
        drawOutline(p, rect(), lineWidth(zoomOf(this)), Qt::black);
    }
}

} // namespace tarnok
