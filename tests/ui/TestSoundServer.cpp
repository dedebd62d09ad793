#include "TestSoundServer.h"

#include "UiFixture.h"
#include "core/Random.h"
#include "settings/SettingsFile.h"
#include "ui/SoundCues.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>
#include <QWaveDecoder>
#include <QtTest>

#include <array>
#include <cmath>
#include <csignal>
#include <vector>

#include <sys/prctl.h>

using namespace tarnok;
using namespace tarnok::test;

namespace {

const QString Sink = QStringLiteral("tarnok_test");

// The recording: mono, 16-bit, at the cues' own rate.
constexpr int Rate = 22050;
constexpr int FrameMs = 10;
// A 10 ms frame above this level sounds.
constexpr double LoudDb = -45.0;
// A sound starts with a loud frame after this many quiet ones; the fanfare's
// notes stand 50 ms apart and are one sound.
constexpr int QuietFrames = 8;
// How far a sound may start from where its play puts it (the server's latency
// varies a little from stream to stream).
constexpr qint64 SlackMs = 150;

// dBFS of each 10 ms frame of 16-bit samples (the first channel of several).
std::vector<double> frameLevels(const QByteArray& pcm, int rate, int channels) {
    const auto* s = reinterpret_cast<const qint16*>(pcm.constData());
    const qsizetype samples = pcm.size() / 2 / channels;
    const int frame = rate * FrameMs / 1000;
    std::vector<double> levels;
    for (qsizetype i = 0; i + frame <= samples; i += frame) {
        double sum = 0;
        for (int k = 0; k < frame; ++k) {
            const double v = s[(i + k) * channels] / 32768.0;
            sum += v * v;
        }
        const double rms = std::sqrt(sum / frame);
        levels.push_back(rms > 0 ? 20 * std::log10(rms) : -200.0);
    }
    return levels;
}

// The frames where a sound starts.
std::vector<int> onsets(const std::vector<double>& levels) {
    std::vector<int> starts;
    int quiet = QuietFrames;
    for (int k = 0; k < static_cast<int>(levels.size()); ++k) {
        if (levels[static_cast<size_t>(k)] <= LoudDb) {
            ++quiet;
            continue;
        }
        if (quiet >= QuietFrames) starts.push_back(k);
        quiet = 0;
    }
    return starts;
}

// A cue file as it sounds: its frame levels, up to its last loud frame.
struct CueFile {
    std::vector<double> levels;
    qint64 ms() const { return static_cast<qint64>(levels.size()) * FrameMs; }
};

CueFile readCue(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) return {};
    QWaveDecoder wave(&file);
    if (!wave.open(QIODevice::ReadOnly)) return {};
    const QAudioFormat f = wave.audioFormat();
    if (f.sampleFormat() != QAudioFormat::Int16) return {};
    CueFile cue;
    cue.levels = frameLevels(wave.readAll(), f.sampleRate(), f.channelCount());
    while (!cue.levels.empty() && cue.levels.back() <= LoudDb)
        cue.levels.pop_back();
    return cue;
}

struct Play {
    int cue;
    qint64 ms;
};

// What the plays should sound like: one sound per play, except that a play that
// follows the one before too closely for a silence between them continues its
// sound (a new cue replaces the one sounding).
struct Sound {
    qint64 start = 0;
    qint64 end = 0;
    int loudFrames = 0; // of the cues as they sound, the replaced ones cut short
    std::vector<int> cues;
};

