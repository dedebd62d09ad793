// The game run as its own process, in folders and with permissions as a person
// meets them: a sandbox that another user can reach, and a runner that starts a
// program as that user (uid 65534 through setpriv when the test runs as root,
// for whom no permission counts; the test's own user otherwise).
#pragma once

#include <QProcess>
#include <QString>
#include <QStringList>

#include <functional>

#include <sys/types.h>

namespace tarnok::test {

// Whether programs run as another user than the test's own.
bool switchesUser();
// The user the programs run as.
uid_t runnerUid();

// What a program said and how it ended.
struct Run {
    bool finished = false;
    QProcess::ExitStatus status = QProcess::CrashExit;
    int exitCode = -1;
    QStringList out; // its standard output, line by line
    QString err;

    // The values of the lines "key: value", in order.
    QStringList values(const QString& key) const;
    QString value(const QString& key) const;
};

class Sandbox {
public:
    Sandbox();
    ~Sandbox();
    Sandbox(const Sandbox&) = delete;
    Sandbox& operator=(const Sandbox&) = delete;

    bool isValid() const { return !root_.isEmpty(); }
    QString path(const QString& relative) const;
    // The runner's HOME and its per-user configuration folder for the game.
    QString home() const { return path(QStringLiteral("home")); }
    QString perUserFile() const { return path(QStringLiteral("home/.config/Tarnok/Tarnok.ini")); }

    // A folder or file that the runner owns (the test's own user owns everything else).
    void giveToRunner(const QString& path) const;
    // A copy of `from` made executable at `to`.
    bool copyExecutable(const QString& from, const QString& to) const;
    bool writeFile(const QString& path, const QByteArray& bytes) const;
    static QByteArray readFile(const QString& path);

    // The environment a program gets: headless, the sandbox's HOME and runtime
    // folder, no configuration folders of the caller's.
    QProcessEnvironment environment() const;
    // Runs program with args as the runner, until it ends (at most a minute).
    Run run(const QString& program, const QStringList& args = {}) const;

private:
    QString root_;
};

// A copy of the game in the sandbox, as it is built and installed: the
// executable, its modules and its translations, started with no settings file
// and `args`, its environment changed by `env`, and `inChild` run in the child
// before the game starts. Once the file with the defaults appears the window is
// up and its handlers are in place.
struct RunningGame {
    RunningGame(const Sandbox& box, const QStringList& args = {},
                const std::function<void(QProcessEnvironment&)>& env = {},
                std::function<void()> inChild = {});
    ~RunningGame();
    RunningGame(const RunningGame&) = delete;
    RunningGame& operator=(const RunningGame&) = delete;
    // Waits for the window; false when it never came up.
    bool up();
    // The mask of one line of /proc/PID/status ("SigIgn", "SigCgt").
    quint64 signalMask(const char* line) const;
    QProcess process;
    QString dir; // the game's folder
    QString ini; // its settings file beside it
};

} // namespace tarnok::test
