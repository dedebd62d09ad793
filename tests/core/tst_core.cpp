/*
 * Runs the core test classes through runTests in one program, whose exit code is what runTests
 * returns.
 */
#include "TestAutoPlacement.h"
#include "TestCp1251.h"
#include "TestManualPlacement.h"
#include "TestNewGame.h"
#include "TestPlacement.h"
#include "TestRandom.h"

#include "TestMain.h"

int main(int argc, char** argv) {
    return runTests<TestRandom, TestPlacement, TestAutoPlacement, TestNewGame, TestManualPlacement,
                    TestCp1251>(argc, argv);
}
