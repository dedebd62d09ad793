// Cue playback through Qt Multimedia, built as the module libtarnok_sound.
#include "ui/SoundPlayer.h"

#include <QAudioDevice>
#include <QDir>
#include <QFileInfo>
#include <QMediaDevices>
#include <QSoundEffect>
#include <QUrl>

#include <array>
#include <memory>

namespace {

class QtSoundPlayer : public tarnok::SoundPlayer {
public:
    bool hasOutput() override { return !QMediaDevices::audioOutputs().isEmpty(); }

    void load(const QString& folder) override {
        for (size_t i = 0; i < effects_.size(); ++i) {
            const QString path = QDir(folder).filePath(QStringLiteral("%1.wav").arg(i + 1));
            if (!QFileInfo::exists(path)) continue;
            auto effect = std::make_unique<QSoundEffect>();
            effect->setSource(QUrl::fromLocalFile(path));
            effects_[i] = std::move(effect);
        }
    }

    void play(int n) override {
        if (n < 1 || n > static_cast<int>(effects_.size())) return;
        QSoundEffect* effect = effects_[static_cast<size_t>(n - 1)].get();
        if (!effect) return;
        if (sounding_ && sounding_ != effect) sounding_->stop();
        effect->play();
        sounding_ = effect;
    }

private:
    std::array<std::unique_ptr<QSoundEffect>, 9> effects_;
    QSoundEffect* sounding_ = nullptr;
};

} // namespace

extern "C" Q_DECL_EXPORT tarnok::SoundPlayer* tarnok_create_sound_player() {
    return new QtSoundPlayer;
}
