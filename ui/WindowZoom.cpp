#include "WindowZoom.h"

#include <QEvent>

#include <cmath>

namespace tarnok {

namespace {

// Zooms this close count as one.
constexpr double SameZoom = 1e-3;

// Controls that lay out their own parts (a text box's scroll bars and
// viewport): shown at the zoom as a whole, their parts left to them.
bool laysOutItsParts(const QWidget* w) {
    return w->layout() || w->inherits("QAbstractScrollArea") || w->inherits("QComboBox") ||
           w->inherits("QAbstractSpinBox") || w->inherits("QLineEdit") ||
           w->inherits("QAbstractButton");
}

} // namespace

double WindowZoom::stepUp(double zoom) {
    for (double s : Steps)
        if (s > zoom + SameZoom) return s;
    return Steps.back();
}

double WindowZoom::stepDown(double zoom) {
    for (auto it = Steps.rbegin(); it != Steps.rend(); ++it)
        if (*it < zoom - SameZoom) return *it;
    return Steps.front();
}

WindowZoom::WindowZoom(ZoomCanvas* canvas) : QObject(canvas), canvas_(canvas) {
    canvasFont_ = canvas_->font();
    canvas_->installEventFilter(this);
}

bool WindowZoom::eventFilter(QObject* watched, QEvent* event) {
    if (watched == canvas_ && event->type() == QEvent::Resize) fit();
    return QObject::eventFilter(watched, event);
}

void WindowZoom::setDocumentSize(QSize size) {
    document_ = size;
    canvas_->setDocumentSize(size);
}

QSize WindowZoom::clientSize(double zoom) const {
    return {zoomed(document_.width(), zoom), zoomed(document_.height(), zoom)};
}

double WindowZoom::zoomFor(QSize host) const {
    if (document_.isEmpty() || host.isEmpty()) return 1.0;
    return std::max(1.0, std::min(static_cast<double>(host.width()) / document_.width(),
                                  static_cast<double>(host.height()) / document_.height()));
}

void WindowZoom::fit() {
    // A window not shown has no client area yet: it is fitted as it is shown.
    if (document_.isEmpty() || !canvas_->window()->isVisible()) return;
    const QSize host = canvas_->size();
    if (host.isEmpty()) return;
    double z = zoomFor(host);
    // The zoom asked for holds while the host is as large as it asks for (the
    // window manager may give a pixel more for the frame).
    const QSize asked = clientSize(requested_);
    if (std::abs(asked.width() - host.width()) <= 1 &&
        std::abs(asked.height() - host.height()) <= 1)
        z = requested_;
    else if (asked.width() <= host.width() && asked.height() <= host.height() &&
             (asked.width() >= host.width() - 1 || asked.height() >= host.height() - 1))
        z = requested_;
    const QSize size = clientSize(z);
    const QPoint origin(std::max(0, (host.width() - size.width()) / 2),
                        std::max(0, (host.height() - size.height()) / 2));
    const bool rezoomed = std::abs(z - zoom()) >= SameZoom / 10;
    if (!rezoomed && origin == canvas_->origin()) return;
    // Controls first seen now were made at the zoom shown until now.
    madeAt_ = zoom();
    canvas_->setOrigin(origin);
    canvas_->setZoom(z);
    if (!rezoomed) {
        // The same zoom beside other free space: the canvas's own controls move.
        for (QObject* child : canvas_->children())
            if (child->isWidgetType() && !static_cast<QWidget*>(child)->isWindow()) {
                auto* w = static_cast<QWidget*>(child);
                rememberDocumentLayout(w, zoom());
                w->move(shownRect(w, documentRect(w)).topLeft());
            }
        emit laidOut();
        return;
    }
    showAll(z);
    emit rescaled();
    emit laidOut();
}

void WindowZoom::adopt(QWidget* w) {
    madeAt_ = zoom();
    showTree(w, zoom());
}

void WindowZoom::showTree(QWidget* w, double zoom) {
    show(w, zoom);
    if (laysOutItsParts(w)) return;
    for (QObject* child : w->children())
        if (child->isWidgetType() && !static_cast<QWidget*>(child)->isWindow())
            showTree(static_cast<QWidget*>(child), zoom);
}

void WindowZoom::show(QWidget* w, double zoom) {
    rememberDocumentLayout(w, madeAt_);
    if (const std::optional<QFont> font = documentFont(w)) w->setFont(fontAt(*font, zoom));
    const QRect r = shownRect(w, documentRect(w));
    if (fitsText(w)) {
        w->move(r.topLeft());
        // Sized when first shown, as a control of that kind is.
        if (w->testAttribute(Qt::WA_Resized)) w->adjustSize();
        return;
    }
    if (w->geometry() != r) w->setGeometry(r);
}

void WindowZoom::showAll(double zoom) {
    canvas_->setFont(fontAt(canvasFont_, zoom));
    for (QObject* child : canvas_->children())
        if (child->isWidgetType() && !static_cast<QWidget*>(child)->isWindow())
            showTree(static_cast<QWidget*>(child), zoom);
}

} // namespace tarnok
