#include "TestBombPathAndEnd.h"
#include "TestComputerTarget.h"
#include "TestShotResolution.h"

#include <QtTest>

namespace {

// g++ 12 rejects a pack used only inside a lambda of a fold expression, so each
// class runs through a helper template; the comma fold keeps them in order.
template <typename T> int runOne(int argc, char** argv) {
    T t;
    return QTest::qExec(&t, argc, argv);
}

template <typename... Tests> int runAll(int argc, char** argv) {
    int failed = 0;
    ((failed += runOne<Tests>(argc, argv)), ...);
    return failed;
}

} // namespace

int main(int argc, char** argv) {
    return runAll<TestShotResolution, TestComputerTarget, TestBombPath, TestGameEnd>(argc, argv);
}
