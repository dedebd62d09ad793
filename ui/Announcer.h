// What the game says by itself to a screen reader: a shot's result, the
// adversary's shots, the turn passing, the line's state, the end and the
// Admirals table. Each text is told once, as it happens, in the order said.
//
// The announcer is a status bar (a widget of no size) holding notifications;
// each text becomes the name of the next notification, which is then shown.
// Orca 43 speaks a notification shown inside a status bar by its name alone,
// queued behind what it is saying. It reads the name when it comes to the
// event and drops an event when a newer one of its kind from the same object
// waits, so texts told in a quick row each have a notification of their own,
// in turn from a ring that a reader has long finished with when it comes
// round again.
#pragma once

#include <QString>
#include <QWidget>

#include <array>

namespace tarnok {

class Announcer : public QWidget {
    Q_OBJECT
public:
    static constexpr int RingSize = 16;

    explicit Announcer(QWidget* parent);

    // Tells `text` (nothing for an empty one).
    void say(const QString& text);
    // The text told last.
    QString lastText() const { return texts_[static_cast<size_t>(current_)]; }

    // The notifications, and the text each carries.
    QObject* notification(int index) const;
    int indexOf(const QObject* notification) const;
    QString textOf(int index) const;
    // The notification that carries the text told last (the only one showing).
    int current() const { return current_; }

private:
    std::array<QObject*, RingSize> notes_{};
    std::array<QString, RingSize> texts_{};
    int current_ = 0;
};

} // namespace tarnok
