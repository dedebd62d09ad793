// The game as its own process: where it keeps its settings as another user
// meets them, how it ends on a signal, the language it chooses, and its
// preferences in the screen reader.
#include "TestLanguageChoice.h"
#include "TestScreenReaderPrefs.h"
#include "TestSettingsPlaces.h"
#include "TestSignals.h"

#include "TestMain.h"

#include <QCoreApplication>

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    return runTests<TestSettingsPlaces, TestSignals, TestLanguageChoice, TestScreenReaderPrefs>(argc, argv);
}
