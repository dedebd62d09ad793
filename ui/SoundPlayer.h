// The playback of the cue files, kept in a module of its own (libtarnok_sound)
// that the game loads only when a sound server is there: the audio libraries
// would otherwise weigh on every start, also on machines that cannot sound.
#pragma once

#include <QString>

namespace tarnok {

class SoundPlayer {
public:
    virtual ~SoundPlayer() = default;
    // Whether the audio system has an output device.
    virtual bool hasOutput() = 0;
    // Loads the files 1.wav .. 9.wav of `folder`; a missing one stays silent.
    virtual void load(const QString& folder) = 0;
    // Plays cue n (1..9) without waiting; a new cue replaces the one sounding.
    virtual void play(int n) = 0;
};

// The module's one entry point.
using CreateSoundPlayer = SoundPlayer* (*)();
constexpr const char* CreateSoundPlayerSymbol = "tarnok_create_sound_player";

} // namespace tarnok
