// Cuts the byte stream from the peer into messages. TCP merges and splits
// what the peer wrote and the messages carry no delimiter, so the reader
// follows what the format itself tells:
//
//  - a message begins with one of the five tags;
//  - "NNN" ends after its one or two digits, "SHP" after its 30 digits, and
//    only where the data ends or the next tag follows: "NNN7a" is no shot, and
//    goes out with a payload the checks refuse, the rest of its arrival with it;
//  - a shot whose data ends after one digit waits for the next arrival or a
//    quiet line (a second digit may follow); a fleet short of its 30 digits
//    waits for them, however quiet the line, until giveUpFleet();
//  - a name ("YES", "NAM") ends after " (сеть)" when the data ends there or
//    another tag follows; otherwise it runs to the end of the data;
//  - a chat text ("TTT") runs to the end of the data; a later arrival that does
//    not begin with a tag continues it (a long text the network split);
//  - the greeting (helloBytes()) counts only as the very first bytes of the
//    stream; later it is text like any other;
//  - a framed message (from a Tarnok that greeted us) ends where its length
//    says, and a chat text sent unframed ends before one; from a peer that did
//    not greet, FrameMark is a byte of text;
//  - a framed heartbeat (heartbeatBytes) is no message; a framed farewell
//    (farewellBytes) says the peer is ending the connection on purpose;
//  - anything else is a message with an unknown tag and is ignored, up to the
//    end of its arrival.
//
// Whatever could still go on with the next arrival (a split shot, fleet or
// tag, an open name or chat text) is held until the next arrival decides, or
// until flush() says the line has been quiet long enough. A chat text that
// grows after it was handed out is handed out again, whole.
//
// Memory stays bounded whatever comes in: a payload keeps at most
// MaxPayloadBytes, a newer chat text replaces one still queued, and the queue
// takes at most MaxQueued messages and MaxQueuedBytes of payload; a flood
// beyond that is dropped.
#pragma once

#include "Protocol.h"

#include <QByteArray>

#include <deque>
#include <optional>

namespace tarnok {

class MessageReader {
public:
    static constexpr int MaxQueued = 256;
    static constexpr qsizetype MaxQueuedBytes = 1 << 20; // of decoded payload

    // One arrival: what one read of the socket returned.
    void feed(QByteArrayView arrival);
    // The line has been quiet: complete whatever is held.
    void flush();
    // Something is held that the next arrival or flush() will decide.
    bool holding() const;
    // The start of a fleet is held for the rest of its 30 digits: only more data
    // or giveUpFleet() decides it, not a quiet line.
    bool awaitingFleet() const;
    // The wait for the rest of a fleet is over: it goes out as it is (and the
    // checks refuse it).
    void giveUpFleet();

    bool hasMessage() const { return !queue_.empty(); }
    qsizetype queued() const { return static_cast<qsizetype>(queue_.size()); }
    Message take();
    // Forget everything (the connection is closed).
    void clear();

    // The peer's first bytes have been read: whether it greeted is known.
    bool started() const { return started_; }
    // The peer is a Tarnok that greeted us: it frames its messages.
    bool peerFrames() const { return peerFrames_; }
    // The peer framed its farewell: it ends the connection on purpose.
    bool farewell() const { return farewell_; }
    // The peer sends heartbeats: its silence means something (an older Tarnok
    // frames but never sends one).
    bool heartbeatHeard() const { return heartbeatHeard_; }

    // Bytes held from the stream and payload bytes queued (for the memory bound).
    qsizetype heldBytes() const { return pending_.size() + (open_ ? open_->payload.size() : 0); }
    qsizetype queuedBytes() const { return queuedBytes_; }

private:
    struct Open {
        Tag tag;
        QByteArray payload;
        bool handedOut = false;
    };

    void closeOpen();
    // A framed message at the start of `rest`: the bytes it took, or 0 when the
    // rest must wait for the next arrival or was not a frame.
    qsizetype takeFramed(QByteArrayView rest);
    void emitMessage(Tag tag, QByteArrayView payload);
    void appendCapped(QByteArray& to, QByteArrayView bytes);

    QByteArray pending_;       // the start of a message that the data cut short
    std::optional<Open> open_; // the last name or chat text, which may go on
    std::deque<Message> queue_;
    qsizetype queuedBytes_ = 0;
    bool started_ = false; // the first bytes of the stream have been read
    bool peerFrames_ = false;
    bool farewell_ = false;
    bool heartbeatHeard_ = false;
};

} // namespace tarnok
