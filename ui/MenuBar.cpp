#include "MenuBar.h"

#include <QResizeEvent>

namespace tarnok {

MenuBar::MenuBar(int height, QWidget* parent) : QMenuBar(parent), height_(height) {}

bool MenuBar::fitToTitles() {
    if (!laidOut_) {
        laidOut_ = true;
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
