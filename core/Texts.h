// Texts that several parts of the game show, each in one place. Every text
// the person sees is translated at the moment it is shown, in the context
// "Tarnok"; Russian is the source language, so without a translator these
// are the texts themselves.
#pragma once

#include <QCoreApplication>
#include <QString>

namespace tarnok {

inline QString youShootText() {
    return QCoreApplication::translate("Tarnok", "Вы стреляете");
}

inline QString readyToPlayText() {
    return QCoreApplication::translate("Tarnok", "Готов к игре");
}

// The two states of the status line's connection field; both end in a blank.
inline QString noConnectionText() {
    return QCoreApplication::translate("Tarnok", "Соединение отсутствует ");
}

inline QString establishedText() {
    return QCoreApplication::translate("Tarnok", "Соединение установлено ");
}

// The person's name when none is given.
inline QString defaultPlayerName() {
    return QCoreApplication::translate("Tarnok", "Вы");
}

// The letters of the ten columns, left to right, as the board and the
// cells' names show them.
inline QString columnLetters() {
    return QCoreApplication::translate("Tarnok", "АБВГДЕЖЗИК");
}

inline QString columnLetter(int column) {
    return column >= 0 && column < 10 ? columnLetters().mid(column, 1) : QString();
}

} // namespace tarnok
