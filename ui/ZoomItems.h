// The zoom's items at the end of "Опции": larger, smaller and the document's
// size, with their keys (Ctrl+Plus or Ctrl+=, Ctrl+Minus, Ctrl+0).
#pragma once

#include <QKeySequence>
#include <QList>
#include <QObject>

class QAction;
class QMenu;

namespace tarnok {

class ZoomItems : public QObject {
    Q_OBJECT
public:
    explicit ZoomItems(QMenu* options);

    // Every key of the three items: a view's keys, which a shot under way lets through.
    static QList<QKeySequence> keys();

signals:
    void larger();
    void smaller();
    void documentSize();

private:
    QAction* larger_ = nullptr;
    QAction* smaller_ = nullptr;
    QAction* documentSize_ = nullptr;
};

} // namespace tarnok
