// The game as its own process: where it keeps its settings as another user
// meets them, and how it ends on a signal.
#include "TestSettingsPlaces.h"
#include "TestSignals.h"

#include "TestMain.h"

#include <QCoreApplication>

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    return runTests<TestSettingsPlaces, TestSignals>(argc, argv);
}
