// Refuses the person's input to one window while a shot is played out, without
// disabling it: a disabled window draws every control greyed, and the shot
// should be watched in the window's own colours. Painting, timers, sockets and
// the window's own message boxes go on as usual.
#pragma once

#include <QObject>
#include <QPointer>

class QWidget;

namespace tarnok {

class InputGuard : public QObject {
    Q_OBJECT
public:
    explicit InputGuard(QWidget* window);
    ~InputGuard() override;

    bool locked() const { return locked_; }
    void setLocked(bool locked) { locked_ = locked; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QPointer<QWidget> window_;
    bool locked_ = false;
};

} // namespace tarnok
