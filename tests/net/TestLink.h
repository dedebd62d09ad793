#pragma once

#include <QObject>

// The window's view of the connection: Link over the built-in backend, and a
// Link with none.
class TestLink : public QObject {
    Q_OBJECT
private slots:
    void pairOverLoopback();
    void withoutBackend();
    void presenceAgreesWithQt();
};
