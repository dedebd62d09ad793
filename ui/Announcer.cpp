/*
 * Keeps a ring of notification objects and passes each text to accessibility clients through the
 * next one in turn. say() moves current_ on, stores the text in that slot and then sends the
 * events; notification(), indexOf() and textOf() let the slots be looked up from outside.
 */
#include "Announcer.h"

#include "SeaAccessible.h"

#include <QAccessible>

#include <algorithm>

namespace tarnok {

Announcer::Announcer(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("Announcer"));
    setFocusPolicy(Qt::NoFocus);
    setGeometry(0, 0, 0, 0);
    for (QObject*& note : notes_) {
        note = new QObject(this);
        note->setObjectName(QStringLiteral("AnnouncerText"));
    }
}

QObject* Announcer::notification(int index) const {
    return index >= 0 && index < RingSize ? notes_[static_cast<size_t>(index)] : nullptr;
}

int Announcer::indexOf(const QObject* notification) const {
    const auto it = std::find(notes_.begin(), notes_.end(), notification);
    return it == notes_.end() ? -1 : static_cast<int>(it - notes_.begin());
}

QString Announcer::textOf(int index) const {
    return index >= 0 && index < RingSize ? texts_[static_cast<size_t>(index)] : QString();
}

void Announcer::say(const QString& text) {
    const QString said = text.trimmed();
    if (said.isEmpty()) return;
    // The first text lands in slot 1, as current_ starts at 0; after slot 15 comes slot 0.
    current_ = (current_ + 1) % RingSize;
    texts_[static_cast<size_t>(current_)] = said;
    // The text is already stored, so lastText() holds it even with no reader listening.
    if (!accessibilityListening()) return;
    QObject* note = notes_[static_cast<size_t>(current_)];
    // The new name first, so that a reader's cache holds it when the showing
    // makes the reader ask.
    QAccessibleEvent named(note, QAccessible::NameChanged);
    tellAccessibility(&named);
    QAccessibleEvent shown(note, QAccessible::ObjectShow);
    tellAccessibility(&shown);
}

} // namespace tarnok
