// The nine sound cues and the "Звук" switch that decides whether they sound.
#pragma once

#include "battle/Stage.h"

#include <QString>

#include <array>
#include <functional>
#include <memory>

class QAction;
class QSoundEffect;

namespace tarnok {

class SoundCues {
public:
    SoundCues();
    ~SoundCues();
    SoundCues(const SoundCues&) = delete;
    SoundCues& operator=(const SoundCues&) = delete;

    bool isOn() const { return on_; }
    void setOn(bool on) { on_ = on; }

    // Real playback of the files 1.wav .. 9.wav in `folder`. Without an audio
    // output device `soundItem` ("Звук") loses its check mark and is disabled.
    // The files load after the window's first paint.
    void start(const QString& folder, QAction* soundItem);

    // Plays the cue without waiting, when the switch is on; a new cue replaces the
    // one sounding, and a missing file is silent.
    void play(Cue cue);

private:
    void load();

    bool on_ = true;
    QString folder_;
    std::array<std::unique_ptr<QSoundEffect>, 9> effects_;
    QSoundEffect* sounding_ = nullptr;
};

// Tests observe the cues that sound.
void setCueObserver(std::function<void(int)> observer);

} // namespace tarnok
