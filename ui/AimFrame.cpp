#include "AimFrame.h"

#include "Zoom.h"

#include <QPainter>

namespace tarnok {

AimFrame::AimFrame(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("AimFrame"));
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setAttribute(Qt::WA_NoSystemBackground);
    setFocusPolicy(Qt::NoFocus);
}

void AimFrame::setRings(const QColor& outer, const QColor& inner) {
    if (outer == outer_ && inner == inner_) return;
    outer_ = outer;
    inner_ = inner;
    update();
}

void AimFrame::paintEvent(QPaintEvent*) {
    // Yellow between two black rings stands out on the sea, the highlight, the
    // six ship colours and the red and green of the blinks alike: two colours
    // far apart, so that one of them stands out from whatever lies beneath.
    QPainter p(this);
    const QRect r = rect();
    p.setPen(Qt::NoPen);
    p.setBrush(Qt::NoBrush);
    auto ring = [&](int inset, int width, const QColor& c) {
        const QRect o = r.adjusted(inset, inset, -inset, -inset);
        const QRect i = o.adjusted(width, width, -width, -width);
        p.fillRect(QRect(o.left(), o.top(), o.width(), width), c);
        p.fillRect(QRect(o.left(), i.bottom() + 1, o.width(), width), c);
        p.fillRect(QRect(o.left(), i.top(), width, i.height()), c);
        p.fillRect(QRect(i.right() + 1, i.top(), width, i.height()), c);
    };
    // Inside the cell's own black border: two pixels of yellow, one of black,
    // and the middle left to the cell's mark.
    // The widths are the document's pixels, whole at every zoom.
    const int w = lineWidth(zoomOf(this));
    ring(w, 2 * w, outer_);
    ring(3 * w, w, inner_);
}

} // namespace tarnok
