// Whole-window tests: the main window played through its controls.
#include "TestAppSettings.h"
#include "TestFlowFaults.h"
#include "TestGameControl.h"
#include "TestHelpAbout.h"
#include "TestKeyboard.h"
#include "TestNetworkGame.h"
#include "TestWholeGame.h"
#include "TestWindowHints.h"
#include "TestWindowPlacement.h"
#include "TestWindowStart.h"

#include "TestMain.h"

#include <QApplication>

int main(int argc, char** argv) {
    // The window needs a widget application; each test makes its own window.
    QApplication app(argc, argv);
    return runTests<TestWindowStart, TestGameControl, TestWindowHints, TestWindowPlacement,
                    TestWholeGame, TestFlowFaults, TestCommandQueue, TestAppSettings,
                    TestNetworkGame, TestHelpAbout, TestKeyboard, TestSeaAccessibility>(argc, argv);
}
