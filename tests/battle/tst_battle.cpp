/*
 * Runs the five battle test classes through one runTests call, returning its result.
 */
#include "TestBombPathAndEnd.h"
#include "TestComputerTarget.h"
#include "TestShotResolution.h"
#include "TestTurn.h"

#include "TestMain.h"

int main(int argc, char** argv) {
    return runTests<TestShotResolution, TestComputerTarget, TestBombPath, TestGameEnd, TestTurn>(argc, argv);
}
