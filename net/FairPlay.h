// Fair play between two Tarnoks: a side commits to its fleet at "Готово"
// instead of sending it, proves each answer to a shot as it gives it, and
// opens the whole fleet at the end. No sockets and no widgets here; the
// payloads are in FairPlayCodec.h, the shooter's checks in FairPlayCheck.h.
//
// The scheme. For every cell i of its sea the owner draws a fresh 16-byte
// salt s_i from the system's random source, new for each game, and commits
//
//   c_i = SHA-256("Tarnok cell v1" 0x00 | len(game id) game id | role | i | bit | s_i)
//
// where bit is 1 for a ship cell and role says whose fleet it is (server or
// client). The fleet's commitment is the list of the 100 c_i. Opening cell i
// is telling (i, bit, s_i); anyone recomputes c_i. The salt hides the bit (two
// candidate inputs, 2^128 salts each); SHA-256's collision resistance binds it
// (no second (bit, salt) gives the same c_i). The game id ties a commitment to
// this game, the role to this side, so neither an old game's commitment nor
// the partner's own one echoed back opens here.
//
// A flat list rather than a Merkle root: the list costs 4.3 KB once, at
// "Готово", and every opening after it is 25 bytes. A root would be 43 bytes,
// but each opening would carry its path (7 digests, about 300 bytes), so a
// miss answer would grow twelve times and a whole game's answers to some
// 30 KB; the answer is what the shot waits for, the commitment is not.
#pragma once

#include "Protocol.h"
#include "core/GameState.h"

#include <QByteArray>

#include <array>
#include <optional>
#include <vector>

namespace tarnok::fairplay {

constexpr int SaltBytes = 16;
constexpr int DigestBytes = 32;

enum class Role { Server, Client };

// What a commitment is bound to: the game and the side whose fleet it is.
struct Binding {
    QByteArray gameId;
    Role committer = Role::Server;
    bool operator==(const Binding&) const = default;
};

// One cell told: its index, whether a ship stands there, its salt.
struct Opening {
    int cell = 0;
    bool ship = false;
    QByteArray salt; // SaltBytes
    bool operator==(const Opening&) const = default;
};

QByteArray cellDigest(const Binding& binding, const Opening& opening);
bool opens(const Binding& binding, const Opening& opening, const QByteArray& digest);

// The 100 c_i in cell order.
using Commitment = std::array<QByteArray, CellCount>;

enum class Result { Miss, Wound, Kill };

// The owner's answer to a shot: the result, then the openings. The first is
// the cell shot at; a kill adds the sunk ship's other cells and the cells of
// its ring not opened before (those the game now shows as known empty).
struct Answer {
    Result result = Result::Miss;
    std::vector<Opening> openings;
    bool operator==(const Answer&) const = default;
};

// The whole fleet opened at the end: the bit and the salt of every cell.
struct Reveal {
    std::array<bool, CellCount> ship{};
    std::array<QByteArray, CellCount> salt{};
    bool operator==(const Reveal&) const = default;
    Opening opening(int cell) const;
};

// The cells of a fleet (heads and directions) on the sea; a ship leaving the
// sea is cut at its edge.
std::array<bool, CellCount> fleetCells(const Fleet& fleet);

// The fleet placed by the side's bars (its ShipDir and the head cell under each bar).
Fleet fleetOf(const Side& side);

// The owner's side: its fleet, its secret salts, and the shots answered so far,
// resolved on a private copy of the sea by the game's own shot resolution.
class FleetOwner {
public:
    FleetOwner(Binding binding, const Fleet& fleet);

    const Binding& binding() const { return binding_; }
    const Commitment& commitment() const { return commitment_; }
    // The answer to a shot at `cell`: nothing for a cell out of range or
    // resolved before (the game refuses such a shot).
    std::optional<Answer> answer(int cell);
    Reveal reveal() const { return reveal_; }

private:
    Binding binding_;
    Reveal reveal_;
    Commitment commitment_;
    GameState sea_; // the fleet stands on sea_.Adver
};

} // namespace tarnok::fairplay
