#include "Zoom.h"

#include "Twips.h"

#include <QPainter>
#include <QVariant>

namespace tarnok {

ZoomCanvas::ZoomCanvas(QWidget* parent) : QWidget(parent) {}

double zoomOf(const QWidget* w) {
    for (; w; w = w->parentWidget())
        if (const auto* canvas = qobject_cast<const ZoomCanvas*>(w)) return canvas->zoom();
    return 1.0;
}

namespace {
// Where each control keeps its rectangle and face in the document's pixels.
constexpr char BaseRect[] = "tarnokBaseRect";
constexpr char BaseFont[] = "tarnokBaseFont";
} // namespace

QPoint canvasOrigin(const QWidget* w) {
    for (; w; w = w->parentWidget())
        if (const auto* canvas = qobject_cast<const ZoomCanvas*>(w)) return canvas->origin();
    return {};
}

QRect shownRect(const QWidget* w, const QRect& documentPixels) {
    const QRect r = zoomed(documentPixels, zoomOf(w));
    if (const auto* canvas = qobject_cast<const ZoomCanvas*>(w->parentWidget()))
        return r.translated(canvas->origin());
    return r;
}

QRect documentRect(const QWidget* w) {
    if (const auto* canvas = qobject_cast<const ZoomCanvas*>(w))
        return QRect(QPoint(0, 0), canvas->documentSize());
    const QVariant rect = w->property(BaseRect);
    if (rect.isValid()) return rect.toRect();
    // Not shown at a zoom yet: where it was laid out.
    return w->geometry();
}

void place(QWidget* w, const QRect& documentPixels) {
    // A control not shown at a zoom yet has the document's face.
    if (!w->property(BaseRect).isValid() && w->testAttribute(Qt::WA_SetFont))
        w->setProperty(BaseFont, w->font());
    w->setProperty(BaseRect, documentPixels);
    const QRect r = shownRect(w, documentPixels);
    if (w->geometry() != r) w->setGeometry(r);
}

std::optional<QFont> documentFont(const QWidget* w) {
    const QVariant font = w->property(BaseFont);
    if (font.isValid()) return font.value<QFont>();
    return std::nullopt;
}

void rememberDocumentLayout(QWidget* w) {
    if (w->property(BaseRect).isValid()) return;
    w->setProperty(BaseRect, w->geometry());
    if (w->testAttribute(Qt::WA_SetFont)) w->setProperty(BaseFont, w->font());
}

QRect zoomedRect(const TwipRect& r, double zoom) {
    return zoomed(pxRect(r), zoom);
}

void drawOutline(QPainter& p, const QRect& r, int width, const QColor& color) {
    if (r.width() <= 0 || r.height() <= 0) return;
    const int w = std::min({width, r.width(), r.height()});
    p.fillRect(QRect(r.left(), r.top(), r.width(), w), color);
    p.fillRect(QRect(r.left(), r.bottom() - w + 1, r.width(), w), color);
    p.fillRect(QRect(r.left(), r.top() + w, w, r.height() - 2 * w), color);
    p.fillRect(QRect(r.right() - w + 1, r.top() + w, w, r.height() - 2 * w), color);
}

} // namespace tarnok
