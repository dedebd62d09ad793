// The window's zoom: every control is laid out in the document's pixels (the
// twips divided by 15) and shown at those pixels times the zoom, rounded edge
// by edge, so that at 100 % nothing moves and at any zoom neighbouring
// controls still meet.
#pragma once

#include "BoardGeometry.h"

#include <QColor>
#include <QFont>
#include <QRect>
#include <QWidget>

#include <algorithm>
#include <cmath>
#include <optional>

class QPainter;

namespace tarnok {

// The window's client area: it holds the controls at its zoom, the document's
// area at `origin`, with the free space even on both sides.
class ZoomCanvas : public QWidget {
    Q_OBJECT
public:
    explicit ZoomCanvas(QWidget* parent);
    double zoom() const { return zoom_; }
    void setZoom(double zoom) { zoom_ = zoom; }
    // The client area of the document, in its pixels.
    QSize documentSize() const { return document_; }
    void setDocumentSize(QSize size) { document_ = size; }
    // Where the document's area stands in the canvas.
    QPoint origin() const { return origin_; }
    void setOrigin(QPoint origin) { origin_ = origin; }
    // The zoom the person chose (a step of the keys, or the one kept from the
    // last time): the menus and the boxes the window opens follow it.
    double chosenZoom() const { return chosen_; }
    void setChosenZoom(double zoom) { chosen_ = zoom; }

private:
    double zoom_ = 1.0;
    double chosen_ = 1.0;
    QSize document_;
    QPoint origin_;
};

// The zoom a control is shown at: its canvas's, 1 outside one.
double zoomOf(const QWidget* w);
// The zoom chosen for the window of `w`, whose canvas is a child of that
// window; a box opened over a box takes its owner's. 1 without a canvas.
double chosenZoomOf(const QWidget* w);
// Shows a piece outside the canvas (the menu bar, a menu, a box) in its own
// face times `zoom`; at 1 it has its own face again, exactly as before.
void showFontAt(QWidget* w, double zoom);
// Where the document's area stands in a control's canvas.
QPoint canvasOrigin(const QWidget* w);

// Where a control stands in the document's pixels: where it was last placed,
// else where it stands (a control not shown at a zoom yet stands there).
QRect documentRect(const QWidget* w);
// Places a control at a rectangle of the document's pixels; it is shown at
// that rectangle times its zoom, now and after every change of zoom.
void place(QWidget* w, const QRect& documentPixels);
// The face a control was given in the document's size, else none.
std::optional<QFont> documentFont(const QWidget* w);
// Takes a control's rectangle and face, as they stand, for the document's; a
// control made while the window showed zoom `madeAt` took its face from its
// parent's at that zoom.
void rememberDocumentLayout(QWidget* w, double madeAt);
// Whether a control takes the size of its text (its maker gave it none):
// only its place follows the zoom.
bool fitsText(const QWidget* w);
// A face at a zoom.
QFont fontAt(const QFont& face, double zoom);

// A length of the document's pixels at a zoom.
inline int zoomed(int pixels, double zoom) {
    return static_cast<int>(std::lround(pixels * zoom));
}
// A rectangle of the document's pixels at a zoom: each edge rounded alone.
inline QRect zoomed(const QRect& r, double zoom) {
    const int left = zoomed(r.x(), zoom);
    const int top = zoomed(r.y(), zoom);
    return QRect(left, top, zoomed(r.x() + r.width(), zoom) - left,
                 zoomed(r.y() + r.height(), zoom) - top);
}
// A point in twips at a zoom.
inline int zoomedPx(double twips, double zoom) {
    return static_cast<int>(std::lround(twips * zoom / 15.0));
}
// Where a control placed at a rectangle of the document's pixels is shown in
// its parent: at its zoom, and beside the free space when it stands on the canvas.
QRect shownRect(const QWidget* w, const QRect& documentPixels);
// A rectangle in twips at a zoom, as its document's pixels are.
QRect zoomedRect(const TwipRect& r, double zoom);
// Twips from a pointer's pixel inside a control shown at a zoom.
inline double twipsAt(double pixels, double zoom) {
    return pixels * 15.0 / zoom;
}

// The width of a one-pixel line of the document at a zoom: whole pixels, at
// least one.
inline int lineWidth(double zoom) {
    return std::max(1, static_cast<int>(std::lround(zoom)));
}
// A rectangle's outline `width` pixels wide inside `r`, on whole pixels.
void drawOutline(QPainter& p, const QRect& r, int width, const QColor& color);

} // namespace tarnok
