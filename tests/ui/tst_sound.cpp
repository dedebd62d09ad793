// The cues through a real sound server: a program of its own, since the audio
// system, once asked, stays with the server it found for the whole process.
#include "TestSoundServer.h"

#include "TestMain.h"
#include "UiFixture.h"

#include <QApplication>

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    // Russian, as the game starts in a Russian or unnamed locale.
    if (!tarnok::test::useLanguage(tarnok::Language::Russian)) return 1;
    return runTests<TestSoundServer>(argc, argv);
}
