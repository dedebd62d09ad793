// The messages two Tarnok instances exchange: a three-letter tag followed at
// once by its payload, text one byte per character in Windows-1251. Building
// them, the codec, and the checks a received message must pass before it may
// touch the game state. Pure functions; no sockets here.
#pragma once

#include "core/GameState.h"

#include <QByteArray>
#include <QMetaType>
#include <QString>

#include <array>
#include <optional>

namespace tarnok {

enum class Tag {
    Yes, // "YES": the server's name, at once after it accepts
    Nam, // "NAM": a name, in answer to "YES" or after a change
    Shp, // "SHP": the fleet, 30 digits
    Nnn, // "NNN": a shot, the cell in one or two digits
    Ttt, // "TTT": the whole chat text
    // "SYS": between two Tarnoks only, framed, never to a plain peer: the
    // network game's own business (its identifier, a resumed line).
    Sys,
    // Fair play between two Tarnoks, framed only, never to a plain peer and
    // ignored by an older Tarnok: the commitment to a fleet ("FPC"), the
    // answer to a shot with its proof ("FPA"), the whole fleet opened at the
    // end ("FPR"). Payloads: FairPlayCodec.h.
    Fpc,
    Fpa,
    Fpr,
};

struct Message {
    Tag tag = Tag::Ttt;
    QString payload;
    bool operator==(const Message&) const = default;
};

constexpr int TagLength = 3;
constexpr int FleetTextLength = 30;
// The chat boxes hold at most this many characters; longer texts are cut.
constexpr int MaxChatLength = 65500;
// No payload is kept longer than a full chat box.
constexpr int MaxPayloadBytes = MaxChatLength;
// What follows every name sent in "YES" and "NAM".
inline QString netNameSuffix() {
    return QStringLiteral(" (сеть)");
}

// Two Tarnoks greet each other with helloBytes() as their first message; any
// other peer ignores it as a message without a known tag. A side that has heard
// the greeting frames what it sends from then on: FrameMark, the length of the
// message in FrameLengthDigits decimal digits, then the message itself. A framed
// message ends where its length says, so two of them never run together, however
// the network merges or splits them and however late the receiver reads.
QByteArray helloBytes();
constexpr char FrameMark = '\x01';
constexpr int FrameLengthDigits = 6;
QByteArray framedMessage(const Message& message);
// What goes framed between two Tarnoks only, never as a message: a heartbeat on
// a line with nothing else to say, and a farewell before a side ends the
// connection on purpose.
QByteArray heartbeatBytes();
QByteArray farewellBytes();
// A framed body that is no message: FrameMark and the length first.
QByteArray framedControl(QByteArrayView body);

QByteArray tagBytes(Tag tag);
// What only goes framed, between two Tarnoks: "SYS" and the fair-play tags.
bool framedOnly(Tag tag);
// The framed-only tag at the start of a framed message.
std::optional<Tag> framedOnlyTagAt(QByteArrayView bytes);
// The tag at the start of `bytes`, if it begins with one of the five.
std::optional<Tag> tagAt(QByteArrayView bytes);

// Tag and payload as they go on the wire, the payload in Windows-1251
// (encodeCp1251; a receiver reads it with decodeCp1251); a chat text is cut to
// MaxChatLength, never inside a CR LF.
QByteArray encodeMessage(const Message& message);

// The messages this side sends.
Message yesMessage(const QString& curName);  // "YES" + name + " (сеть)"
Message nameMessage(const QString& curName); // "NAM" + name + " (сеть)"
Message shotMessage(int cell);               // "NNN" + cell, no leading zero
Message chatMessage(const QString& text);    // "TTT" + text, line breaks as CR LF

// The fleet text from ShipCell and ShipDir: per ship, the head cell in two
// digits and "0" lying or "1" standing. Every head must be a cell 0..99 (the
// caller has placed the fleet; core's buildShipsText fills ShipCell).
QString fleetText(const Side& side);
Message fleetMessage(const Side& side);

// A fleet read from a "SHP" payload.
struct Fleet {
    std::array<Integer, ShipCount> head{};
    std::array<Direction, ShipCount> dir{};
    bool operator==(const Fleet&) const = default;
};

// Exactly 30 digits, each group a head cell and "0" or "1", and the ten ships
// standing by the placement rule (in range, no ship in another's zone).
std::optional<Fleet> parseFleet(QStringView payload);

// Input checks for what the peer sends. A refused message is ignored and the
// state stays as it was; a correct peer never meets a refusal.

// "NNN": only in a network game after this side's "Готово" (placing over),
// while the adversary has the turn (`seaClosed`: my shots are blocked), with
// one or two digits naming a cell of my sea not resolved yet (CellMe -1 or -2).
// Returns the cell to play out.
std::optional<int> acceptShot(const GameState& g, bool seaClosed, QStringView payload);

// "SHP" is taken only in a network game whose adversary fleet has not arrived
// yet (once per game); any other is ignored.
bool fleetExpected(const GameState& g);

// "SHP": when fleetExpected, with a fleet parseFleet accepts.
std::optional<Fleet> acceptFleet(const GameState& g, QStringView payload);

// Put an accepted fleet on the adversary side: ShipCellAdver, ShipDirAdver and
// the hidden bars on their head cells, sized for their direction.
void applyFleet(GameState& g, const Fleet& fleet);

// acceptFleet and applyFleet together; false (state unchanged) when refused.
bool receiveFleet(GameState& g, QStringView payload);

// The row of the Admirals table that a received "NAM" renames: the row the
// adversary's win entered into the table of the game just ended; 0 for none.
int rowRenamedByPeer(const GameState& g);

// The text a received "TTT" puts into the adversary's chat box: its line
// breaks (CR LF, LF or a lone CR) as LF, cut to MaxChatLength.
QString receivedChat(const QString& payload);

} // namespace tarnok

Q_DECLARE_METATYPE(tarnok::Message)
