/*
 * Declares the range, bounds and replay tests for RandomInt and SeedRandom.
 */
#pragma once

#include <QObject>

class TestRandom : public QObject {
    Q_OBJECT
private slots:
    void coversWholeRange_data();
    void coversWholeRange();
    void widestRangeStaysInBounds();
    void seedReplaysSequence();
};
