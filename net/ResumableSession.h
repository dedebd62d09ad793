// What lets a network game between two Tarnoks survive a broken line, without
// the line itself: the game's identifier, the messages this side sent and
// keeps, the count of those it took in, and the proof a new line gives.
//
// The server draws the identifier at the start and tells it in a "SYS" message
// ("GID <id>"), which a plain peer never hears; the client answers with it, so
// the server learns its partner can resume. On a new line each side says
// "RSM <id> <count taken in>"; a line that says this game's identifier, and a
// count no larger than what this side sent, is the partner's, and gets what it
// missed and the chat box as it stands. Until then the line is unproven: what
// it sends waits, up to a bound.
#pragma once

#include "Protocol.h"

#include <QByteArray>
#include <QString>

#include <optional>
#include <vector>

namespace tarnok {

class ResumableSession {
public:
    // What an unproven line may have waiting before it is refused.
    static constexpr int MaxUnprovenHeld = 4096;

    // The game's messages, counted and kept for a new line: all but the chat
    // box (it goes whole) and "SYS".
    static bool counted(Tag tag);
    static bool isGameIdWord(const QString& payload);
    static bool isResumeWord(const QString& payload);

    // A fresh network game: no identifier, nothing kept or counted, no proof due.
    void reset();

    // The server's identifier for a new game; the message that tells it.
    Message drawGameId();
    Message gameIdMessage() const;
    const QByteArray& gameId() const { return gameId_; }
    // Both sides know the identifier: a broken line can be restored.
    bool resumable() const { return partnerResumes_; }
    // A "GID" from the peer. The client takes the first well-formed one and
    // answers with it (true: send gameIdMessage()); the server hears its own
    // back and knows the partner resumes.
    bool hearGameId(const QString& payload, bool server);

    // A message this side sends: the chat box is remembered as it stands, the
    // game's messages are numbered and kept.
    void keep(const Message& message);
    // A message taken in from the peer.
    void takeIn(const Message& message);
    qint64 messagesSent() const { return static_cast<qint64>(sent_.size()); }
    qint64 messagesTakenIn() const { return takenIn_; }

    // What this side says on a new line.
    Message resumeMessage() const;
    // The partner's count from its "RSM", when that proves the line; nothing
    // when the line is not the partner's.
    std::optional<qint64> provenCount(const QString& payload) const;
    // What to send the partner that has taken in `peerTakenIn` messages: the
    // ones it missed, in order, then the chat box as it stands, empty or not
    // (its copy may still hold a text emptied since).
    std::vector<Message> resendFrom(qint64 peerTakenIn) const;

    // A new line that has to prove itself before what it sends counts.
    void beginProof();
    // The line proved itself, was refused or is gone.
    void endProof() { proving_ = false; }
    bool proving() const { return proving_; }
    // One more message of the unproven line waits; false past MaxUnprovenHeld.
    bool holdUnproven() { return ++unprovenHeld_ <= MaxUnprovenHeld; }

private:
    QByteArray gameId_;
    bool partnerResumes_ = false;
    std::vector<Message> sent_; // the game's messages, chat aside
    qint64 takenIn_ = 0;        // the peer's messages, chat aside
    QString chatText_;          // my chat box as last sent
    bool proving_ = false;
    int unprovenHeld_ = 0;
};

} // namespace tarnok
