/*
 * Gives tests a throwaway folder and runs programs in it with an environment cut off from the
 * person's own session. A Sandbox creates the folder with its home and run folders, builds the
 * environment and removes everything at the end; its run() waits for a program and returns a Run
 * whose output lines can be looked up by key. A RunningGame instead copies the game into the
 * sandbox and leaves it running, so its sandbox has to outlive it. When the tests run as root,
 * Sandbox::run() switches to an unprivileged user, because root passes file permission checks that
 * a test may want to see fail.
 */
#include "AppFixture.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>

#include <csignal>

#include <sys/stat.h>
#include <unistd.h>

namespace tarnok::test {

namespace {

constexpr uid_t OtherUid = 65534; // nobody

// A folder for temporary files that every user can pass through: the usual one
// unless it lies behind a private folder (a TMPDIR under /root, say).
QString reachableTempFolder() {
    QString dir = QFileInfo(QDir::tempPath()).canonicalFilePath();
    // Every folder on the way up needs the execute bit for others: with /root at mode 0700,
    // /root/tmp fails at its parent and /tmp is returned.
    for (QString d = dir; !d.isEmpty() && d != QStringLiteral("/"); d = QFileInfo(d).path()) {
        struct stat st {};
        if (::stat(QFile::encodeName(d).constData(), &st) != 0 || !(st.st_mode & S_IXOTH))
            return QStringLiteral("/tmp");
    }
    return dir;
}

} // namespace

bool switchesUser() {
    return ::geteuid() == 0;
}

uid_t runnerUid() {
    return switchesUser() ? OtherUid : ::geteuid();
}

QStringList Run::values(const QString& key) const {
    QStringList found;
    const QString prefix = key + QStringLiteral(": ");
    for (const QString& line : out)
        if (line.startsWith(prefix)) found << line.mid(prefix.size());
    return found;
}

// Anything but exactly one match gives a text such as "<0 times>" or "<2 times>", so a failed
// comparison shows the count.
QString Run::value(const QString& key) const {
    const QStringList found = values(key);
    return found.size() == 1 ? found.front() : QStringLiteral("<%1 times>").arg(found.size());
}

Sandbox::Sandbox() {
    QByteArray pattern =
        QFile::encodeName(reachableTempFolder() + QStringLiteral("/tarnok-app-XXXXXX"));
    // mkdtemp fills in the X's within pattern itself. On failure root_ stays empty, which the
    // destructor takes as nothing to remove.
    if (!::mkdtemp(pattern.data())) return;
    root_ = QFile::decodeName(pattern);
    ::chmod(pattern.constData(), 0755);
    // mkdtemp makes the folder 0700, hence the 0755 above for the runner to pass through. These
    // two belong to the runner, with access for nobody else, as XDG_RUNTIME_DIR requires.
    for (const char* own : {"home", "run"}) {
        QDir(root_).mkdir(QString::fromLatin1(own));
        giveToRunner(path(QString::fromLatin1(own)));
        ::chmod(QFile::encodeName(path(QString::fromLatin1(own))).constData(), 0700);
    }
}

Sandbox::~Sandbox() {
    if (root_.isEmpty()) return;
    // Folders and files a test made read-only or unreadable become removable again.
    ::chmod(QFile::encodeName(root_).constData(), 0700);
    QDirIterator it(root_, QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot | QDir::System,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString p = it.next();
        // chmod follows symbolic links, so without this test a link could change the mode of a
        // file outside the sandbox.
        if (!it.fileInfo().isSymLink())
            ::chmod(QFile::encodeName(p).constData(), it.fileInfo().isDir() ? 0700 : 0600);
    }
    QDir(root_).removeRecursively();
}

QString Sandbox::path(const QString& relative) const {
    return QDir(root_).filePath(relative);
}

void Sandbox::giveToRunner(const QString& p) const {
    if (switchesUser()) [[maybe_unused]]
        const int r = ::chown(QFile::encodeName(p).constData(), OtherUid, OtherUid);
}

bool Sandbox::copyExecutable(const QString& from, const QString& to) const {
    // QFile::copy does not overwrite, so an earlier copy has to go first.
    QFile::remove(to);
    return QFile::copy(from, to) && ::chmod(QFile::encodeName(to).constData(), 0755) == 0;
}

bool Sandbox::writeFile(const QString& p, const QByteArray& bytes) const {
    QFile f(p);
    return f.open(QIODevice::WriteOnly | QIODevice::Truncate) && f.write(bytes) == bytes.size();
}

QByteArray Sandbox::readFile(const QString& p) {
    QFile f(p);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<unreadable>");
}

QProcessEnvironment Sandbox::environment() const {
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    // With the XDG variables gone, the standard folders are derived from HOME, which lies in the
    // sandbox.
    for (const char* key : {"XDG_CONFIG_HOME", "XDG_CONFIG_DIRS", "XDG_DATA_HOME", "XDG_CACHE_HOME",
                            "XDG_STATE_HOME", "DISPLAY", "WAYLAND_DISPLAY"})
        env.remove(QString::fromLatin1(key));
    env.insert(QStringLiteral("HOME"), home());
    env.insert(QStringLiteral("XDG_RUNTIME_DIR"), path(QStringLiteral("run")));
    env.insert(QStringLiteral("TMPDIR"), path(QStringLiteral("run")));
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    env.insert(QStringLiteral("DBUS_SESSION_BUS_ADDRESS"), QStringLiteral("disabled:"));
    // A leak checker's suppressions must be readable by the runner too.
    QString lsan = env.value(QStringLiteral("LSAN_OPTIONS"));
    // The path ends at the next colon: in "suppressions=/src/lsan.supp:verbosity=1" only
    // "/src/lsan.supp" is replaced. The copy is made once and serves later calls.
    static const QRegularExpression suppressions(QStringLiteral("suppressions=([^:]+)"));
    if (const auto m = suppressions.match(lsan); m.hasMatch()) {
        const QString copy = path(QStringLiteral("lsan.supp"));
        if (!QFileInfo::exists(copy)) {
            QFile::copy(m.captured(1), copy);
            ::chmod(QFile::encodeName(copy).constData(), 0644);
        }
        lsan.replace(m.capturedStart(1), m.capturedLength(1), copy);
        env.insert(QStringLiteral("LSAN_OPTIONS"), lsan);
    }
    return env;
}

Run Sandbox::run(const QString& program, const QStringList& args) const {
    QProcess p;
    p.setProcessEnvironment(environment());
    p.setWorkingDirectory(root_);
    // setpriv changes the ids and then executes the program in the same process, so exit status
    // and kill() concern the program itself. Without --clear-groups it would keep root's
    // supplementary groups.
    if (switchesUser())
        p.start(QStringLiteral("setpriv"), QStringList{QStringLiteral("--reuid=%1").arg(OtherUid),
                                                       QStringLiteral("--regid=%1").arg(OtherUid),
                                                       QStringLiteral("--clear-groups"), program} +
                                               args);
    else
        p.start(program, args);
    Run r;
    // Also false when the program could not be started; finished has to be checked before the exit
    // code means anything.
    r.finished = p.waitForFinished(60000);
    if (!r.finished) {
        p.kill();
        p.waitForFinished();
    }
    r.status = p.exitStatus();
    r.exitCode = p.exitCode();
    r.out =
        QString::fromUtf8(p.readAllStandardOutput()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    r.err = QString::fromUtf8(p.readAllStandardError());
    return r;
}

namespace {

// The game as it is built and installed: the executable and its modules.
const QStringList GameFiles = {QStringLiteral(TARNOK_GAME), QStringLiteral(TARNOK_SOUND_MODULE),
                               QStringLiteral(TARNOK_NETWORK_MODULE)};
const QString TranslationsDir = QStringLiteral(TARNOK_TRANSLATIONS_DIR);

} // namespace

RunningGame::RunningGame(const Sandbox& box, const QStringList& args,
                         const std::function<void(QProcessEnvironment&)>& env,
                         std::function<void()> inChild) {
    dir = box.path(QStringLiteral("game"));
    QDir().mkpath(dir + QStringLiteral("/translations"));
    // A failed copy returns before the start, so up() then reports false.
    for (const QString& file : GameFiles)
        if (!box.copyExecutable(file, dir + QLatin1Char('/') + QFileInfo(file).fileName())) return;
    for (const QString& qm : QDir(TranslationsDir).entryList({QStringLiteral("*.qm")}, QDir::Files))
        if (!QFile::copy(TranslationsDir + QLatin1Char('/') + qm,
                         dir + QStringLiteral("/translations/") + qm))
            return;
    ini = dir + QStringLiteral("/Tarnok.ini");
    QProcessEnvironment environment = box.environment();
    if (env) env(environment);
    process.setProcessEnvironment(environment);
    process.setWorkingDirectory(dir);
    // Runs in the child between fork and exec. Ignored signals stay ignored across exec, so they
    // are reset here; inChild comes last and can override that.
    process.setChildProcessModifier([inChild] {
        // As a terminal starts a program: every signal at its default action.
        for (const int sig : {SIGINT, SIGTERM, SIGHUP})
            std::signal(sig, SIG_DFL);
        if (inChild) inChild();
    });
    process.start(dir + QLatin1Char('/') + QFileInfo(GameFiles[0]).fileName(), args);
}

RunningGame::~RunningGame() {
    if (process.state() != QProcess::NotRunning) {
        process.kill();
        process.waitForFinished();
    }
}

bool RunningGame::up() {
    if (!process.waitForStarted(30000)) return false;
    // The settings file appearing is the sign that the game is up. Up to 600 waits of 100 ms give
    // it about a minute, and a game that exits meanwhile ends the wait at once.
    for (int i = 0; i < 600 && !QFileInfo::exists(ini); ++i)
        if (process.waitForFinished(100)) return false;
    return QFileInfo::exists(ini);
}

// Reads a hexadecimal mask from /proc, where signal n is bit n-1: SIGTERM, 15, is 0x4000. Without
// such a line the result is 0, the same as an empty mask.
quint64 RunningGame::signalMask(const char* line) const {
    const QByteArray status =
        Sandbox::readFile(QStringLiteral("/proc/%1/status").arg(process.processId()));
    for (const QByteArray& l : status.split('\n'))
        if (l.startsWith(QByteArray(line) + ':'))
            return l.mid(qstrlen(line) + 1).trimmed().toULongLong(nullptr, 16);
    return 0;
}

} // namespace tarnok::test
