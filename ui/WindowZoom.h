// The window's controls shown at the zoom that fits its client area, with the
// free space even on both sides. The controls are laid out once in the
// document's pixels; each is shown at that rectangle times the zoom, in a font
// of the zoomed size. What moves while the game runs (bars, the bomb, the aim,
// the status line) is placed again by its owner after every change of zoom.
#pragma once

#include "Zoom.h"

#include <QFont>
#include <QObject>
#include <QSize>

#include <array>

namespace tarnok {

class WindowZoom : public QObject {
    Q_OBJECT
public:
    // The steps of the zoom keys.
    static constexpr std::array<double, 6> Steps = {1.0, 1.25, 1.5, 2.0, 2.5, 3.0};
    static double stepUp(double zoom);
    static double stepDown(double zoom);

    // Follows the size of `canvas`, the window's client area.
    explicit WindowZoom(ZoomCanvas* canvas);

    ZoomCanvas* canvas() const { return canvas_; }
    double zoom() const { return canvas_->zoom(); }

    // The client area of the document, in its pixels.
    void setDocumentSize(QSize size);
    QSize documentSize() const { return document_; }
    // The client area that shows the document at `zoom`.
    QSize clientSize(double zoom) const;
    // The zoom that shows the whole document in a client area (never below 1:
    // the window's least size is the document's).
    double zoomFor(QSize client) const;
    double requested() const { return requested_; }

    // The zoom asked for (by a key, or remembered): kept exactly while the canvas
    // has the size it asks for; any other size shows the zoom that fits it.
    void request(double zoom) {
        requested_ = zoom;
        canvas_->setChosenZoom(zoom);
    }
    // Shows the controls at the zoom that fits the canvas as it is now.
    void fit();
    // Controls made after the canvas was laid out: laid out in the document's
    // pixels, and shown at the zoom.
    void adopt(QWidget* w);

signals:
    // Every control stands at the new zoom; its owner places what moves.
    void rescaled();
    // The zoom or the free space beside the document changed.
    void laidOut();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void show(QWidget* w, double zoom);
    void showTree(QWidget* w, double zoom);
    void showAll(double zoom);

    ZoomCanvas* canvas_;
    QFont canvasFont_;
    QSize document_;
    double requested_ = 1.0;
    // The zoom of the controls seen for the first time.
    double madeAt_ = 1.0;
};

} // namespace tarnok
