// The nine sound cues and the "Звук" switch that decides whether they sound.
#pragma once

#include "SoundPlayer.h"
#include "battle/Stage.h"

#include <QString>

#include <functional>
#include <memory>

class QAction;
class QLibrary;

namespace tarnok {

class SoundCues {
public:
    SoundCues();
    ~SoundCues();
    SoundCues(const SoundCues&) = delete;
    SoundCues& operator=(const SoundCues&) = delete;

    bool isOn() const { return on_; }
    void setOn(bool on) { on_ = on; }
    // False once start() has found nothing to sound with (no server, no output
    // device, no playback module): "Звук" is then off and disabled for the
    // session, which says nothing of the person's choice.
    bool available() const { return available_; }
    // Whether the cues reach a player: start() has found an output device and
    // loaded the playback module.
    bool hasPlayer() const { return player_ != nullptr; }

    // Real playback of the files 1.wav .. 9.wav in `folder`, through the module
    // `module`. Without an audio output device `soundItem` ("Звук") loses its
    // check mark and is disabled. All this happens after the window's first paint.
    void start(const QString& folder, const QString& module, QAction* soundItem);

    // Plays the cue without waiting, when the switch is on; a new cue replaces the
    // one sounding, and a missing file is silent.
    void play(Cue cue);

private:
    bool on_ = true;
    bool available_ = true;
    std::unique_ptr<QLibrary> module_;
    std::unique_ptr<SoundPlayer> player_;
};

// Tests observe the cues that sound.
void setCueObserver(std::function<void(int)> observer);

} // namespace tarnok
