#include "MenuBar.h"

#include "Zoom.h"

#include <QMenu>
#include <QResizeEvent>

namespace tarnok {

MenuBar::MenuBar(int height, QWidget* parent) : QMenuBar(parent), given_(height), height_(height) {}

namespace {
// A menu's width in its own face, before any zoom.
constexpr char OwnWidth[] = "tarnokOwnWidth";
} // namespace

void MenuBar::showFaces() {
    showFontAt(this, zoom_);
    // The menus are windows of their own: they take no face from the bar.
    for (QMenu* menu : findChildren<QMenu*>()) {
        if (!menu->property(OwnWidth).isValid()) {
            if (zoom_ == 1.0) continue; // never zoomed: left as it is
            menu->setProperty(OwnWidth, menu->sizeHint().width());
        }
        showFontAt(menu, zoom_);
        // The style measures an item's text narrower than it draws it in a
        // large face and cuts the longest short: the menu keeps its width at
        // 100 % times the zoom, margins and text together.
        menu->setMinimumWidth(zoom_ == 1.0 ? 0 : zoomed(menu->property(OwnWidth).toInt(), zoom_));
    }
}

int MenuBar::showAt(double zoom) {
    if (zoom == zoom_) return height_;
    zoom_ = zoom;
    if (!laidOut_) {
        height_ = zoomed(given_, zoom);
        updateGeometry();
        return height_;
    }
    showFaces();
    fitToTitles();
    return height_;
}

bool MenuBar::fitToTitles() {
    if (!laidOut_) {
        laidOut_ = true;
        showFaces();
        // What the bar skipped while it was waiting: laying its titles out at its width.
        QResizeEvent resized(size(), size());
        QMenuBar::resizeEvent(&resized);
    }
    const int needed = QMenuBar::sizeHint().height();
    if (needed == height_) return false;
    height_ = needed;
    updateGeometry();
    return true;
}

QSize MenuBar::sizeHint() const {
    return {laidOut_ ? QMenuBar::sizeHint().width() : 0, height_};
}

QSize MenuBar::minimumSizeHint() const {
    return {0, height_};
}

int MenuBar::heightForWidth(int) const {
    return height_;
}

bool MenuBar::event(QEvent* event) {
    // Shown before it is laid out: the titles wait for the first paint. Whatever
    // needs their places earlier (a click, a key) has the bar lay them out then.
    if (event->type() == QEvent::Show && !laidOut_) return QWidget::event(event);
    return QMenuBar::event(event);
}

void MenuBar::resizeEvent(QResizeEvent* event) {
    if (laidOut_) QMenuBar::resizeEvent(event);
}

void MenuBar::paintEvent(QPaintEvent* event) {
    if (!laidOut_) fitToTitles();
    QMenuBar::paintEvent(event);
}

} // namespace tarnok
