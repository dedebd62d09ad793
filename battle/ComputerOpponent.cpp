#include "ComputerOpponent.h"

#include "Stage.h"
#include "Turn.h"
#include "core/AutoPlacement.h"
#include "core/Placement.h"
#include "core/Random.h"
#include "core/Texts.h"

#include <QCoreApplication>

#include <vector>

namespace tarnok {

namespace {

int firstWoundedShip(const Side& me) {
    for (int s = 0; s < ShipCount; ++s)
        if (me.ShipHits[static_cast<size_t>(s)] == ShipHit) return s;
    return -1;
}

// One line of the sea seen by the specialist: a row (left to right) or a
// column (top to bottom), position p = 0..9 along it.
class SeaLine {
public:
    SeaLine(const Side& me, bool horizontal, int index)
        : me_(me), horizontal_(horizontal), index_(index) {}

    int cell(int p) const { return horizontal_ ? index_ * 10 + p : p * 10 + index_; }
    bool unshot(int p) const { return me_.Shot[static_cast<size_t>(cell(p))] == ShotOpen; }
    bool woundedRun(int from, int length) const {
        for (int p = from; p < from + length; ++p)
            if (me_.Cell[static_cast<size_t>(cell(p))] != CellWounded) return false;
        return true;
    }

private:
    const Side& me_;
    bool horizontal_;
    int index_;
};

// The rules for runs of `length` wounded cells along one line; -1 when none applies.
int runRule(const SeaLine& line, int length) {
    // Two or three hits at the edge belong to a ship afloat: the next cell
    // inward is one of its cells not yet shot, so it needs no look at the map.
    if (line.woundedRun(0, length) && (length > 1 || line.unshot(length))) return line.cell(length);
    if (line.woundedRun(10 - length, length) && (length > 1 || line.unshot(9 - length)))
        return line.cell(9 - length);
    for (int s = 1; s <= 9 - length; ++s) {
        if (!line.woundedRun(s, length)) continue;
        const Integer g = RandomInt(1, 2);
        const int before = s - 1;
        const int after = s + length;
        const int first = g == 1 ? before : after;
        const int second = g == 1 ? after : before;
        if (line.unshot(first)) return line.cell(first);
        if (line.unshot(second)) return line.cell(second);
    }
    return -1;
}

void specialistTarget(GameState& g, Integer& target) {
    const int ship = firstWoundedShip(g.Me);
    if (ship < 0) return;
    g.Me.CurShip = static_cast<Integer>(ship);

    const Integer d = RandomInt(1, 2);
    const bool horizontalFirst = d == 1;
    for (int length = 3; length >= 1; --length)
        for (int pass = 0; pass < 2; ++pass) {
            const bool horizontal = (pass == 0) == horizontalFirst;
            for (int index = 0; index < 10; ++index) {
                const int cell = runRule(SeaLine(g.Me, horizontal, index), length);
                if (cell >= 0) {
                    target = static_cast<Integer>(cell);
                    return;
                }
            }
        }
}

void professionalTarget(GameState& g, Integer& target) {
    const int ship = firstWoundedShip(g.Me);
    if (ship < 0) return;
    g.Me.CurShip = static_cast<Integer>(ship);

    // It reads the ship's place from the person's hidden fleet.
    const int head = g.Me.Bar[static_cast<size_t>(ship)].Head;
    if (head < 0 || head >= CellCount) return;
    const int step = g.Me.ShipDir[static_cast<size_t>(ship)] == Direction::Lying ? 1 : 10;
    const int size = ShipSize[static_cast<size_t>(ship)];
    std::array<int, 4> c{};
    for (int k = 0; k < size; ++k) {
        c[static_cast<size_t>(k)] = head + k * step;
        if (c[static_cast<size_t>(k)] >= CellCount) return;
    }
    const auto wounded = [&](int cell) {
        return g.Me.Cell[static_cast<size_t>(cell)] == CellWounded;
    };

    std::vector<int> candidates;
    switch (size) {
    case 4: {
        int w = 0;
        while (w < 4 && !wounded(c[static_cast<size_t>(w)]))
            ++w;
        if (w == 4) break;
        for (int k = w; k < 4; ++k)
            candidates.push_back(c[static_cast<size_t>(k)]);
        for (int k = w - 1; k >= 0; --k)
            candidates.push_back(c[static_cast<size_t>(k)]);
        break;
    }
    case 3:
        candidates = {c[1], c[0], c[2]};
        break;
    case 2:
        candidates = {c[0], c[1]};
        break;
    default:
        break;
    }

    for (int cell : candidates)
        if (g.Me.Shot[static_cast<size_t>(cell)] == ShotOpen) {
            target = static_cast<Integer>(cell);
            return;
        }
}

} // namespace

void ComputerTarget(GameState& g, Level level, Integer& target) {
    std::vector<Integer> AiCells;
    AiCells.reserve(CellCount);
    Integer AiCount = -1;
    for (int c = 0; c < CellCount; ++c)
        if (g.Me.Shot[static_cast<size_t>(c)] == ShotOpen) {
            ++AiCount;
            AiCells.push_back(static_cast<Integer>(c));
        }
    // Nothing left to shoot happens only after the game is over.
    if (AiCount < 0) return;

    const Integer i = RandomInt(0, AiCount);
    target = AiCells[static_cast<size_t>(i < 0 || i > AiCount ? 0 : i)];

    if (level == Level::Specialist)
        specialistTarget(g, target);
    else if (level == Level::Professional)
        professionalTarget(g, target);
}

QString computerName(Level level) {
    switch (level) {
    case Level::Professional:
        return QCoreApplication::translate("Tarnok", "Компьютер (Профессионал)");
    case Level::Novice:
        return QCoreApplication::translate("Tarnok", "Компьютер (Новичок)");
    default:
        return QCoreApplication::translate("Tarnok", "Компьютер (Специалист)");
    }
}

QString ComputerOpponent::name(const GameState& g) const {
    return computerName(g.Set.level);
}

void ComputerOpponent::fleetReady(GameState& g, Stage& stage) {
    g.gameOn = true;
    // The bars go in front of every cell first: cells shot in an earlier game
    // stay in front otherwise and cut holes into the ships shown after a defeat.
    stage.raiseBars(false);
    // Hidden, the adversary's fleet has nothing to show while it is placed.
    AutoPlaceAdver(g);
    g.StatusText[0] = youShootText();
    stage.render();
}

void ComputerOpponent::answerMiss(Turn& turn, Done done) {
    GameState& g = turn.state();
    auto play = [&turn, &g, done = std::move(done)] { turn.ComputerTurn(g.Set.level, done); };
    if (turn.stage().soundOn())
        turn.stage().wait(g.Set.PauseInterval, std::move(play));
    else
        play();
}

} // namespace tarnok
