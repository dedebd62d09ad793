#include "TestSignals.h"

#include "AppFixture.h"

#include <QFile>
#include <QtTest>

#include <csignal>

using namespace tarnok::test;

namespace {

quint64 bit(int sig) {
    return quint64{1} << (sig - 1);
}

} // namespace

void TestSignals::signalWritesTheSettings_data() {
    QTest::addColumn<int>("sig");
    QTest::newRow("SIGINT (Ctrl+C)") << int{SIGINT};
    QTest::newRow("SIGTERM") << int{SIGTERM};
    QTest::newRow("SIGHUP") << int{SIGHUP};
}

// The signal ends the game as a close does: the settings file is written and
// the program exits normally.
void TestSignals::signalWritesTheSettings() {
    QFETCH(int, sig);
    Sandbox box;
    QVERIFY(box.isValid());
    RunningGame game(box);
    QVERIFY2(game.up(), qPrintable(game.process.readAllStandardError()));
    QVERIFY(game.signalMask("SigCgt") & bit(sig));
    // Gone, so that only the shut-down can bring it back.
    QVERIFY(QFile::remove(game.ini));
    QCOMPARE(::kill(static_cast<pid_t>(game.process.processId()), sig), 0);
    QVERIFY(game.process.waitForFinished(30000));
    QCOMPARE(game.process.exitStatus(), QProcess::NormalExit);
    QCOMPARE(game.process.exitCode(), 0);
    const QByteArray written = Sandbox::readFile(game.ini);
    QVERIFY2(written.startsWith("[General]\r\nApplication=Tarnok v1.4\r\n"), written.constData());
    QCOMPARE(written.count("\r\n"), 47);
}

// Started with SIGHUP and SIGINT ignored (nohup, a background job of a script),
// the game leaves them ignored; SIGTERM still ends it with the settings written.
void TestSignals::ignoredSignalStaysIgnored() {
    Sandbox box;
    QVERIFY(box.isValid());
    RunningGame game(box, {}, {}, [] {
        std::signal(SIGHUP, SIG_IGN);
        std::signal(SIGINT, SIG_IGN);
    });
    QVERIFY2(game.up(), qPrintable(game.process.readAllStandardError()));
    QCOMPARE(game.signalMask("SigIgn") & (bit(SIGHUP) | bit(SIGINT)), bit(SIGHUP) | bit(SIGINT));
    QVERIFY(game.signalMask("SigCgt") & bit(SIGTERM));
    QVERIFY(QFile::remove(game.ini));
    QCOMPARE(::kill(static_cast<pid_t>(game.process.processId()), SIGTERM), 0);
    QVERIFY(game.process.waitForFinished(30000));
    QCOMPARE(game.process.exitStatus(), QProcess::NormalExit);
    QCOMPARE(game.process.exitCode(), 0);
    QCOMPARE(Sandbox::readFile(game.ini).count("\r\n"), 47);
}
