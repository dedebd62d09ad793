// The phase's refusal of the person's input: while the controller is in my
// shot (GameController::Effect::MyShot) every input to the window is refused,
// mouse, keys, menu shortcuts and text boxes alike, without disabling it: a
// disabled window draws every control greyed, and the shot should be watched
// in the window's own colours. Painting, timers, sockets and the window's own
// message boxes go on as usual.
#pragma once

#include "game/GameController.h"

#include <QKeySequence>
#include <QList>
#include <QObject>
#include <QPointer>

class QWidget;

namespace tarnok {

class ShotInputFilter : public QObject {
    Q_OBJECT
public:
    ShotInputFilter(QWidget* window, GameController& controller);
    ~ShotInputFilter() override;

    bool refusing() const { return locked_; }
    // The game's end, told during my shot: its table takes input at once.
    void release() { setRefusing(false); }
    // Keys that only change the view (the zoom): let through during a shot.
    void letThrough(const QList<QKeySequence>& keys) { viewKeys_ = keys; }

signals:
    void refusingChanged(bool refusing);
    // My shot, and any answer to it, is over.
    void shotOver();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void setRefusing(bool refusing);

    QPointer<QWidget> window_;
    QList<QKeySequence> viewKeys_;
    bool locked_ = false;
    bool inShot_ = false;
};

} // namespace tarnok
