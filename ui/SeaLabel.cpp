#include "SeaLabel.h"

#include <QPainter>

namespace tarnok {

SeaLabel::SeaLabel(QWidget* parent, const QString& name, bool border)
    : QLabel(parent), border_(border) {
    setObjectName(name);
    setAutoFillBackground(true);
    setMouseTracking(true);
    setAlignment(Qt::AlignCenter);
}

void SeaLabel::setColors(const QColor& fore, const QColor& back) {
    QPalette pal = palette();
    if (pal.color(QPalette::WindowText) == fore && pal.color(QPalette::Window) == back) return;
    pal.setColor(QPalette::WindowText, fore);
    pal.setColor(QPalette::Window, back);
    setPalette(pal);
}

void SeaLabel::setFore(const QColor& fore) {
    setColors(fore, back());
}
void SeaLabel::setBack(const QColor& back) {
    setColors(fore(), back);
}
QColor SeaLabel::fore() const {
    return palette().color(QPalette::WindowText);
}
QColor SeaLabel::back() const {
    return palette().color(QPalette::Window);
}
void SeaLabel::setOpaque(bool opaque) {
    setAutoFillBackground(opaque);
}

void SeaLabel::paintEvent(QPaintEvent* event) {
    QLabel::paintEvent(event);
    if (!border_) return;
    QPainter p(this);
    p.setPen(Qt::black);
    p.drawRect(rect().adjusted(0, 0, -1, -1));
}

} // namespace tarnok
