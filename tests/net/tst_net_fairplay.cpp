/*
 * Runs the fair-play test classes as a program of their own.
 */
#include "TestFairPlay.h"

#include "TestMain.h"

#include <QCoreApplication>

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    return runTests<TestFairPlay, TestFairPlayCheats>(argc, argv);
}
