// Whole-window tests: the main window played through its controls.
#include "TestAppSettings.h"
#include "TestConnectionAttempt.h"
#include "TestEnglish.h"
#include "TestFlowFaults.h"
#include "TestFocus.h"
#include "TestGameControl.h"
#include "TestHelpAbout.h"
#include "TestKeyboard.h"
#include "TestNetworkGame.h"
#include "TestPortForwardPanel.h"
#include "TestTextFit.h"
#include "TestWholeGame.h"
#include "TestWindowHints.h"
#include "TestWindowPlacement.h"
#include "TestWindowStart.h"
#include "TestWindowZoom.h"

#include "TestMain.h"
#include "UiFixture.h"

#include <QApplication>

int main(int argc, char** argv) {
    // Headless, the window tests have a screen large enough for the window at
    // every zoom, and a small one beside it (tests/ui/offscreen-screens.json).
    if (qgetenv("QT_QPA_PLATFORM") == "offscreen")
        qputenv("QT_QPA_PLATFORM", "offscreen:configfile=" TARNOK_TEST_SCREENS);
    // The window needs a widget application; each test makes its own window.
    QApplication app(argc, argv);
    // Russian, as the game starts in a Russian or unnamed locale.
    if (!tarnok::test::useLanguage(tarnok::Language::Russian)) return 1;
    return runTests<TestWindowStart, TestGameControl, TestWindowHints, TestWindowPlacement,
                    TestWholeGame, TestFlowFaults, TestCommandQueue, TestAppSettings,
                    TestNetworkGame, TestConnectionAttempt, TestHelpAbout, TestKeyboard, TestFocus,
                    TestSeaAccessibility, TestTextFit, TestEnglish, TestPortForwardPanel,
                    TestWindowZoom>(argc, argv);
}
