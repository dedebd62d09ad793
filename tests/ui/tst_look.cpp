// The window's looks, drawn and measured.
#include "TestLook.h"

#include "TestMain.h"
#include "UiFixture.h"

#include <QApplication>
#include <QTemporaryDir>

int main(int argc, char** argv) {
    // The look is remembered in the user's configuration: a folder of the
    // test's own, set before anything reads it.
    QTemporaryDir config;
    if (!config.isValid()) return 1;
    qputenv("XDG_CONFIG_HOME", config.path().toLocal8Bit());
    QApplication app(argc, argv);
    if (!tarnok::test::useLanguage(tarnok::Language::Russian)) return 1;
    return runTests<TestLook>(argc, argv);
}
