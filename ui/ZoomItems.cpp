/*
 * Appends three actions to a menu and passes their triggers on as signals, leaving the change of
 * zoom to whoever connects. The same key lists feed the actions' shortcuts and the static keys(),
 * so the two cannot drift apart.
 */
#include "ZoomItems.h"

#include <QAction>
#include <QCoreApplication>
#include <QMenu>

namespace tarnok {

namespace {

// Order matters: the first sequence is the action's primary shortcut, which the menu shows. Ctrl+=
// spares Shift where plus shares that key.
QList<QKeySequence> largerKeys() {
    return {QKeySequence(Qt::CTRL | Qt::Key_Plus), QKeySequence(Qt::CTRL | Qt::Key_Equal)};
}
QList<QKeySequence> smallerKeys() {
    return {QKeySequence(Qt::CTRL | Qt::Key_Minus)};
}
QList<QKeySequence> documentSizeKeys() {
    return {QKeySequence(Qt::CTRL | Qt::Key_0)};
}

} // namespace

// The menu is parent to this object and to the actions, so they are deleted with it.
ZoomItems::ZoomItems(QMenu* options) : QObject(options) {
    options->addSeparator();
    auto item = [options](const char* name, const QString& caption, const QList<QKeySequence>& k) {
        QAction* a = options->addAction(caption);
        a->setObjectName(QString::fromLatin1(name));
        a->setShortcuts(k);
        return a;
    };
    larger_ = item("MnuViewZoomIn", QCoreApplication::translate("Tarnok", "Крупнее"), largerKeys());
    smaller_ =
        item("MnuViewZoomOut", QCoreApplication::translate("Tarnok", "Мельче"), smallerKeys());
    documentSize_ =
        item("MnuViewZoomReset", QCoreApplication::translate("Tarnok", "Обычный размер"),
             documentSizeKeys());
    connect(larger_, &QAction::triggered, this, &ZoomItems::larger);
    connect(smaller_, &QAction::triggered, this, &ZoomItems::smaller);
    connect(documentSize_, &QAction::triggered, this, &ZoomItems::documentSize);
}

QList<QKeySequence> ZoomItems::keys() {
    return largerKeys() + smallerKeys() + documentSizeKeys();
}

} // namespace tarnok