std::vector<Sound> expectedSounds(const std::vector<Play>& plays,
                                  const std::array<CueFile, 10>& files) {
    std::vector<Sound> sounds;
    for (size_t i = 0; i < plays.size(); ++i) {
        const Play& p = plays[i];
        const CueFile& file = files[static_cast<size_t>(p.cue)];
        const qint64 heardMs =
            i + 1 < plays.size() ? std::min(file.ms(), plays[i + 1].ms - p.ms) : file.ms();
        int loud = 0;
        for (qint64 k = 0; k * FrameMs < heardMs; ++k)
            loud += file.levels[static_cast<size_t>(k)] > LoudDb;
        const bool joins =
            !sounds.empty() && p.ms - sounds.back().end < QuietFrames * FrameMs + 100;
        if (!joins) sounds.push_back({p.ms, p.ms, 0, {}});
        Sound& s = sounds.back();
        s.end = p.ms + heardMs;
        s.loudFrames += loud;
        s.cues.push_back(p.cue);
    }
    return sounds;
}

QString cueList(const Sound& s) {
    QStringList cues;
    for (int c : s.cues)
        cues << QString::number(c);
    return cues.join(QLatin1Char(','));
}

// The recording held against the plays.
struct Hearing {
    int heard = 0;
    int cue8Played = 0;
    int cue8Heard = 0;
    QStringList faults;
};

Hearing hear(const std::vector<Sound>& sounds, const std::vector<double>& levels) {
    Hearing h;
    std::vector<qint64> starts;
    for (int k : onsets(levels))
        starts.push_back(static_cast<qint64>(k) * FrameMs);
    for (const Sound& s : sounds)
        h.cue8Played += s.cues.front() == 8;
    if (sounds.empty() || starts.empty()) {
        h.faults << QStringLiteral("nothing was heard");
        return h;
    }
    // The recording began before the first play; the first sound sets the clock.
    const qint64 offset = starts.front() - sounds.front().start;
    std::vector<bool> explained(starts.size(), false);
    const auto loudBetween = [&](qint64 fromMs, qint64 toMs) {
        int loud = 0;
        for (qint64 k = std::max<qint64>(0, fromMs / FrameMs);
             k < std::min<qint64>(static_cast<qint64>(levels.size()), toMs / FrameMs); ++k)
            loud += levels[static_cast<size_t>(k)] > LoudDb;
        return loud;
    };
    for (size_t n = 0; n < sounds.size(); ++n) {
        const Sound& s = sounds[n];
        const qint64 from = s.start + offset - SlackMs;
        const qint64 to = s.end + offset + SlackMs;
        bool started = false;
        for (size_t i = 0; i < starts.size(); ++i) {
            if (starts[i] < from || starts[i] > to) continue;
            explained[i] = true;
            started = started || std::abs(starts[i] - (s.start + offset)) <= SlackMs;
        }
        // Most of what the cues hold must sound, not a blip.
        const int loud = loudBetween(from, to);
        const bool whole = loud * 10 >= s.loudFrames * 6;
        // A replaced cue stops: nothing sounds on after the last cue of a sound.
        const qint64 next = n + 1 < sounds.size() ? sounds[n + 1].start + offset - SlackMs
                                                  : static_cast<qint64>(levels.size()) * FrameMs;
        const int after = loudBetween(to, next);
        if (after > 3)
            h.faults << QStringLiteral("the sound of cues %1 at %2 ms sounds on %3 ms too long")
                            .arg(cueList(s))
                            .arg(s.start)
                            .arg(after * FrameMs);
        if (started && whole) {
            ++h.heard;
            h.cue8Heard += s.cues.front() == 8;
        } else {
            h.faults << QStringLiteral("cues %1 played at %2 ms: %3")
                            .arg(cueList(s))
                            .arg(s.start)
                            .arg(started ? QStringLiteral("only %1 of %2 loud frames")
                                               .arg(loud)
                                               .arg(s.loudFrames)
                                         : QStringLiteral("not heard"));
        }
    }
    for (size_t i = 0; i < starts.size(); ++i)
        if (!explained[i])
            h.faults
                << QStringLiteral("a sound at %1 ms that nothing played").arg(starts[i] - offset);
    return h;
}

std::array<CueFile, 10> cueFiles() {
    std::array<CueFile, 10> files;
    for (int n = 1; n <= 9; ++n)
        files[static_cast<size_t>(n)] = readCue(
            QDir(QStringLiteral(TARNOK_SOUND_DIR)).filePath(QStringLiteral("%1.wav").arg(n)));
    return files;
}

