#include "SoundCues.h"

#include <QAction>
#include <QAudioDevice>
#include <QDir>
#include <QFileInfo>
#include <QMediaDevices>
#include <QSoundEffect>
#include <QTimer>
#include <QUrl>

#include <utility>

#include <unistd.h>

namespace tarnok {

namespace {
std::function<void(int)>& observer() {
    static std::function<void(int)> o;
    return o;
}
// Qt plays sound through a PulseAudio server (PipeWire's included). Without one
// there is no output device, and the audio system need not be started to say so.
bool soundServerReachable() {
    if (qEnvironmentVariableIsSet("PULSE_SERVER")) return true;
    QString runtime = qEnvironmentVariable("XDG_RUNTIME_DIR");
    if (runtime.isEmpty()) runtime = QStringLiteral("/run/user/%1").arg(::getuid());
    return QFileInfo::exists(QDir(runtime).filePath(QStringLiteral("pulse/native")));
}

} // namespace

SoundCues::SoundCues() = default;
SoundCues::~SoundCues() = default;

void SoundCues::start(const QString& folder, QAction* soundItem) {
    folder_ = folder;
    // The audio system is asked after the window's first paint: it takes longer
    // to start than the window itself.
    QTimer::singleShot(0, soundItem, [this, soundItem] {
        if (!soundServerReachable() || QMediaDevices::audioOutputs().isEmpty()) {
            // Nothing could sound: the switch goes off, and so do the computer's pauses.
            soundItem->setChecked(false);
            soundItem->setEnabled(false);
            on_ = false;
            return;
        }
        load();
    });
}

void SoundCues::load() {
    for (size_t i = 0; i < effects_.size(); ++i) {
        const QString path = QDir(folder_).filePath(QStringLiteral("%1.wav").arg(i + 1));
        if (!QFileInfo::exists(path)) continue; // a missing cue is silent
        auto effect = std::make_unique<QSoundEffect>();
        effect->setSource(QUrl::fromLocalFile(path));
        effects_[i] = std::move(effect);
    }
}

void SoundCues::play(Cue cue) {
    if (!on_) return;
    const auto n = static_cast<int>(cue);
    if (observer()) observer()(n);
    if (n < 1 || n > static_cast<int>(effects_.size())) return;
    QSoundEffect* effect = effects_[static_cast<size_t>(n - 1)].get();
    if (!effect) return;
    if (sounding_ && sounding_ != effect) sounding_->stop();
    effect->play();
    sounding_ = effect;
}

void setCueObserver(std::function<void(int)> o) {
    observer() = std::move(o);
}

} // namespace tarnok
