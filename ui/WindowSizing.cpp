#include "WindowSizing.h"

#include "MenuBar.h"
#include "ZoomItems.h"

#include <QDir>
#include <QGuiApplication>
#include <QMainWindow>
#include <QMenuBar>
#include <QScreen>
#include <QSettings>
#include <QStandardPaths>

#include <algorithm>
#include <cmath>

namespace tarnok {

namespace {

constexpr char Group[] = "window";
constexpr char SizeKey[] = "size";
constexpr char ZoomKey[] = "zoom";
constexpr char ScreenKey[] = "screen";
constexpr char PositionKey[] = "position";
constexpr char MaximizedKey[] = "maximized";
// A zoom read back beyond this is no zoom the window made.
constexpr double LargestZoom = 16;

} // namespace

WindowSizing::WindowSizing(QMainWindow* window, bool remembering)
    : window_(window), zoom_(new WindowZoom(new ZoomCanvas(window))), remembering_(remembering) {}

QList<QKeySequence> WindowSizing::addItems(QMenu* options) {
    auto* items = new ZoomItems(options);
    connect(items, &ZoomItems::larger, this, [this] { zoomTo(WindowZoom::stepUp(zoom_->zoom())); });
    connect(items, &ZoomItems::smaller, this,
            [this] { zoomTo(WindowZoom::stepDown(zoom_->zoom())); });
    connect(items, &ZoomItems::documentSize, this, [this] { zoomTo(1.0); });
    return ZoomItems::keys();
}

QSize WindowSizing::windowSize(QSize client) const {
    const int bar = window_->menuBar() ? window_->menuBar()->sizeHint().height() : 0;
    return {client.width(), client.height() + bar};
}

void WindowSizing::choose(double zoom) {
    zoom_->request(zoom);
    // The menu bar at the zoom chosen, and with it the height it takes: the
    // window's least size holds the document below that bar.
    if (auto* bar = dynamic_cast<MenuBar*>(window_->menuBar())) bar->showAt(zoom);
    if (!zoom_->documentSize().isEmpty())
        window_->setMinimumSize(windowSize(zoom_->documentSize()));
}

void WindowSizing::setDocumentSize(QSize size) {
    zoom_->setDocumentSize(size);
    window_->setMinimumSize(windowSize(size));
    if (window_->isMaximized() || window_->isFullScreen()) {
        zoom_->fit();
        return;
    }
    // The zoom shown stays (a step asked for, or the frame's): the window takes
    // the new document at it.
    double zoom = zoom_->requested();
    if (window_->isVisible() && std::abs(zoom_->zoom() - zoom) > 0.01) zoom = zoom_->zoom();
    choose(zoom);
    window_->resize(sizeOnScreen(zoom));
    keepOnScreen();
    zoom_->fit();
}

void WindowSizing::zoomTo(double zoom) {
    if (window_->isMaximized() || window_->isFullScreen()) window_->showNormal();
    choose(zoom);
    window_->resize(sizeOnScreen(zoom));
    keepOnScreen();
    zoom_->fit();
}

QSize WindowSizing::sizeOnScreen(double zoom) {
    const QSize size = windowSize(zoom_->clientSize(zoom));
    const QScreen* screen = window_->screen();
    if (!window_->isVisible() || !screen) return size;
    // The screen's free area less the frame around the window.
    const QSize room = screen->availableGeometry().size() -
                       (window_->frameGeometry().size() - window_->geometry().size());
    if (size.width() <= room.width() && size.height() <= room.height()) return size;
    // As when the frame is dragged to that size: the zoom that fits it, and the
    // menus at that zoom.
    const QSize bounded = size.boundedTo(room).expandedTo(window_->minimumSize());
    choose(zoom_->zoomFor(
        QSize(bounded.width(), bounded.height() - windowSize(QSize(0, 0)).height())));
    return bounded;
}

void WindowSizing::keepOnScreen() {
    const QScreen* screen = window_->screen();
    if (!window_->isVisible() || !screen) return;
    const QRect area = screen->availableGeometry();
    // The frame as it will be around the new size.
    const QRect frame = window_->frameGeometry();
    const QSize outer = window_->size() + (frame.size() - window_->geometry().size());
    const QPoint at(
        std::clamp(frame.x(), area.left(), std::max(area.left(), area.right() + 1 - outer.width())),
        std::clamp(frame.y(), area.top(),
                   std::max(area.top(), area.bottom() + 1 - outer.height())));
    // pos() of a window is its frame's top-left corner.
    if (at != frame.topLeft()) window_->move(at);
}

void WindowSizing::placeAcross(QWidget* w, QRect documentPixels) const {
    const ZoomCanvas* canvas = zoom_->canvas();
    const double zoom = canvas->zoom();
    const int left = static_cast<int>(std::ceil(canvas->origin().x() / zoom));
    if (left > 0) {
        documentPixels.setLeft(-left);
        documentPixels.setWidth(static_cast<int>(std::ceil(canvas->width() / zoom)) + 1);
    }
    place(w, documentPixels);
}

QString WindowSizing::configPath() {
    // Where QSettings keeps organisation "Tarnok", application "Tarnok" for the
    // user, read from the environment at every call.
    return QDir(QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation))
        .filePath(QStringLiteral("Tarnok/Tarnok.conf"));
}

