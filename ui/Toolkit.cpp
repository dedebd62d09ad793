#include "Toolkit.h"

#include "Zoom.h"

#include <QApplication>
#include <QCoreApplication>
#include <QFontDatabase>
#include <QFontMetrics>
#include <QGridLayout>
#include <QIconEngine>
#include <QLocale>
#include <QPainter>
#include <QProxyStyle>
#include <QStyleFactory>
#include <QTimer>
#include <QWindow>

#include <algorithm>

namespace tarnok {

QString applicationTitle() {
    return QCoreApplication::translate("Tarnok", "Тарнок");
}

void prepareToolkit() {
    if (!qEnvironmentVariableIsSet("QT_XCB_NO_MITSHM")) qputenv("QT_XCB_NO_MITSHM", "1");
}

namespace {

// Two chevrons pointing where the hidden items are, drawn when the icon is
// first painted: the menu bar asks for its overflow arrow as it is made, and
// a window that never overflows never needs it.
class ChevronIconEngine : public QIconEngine {
public:
    ChevronIconEngine(bool down, const QColor& ink) : down_(down), ink_(ink) {}

    void paint(QPainter* p, const QRect& rect, QIcon::Mode, QIcon::State) override {
        const double size = std::min(rect.width(), rect.height());
        if (size <= 0) return;
        p->save();
        p->setRenderHint(QPainter::Antialiasing);
        p->setPen(QPen(ink_, size / 8.0));
        p->translate(rect.topLeft());
        const double u = size / 16.0;
        for (double at : {4.0, 8.5}) {
            const QPolygonF chevron = {QPointF(at * u, 4 * u), QPointF((at + 3.5) * u, 8 * u),
                                       QPointF(at * u, 12 * u)};
            p->drawPolyline(
                down_ ? QTransform().rotate(90, Qt::ZAxis).map(chevron).translated(size, 0)
                      : chevron);
        }
        p->restore();
    }

    QPixmap pixmap(const QSize& size, QIcon::Mode mode, QIcon::State state) override {
        QPixmap pixmap(size);
        pixmap.fill(Qt::transparent);
        QPainter p(&pixmap);
        paint(&p, QRect(QPoint(0, 0), size), mode, state);
        return pixmap;
    }

    QIconEngine* clone() const override { return new ChevronIconEngine(down_, ink_); }

private:
    bool down_;
    QColor ink_;
};

class ToolkitStyle : public QProxyStyle {
public:
    using QProxyStyle::QProxyStyle;

    QIcon standardIcon(StandardPixmap which, const QStyleOption* option,
                       const QWidget* widget) const override {
        if (which != SP_ToolBarHorizontalExtensionButton &&
            which != SP_ToolBarVerticalExtensionButton)
            return QProxyStyle::standardIcon(which, option, widget);
        const QColor ink =
            (widget ? widget->palette() : QGuiApplication::palette()).color(QPalette::ButtonText);
        return QIcon(new ChevronIconEngine(which == SP_ToolBarVerticalExtensionButton, ink));
    }
};

} // namespace

void installToolkitStyle() {
    if (dynamic_cast<ToolkitStyle*>(QApplication::style())) return;
    // A style of the same kind as the application's: the proxy owns its base,
    // and the application deletes the style it replaces.
    QStyle* base = QStyleFactory::create(QApplication::style()->name());
    QApplication::setStyle(new ToolkitStyle(base));
}

QPoint centredOver(const QWidget* owner, QSize clientSize) {
    const QRect outer = owner->frameGeometry();
    const QRect inner = owner->geometry();
    const QMargins frame(inner.left() - outer.left(), inner.top() - outer.top(),
                         outer.right() - inner.right(), outer.bottom() - inner.bottom());
    const QSize boxOuter = clientSize.grownBy(frame);
    return outer.center() - QPoint(boxOuter.width() / 2, boxOuter.height() / 2);
}

namespace {

class MinimiseRefuser : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        auto* box = qobject_cast<QWidget*>(watched);
        if (box && event->type() == QEvent::WindowStateChange && box->isMinimized())
            // From the event loop: the window manager is still busy with the request.
            QTimer::singleShot(0, box, [box] {
                if (QWidget* owner = box->parentWidget() ? box->parentWidget()->window() : nullptr)
                    if (owner->isMinimized())
                        owner->setWindowState(owner->windowState() & ~Qt::WindowMinimized);
                if (box->isMinimized())
                    box->setWindowState(box->windowState() & ~Qt::WindowMinimized);
                box->raise();
                box->activateWindow();
            });
        return false;
    }
};

class GameMessageBox : public QMessageBox {
public:
    using QMessageBox::QMessageBox;

protected:
    void showEvent(QShowEvent* event) override {
        // The box takes its final size as it is shown; it is placed then, before
        // the window manager first sees it.
        QMessageBox::showEvent(event);
        const QWidget* owner = parentWidget() ? parentWidget()->window() : nullptr;
        if (owner && windowHandle()) windowHandle()->setFramePosition(centredOver(owner, size()));
        framed_ = false;
    }
    // Once the window manager has framed the box, its own frame is known: a
    // frame unlike the owner's (the grip below a window that can be resized)
    // is centred again by the frame it really has.
    void moveEvent(QMoveEvent* event) override {
        QMessageBox::moveEvent(event);
        const QWidget* owner = parentWidget() ? parentWidget()->window() : nullptr;
        if (framed_ || !owner || !windowHandle() || windowHandle()->frameMargins().isNull()) return;
        framed_ = true;
        const QRect frame = frameGeometry();
        const QPoint target =
            owner->frameGeometry().center() - QPoint(frame.width() / 2, frame.height() / 2);
        if (target != frame.topLeft()) windowHandle()->setFramePosition(target);
    }

private:
    bool framed_ = false;
};

} // namespace

void keepFromMinimising(QWidget* box) {
    box->installEventFilter(new MinimiseRefuser(box));
}

std::unique_ptr<QMessageBox> makeMessageBox(QMessageBox::Icon icon, const QString& text,
                                            QMessageBox::StandardButtons buttons, QWidget* parent) {
    std::unique_ptr<QMessageBox> box =
        std::make_unique<GameMessageBox>(icon, applicationTitle(), text, buttons, parent);
    keepFromMinimising(box.get());
    // The box's text at the window's zoom; a box already up keeps its size.
    showFontAt(box.get(), chosenZoomOf(parent));
    // A window manager draws the caption in its own bold face between the icon and
    // three buttons; the box sizes itself for its text only and would cut the caption.
    QFont captionFont = QFontDatabase::systemFont(QFontDatabase::TitleFont);
    captionFont.setBold(true);
    const int caption = QFontMetrics(captionFont).horizontalAdvance(applicationTitle());
    const int decorations = 4 * 32; // the window icon and the three caption buttons
    const int width = caption + decorations + 48;
    if (auto* grid = qobject_cast<QGridLayout*>(box->layout()))
        grid->addItem(new QSpacerItem(width, 0, QSizePolicy::Minimum, QSizePolicy::Expanding),
                      grid->rowCount(), 0, 1, grid->columnCount());
    return box;
}

} // namespace tarnok
