// Random placement of a whole fleet under the placement rule.
#pragma once

#include "GameState.h"

namespace tarnok {

// Places a side's fleet at random one ship at a time, so that a window can
// show each ship as it comes to stand (a step per ship from its event loop).
class AutoPlacer {
public:
    // Takes every ship of `side` back home; bars are shown as placed when `showBars`.
    AutoPlacer(GameState& g, Side& side, bool showBars);

    // Places the next ship; false once the fleet stands.
    bool placeNext();
    bool finished() const { return next_ >= ShipCount; }

private:
    Side& side_;
    bool showBars_;
    int next_ = 0;
};

// Place every ship of `side` at random; bars are shown when `showBars`.
void autoPlace(GameState& g, Side& side, bool showBars);
inline void AutoPlaceMe(GameState& g) {
    autoPlace(g, g.Me, true);
}
inline void AutoPlaceAdver(GameState& g) {
    autoPlace(g, g.Adver, false);
}

} // namespace tarnok
