// The check of the partner's whole fleet at the end of the game.
#include "FairPlayCheck.h"
#include "FairPlayCodec.h"

#include "battle/ShotResolution.h"
#include "core/NewGame.h"

#include <algorithm>

namespace tarnok::fairplay {

namespace {

// The ship cells touching `cell` by a side or a corner, and theirs, in order;
// each is taken out of `left` as it is found.
std::vector<int> takeGroup(int cell, std::array<bool, CellCount>& left) {
    std::vector<int> group{cell};
    left[static_cast<size_t>(cell)] = false;
    for (size_t k = 0; k < group.size(); ++k)
        for (int dr = -1; dr <= 1; ++dr)
            for (int dc = -1; dc <= 1; ++dc) {
                const int r = rowOf(group[k]) + dr;
                const int c = columnOf(group[k]) + dc;
                if (r < 0 || r > 9 || c < 0 || c > 9) continue;
                const auto n = static_cast<size_t>(r * 10 + c);
                if (!left[n]) continue;
                left[n] = false;
                group.push_back(static_cast<int>(n));
            }
    std::sort(group.begin(), group.end());
    return group;
}

struct Placed {
    std::optional<Fleet> fleet;
    int cell = -1; // where the rule breaks
};

// The revealed cells as the game's fleet: each group of touching ship cells
// one straight ship, the lengths those of the fleet, and the ten standing by
// the placement rule as a received fleet must (parseFleet).
Placed placedFleet(const std::array<bool, CellCount>& ship) {
    std::array<bool, CellCount> left = ship;
    std::vector<std::vector<int>> groups;
    for (int i = 0; i < CellCount; ++i) {
        if (!left[static_cast<size_t>(i)]) continue;
        std::vector<int> g = takeGroup(i, left);
        if (!straightShip(g)) return {std::nullopt, g.front()};
        groups.push_back(std::move(g));
    }
    // Longest first, as the fleet numbers its ships; equal lengths by head.
    std::stable_sort(groups.begin(), groups.end(),
                     [](const auto& a, const auto& b) { return a.size() > b.size(); });
    QString text;
    for (size_t k = 0; k < groups.size() && k < ShipCount; ++k) {
        const std::vector<int>& g = groups[k];
        if (static_cast<int>(g.size()) != ShipSize[k]) return {std::nullopt, g.front()};
        const bool standing = g.size() > 1 && rowOf(g[0]) != rowOf(g[1]);
        text +=
            QStringLiteral("%1%2").arg(g.front(), 2, 10, QLatin1Char('0')).arg(standing ? 1 : 0);
    }
    if (groups.size() != ShipCount)
        return {std::nullopt, groups.size() > ShipCount ? groups[ShipCount].front() : -1};
    std::optional<Fleet> fleet = parseFleet(text);
    return {fleet, fleet ? -1 : groups.front().front()};
}

Result resultOf(Integer cellState) {
    if (cellState == CellKilled) return Result::Kill;
    if (cellState == CellWounded) return Result::Wound;
    return Result::Miss;
}

} // namespace

std::optional<Fleet> fleetFromCells(const std::array<bool, CellCount>& ship) {
    return placedFleet(ship).fleet;
}

Check ShotVerifier::checkReveal(QStringView payload) const {
    const std::optional<Reveal> reveal = parseReveal(payload);
    if (!reveal) return {Verdict::Garbled, -1};
    return checkReveal(*reveal);
}

Check ShotVerifier::checkReveal(const Reveal& reveal) const {
    for (int i = 0; i < CellCount; ++i)
        if (!opens(partner_, reveal.opening(i), commitment_[static_cast<size_t>(i)]))
            return {Verdict::RevealMismatch, i};

    const Placed placed = placedFleet(reveal.ship);
    if (!placed.fleet) return {Verdict::PlacementBroken, placed.cell};

    // Every answer played again on the opened fleet, in order.
    GameState g;
    resetForNewGame(g);
    applyFleet(g, *placed.fleet);
    for (const auto& [cell, result] : answered_) {
        g.Adver.Shot[static_cast<size_t>(cell)] = -1;
        shotAt(g, g.Adver, cell, true);
        if (resultOf(g.Adver.Cell[static_cast<size_t>(cell)]) != result)
            return {Verdict::RevealAgainstAnswer, cell};
    }
    return {};
}

} // namespace tarnok::fairplay
