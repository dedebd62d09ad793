/*
 * Tests how arriving bytes become messages, what waits for more, and the memory limits.
 */
#pragma once

#include <QObject>

class TestMessageReader : public QObject {
    Q_OBJECT
private slots:
    void arrivals_data();
    void arrivals();
    void heldUntilQuiet_data();
    void heldUntilQuiet();
    void longTextContinuedAndCut();
    void junkKeepsMemoryBounded();
};
