/*
 * Checks each of the partner's answers against the commitment and against what earlier answers
 * proved. An answer first has its openings checked one by one; they are then laid over a copy of
 * the known sea, on which the shape of a wounded or sunk ship is tested, and last the whole sea is
 * searched for a ship that must have sunk unannounced. The verifier's own state changes only after
 * every check has passed, so a refused answer leaves no trace. The later checks index by cell
 * without testing it, relying on the first.
 */
#include "FairPlayCheck.h"

#include "FairPlayCodec.h"
#include "battle/ShotResolution.h"

#include <algorithm>
#include <set>

namespace tarnok::fairplay {

namespace {

bool validCell(int cell) {
    return cell >= 0 && cell < CellCount;
}

int shipsOfSize(int size) {
    return static_cast<int>(std::count(ShipSize.begin(), ShipSize.end(), size));
}

// The ring of a straight line of cells, by the game's own rule.
std::vector<int> ringOf(const std::vector<int>& line) {
    const auto size = static_cast<int>(line.size());
    // Finds a ship of this length, and any of that length will do. The line must be sorted and its
    // length one of the fleet's sizes, otherwise the index runs past the last ship; callers test
    // straightShip() first.
    const auto ship = std::find(ShipSize.begin(), ShipSize.end(), size) - ShipSize.begin();
    const bool lying = size > 1 && rowOf(line[0]) == rowOf(line[1]);
    // The largest ring belongs to a ship of four away from the edges: a block of 3 by 6 less the
    // ship's own 4 cells is 14.
    std::array<int, 14> ring{};
    const int n = shipRing(static_cast<int>(ship), line[0],
                           lying ? Direction::Lying : Direction::Standing, ring);
    return {ring.begin(), ring.begin() + n};
}

Check fail(Verdict verdict, int cell) {
    return {verdict, cell};
}

} // namespace

const char* verdictName(Verdict verdict) {
    switch (verdict) {
    case Verdict::Sound:
        return "sound";
    case Verdict::Garbled:
        return "garbled";
    case Verdict::ShotRepeated:
        return "shot repeated";
    case Verdict::WrongCell:
        return "wrong cell";
    case Verdict::UnexpectedOpening:
        return "unexpected opening";
    case Verdict::AgainstEarlier:
        return "against an earlier answer";
    case Verdict::OpeningMismatch:
        return "opening does not open its commitment";
    case Verdict::ResultAgainstOpening:
        return "result against its opening";
    case Verdict::NotAShip:
        return "not a ship";
    case Verdict::ShipNotAsWounded:
        return "ship not as wounded";
    case Verdict::RingNotWater:
        return "ring not water";
    case Verdict::KillWithheld:
        return "kill withheld";
    case Verdict::RevealMismatch:
        return "reveal does not open the commitment";
    case Verdict::PlacementBroken:
        return "placement rule broken";
    case Verdict::RevealAgainstAnswer:
        return "reveal against an answer";
    }
    return "?";
}

// Expects the cells in ascending order. The first two set the direction: 40, 50, 60 is a standing
// ship, while 9, 10 counts as standing because the rows differ, and fails as 10 is not 19.
bool straightShip(const std::vector<int>& cells) {
    if (cells.empty() || cells.size() > 4) return false;
    const bool lying = cells.size() == 1 || rowOf(cells[0]) == rowOf(cells[1]);
    const int step = lying ? 1 : 10;
    for (size_t k = 1; k < cells.size(); ++k) {
        if (cells[k] != cells[k - 1] + step) return false;
        // Catches a line that runs over the edge: 8, 9, 10 has the right steps, but 10 is in the
        // next row.
        if (lying && rowOf(cells[k]) != rowOf(cells[0])) return false;
    }
    return true;
}

ShotVerifier::ShotVerifier(Binding partner, const Commitment& commitment)
    : partner_(std::move(partner)), commitment_(commitment) {}

ShotCheck ShotVerifier::verify(int cell, QStringView payload) {
    const std::optional<Answer> answer = parseAnswer(payload);
    if (!answer) return {fail(Verdict::Garbled, cell), {}};
    return verify(cell, *answer);
}

ShotCheck ShotVerifier::verify(int cell, const Answer& answer) {
    if (!validCell(cell)) return {fail(Verdict::WrongCell, cell), {}};
    // Only cells shot at count here; a cell opened as part of a sunk ship's ring has not been
    // shot.
    if (shot_[static_cast<size_t>(cell)]) return {fail(Verdict::ShotRepeated, cell), {}};
    if (const Check c = checkOpenings(cell, answer); !c.sound()) return {c, {}};

    // A working copy: known_ keeps the state before this answer, which checkKill() still needs to
    // tell new openings from old ones.
    Sea known = known_;
    for (const Opening& o : answer.openings)
        known[static_cast<size_t>(o.cell)] = o.ship ? Known::Ship : Known::Water;
    ProvenMarks marks{cell, answer.result, {}, {}};
    if (answer.result == Result::Wound) {
        if (const Check c = checkWound(cell, known); !c.sound()) return {c, {}};
    } else if (answer.result == Result::Kill) {
        if (const Check c = checkKill(cell, answer, known); !c.sound()) return {c, {}};
        marks.sunk = lineThrough(cell, known);
        for (const Opening& o : answer.openings)
            if (!o.ship) marks.knownEmpty.push_back(o.cell);
    }
    // The ship sunk by this answer has to be marked before the search below; its ring is all water
    // by now, so it would otherwise be reported as a withheld kill.
    std::array<bool, CellCount> sunk = sunk_;
    for (int c : marks.sunk)
        sunk[static_cast<size_t>(c)] = true;
    if (const Check c = checkNoWholeShipAfloat(known, sunk); !c.sound()) return {c, {}};
    // From here on nothing can fail, and the answer is recorded as a whole.
    if (!marks.sunk.empty()) ++sunkOfSize_[marks.sunk.size()];
    sunk_ = sunk;
    known_ = known;
    shot_[static_cast<size_t>(cell)] = true;
    answered_.emplace_back(cell, answer.result);
    return {{}, marks};
}

// Each opening on its own: the right cells, no contradiction, the commitment.
Check ShotVerifier::checkOpenings(int cell, const Answer& answer) const {
    if (answer.openings.empty() || answer.openings.front().cell != cell)
        return fail(Verdict::WrongCell, cell);
    // The list is known not to be empty, so a size other than 1 means a second opening exists to
    // be named.
    if (answer.result != Result::Kill && answer.openings.size() != 1)
        return fail(Verdict::UnexpectedOpening, answer.openings[1].cell);
    std::set<int> seen;
    for (const Opening& o : answer.openings) {
        // Comes before the lookups in known_ and commitment_, which need a valid index; it also
        // refuses a cell opened twice in one answer.
        if (!validCell(o.cell) || !seen.insert(o.cell).second)
            return fail(Verdict::UnexpectedOpening, o.cell);
        const Known was = known_[static_cast<size_t>(o.cell)];
        // Telling a cell again is allowed if it agrees, as a kill opens the cells wounded earlier
        // a second time.
        if (was != Known::Unknown && (was == Known::Ship) != o.ship)
            return fail(Verdict::AgainstEarlier, o.cell);
        if (!opens(partner_, o, commitment_[static_cast<size_t>(o.cell)]))
            return fail(Verdict::OpeningMismatch, o.cell);
    }
    // A miss must open water, a wound or a kill must open a ship cell; the two sides are equal
    // exactly when that is broken.
    if ((answer.result == Result::Miss) == answer.openings.front().ship)
        return fail(Verdict::ResultAgainstOpening, cell);
    return {};
}

bool ShotVerifier::afloat(int size) const {
    // The range test guards the index, and a size outside 1..4 is simply not afloat.
    return size >= 1 && size <= 4 && sunkOfSize_[static_cast<size_t>(size)] < shipsOfSize(size);
}

std::vector<int> ShotVerifier::lineThrough(int cell, const Sea& known) {
    std::vector<int> line{cell};
    // The line grows while it is walked, by index because push_back may move the elements.
    // Neighbours include diagonals, so hits at 44 and 55 end up in one group, which straightShip()
    // then rejects, instead of passing as two ships that touch.
    for (size_t k = 0; k < line.size() && line.size() <= CellCount; ++k) {
        const int r = rowOf(line[k]);
        const int c = columnOf(line[k]);
        for (int dr = -1; dr <= 1; ++dr)
            for (int dc = -1; dc <= 1; ++dc) {
                const int rr = r + dr;
                const int cc = c + dc;
                // Tests row and column apart, so that cell 9 does not take cell 10 for its
                // neighbour.
                if (rr < 0 || rr > 9 || cc < 0 || cc > 9) continue;
                const int n = rr * 10 + cc;
                if (known[static_cast<size_t>(n)] == Known::Ship &&
                    std::find(line.begin(), line.end(), n) == line.end())
                    line.push_back(n);
            }
    }
    std::sort(line.begin(), line.end());
    return line;
}

// A wounded ship is a straight line of hit cells, none sunk, that a ship
// still afloat is longer than.
Check ShotVerifier::checkWound(int cell, const Sea& known) const {
    const std::vector<int> line = lineThrough(cell, known);
    if (!straightShip(line)) return fail(Verdict::NotAShip, cell);
    for (int c : line)
        if (sunk_[static_cast<size_t>(c)]) return fail(Verdict::NotAShip, c);
    // A wound means at least one more cell is unhit: a line of two needs a ship of three or four
    // afloat. With four cells hit the loop does not run, and the wound is refused.
    for (int size = static_cast<int>(line.size()) + 1; size <= 4; ++size)
        if (afloat(size)) return {};
    return fail(Verdict::NotAShip, cell);
}

// A sunk ship is the shot and the cells wounded before it in one straight
// line of a size still afloat, each of them opened, and its ring all water,
// the cells not opened before opened now.
Check ShotVerifier::checkKill(int cell, const Answer& answer, const Sea& known) const {
    const std::vector<int> line = lineThrough(cell, known);
    if (!straightShip(line) || !afloat(static_cast<int>(line.size())))
        return fail(Verdict::NotAShip, cell);
    std::set<int> named;
    for (const Opening& o : answer.openings)
        if (o.ship) named.insert(o.cell);
    for (int c : line) {
        const auto k = static_cast<size_t>(c);
        if (sunk_[k] || (c != cell && !shot_[k]) || !named.contains(c))
            return fail(Verdict::ShipNotAsWounded, c);
    }
    // Every cell of the line is named by now, so a different count means the answer also opened a
    // ship cell that is not part of this ship.
    if (named.size() != line.size()) return fail(Verdict::ShipNotAsWounded, cell);
    const std::vector<int> ring = ringOf(line);
    // Reads the copy with this answer's openings laid over it, so a ring cell left unopened is
    // still unknown and fails too.
    for (int c : ring)
        if (known[static_cast<size_t>(c)] != Known::Water) return fail(Verdict::RingNotWater, c);
    for (const Opening& o : answer.openings) {
        const bool inRing = std::find(ring.begin(), ring.end(), o.cell) != ring.end();
        // Looks at the state before this answer: a water opening must lie in the ring and be new,
        // so a kill cannot tell cells elsewhere or repeat an earlier miss.
        if (!o.ship && (!inRing || known_[static_cast<size_t>(o.cell)] != Known::Unknown))
            return fail(Verdict::UnexpectedOpening, o.cell);
    }
    return {};
}

// Ships never touch, so hit cells in one straight line whose ring is all
// water are a whole ship: every cell of it hit, it was sunk, and the answer
// that sank it should have said so.
Check ShotVerifier::checkNoWholeShipAfloat(const Sea& known,
                                           const std::array<bool, CellCount>& sunk) const {
    std::array<bool, CellCount> seen{};
    // Searches the whole sea, as a miss can also close a ring. With 0 and 1 wounded and 2, 10 and
    // 11 known as water, a miss at 12 leaves no room for the ship to go on, and the verdict names
    // cell 0.
    for (int i = 0; i < CellCount; ++i) {
        const auto k = static_cast<size_t>(i);
        if (seen[k] || sunk[k] || known[k] != Known::Ship) continue;
        const std::vector<int> line = lineThrough(i, known);
        bool sunkPart = false;
        for (int c : line) {
            seen[static_cast<size_t>(c)] = true;
            sunkPart = sunkPart || sunk[static_cast<size_t>(c)];
        }
        // Not a ship the checks before let stand: theirs to say.
        if (sunkPart || !straightShip(line)) continue;
        const std::vector<int> ring = ringOf(line);
        // One unknown ring cell is enough to leave the ship open, as it may continue there.
        const bool closed = std::all_of(ring.begin(), ring.end(), [&known](int c) {
            return known[static_cast<size_t>(c)] == Known::Water;
        });
        if (closed) return fail(Verdict::KillWithheld, line.front());
    }
    return {};
}

} // namespace tarnok::fairplay
