// The nine sound cues and the "Звук" switch that decides whether they sound.
#pragma once

#include "battle/Stage.h"

#include <functional>

namespace tarnok {

class SoundCues {
public:
    bool isOn() const { return on_; }
    void setOn(bool on) { on_ = on; }

    // Plays the cue without waiting, when the switch is on.
    void play(Cue cue);

private:
    bool on_ = true;
};

// Tests observe the cues that sound.
void setCueObserver(std::function<void(int)> observer);

} // namespace tarnok