// parec on the null sink's monitor, into a file.
class Recording {
public:
    explicit Recording(const QString& path) : path_(path) {}
    ~Recording() { stop(); }
    Recording(const Recording&) = delete;
    Recording& operator=(const Recording&) = delete;

    // True once the recording has begun to arrive.
    bool start() {
        parec_.setStandardOutputFile(path_);
        parec_.setChildProcessModifier([] { ::prctl(PR_SET_PDEATHSIG, SIGTERM); });
        parec_.start(QStringLiteral("parec"),
                     {QStringLiteral("-d"), Sink + QStringLiteral(".monitor"),
                      QStringLiteral("--format=s16le"), QStringLiteral("--rate=%1").arg(Rate),
                      QStringLiteral("--channels=1"), QStringLiteral("--latency-msec=20")});
        if (!parec_.waitForStarted(5000)) return false;
        QElapsedTimer clock;
        clock.start();
        while (QFileInfo(path_).size() == 0 && clock.elapsed() < 5000)
            QTest::qWait(20);
        return QFileInfo(path_).size() > 0;
    }

    QByteArray stop() {
        if (parec_.state() != QProcess::NotRunning) {
            parec_.terminate();
            if (!parec_.waitForFinished(3000)) parec_.kill();
            parec_.waitForFinished(1000);
        }
        QFile f(path_);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }

private:
    QString path_;
    QProcess parec_;
};

// A window as the game makes it, with real sound and a settings file in `dir`.
struct SoundWindow {
    explicit SoundWindow(const QString& dir) {
        AppServices services = testServices();
        services.settings = settingsFileIn(dir);
        services.realSound = true;
        services.soundDir = QStringLiteral(TARNOK_SOUND_DIR);
        services.soundModule = QStringLiteral(TARNOK_SOUND_MODULE);
        window = std::make_unique<FormMain>(nullptr, services);
    }
    // Shown, and the audio system asked.
    [[nodiscard]] bool open() {
        window->show();
        if (!QTest::qWaitForWindowExposed(window.get())) return false;
        QAction* sound = action(*window, QStringLiteral("MnuViewSound"));
        return QTest::qWaitFor([&] { return window->sound().hasPlayer() || !sound->isEnabled(); });
    }
    DialogRecorder dialogs;
    CueRecorder cues;
    std::unique_ptr<FormMain> window;
};

// The stored choice of sound; none when the file cannot be read.
std::optional<bool> storedSound(const QString& dir) {
    GameState back;
    if (ReadSettings(back, settingsFileIn(dir)) != ReadResult::Read) return std::nullopt;
    return back.Set.sound;
}

} // namespace

