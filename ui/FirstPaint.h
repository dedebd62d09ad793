// Work that can wait for the window's first appearance: each task runs from
// the event loop once the client area has been painted for the first time (at
// once if it was). A window that is not shown, or that is not painted within
// a second (started minimised), runs them anyway.
#pragma once

#include <QObject>

#include <functional>
#include <vector>

class QWidget;

namespace tarnok {

class FirstPaint : public QObject {
public:
    FirstPaint(QWidget* window, QWidget* client);
    void later(std::function<void()> task);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void run();

    QWidget* window_;
    QWidget* client_;
    bool painted_ = false;
    std::vector<std::function<void()>> tasks_;
};

} // namespace tarnok
