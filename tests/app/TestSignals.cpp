#include "TestSignals.h"

#include "AppFixture.h"

#include <QDir>
#include <QFileInfo>
#include <QtTest>

#include <csignal>
#include <memory>

using namespace tarnok::test;

namespace {

// The game as it is built and installed: the executable and its modules.
const QStringList GameFiles = {QStringLiteral(TARNOK_GAME), QStringLiteral(TARNOK_SOUND_MODULE),
                               QStringLiteral(TARNOK_NETWORK_MODULE)};

// A copy of the game in the sandbox, started with no settings file: once the
// file with the defaults appears the window is up and its handlers are in place.
struct RunningGame {
    explicit RunningGame(const Sandbox& box, std::function<void()> inChild = {}) {
        const QString dir = box.path(QStringLiteral("game"));
        QDir().mkpath(dir);
        for (const QString& file : GameFiles)
            if (!box.copyExecutable(file, dir + QLatin1Char('/') + QFileInfo(file).fileName()))
                return;
        ini = dir + QStringLiteral("/Tarnok.ini");
        process.setProcessEnvironment(box.environment());
        process.setWorkingDirectory(dir);
        process.setChildProcessModifier([inChild] {
            // As a terminal starts a program: every signal at its default action.
            for (const int sig : {SIGINT, SIGTERM, SIGHUP})
                std::signal(sig, SIG_DFL);
            if (inChild) inChild();
        });
        process.start(dir + QLatin1Char('/') + QFileInfo(GameFiles[0]).fileName(), QStringList());
    }
    ~RunningGame() {
        if (process.state() != QProcess::NotRunning) {
            process.kill();
            process.waitForFinished();
        }
    }
    // Waits for the window; false when it never came up.
    bool up() {
        if (!process.waitForStarted(30000)) return false;
        for (int i = 0; i < 600 && !QFileInfo::exists(ini); ++i)
            if (process.waitForFinished(100)) return false;
        return QFileInfo::exists(ini);
    }
    // The mask of one line of /proc/PID/status ("SigIgn", "SigCgt").
    quint64 signalMask(const char* line) const {
        const QByteArray status =
            Sandbox::readFile(QStringLiteral("/proc/%1/status").arg(process.processId()));
        for (const QByteArray& l : status.split('\n'))
            if (l.startsWith(QByteArray(line) + ':'))
                return l.mid(qstrlen(line) + 1).trimmed().toULongLong(nullptr, 16);
        return 0;
    }
    QProcess process;
    QString ini;
};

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
    RunningGame game(box, [] {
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
