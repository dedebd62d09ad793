/*
 * Lays a still picture of the parent over it: cover() grabs and shows the picture, paintEvent
 * copies the exposed part of it, and uncover() releases it.
 */
#include "FlightCover.h"

#include <QPaintEvent>
#include <QPainter>

namespace tarnok {

FlightCover::FlightCover(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("FlightCover"));
    setAttribute(Qt::WA_OpaquePaintEvent);
    setAttribute(Qt::WA_TransparentForMouseEvents);
    hide();
}

void FlightCover::cover() {
    setGeometry(parentWidget()->rect());
    picture_ = parentWidget()->grab();
    raise();
    show();
}

void FlightCover::uncover() {
    hide();
    picture_ = QPixmap();
}

void FlightCover::refresh() {
    if (!isVisible()) return;
    // The picture must not show the cover itself, nor the bomb on it.
    setUpdatesEnabled(false);
    hide();
    picture_ = parentWidget()->grab();
    show();
    setUpdatesEnabled(true);
    update();
}

void FlightCover::paintEvent(QPaintEvent* event) {
    QPainter p(this);
    const QRect r = event->rect();
    // The source rectangle is in device pixels: at ratio 2, a 10 by 10 area at (5, 5) reads 20 by
    // 20 pixels at (10, 10).
    p.drawPixmap(
        r, picture_,
        QRectF(r.topLeft() * picture_.devicePixelRatio(), r.size() * picture_.devicePixelRatio())
            .toRect());
}

} // namespace tarnok
