// The settings file at start-up and at shut-down: read before the window is
// first shown (a first start creating the file once the window is up, a file
// that cannot be read never written over), taking effect in the window, and
// the window's choices stored back and written when it closes.
#pragma once

#include "core/GameState.h"
#include "settings/SettingsFile.h"

#include <functional>

namespace tarnok {

class SettingsKeeper {
public:
    // What the keeper asks of the window around it.
    struct Window {
        // Runs a task once the window has been painted for the first time.
        std::function<void(std::function<void()>)> afterFirstPaint;
        std::function<void(const QString&)> inform;
        // The settings take effect in the window's menus, timers and panels.
        std::function<void(Settings&)> apply;
        // The window's check marks, table and panels go into the state.
        std::function<void(GameState&)> store;
    };

    SettingsKeeper(GameState& g, const SettingsFile& file, Window window);

    // Start-up: the file read into the state, or the defaults.
    void load();
    // The settings, their ranges corrected, take effect in the window.
    void apply();
    // Shut-down: what the window holds into the settings, then the file.
    // False when the file could not be written.
    bool save();

private:
    GameState& g_;
    const SettingsFile& file_;
    Window window_;
    bool firstWritePending_ = false;
    bool unreadable_ = false; // the file is never written over then
};

} // namespace tarnok
