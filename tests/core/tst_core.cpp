#include "TestAutoPlacement.h"
#include "TestManualPlacement.h"
#include "TestNewGame.h"
#include "TestPlacement.h"
#include "TestRandom.h"

#include <QtTest>

namespace {

template <typename T> int runOne(int argc, char** argv) {
    T t;
    return QTest::qExec(&t, argc, argv);
}

} // namespace

int main(int argc, char** argv) {
    // g++ 12 rejects a pack used only inside a lambda of a fold expression, so
    // the classes are run through a helper template instead.
    return runOne<TestRandom>(argc, argv) + runOne<TestPlacement>(argc, argv) +
           runOne<TestAutoPlacement>(argc, argv) + runOne<TestNewGame>(argc, argv) +
           runOne<TestManualPlacement>(argc, argv);
}
