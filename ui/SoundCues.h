// The nine numbered sound cues.
#pragma once

#include <functional>

namespace tarnok {

// Plays cue n (1..9) without waiting. The caller tests the "Звук" check mark.
void playCue(int n);

// Tests observe the cues played.
void setCueObserver(std::function<void(int)> observer);

} // namespace tarnok
