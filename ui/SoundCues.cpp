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

namespace tarnok {

namespace {
std::function<void(int)>& observer() {
    static std::function<void(int)> o;
    return o;
}
} // namespace

SoundCues::SoundCues() = default;
SoundCues::~SoundCues() = default;

void SoundCues::start(const QString& folder, QAction* soundItem) {
    if (QMediaDevices::audioOutputs().isEmpty()) {
        // Nothing could sound: the switch goes off, and so do the computer's pauses.
        soundItem->setChecked(false);
        soundItem->setEnabled(false);
        on_ = false;
        return;
    }
    folder_ = folder;
    QTimer::singleShot(0, [this] { load(); });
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