void TestSoundServer::initTestCase() {
    const QString pulseaudio = QStandardPaths::findExecutable(QStringLiteral("pulseaudio"));
    if (pulseaudio.isEmpty())
        QSKIP("pulseaudio is not installed: the cues are not played through a sound server "
              "(scripts/run-tests installs pulseaudio and pulseaudio-utils)");
    for (const char* tool : {"pactl", "parec"})
        QVERIFY2(!QStandardPaths::findExecutable(QString::fromLatin1(tool)).isEmpty(),
                 qPrintable(QStringLiteral("pulseaudio is installed, but %1 is missing "
                                           "(package pulseaudio-utils)")
                                .arg(QString::fromLatin1(tool))));
    QVERIFY(dir_.isValid());
    const QDir dir(dir_.path());
    QVERIFY(dir.mkpath(QStringLiteral("run")) && dir.mkpath(QStringLiteral("home")));
    const QString run = dir.filePath(QStringLiteral("run"));
    QFile::setPermissions(run, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    const QString clientConfig = dir.filePath(QStringLiteral("client.conf"));
    {
        // No client starts a server of its own when this one is not there.
        QFile conf(clientConfig);
        QVERIFY(conf.open(QIODevice::WriteOnly));
        conf.write("autospawn = no\n");
    }
    const QString socket = QDir(run).filePath(QStringLiteral("native"));

    // As root too: no system mode, no pid file, no real-time scheduling, and a
    // home and runtime folder of its own.
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("HOME"), dir.filePath(QStringLiteral("home")));
    env.insert(QStringLiteral("XDG_RUNTIME_DIR"), run);
    env.insert(QStringLiteral("DBUS_SESSION_BUS_ADDRESS"), QStringLiteral("disabled:"));
    env.remove(QStringLiteral("PULSE_SERVER"));
    server_.setProcessEnvironment(env);
    server_.setProcessChannelMode(QProcess::MergedChannels);
    // The server ends with the test, however the test ends.
    server_.setChildProcessModifier([] { ::prctl(PR_SET_PDEATHSIG, SIGTERM); });
    server_.start(pulseaudio,
                  {QStringLiteral("-n"), QStringLiteral("--daemonize=no"),
                   QStringLiteral("--exit-idle-time=-1"), QStringLiteral("--system=no"),
                   QStringLiteral("--use-pid-file=no"), QStringLiteral("--realtime=no"),
                   QStringLiteral("--high-priority=no"), QStringLiteral("--log-target=stderr"),
                   QStringLiteral("--load=module-native-protocol-unix socket=%1 auth-anonymous=1")
                       .arg(socket),
                   QStringLiteral("--load=module-null-sink sink_name=%1").arg(Sink)});
    QVERIFY2(server_.waitForStarted(5000),
             qPrintable(QStringLiteral("pulseaudio is installed but did not start: %1")
                            .arg(server_.errorString())));

    qputenv("PULSE_SERVER", QStringLiteral("unix:%1").arg(socket).toLocal8Bit());
    qputenv("PULSE_CLIENTCONFIG", clientConfig.toLocal8Bit());
    QElapsedTimer clock;
    clock.start();
    bool answers = false;
    while (!answers && server_.state() == QProcess::Running && clock.elapsed() < 10000) {
        QProcess pactl;
        pactl.start(QStringLiteral("pactl"), {QStringLiteral("info")});
        answers = pactl.waitForFinished(3000) && pactl.exitStatus() == QProcess::NormalExit &&
                  pactl.exitCode() == 0;
        if (!answers) QTest::qWait(50);
    }
    QVERIFY2(answers, qPrintable(QStringLiteral("pulseaudio is installed but did not start: %1")
                                     .arg(QString::fromLocal8Bit(server_.readAll()))));
}

void TestSoundServer::cleanupTestCase() {
    if (server_.state() == QProcess::NotRunning) return;
    server_.terminate();
    if (!server_.waitForFinished(5000)) server_.kill();
    server_.waitForFinished(1000);
}

// One start on a machine without a sound server, then one with it: the first
// greys "Звук" and keeps the stored choice, the second sounds and, once the
// person turns the sound off, stores that.
void TestSoundServer::sessionWithoutTheServerThenWithIt() {
    QTemporaryDir dir;
    GameState stored;
    DefaultSettings(stored);
    QCOMPARE(stored.Set.sound, true);
    QVERIFY(WriteSettings(stored, settingsFileIn(dir.path())));
    {
        NoSoundServer none;
        SoundWindow s(dir.path());
        QVERIFY(s.open());
        QAction* sound = action(*s.window, QStringLiteral("MnuViewSound"));
        QVERIFY(!sound->isEnabled());
        QVERIFY(!sound->isChecked());
        QVERIFY(s.window->close());
    }
    QCOMPARE(storedSound(dir.path()), std::optional<bool>(true));

    SoundWindow s(dir.path());
    QVERIFY(s.open());
    FormMain& w = *s.window;
    QAction* sound = action(w, QStringLiteral("MnuViewSound"));
    QVERIFY(sound->isEnabled());
    QVERIFY(sound->isChecked());
    QVERIFY(w.sound().hasPlayer());
    Recording rec(QDir(dir.path()).filePath(QStringLiteral("monitor.raw")));
    QVERIFY2(rec.start(), "parec records nothing from the null sink's monitor");
    QElapsedTimer clock;
    clock.start();
    std::vector<Play> plays;
    s.cues.onCue = [&](int n) { plays.push_back({n, clock.elapsed()}); };
    click(command(w, 2)); // "Авто"
    QTest::qWait(1500);
    const Hearing h = hear(expectedSounds(plays, cueFiles()), frameLevels(rec.stop(), Rate, 1));
    QCOMPARE(plays.size(), size_t{1});
    QVERIFY2(h.faults.isEmpty(), qPrintable(h.faults.join(QStringLiteral("; "))));
    QCOMPARE(h.heard, 1);
    setItem(w, QStringLiteral("MnuViewSound"), false);
    QVERIFY(w.close());
    QCOMPARE(storedSound(dir.path()), std::optional<bool>(false));
}

