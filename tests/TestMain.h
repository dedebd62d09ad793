// Runs several Qt Test classes from one test program.
#pragma once

#include <QtTest>

template <typename... Tests> int runTests(int argc, char** argv) {
    int failed = 0;
    ((failed += [&] {
         Tests t;
         return QTest::qExec(&t, argc, argv);
     }()),
     ...);
    return failed;
}
