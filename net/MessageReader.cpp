#include "MessageReader.h"

#include "core/Cp1251.h"

#include <algorithm>

namespace tarnok {

namespace {

constexpr std::array<const char*, 5> TagTexts = {"YES", "NAM", "SHP", "NNN", "TTT"};

// Shorter than a tag but the start of one: the rest may follow.
bool isTagStart(QByteArrayView bytes) {
    if (bytes.isEmpty() || bytes.size() >= TagLength) return false;
    return std::any_of(TagTexts.begin(), TagTexts.end(),
                       [&](const char* t) { return QByteArrayView(t, bytes.size()) == bytes; });
}

bool isDigitByte(char c) {
    return c >= '0' && c <= '9';
}

qsizetype fixedLength(Tag tag) {
    return tag == Tag::Shp ? FleetTextLength : 2;
}

bool isFixed(Tag tag) {
    return tag == Tag::Shp || tag == Tag::Nnn;
}

// Where a name that starts at `from` ends: just after a " (сеть)" that the
// data ends with or that another tag (or the start of one) follows. -1: not seen.
qsizetype nameEnd(QByteArrayView data, qsizetype from) {
    static const QByteArray suffix = encodeCp1251(netNameSuffix());
    qsizetype at = from;
    while ((at = QByteArrayView(data).indexOf(suffix, at)) >= 0) {
        const qsizetype end = at + suffix.size();
        const QByteArrayView rest = data.sliced(end);
        if (rest.isEmpty() || tagAt(rest) || isTagStart(rest)) return end;
        at = end;
    }
    return -1;
}

} // namespace

void MessageReader::appendCapped(QByteArray& to, QByteArrayView bytes) {
    const qsizetype room = MaxPayloadBytes - to.size();
    if (room > 0) to.append(bytes.first(std::min(room, bytes.size())));
}

void MessageReader::emitMessage(Tag tag, QByteArrayView payload) {
    Message message{tag, decodeCp1251(payload)};
    if (tag == Tag::Ttt) {
        // Only the newest text counts; the box is replaced by each one.
        const auto old = std::find_if(queue_.begin(), queue_.end(),
                                      [](const Message& m) { return m.tag == Tag::Ttt; });
        if (old != queue_.end()) {
            queuedBytes_ -= old->payload.size();
            queue_.erase(old);
        }
    }
    if (queued() >= MaxQueued || queuedBytes_ + message.payload.size() > MaxQueuedBytes) return;
    queuedBytes_ += message.payload.size();
    queue_.push_back(std::move(message));
}

void MessageReader::closeOpen() {
    if (open_ && !open_->handedOut) emitMessage(open_->tag, open_->payload);
    open_.reset();
}

void MessageReader::feed(QByteArrayView arrival) {
    QByteArray joined;
    QByteArrayView data = arrival;
    if (!pending_.isEmpty()) {
        joined = pending_ + arrival.toByteArray();
        pending_.clear();
        data = joined;
    }

    qsizetype pos = 0;
    while (pos < data.size()) {
        const QByteArrayView rest = data.sliced(pos);
        if (!started_) {
            // A Tarnok greets with its very first bytes; nothing later is a greeting.
            const QByteArray hello = helloBytes();
            if (rest.size() < hello.size() && hello.startsWith(rest)) {
                pending_ = rest.toByteArray();
                return;
            }
            started_ = true;
            if (rest.startsWith(hello)) {
                peerFrames_ = true;
                pos += hello.size();
                continue;
            }
        }
        if (isTagStart(rest)) { // a tag cut short
            pending_ = rest.toByteArray();
            return;
        }
        if (peerFrames_ && rest.front() == FrameMark) {
            const qsizetype used = takeFramed(rest);
            if (used == 0) return; // the rest follows, or junk that nothing can continue
            pos += used;
            continue;
        }
        const std::optional<Tag> tag = tagAt(rest);
        if (!tag) {
            if (pos == 0 && open_ && (open_->tag == Tag::Ttt || !open_->handedOut)) {
                appendCapped(open_->payload, rest);
                open_->handedOut = false;
            } else {
                closeOpen(); // an unknown message; nothing continues it
            }
            return;
        }

        closeOpen();
        const QByteArrayView body = rest.sliced(TagLength);
        if (isFixed(*tag)) {
            const qsizetype want = fixedLength(*tag);
            qsizetype digits = 0;
            while (digits < body.size() && isDigitByte(body[digits]))
                ++digits;
            const QByteArrayView after = body.sliced(digits);
            // More digits may follow, or the start of the next tag.
            if ((after.isEmpty() && digits < want) || isTagStart(after)) {
                pending_ = rest.toByteArray();
                return;
            }
            if (after.isEmpty() || tagAt(after) || (peerFrames_ && after.front() == FrameMark)) {
                // Too many digits: keep one more than allowed, so the check refuses it.
                emitMessage(*tag, body.first(std::min(digits, want + 1)));
                pos += TagLength + digits;
                continue;
            }
            // Something else after the digits: not a shot or a fleet at all. The
            // payload keeps the byte that spoils it, so the check refuses it; the
            // rest of the arrival goes with it.
            emitMessage(*tag, body.first(std::min(digits, want) + 1));
            return;
        }
        if (*tag != Tag::Ttt) {
            const qsizetype end = nameEnd(body, 0);
            if (end >= 0) {
                emitMessage(*tag, body.first(std::min<qsizetype>(end, MaxPayloadBytes)));
                pos += TagLength + end;
                continue;
            }
        }
        // A text sent unframed runs to the end of the data, or to a framed message
        // that its sender sent once it had heard our greeting.
        const qsizetype mark = peerFrames_ ? body.indexOf(FrameMark) : -1;
        open_ = Open{*tag, {}, false};
        appendCapped(open_->payload, mark < 0 ? body : body.first(mark));
        if (mark < 0) return;
        closeOpen();
        pos += TagLength + mark;
    }
}

qsizetype MessageReader::takeFramed(QByteArrayView rest) {
    constexpr qsizetype Header = 1 + FrameLengthDigits;
    const qsizetype have = std::min<qsizetype>(rest.size(), Header);
    for (qsizetype i = 1; i < have; ++i)
        if (!isDigitByte(rest[i])) {
            closeOpen(); // not a frame: ignored up to the end of the arrival
            return 0;
        }
    if (rest.size() < Header) {
        pending_ = rest.toByteArray();
        return 0;
    }
    const qsizetype length = rest.sliced(1, FrameLengthDigits).toLongLong();
    if (length < TagLength || length > TagLength + MaxPayloadBytes) {
        closeOpen();
        return 0;
    }
    if (rest.size() < Header + length) { // bounded by the largest message
        pending_ = rest.toByteArray();
        return 0;
    }
    closeOpen();
    const QByteArrayView message = rest.sliced(Header, length);
    if (const std::optional<Tag> tag = tagAt(message))
        emitMessage(*tag, message.sliced(TagLength));
    else if (const std::optional<Tag> own = framedOnlyTagAt(message))
        emitMessage(*own, message.sliced(TagLength));
    else if (message == farewellBytes())
        farewell_ = true;
    else if (message == heartbeatBytes())
        heartbeatHeard_ = true;
    return Header + length;
}

void MessageReader::flush() {
    // A framed message or a fleet is never cut short by a quiet line: its length
    // says what is still to come.
    if (!pending_.isEmpty() && pending_.front() == FrameMark) return;
    if (awaitingFleet()) return;
    started_ = true; // what was held as the start of a greeting was none
    if (!pending_.isEmpty()) {
        const QByteArray held = std::exchange(pending_, {});
        if (const std::optional<Tag> tag = tagAt(held)) {
            closeOpen();
            emitMessage(*tag, QByteArrayView(held).sliced(TagLength));
        } else if (open_ && (open_->tag == Tag::Ttt || !open_->handedOut)) {
            appendCapped(open_->payload, held);
            open_->handedOut = false;
        }
    }
    if (open_ && !open_->handedOut) {
        emitMessage(open_->tag, open_->payload);
        open_->handedOut = true;
        // A name is whole once handed out; only a chat text may still grow.
        if (open_->tag != Tag::Ttt) open_.reset();
    }
}

bool MessageReader::holding() const {
    // These wait for data, not for a quiet line.
    if (!pending_.isEmpty() && pending_.front() == FrameMark) return false;
    if (awaitingFleet()) return false;
    return !pending_.isEmpty() || (open_ && !open_->handedOut);
}

bool MessageReader::awaitingFleet() const {
    if (tagAt(pending_) != Tag::Shp) return false;
    const QByteArrayView digits = QByteArrayView(pending_).sliced(TagLength);
    return digits.size() < FleetTextLength &&
           std::all_of(digits.begin(), digits.end(), isDigitByte);
}

void MessageReader::giveUpFleet() {
    if (!awaitingFleet()) return;
    const QByteArray held = std::exchange(pending_, {});
    emitMessage(Tag::Shp, QByteArrayView(held).sliced(TagLength));
}

Message MessageReader::take() {
    Message m = std::move(queue_.front());
    queue_.pop_front();
    queuedBytes_ -= m.payload.size();
    return m;
}

void MessageReader::clear() {
    started_ = false;
    peerFrames_ = false;
    farewell_ = false;
    heartbeatHeard_ = false;
    pending_.clear();
    open_.reset();
    queue_.clear();
    queuedBytes_ = 0;
}

} // namespace tarnok
