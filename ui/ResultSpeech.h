// What the window tells a screen reader by itself: each shot's result and the
// turn passing, the connection line, the score and the Admirals table.
#pragma once

#include "AdmiralsPanel.h"
#include "Announcer.h"
#include "SidePanel.h"
#include "core/GameState.h"

#include <array>

namespace tarnok {

class ResultSpeech {
public:
    ResultSpeech(Announcer* announcer, const GameState& g, SidePanel* me, SidePanel* adver);

    // What changed since the last call, once each.
    void announceChanges();
    void announceScore();
    void announceAdmirals(const AdmiralsPanel* table);

private:
    QString adverSpeakerName() const;

    Announcer* announcer_;
    const GameState& g_;
    SidePanel* me_;
    SidePanel* adver_;
    std::array<Integer, 2> toldShots_{}; // the shots told: [0] at my sea, [1] at the adversary's
    QString toldLine_;                   // the connection state told
};

} // namespace tarnok
