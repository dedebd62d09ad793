// The window under a real window manager: what only a desktop shows.
#include "TestUnderWindowManager.h"

#include "TestMain.h"

#include <QApplication>

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    return runTests<TestUnderWindowManager>(argc, argv);
}
