// The shooter's side of fair play: every answer the partner gives is checked
// against its commitment and against everything it has opened before, before
// a mark is drawn; at the end its whole fleet is checked against the
// commitment, the placement rule and every answer it gave.
//
// A "wound" that should have been a kill hides the ship's end: it is caught
// at the shot that shows the ship whole, the wound itself when the ring of
// its hit cells is all known water by then, or else the later answer that
// makes it so (a miss, or a kill's ring, on the last ring cell). While a ring
// cell stays unknown it cannot be told from an honest wound; it is caught at
// the reveal then, where every answer is played again on the opened fleet by
// the game's own shot resolution.
#pragma once

#include "FairPlay.h"

#include <QStringView>

#include <array>
#include <optional>
#include <utility>
#include <vector>

namespace tarnok::fairplay {

enum class Verdict {
    Sound,
    Garbled,              // the payload is not a well-formed answer or reveal
    ShotRepeated,         // this side's own shot at a cell resolved before
    WrongCell,            // the answer does not open the cell shot at first
    UnexpectedOpening,    // a cell opened twice, or one the answer does not concern
    AgainstEarlier,       // an opening says the opposite of an earlier one
    OpeningMismatch,      // an opening does not open its commitment
    ResultAgainstOpening, // a miss on a ship cell, a wound or a kill on water
    NotAShip,             // the hit cells are no straight ship of a size still afloat
    ShipNotAsWounded,     // a kill whose ship is not the wounded cells and the shot
    RingNotWater,         // a kill whose ring is not all opened as water
    KillWithheld,         // hit cells, not sunk, whose ring is all water: a kill owed
    RevealMismatch,       // a revealed cell does not open its commitment
    PlacementBroken,      // the revealed fleet breaks the placement rule
    RevealAgainstAnswer,  // an answer given in the game disagrees with the revealed fleet
};
const char* verdictName(Verdict verdict);

struct Check {
    Verdict verdict = Verdict::Sound;
    int cell = -1; // the cell the failed check is about, -1 for the whole
    bool sound() const { return verdict == Verdict::Sound; }
};

// What a sound answer lets the shooter draw.
struct ProvenMarks {
    int cell = -1;
    Result result = Result::Miss;
    std::vector<int> sunk;       // a kill: the ship's cells
    std::vector<int> knownEmpty; // a kill: the ring cells it opened
};

struct ShotCheck {
    Check check;
    ProvenMarks marks; // only when the check is sound
};

class ShotVerifier {
public:
    // `partner`: the game and the partner's role, as its commitment is bound.
    ShotVerifier(Binding partner, const Commitment& commitment);

    // The answer to this side's shot at `cell`. A sound answer is taken into
    // what is known; any other leaves it as it was.
    ShotCheck verify(int cell, QStringView payload);
    ShotCheck verify(int cell, const Answer& answer);

    // The partner's whole fleet at the end.
    Check checkReveal(QStringView payload) const;
    Check checkReveal(const Reveal& reveal) const;

    // The results taken in so far, in the order of the shots.
    const std::vector<std::pair<int, Result>>& answered() const { return answered_; }

private:
    enum class Known { Unknown, Water, Ship };
    using Sea = std::array<Known, CellCount>;

    Check checkOpenings(int cell, const Answer& answer) const;
    Check checkWound(int cell, const Sea& known) const;
    Check checkKill(int cell, const Answer& answer, const Sea& known) const;
    // A line of hit cells, none sunk, whose whole ring is known water.
    Check checkNoWholeShipAfloat(const Sea& known, const std::array<bool, CellCount>& sunk) const;
    // The ship cells touching `cell` by a side or a corner, and theirs, in order.
    static std::vector<int> lineThrough(int cell, const Sea& known);
    bool afloat(int size) const;

    Binding partner_;
    Commitment commitment_;
    Sea known_{};
    std::array<bool, CellCount> shot_{};
    std::array<bool, CellCount> sunk_{};
    std::array<int, 5> sunkOfSize_{}; // by length 1..4
    std::vector<std::pair<int, Result>> answered_;
};

// The fleet standing on the ship cells (in the game's ship order), when they
// are ten straight ships of the fleet's lengths standing by the placement rule.
std::optional<Fleet> fleetFromCells(const std::array<bool, CellCount>& ship);

// A straight line of cells on one row or one column, without a gap.
bool straightShip(const std::vector<int>& sortedCells);

} // namespace tarnok::fairplay
