// Fleets and sides for the fair-play tests: a fleet from the game's automatic
// placement, a fixed fleet with known cells, and a side of a game (its owner
// and the verifier of its partner's answers).
#pragma once

#include "battle/ShotResolution.h"
#include "core/AutoPlacement.h"
#include "core/NewGame.h"
#include "core/Random.h"
#include "net/FairPlay.h"
#include "net/FairPlayCheck.h"
#include "net/FairPlayCodec.h"

#include <QRandomGenerator>

namespace tarnok::test {

inline fairplay::Binding bindingOf(const char* gameId, fairplay::Role role) {
    return {QByteArray(gameId), role};
}

// A fleet as the person's "Авто" places it.
inline Fleet autoFleet(quint32 seed) {
    GameState g;
    g.Me.ShipDir.fill(Direction::Lying);
    resetForNewGame(g);
    SeedRandom(seed);
    AutoPlaceMe(g);
    return fairplay::fleetOf(g.Me);
}

// Four-cell 0..3 lying; three-cell 20..22 lying and 9, 19, 29 standing;
// two-cell 40-41, 44-45 lying and 48, 58 standing; one-cell 60, 66, 80, 99.
inline QString fixedFleetText() {
    return QStringLiteral("000200091400440481600660800990");
}
inline Fleet fixedFleet() {
    return *parseFleet(fixedFleetText());
}

// Ten ships from thirty digits, as a cheating side may hold them: no rule checked.
inline Fleet fleetFromDigits(const QString& text) {
    Fleet fleet;
    for (size_t k = 0; k < ShipCount; ++k) {
        fleet.head[k] = static_cast<Integer>(text.mid(static_cast<int>(3 * k), 2).toInt());
        fleet.dir[k] =
            text[static_cast<int>(3 * k + 2)] == u'0' ? Direction::Lying : Direction::Standing;
    }
    return fleet;
}

inline QByteArray freshSalt() {
    QByteArray salt(fairplay::SaltBytes, '\0');
    for (char& c : salt)
        c = static_cast<char>(QRandomGenerator::global()->bounded(256));
    return salt;
}

// The shooter's own copy of a fleet, resolved by the game's rule: what the
// marks of an honest game must be.
struct ReferenceSea {
    explicit ReferenceSea(const Fleet& fleet) {
        resetForNewGame(g);
        applyFleet(g, fleet);
    }
    GameState g;
    // The outcome of a shot and the cells it made sunk and known empty.
    fairplay::ProvenMarks shoot(int cell) {
        const std::array<Integer, CellCount> before = g.Adver.Cell;
        g.Adver.Shot[static_cast<size_t>(cell)] = -1;
        shotAt(g, g.Adver, cell, true);
        fairplay::ProvenMarks m;
        m.cell = cell;
        const Integer now = g.Adver.Cell[static_cast<size_t>(cell)];
        m.result = now == CellKilled    ? fairplay::Result::Kill
                   : now == CellWounded ? fairplay::Result::Wound
                                        : fairplay::Result::Miss;
        for (int i = 0; i < CellCount; ++i) {
            const auto k = static_cast<size_t>(i);
            if (g.Adver.Cell[k] == CellKilled && before[k] != CellKilled) m.sunk.push_back(i);
            if (g.Adver.Cell[k] == CellKnownEmpty && before[k] == CellUnknown)
                m.knownEmpty.push_back(i);
        }
        return m;
    }
};

} // namespace tarnok::test
