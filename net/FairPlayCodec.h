// The fair-play payloads as text for the game's framed messages between two
// Tarnoks: ASCII only (digits, hex, base64url without padding), so they pass
// the Windows-1251 text unchanged. Every parser takes any text from the peer
// and gives nothing for what is not exactly well formed.
//
//   commitment  the 100 digests, 3200 bytes, in base64url: 4267 characters
//   opening     the cell in two digits, "0" water or "1" ship, the salt in
//               base64url: 25 characters
//   answer      "M" miss, "W" wound or "K" kill, then its openings: a miss or a
//               wound 26 characters, a kill up to 1 + 18 x 25 = 451
//   reveal      the 100 bits in 25 hex digits (cell 0 the high bit of the first),
//               then the 100 salts in base64url: 25 + 2134 = 2159 characters
#pragma once

#include "FairPlay.h"

#include <QString>
#include <QStringView>

#include <optional>

namespace tarnok::fairplay {

constexpr int CommitmentTextLength = 4267;
constexpr int OpeningTextLength = 25;
// A kill of the four-cell ship in open water: its four cells and a ring of 14.
constexpr int MaxOpenings = 18;
constexpr int MaxAnswerTextLength = 1 + MaxOpenings * OpeningTextLength;
constexpr int RevealTextLength = 2159;

QString encodeCommitment(const Commitment& commitment);
std::optional<Commitment> parseCommitment(QStringView text);

QString encodeAnswer(const Answer& answer);
// A miss or a wound carries one opening, a kill one to MaxOpenings.
std::optional<Answer> parseAnswer(QStringView text);

QString encodeReveal(const Reveal& reveal);
std::optional<Reveal> parseReveal(QStringView text);

} // namespace tarnok::fairplay