// A whole game won by twenty hits in a row, each shot at the pace the game gives
// it (a bomb's flight of 0.8 s and a short shake; the defaults give 1 s and
// about 0.5 s): every cue played is heard, the twentieth shot's as the first,
// and a cue played while another sounds stops that one.
void TestSoundServer::everyShotOfAGameIsHeard() {
    const std::array<CueFile, 10> files = cueFiles();
    for (int n = 1; n <= 9; ++n)
        QVERIFY2(!files[static_cast<size_t>(n)].levels.empty(),
                 qPrintable(QStringLiteral("cue %1 is no 16-bit WAV file that sounds").arg(n)));
    QTemporaryDir dir;
    GameState stored;
    DefaultSettings(stored);
    stored.Set.StepAnimateBomb = 400;
    stored.Set.NPeriod = 1000;
    stored.Set.NExplode = 10;
    QVERIFY(WriteSettings(stored, settingsFileIn(dir.path())));
    SeedRandom(14);
    SoundWindow s(dir.path());
    QVERIFY(s.open());
    FormMain& w = *s.window;
    QVERIFY2(w.sound().hasPlayer(), "the game found no output device on the test's server");
    Recording rec(QDir(dir.path()).filePath(QStringLiteral("monitor.raw")));
    QVERIFY2(rec.start(), "parec records nothing from the null sink's monitor");

    QElapsedTimer clock;
    clock.start();
    std::vector<Play> plays;
    s.cues.onCue = [&](int n) { plays.push_back({n, clock.elapsed()}); };
    QVERIFY(autoAndReady(w));
    QTest::qWait(1000);
    QCOMPARE(winByHits(w), 20);
    QCOMPARE(w.state().gameMode, GameMode::None);
    // The person starts the next game while the fanfare sounds: "Авто" cuts it short.
    QTest::qWait(300);
    w.findChild<QPushButton*>(QStringLiteral("CommandLiders"))->click();
    action(w, QStringLiteral("MnuGameNewComp"))->trigger();
    QCOMPARE(w.state().placing, true);
    click(command(w, 2));
    QCOMPARE(plays.back().cue, 6);
    QTest::qWait(2000);
    const std::vector<Sound> sounds = expectedSounds(plays, files);
    const Hearing h = hear(sounds, frameLevels(rec.stop(), Rate, 1));
    qInfo().noquote() << QStringLiteral("sounds heard: %1 of %2 (%3 plays); cue 8: %4 of %5")
                             .arg(h.heard)
                             .arg(sounds.size())
                             .arg(plays.size())
                             .arg(h.cue8Heard)
                             .arg(h.cue8Played);
    QCOMPARE(h.cue8Played, 20);
    QVERIFY2(h.faults.isEmpty(), qPrintable(h.faults.join(QStringLiteral("; "))));
    QCOMPARE(h.heard, static_cast<int>(sounds.size()));
}
