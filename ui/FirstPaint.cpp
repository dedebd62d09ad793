// The tasks that wait for the window's first paint.
#include "FirstPaint.h"

#include <QEvent>
#include <QTimer>
#include <QWidget>

namespace tarnok {

FirstPaint::FirstPaint(QWidget* window, QWidget* client)
    : QObject(window), window_(window), client_(client) {
    client_->installEventFilter(this);
}

void FirstPaint::later(std::function<void()> task) {
    tasks_.push_back(std::move(task));
    // No paint event will start the tasks any more, so each call schedules its own run.
    if (painted_) {
        QTimer::singleShot(0, this, &FirstPaint::run);
        return;
    }
    // The first waiting task has already set the timers, and one run takes the whole list.
    if (tasks_.size() > 1) return;
    QTimer::singleShot(0, this, [this] {
        if (!window_->isVisible()) run();
    });
    QTimer::singleShot(1000, this, &FirstPaint::run);
}

void FirstPaint::run() {
    // Moving the list out first lets a task call later() without disturbing this loop. A timer
    // that fires after another run finds the list empty and does nothing.
    auto tasks = std::move(tasks_);
    tasks_.clear();
    for (auto& task : tasks)
        task();
}

bool FirstPaint::eventFilter(QObject* watched, QEvent* event) {
    if (watched == client_ && event->type() == QEvent::Paint && !painted_) {
        painted_ = true;
        client_->removeEventFilter(this);
        // After this paint has reached the screen.
        QTimer::singleShot(0, this, &FirstPaint::run);
    }
    return false;
}

} // namespace tarnok
