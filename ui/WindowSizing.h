// The window's size: the document's client area at the zoom, resized by the
// frame or by the zoom's items and keys, and the size, zoom and place kept for
// the person's next start in the per-user configuration (group "window").
#pragma once

#include "WindowZoom.h"

#include <QObject>
#include <QString>

class QMainWindow;
class QMenu;

namespace tarnok {

class WindowSizing : public QObject {
    Q_OBJECT
public:
    // Makes the canvas, the window's central widget.
    explicit WindowSizing(QMainWindow* window);

    WindowZoom& zoom() { return *zoom_; }
    ZoomCanvas* canvas() const { return zoom_->canvas(); }
    // The zoom's items at the end of `options`, and their keys.
    void addItems(QMenu* options);

    // The document's client area, in its pixels: the window's least size, and
    // its size at the zoom.
    void setDocumentSize(QSize size);
    // The window's size for the document at `zoom` (the frame's own size aside).
    void zoomTo(double zoom);

    // The per-user configuration file (QSettings, organisation and application "Tarnok").
    static QString configPath();
    // The window's size, zoom, screen and place into it, and back (before the
    // window is first shown; inside the screen when that screen is gone).
    void remember() const;
    void restore();

private:
    QSize windowSize(QSize client) const;

    QMainWindow* window_;
    WindowZoom* zoom_;
};

} // namespace tarnok
