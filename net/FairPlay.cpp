/*
 * Commits a fleet to salted digests, one per cell, and answers shots with openings that can be
 * checked against them. FleetOwner fixes the cells, salts and digests once in its constructor,
 * then plays each shot on a private sea and compares that sea before and after to decide which
 * cells to open. Committing and checking both go through cellDigest(), so the two sides hash the
 * same bytes in the same order.
 */
#include "FairPlay.h"

#include "battle/ShotResolution.h"
#include "core/NewGame.h"
#include "core/Placement.h"

#include <QCryptographicHash>
#include <QRandomGenerator>

#include <cstring>
#include <utility>

namespace tarnok::fairplay {

namespace {

constexpr char DomainTag[] = "Tarnok cell v1";

bool validCell(int cell) {
    return cell >= 0 && cell < CellCount;
}

char roleByte(Role role) {
    return role == Role::Server ? 'S' : 'C';
}

// Big-endian, so the length of the game id can never run into the id.
QByteArray lengthBytes(qsizetype n) {
    // A length of 300 gives the bytes 0, 0, 1, 44.
    const auto v = static_cast<quint32>(n);
    const char b[4] = {static_cast<char>(v >> 24), static_cast<char>(v >> 16),
                       static_cast<char>(v >> 8), static_cast<char>(v)};
    return QByteArray(b, 4);
}

// The salts of a whole sea in one draw from the system's source.
std::array<QByteArray, CellCount> drawSalts() {
    // Four 32-bit words per salt, so cell 2 takes words 8 to 11 of the draw. SaltBytes must stay a
    // multiple of 4, or the division here and the copy below disagree about the size.
    constexpr int Words = SaltBytes / 4;
    std::array<quint32, CellCount * Words> words{};
    QRandomGenerator::system()->fillRange(words.data(), words.size());
    std::array<QByteArray, CellCount> salts;
    for (int i = 0; i < CellCount; ++i) {
        QByteArray salt(SaltBytes, Qt::Uninitialized);
        std::memcpy(salt.data(), words.data() + i * Words, SaltBytes);
        salts[static_cast<size_t>(i)] = salt;
    }
    return salts;
}

Result resultOf(Integer cellState) {
    if (cellState == CellKilled) return Result::Kill;
    if (cellState == CellWounded) return Result::Wound;
    return Result::Miss;
}

} // namespace

QByteArray cellDigest(const Binding& binding, const Opening& opening) {
    QCryptographicHash h(QCryptographicHash::Sha256);
    h.addData(QByteArrayView(DomainTag, sizeof DomainTag)); // with its 0 byte
    h.addData(lengthBytes(binding.gameId.size()));
    h.addData(binding.gameId);
    // One byte each; a cell index of 0..99 fits. The widths and their order are part of what both
    // players hash, so a change here breaks every opening between unlike programs.
    const char fields[3] = {roleByte(binding.committer), static_cast<char>(opening.cell),
                            static_cast<char>(opening.ship ? 1 : 0)};
    h.addData(QByteArrayView(fields, 3));
    h.addData(opening.salt);
    return h.result();
}

bool opens(const Binding& binding, const Opening& opening, const QByteArray& digest) {
    // The range is checked before hashing because the index is narrowed to one byte: cell 256
    // would hash as cell 0.
    if (!validCell(opening.cell) || opening.salt.size() != SaltBytes) return false;
    return cellDigest(binding, opening) == digest;
}

Opening Reveal::opening(int cell) const {
    const auto k = static_cast<size_t>(cell);
    return {cell, ship[k], salt[k]};
}

std::array<bool, CellCount> fleetCells(const Fleet& fleet) {
    std::array<bool, CellCount> cells{};
    for (int s = 0; s < ShipCount; ++s) {
        const auto k = static_cast<size_t>(s);
        const int head = fleet.head[k];
        if (!validCell(head)) continue;
        const bool lying = fleet.dir[k] == Direction::Lying;
        for (int n = 0; n < ShipSize[k]; ++n) {
            const int cell = head + n * (lying ? 1 : 10);
            // A standing ship of four with its head at 85 keeps 85 and 95 and stops at 105. A
            // lying one of three at 8 keeps 8 and 9, since 10 is in the next row.
            if (!validCell(cell) || (lying && rowOf(cell) != rowOf(head))) break;
            cells[static_cast<size_t>(cell)] = true;
        }
    }
    return cells;
}

Fleet fleetOf(const Side& side) {
    Fleet fleet;
    for (size_t k = 0; k < ShipCount; ++k) {
        fleet.head[k] = side.Bar[k].Head;
        fleet.dir[k] = side.ShipDir[k];
    }
    return fleet;
}

FleetOwner::FleetOwner(Binding binding, const Fleet& fleet) : binding_(std::move(binding)) {
    reveal_.ship = fleetCells(fleet);
    reveal_.salt = drawSalts();
    // Needs the ship bits and the salts already in reveal_, as opening() reads both.
    for (int i = 0; i < CellCount; ++i)
        commitment_[static_cast<size_t>(i)] = cellDigest(binding_, reveal_.opening(i));
    resetForNewGame(sea_);
    applyFleet(sea_, fleet);
}

std::optional<Answer> FleetOwner::answer(int cell) {
    if (!validCell(cell)) return std::nullopt;
    Side& sea = sea_.Adver;
    const auto at = static_cast<size_t>(cell);
    // Leans on the numeric order of the cell states: CellMiss and above count as resolved.
    if (sea.Cell[at] >= CellMiss) return std::nullopt;

    // Taken before the shot, as a kill changes other cells too. With a ship on 40, 41 and 42 hit
    // at 40 and 42, a shot at 41 opens 41, then 40 and 42, then the ring cells that were still
    // unknown.
    const std::array<Integer, CellCount> before = sea.Cell;
    sea.Shot[at] = -1;
    shotAt(sea_, sea, cell, true);

    Answer a;
    a.result = resultOf(sea.Cell[at]);
    a.openings.push_back(reveal_.opening(cell));
    if (a.result != Result::Kill) return a;
    // The ship's other cells, then the ring the kill shows as known empty.
    for (int i = 0; i < CellCount; ++i) {
        const auto k = static_cast<size_t>(i);
        if (i != cell && sea.Cell[k] == CellKilled && before[k] == CellWounded)
            a.openings.push_back(reveal_.opening(i));
    }
    for (int i = 0; i < CellCount; ++i) {
        const auto k = static_cast<size_t>(i);
        if (sea.Cell[k] == CellKnownEmpty && before[k] == CellUnknown)
            a.openings.push_back(reveal_.opening(i));
    }
    return a;
}

} // namespace tarnok::fairplay
