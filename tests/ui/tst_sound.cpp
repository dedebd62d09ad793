// The cues through a real sound server: a program of its own, since the audio
// system, once asked, stays with the server it found for the whole process.
#include "TestSoundServer.h"

#include "TestMain.h"

#include <QApplication>

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    return runTests<TestSoundServer>(argc, argv);
}
