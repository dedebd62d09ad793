#include "TestAdmirals.h"

#include <QtTest>

int main(int argc, char** argv) {
    TestAdmirals admirals;
    return QTest::qExec(&admirals, argc, argv);
}
