#include "TestAutoPlacement.h"
#include "TestManualPlacement.h"
#include "TestNewGame.h"
#include "TestPlacement.h"
#include "TestRandom.h"

#include "TestMain.h"

int main(int argc, char** argv) {
    return runTests<TestRandom, TestPlacement, TestAutoPlacement, TestNewGame, TestManualPlacement>(
        argc, argv);
}
