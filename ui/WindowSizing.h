// The window's size: the document's client area at the zoom, resized by the
// frame or by the zoom's items and keys, and the size, zoom and place kept for
// the person's next start in the per-user configuration (group "window").
#pragma once

#include "WindowZoom.h"

#include <QKeySequence>
#include <QList>
#include <QObject>
#include <QString>

class QMainWindow;
class QMenu;

namespace tarnok {

class WindowSizing : public QObject {
    Q_OBJECT
public:
    // Makes the canvas, the window's central widget; keeps the size and place
    // for the next start only when `remembering`.
    WindowSizing(QMainWindow* window, bool remembering);

    WindowZoom& zoom() { return *zoom_; }
    // The picture's zoom, 1 at the document's size.
    double zoomShown() const { return zoom_->zoom(); }
    ZoomCanvas* canvas() const { return zoom_->canvas(); }
    // The zoom's items at the end of `options`; their keys, which only change the view.
    QList<QKeySequence> addItems(QMenu* options);

    // The document's client area, in its pixels: the window's least size, and
    // its size at the zoom.
    void setDocumentSize(QSize size);
    // The window's size for the document at `zoom` (the frame's own size aside).
    // A window that grows stays on its screen: no larger than its free area
    // (the zoom then is what fits), moved to lie in it.
    void zoomTo(double zoom);
    // Places a control at `documentPixels`, stretched across the whole width of
    // the client area when free space lies beside the document.
    void placeAcross(QWidget* w, QRect documentPixels) const;

    // The per-user configuration file (QSettings, organisation and application "Tarnok").
    static QString configPath();
    // The window's size, zoom, screen and place into it, and back (before the
    // window is first shown; inside the screen when that screen is gone).
    void remember() const;
    void restore();

private:
    QSize windowSize(QSize client) const;
    // The zoom asked for, and the menu bar and the window's least size at it.
    void choose(double zoom);
    // The window's size at `zoom`; a shown window no larger than its screen's
    // free area, the zoom that fits then chosen.
    QSize sizeOnScreen(double zoom);
    // Moves a shown window up and left as far as it needs for its frame to lie
    // within its screen's free area; one larger than that area goes to its
    // top-left corner. A window that lies inside stays where it is.
    void keepOnScreen();

    QMainWindow* window_;
    WindowZoom* zoom_;
    bool remembering_;
};

} // namespace tarnok
