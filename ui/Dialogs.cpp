#include "Dialogs.h"

#include <QMessageBox>

namespace tarnok {

namespace {

const QString Title = QStringLiteral("Тарнок");

bool realAskYesNo(QWidget* parent, const QString& text) {
    QMessageBox box(QMessageBox::Question, Title, text, QMessageBox::Yes | QMessageBox::No, parent);
    box.setDefaultButton(QMessageBox::No);
    return box.exec() == QMessageBox::Yes;
}

void realInform(QWidget* parent, const QString& text, BoxIcon icon) {
    QMessageBox box(icon == BoxIcon::Exclamation ? QMessageBox::Warning : QMessageBox::NoIcon,
                    Title, text, QMessageBox::Ok, parent);
    box.exec();
}

} // namespace

Dialogs& dialogs() {
    static Dialogs d{realAskYesNo, realInform};
    return d;
}

} // namespace tarnok
