/*
 * Turns away input meant for one window while the controller's effect is my shot. The constructor
 * hangs a filter on the whole application and follows the controller's effect changes, which set
 * the lock that eventFilter reads. Events for other windows, and keys on the let-through list,
 * pass untouched.
 */
#include "ShotInputFilter.h"

#include <QCoreApplication>
#include <QEvent>
#include <QKeyEvent>
#include <QWidget>

namespace tarnok {

namespace {

bool isInput(QEvent::Type t) {
    switch (t) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
    case QEvent::MouseMove:
    case QEvent::Wheel:
    case QEvent::KeyPress:
    case QEvent::KeyRelease:
    case QEvent::Shortcut:
    case QEvent::ContextMenu:
    case QEvent::TouchBegin:
    case QEvent::TouchUpdate:
    case QEvent::TouchEnd:
    case QEvent::TabletPress:
    case QEvent::TabletRelease:
    case QEvent::TabletMove:
    case QEvent::HoverEnter:
    case QEvent::HoverMove:
    case QEvent::HoverLeave:
        return true;
    default:
        return false;
    }
}

} // namespace

ShotInputFilter::ShotInputFilter(QWidget* window, GameController& controller)
    : QObject(window), window_(window) {
    QCoreApplication::instance()->installEventFilter(this);
    // inShot_ follows the effect and locked_ the refusal. They part when release() unlocks during
    // a shot: the effect's later end still gets past this test, so shotOver is sent, and
    // refusingChanged(false) is sent again.
    connect(&controller, &GameController::effectChanged, this, [this](GameController::Effect p) {
        const bool myShot = p == GameController::Effect::MyShot;
        if (myShot == inShot_) return;
        inShot_ = myShot;
        setRefusing(myShot);
        if (!myShot) emit shotOver();
    });
}

void ShotInputFilter::setRefusing(bool refusing) {
    locked_ = refusing;
    emit refusingChanged(refusing);
}

ShotInputFilter::~ShotInputFilter() {
    // The application object may already be gone when the window is destroyed, hence the null
    // test.
    if (QCoreApplication* app = QCoreApplication::instance()) app->removeEventFilter(this);
}

bool ShotInputFilter::eventFilter(QObject* watched, QEvent* event) {
    if (!locked_ || !watched->isWidgetType() || !window_) return false;
    const QEvent::Type t = event->type();
    const bool shortcutOverride = t == QEvent::ShortcutOverride;
    if (!shortcutOverride && !isInput(t)) return false;
    auto* widget = static_cast<QWidget*>(watched);
    // A dialog is its own window(), so its events go through even when this window is its parent.
    if (widget->window() != window_) return false;
    if (t == QEvent::ShortcutOverride || t == QEvent::KeyPress || t == QEvent::KeyRelease) {
        const QKeySequence key(static_cast<QKeyEvent*>(event)->keyCombination());
        if (viewKeys_.contains(key)) return false;
    }
    // An accepted override keeps the menu shortcuts (F2, F4) from firing.
    if (shortcutOverride) event->accept();
    return true;
}

} // namespace tarnok
