// The window under a real window manager: what only a desktop shows.
#include "TestUnderWindowManager.h"

#include "TestMain.h"
#include "UiFixture.h"

#include <QApplication>

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    // Russian, as the game starts in a Russian or unnamed locale.
    if (!tarnok::test::useLanguage(tarnok::Language::Russian)) return 1;
    return runTests<TestUnderWindowManager>(argc, argv);
}
