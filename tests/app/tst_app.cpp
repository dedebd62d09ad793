// The game as its own process: where it keeps its settings as another user
// meets them.
#include "TestSettingsPlaces.h"

#include "TestMain.h"

#include <QCoreApplication>

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    return runTests<TestSettingsPlaces>(argc, argv);
}
