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
constexpr char FitsText[] = "tarnokFitsText";
// Where a piece outside the canvas keeps its own face, and whether it had one
// of its own or took its parent's.
constexpr char OwnFont[] = "tarnokOwnFont";
constexpr char OwnFontSet[] = "tarnokOwnFontSet";
} // namespace

double chosenZoomOf(const QWidget* w) {
    for (const QWidget* window = w ? w->window() : nullptr; window;
         window = window->parentWidget() ? window->parentWidget()->window() : nullptr)
        if (const auto* canvas =
                window->findChild<const ZoomCanvas*>(QString(), Qt::FindDirectChildrenOnly))
            return canvas->chosenZoom();
    return 1.0;
}

void showFontAt(QWidget* w, double zoom) {
    if (!w->property(OwnFont).isValid()) {
        if (zoom == 1.0) return; // never changed: nothing to give back
        w->setProperty(OwnFont, w->font());
        w->setProperty(OwnFontSet, w->testAttribute(Qt::WA_SetFont));
    }
    const QFont own = w->property(OwnFont).value<QFont>();
    if (zoom != 1.0)
        w->setFont(fontAt(own, zoom));
    else
        // A face of no settings takes the parent's (or the application's) again.
        w->setFont(w->property(OwnFontSet).toBool() ? own : QFont());
}

QFont fontAt(const QFont& face, double zoom) {
    QFont f = face;
    if (face.pointSizeF() > 0)
        f.setPointSizeF(face.pointSizeF() * zoom);
    else if (face.pixelSize() > 0)
        f.setPixelSize(std::max(1, zoomed(face.pixelSize(), zoom)));
    return f;
}

QPoint canvasOrigin(const QWidget* w) {
    for (; w; w = w->parentWidget())
        if (const auto* canvas = qobject_cast<const ZoomCanvas*>(w)) return canvas->origin();
    return {};
}

QRect shownRect(const QWidget* w, const QRect& documentPixels) {
    // Rounded where the edges stand in the document's area, not in the parent:
    // nested panels add no rounding of their own, and each edge lies within
    // half a pixel of the document's at the zoom.
    QPoint offset;
    const QWidget* p = w->parentWidget();
    for (; p && !qobject_cast<const ZoomCanvas*>(p); p = p->parentWidget())
        offset += documentRect(p).topLeft();
    const double zoom = zoomOf(w);
    const QRect r = zoomed(documentPixels.translated(offset), zoom)
                        .translated(-zoomed(offset.x(), zoom), -zoomed(offset.y(), zoom));
    if (p && p == w->parentWidget())
        return r.translated(static_cast<const ZoomCanvas*>(p)->origin());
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

namespace {

// A control's own face in the document's size. One made at a zoom took it
// from its parent's, at the zoom.
void rememberFont(QWidget* w, double zoom) {
    if (!w->testAttribute(Qt::WA_SetFont)) return;
    w->setProperty(BaseFont, zoom == 1.0 ? w->font() : fontAt(w->font(), 1.0 / zoom));
}

} // namespace

void place(QWidget* w, const QRect& documentPixels) {
    if (!w->property(BaseRect).isValid()) rememberFont(w, zoomOf(w));
    w->setProperty(BaseRect, documentPixels);
    const QRect r = shownRect(w, documentPixels);
    if (w->geometry() != r) w->setGeometry(r);
}

std::optional<QFont> documentFont(const QWidget* w) {
    const QVariant font = w->property(BaseFont);
    if (font.isValid()) return font.value<QFont>();
    return std::nullopt;
}

void rememberDocumentLayout(QWidget* w, double madeAt) {
    if (w->property(BaseRect).isValid()) return;
    rememberFont(w, madeAt);
    // A control never sized by its maker takes the size of its text when first
    // shown, and again at every zoom.
    const bool fitsText = !w->testAttribute(Qt::WA_Resized);
    const QRect r = w->geometry();
    w->setProperty(BaseRect, r);
    if (fitsText) w->setProperty(FitsText, true);
}

bool fitsText(const QWidget* w) {
    return w->property(FitsText).isValid();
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
