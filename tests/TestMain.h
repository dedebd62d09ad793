// Runs several Qt Test classes from one test program.
#pragma once

#include <QtTest>

template <typename Test> int runOne(int argc, char** argv) {
    Test t;
    return QTest::qExec(&t, argc, argv);
}

// The number of failed test functions over all classes.
template <typename... Tests> int runTests(int argc, char** argv) {
    return (0 + ... + runOne<Tests>(argc, argv));
}
