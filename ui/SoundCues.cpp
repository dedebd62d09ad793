#include "SoundCues.h"

#include <utility>

namespace tarnok {

namespace {
std::function<void(int)>& observer() {
    static std::function<void(int)> o;
    return o;
}
} // namespace

void SoundCues::play(Cue cue) {
    if (!on_) return;
    // The WAV playback itself comes with the sound folder; until then a cue is silent.
    if (observer()) observer()(static_cast<int>(cue));
}

void setCueObserver(std::function<void(int)> o) {
    observer() = std::move(o);
}

} // namespace tarnok
