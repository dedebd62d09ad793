// Every modal question and message box of the window goes through here, so a
// test can answer them.
#pragma once

#include <QString>

#include <functional>

class QWidget;

namespace tarnok {

enum class BoxIcon { None, Question, Exclamation };

struct Dialogs {
    // A Yes/No question (question icon, No as default); true for Yes.
    std::function<bool(QWidget* parent, const QString& text)> askYesNo;
    // An OK-only message box.
    std::function<void(QWidget* parent, const QString& text, BoxIcon icon)> inform;
};

// The dialogs in force; tests replace the functions.
Dialogs& dialogs();

} // namespace tarnok
