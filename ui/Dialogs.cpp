/*
 * Puts the window's modal boxes behind two replaceable functions in one static Dialogs object; the
 * defaults run Qt message boxes and return once they are closed.
 */
#include "Dialogs.h"

#include "Toolkit.h"

#include <QMessageBox>

namespace tarnok {

namespace {

bool realAskYesNo(QWidget* parent, const QString& text) {
    auto box =
        makeMessageBox(QMessageBox::Question, text, QMessageBox::Yes | QMessageBox::No, parent);
    box->setDefaultButton(QMessageBox::No);
    return box->exec() == QMessageBox::Yes;
}

void realInform(QWidget* parent, const QString& text, BoxIcon icon) {
    // Just Exclamation gets an icon; None and Question both show plain.
    auto box =
        makeMessageBox(icon == BoxIcon::Exclamation ? QMessageBox::Warning : QMessageBox::NoIcon,
                       text, QMessageBox::Ok, parent);
    box->exec();
}

} // namespace

Dialogs& dialogs() {
    static Dialogs d{realAskYesNo, realInform};
    return d;
}

} // namespace tarnok