void WindowSizing::remember() const {
    if (!remembering_) return;
    QSettings s(configPath(), QSettings::IniFormat);
    s.beginGroup(QLatin1String(Group));
    const bool maximized = window_->isMaximized() || window_->isFullScreen();
    // A maximised window keeps the size it comes back to.
    const QRect normal = maximized ? window_->normalGeometry() : window_->geometry();
    const int bar = window_->menuBar() ? window_->menuBar()->height() : 0;
    const QSize client(normal.width(), normal.height() - bar);
    s.setValue(QLatin1String(SizeKey), client);
    s.setValue(QLatin1String(ZoomKey), maximized ? zoom_->zoomFor(client) : zoom_->zoom());
    if (const QScreen* screen = window_->screen())
        s.setValue(QLatin1String(ScreenKey), screen->name());
    s.setValue(QLatin1String(PositionKey), maximized ? normal.topLeft() : window_->pos());
    s.setValue(QLatin1String(MaximizedKey), maximized);
}

void WindowSizing::restore() {
    if (!remembering_) return;
    QSettings s(configPath(), QSettings::IniFormat);
    s.beginGroup(QLatin1String(Group));
    bool ok = false;
    const double zoom = s.value(QLatin1String(ZoomKey)).toDouble(&ok);
    if (!ok || !(zoom >= 1.0) || zoom > LargestZoom) return;
    // The screen it was on, else the one it opens on.
    const QString name = s.value(QLatin1String(ScreenKey)).toString();
    QScreen* screen = window_->screen();
    bool sameScreen = false;
    for (QScreen* candidate : QGuiApplication::screens())
        if (candidate->name() == name) {
            screen = candidate;
            sameScreen = true;
        }
    // At least the document at the zoom; as large as it was.
    choose(zoom);
    QSize client = zoom_->clientSize(zoom);
    const QSize stored = s.value(QLatin1String(SizeKey)).toSize();
    if (stored.isValid()) client = client.expandedTo(stored);
    QSize size = windowSize(client);
    const QRect area = screen ? screen->availableGeometry() : QRect(QPoint(0, 0), size);
    // Inside the screen: no larger than it, the zoom then what fits.
    size = size.boundedTo(area.size()).expandedTo(window_->minimumSize());
    const QSize shown(size.width(), size.height() - windowSize(QSize(0, 0)).height());
    if (shown != client) choose(zoom_->zoomFor(shown));
    window_->resize(size);
    QPoint at = area.center() - QPoint(size.width() / 2, size.height() / 2);
    if (sameScreen && s.contains(QLatin1String(PositionKey)))
        at = s.value(QLatin1String(PositionKey)).toPoint();
    at.setX(
        std::clamp(at.x(), area.left(), std::max(area.left(), area.right() + 1 - size.width())));
    at.setY(
        std::clamp(at.y(), area.top(), std::max(area.top(), area.bottom() + 1 - size.height())));
    window_->move(at);
    if (s.value(QLatin1String(MaximizedKey)).toBool())
        window_->setWindowState(window_->windowState() | Qt::WindowMaximized);
    zoom_->fit();
}

} // namespace tarnok
