// Cue playback through Qt Multimedia, built as the module libtarnok_sound.
//
// The cues are decoded once, at load, and kept in memory; every play opens a
// fresh audio stream for the cue's samples and asks for the same buffer each
// time. (One QSoundEffect played again and again asks PulseAudio for a smaller
// buffer on every replay, down to about a millisecond, and falls silent after
// five to seven plays.) A new cue stops the one sounding.
//
// The streams live on a thread of their own: opening one waits for the sound
// server, and a server that is slow or stalled must not hold up the game.
#include "ui/SoundPlayer.h"

#include <QAudioDevice>
#include <QAudioFormat>
#include <QAudioSink>
#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMediaDevices>
#include <QPointer>
#include <QThread>
#include <QTimer>
#include <QWaveDecoder>

#include <array>
#include <atomic>

namespace {

constexpr int CueCount = 9;

// The buffer asked of every stream, whose samples are pulled into it from the
// stream thread's event loop. PulseAudio may grant less (145 ms through a null
// sink), but the same for every stream.
constexpr int BufferMs = 250;

struct Sound {
    QAudioFormat format;
    QByteArray samples;
};

// The samples and format of a PCM WAV file; nothing when it cannot be read.
Sound decode(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) return {};
    QWaveDecoder wave(&file);
    if (!wave.open(QIODevice::ReadOnly) || !wave.audioFormat().isValid()) return {};
    Sound s;
    s.format = wave.audioFormat();
    const int frame = s.format.bytesPerFrame();
    if (frame <= 0) return {};
    s.samples = wave.readAll();
    s.samples.truncate(s.samples.size() - s.samples.size() % frame); // whole frames only
    return s;
}

QString cuePath(const QString& folder, int n) {
    return QDir(folder).filePath(QStringLiteral("%1.wav").arg(n));
}

// The cues and their streams; runs on the playback thread.
class Streams : public QObject {
public:
    // The ticket of the latest cue asked for, counted on the game's thread.
    std::atomic<unsigned> latest{0};

    void load(const QString& folder) {
        for (int n = 1; n <= CueCount; ++n)
            sounds_[static_cast<size_t>(n - 1)] = decode(cuePath(folder, n));
    }

    void play(int n, unsigned ticket) {
        // A later cue is already on its way and would replace this one at once.
        if (ticket != latest.load()) return;
        const Sound& sound = sounds_[static_cast<size_t>(n - 1)];
        if (sound.samples.isEmpty()) return;
        stopSounding();
        auto* sink = new QAudioSink(sound.format, this);
        sink->setBufferSize(sound.format.bytesForDuration(qint64{BufferMs} * 1000));
        auto* source = new QBuffer(sink);
        source->setData(sound.samples); // shared, not copied
        source->open(QIODevice::ReadOnly);
        connect(sink, &QAudioSink::stateChanged, this, [this, sink, source](QAudio::State s) {
            if (s == QAudio::StoppedState) {
                release(sink); // failed
            } else if (s == QAudio::IdleState && source->atEnd()) {
                // All samples are with the server, which still has to play what
                // it holds of them: the stream goes once that has sounded.
                sink->disconnect(this);
                const qint64 heldMs = sink->format().durationForBytes(sink->bufferSize()) / 1000;
                QTimer::singleShot(static_cast<int>(heldMs) + 100, sink,
                                   [this, sink] { release(sink); });
            }
        });
        sounding_ = sink;
        sink->start(source);
    }

    void stopSounding() {
        if (!sounding_) return;
        QAudioSink* sink = sounding_;
        sink->disconnect(this);
        sink->reset(); // what the server holds is dropped, not played out
        release(sink);
    }

private:
    void release(QAudioSink* sink) {
        if (sounding_ == sink) sounding_ = nullptr;
        sink->disconnect(this);
        sink->stop();
        sink->deleteLater();
    }

    std::array<Sound, CueCount> sounds_;
    QPointer<QAudioSink> sounding_;
};

class QtSoundPlayer : public tarnok::SoundPlayer {
public:
    QtSoundPlayer() : streams_(new Streams) {
        thread_.setObjectName(QStringLiteral("Tarnok sound"));
        streams_->moveToThread(&thread_);
        // The streams, and the sinks they own, go on their own thread as it ends.
        QObject::connect(&thread_, &QThread::finished, streams_, &QObject::deleteLater);
        thread_.start();
    }

    ~QtSoundPlayer() override {
        // Waits also for a stream being opened for a server slow to answer: Qt's
        // PulseAudio client aborts in its clean-up when the process ends under
        // it. The window has closed and the settings are written by now.
        thread_.quit();
        thread_.wait();
    }

    QtSoundPlayer(const QtSoundPlayer&) = delete;
    QtSoundPlayer& operator=(const QtSoundPlayer&) = delete;

    bool hasOutput() override { return !QMediaDevices::audioOutputs().isEmpty(); }

    void load(const QString& folder) override {
        for (int n = 1; n <= CueCount; ++n)
            present_[static_cast<size_t>(n - 1)] = QFileInfo(cuePath(folder, n)).isFile();
        QMetaObject::invokeMethod(
            streams_, [s = streams_, folder] { s->load(folder); }, Qt::QueuedConnection);
    }

    void play(int n) override {
        if (n < 1 || n > CueCount || !present_[static_cast<size_t>(n - 1)]) return;
        const unsigned ticket = ++streams_->latest;
        QMetaObject::invokeMethod(
            streams_, [s = streams_, n, ticket] { s->play(n, ticket); }, Qt::QueuedConnection);
    }

private:
    std::array<bool, CueCount> present_{};
    QThread thread_;
    Streams* streams_; // deleted on its thread when the thread ends
};

} // namespace

extern "C" Q_DECL_EXPORT tarnok::SoundPlayer* tarnok_create_sound_player() {
    return new QtSoundPlayer;
}
