/*
 * Lets a game continue over a new connection by remembering what was sent and how much was
 * received. Server and client first agree on a random game identifier. After a break each side
 * names that identifier and its count of messages taken in; the other validates this with
 * provenCount() and passes the number to resendFrom(), which gives the messages still missing.
 */
#include "ResumableSession.h"

#include <QRandomGenerator>
#include <QStringList>

#include <algorithm>

namespace tarnok {

namespace {

const QString GameIdWord = QStringLiteral("GID ");
const QString ResumeWord = QStringLiteral("RSM ");
constexpr int GameIdBytes = 16;

bool isGameId(const QByteArray& id) {
    return id.size() == 2 * GameIdBytes && std::all_of(id.begin(), id.end(), [](char c) {
               return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f');
           });
}

} // namespace

// Both sides must count the same tags, since one side's count is an index into the other's sent
// list. Chat is left out because each "TTT" carries the whole text, so the latest one replaces all
// before it.
bool ResumableSession::counted(Tag tag) {
    return tag != Tag::Ttt && tag != Tag::Sys;
}

bool ResumableSession::isGameIdWord(const QString& payload) {
    return payload.startsWith(GameIdWord);
}

bool ResumableSession::isResumeWord(const QString& payload) {
    return payload.startsWith(ResumeWord);
}

void ResumableSession::reset() {
    gameId_.clear();
    partnerResumes_ = false;
    sent_.clear();
    takenIn_ = 0;
    chatText_.clear();
    proving_ = false;
    unprovenHeld_ = 0;
}

Message ResumableSession::drawGameId() {
    QByteArray raw(GameIdBytes, '\0');
    QRandomGenerator::system()->generate(raw.begin(), raw.end());
    gameId_ = raw.toHex();
    return gameIdMessage();
}

Message ResumableSession::gameIdMessage() const {
    return {Tag::Sys, GameIdWord + QString::fromLatin1(gameId_)};
}

bool ResumableSession::hearGameId(const QString& payload, bool server) {
    if (!isGameIdWord(payload)) return false;
    // Once per game; an older Tarnok ignores "SYS" and says nothing, and then
    // its game ends with a broken line as before.
    const QByteArray id = payload.mid(GameIdWord.size()).toLatin1();
    // Only a client adopts an identifier, and only its first well-formed one: 32 lowercase hex
    // digits for 16 bytes. That is the one case returning true; a server merely notes that its own
    // identifier came back.
    if (!server && gameId_.isEmpty() && isGameId(id)) {
        gameId_ = id;
        partnerResumes_ = true;
        return true;
    }
    if (server && !gameId_.isEmpty() && id == gameId_) partnerResumes_ = true;
    return false;
}

void ResumableSession::keep(const Message& message) {
    if (message.tag == Tag::Ttt)
        chatText_ = message.payload;
    else if (counted(message.tag))
        sent_.push_back(message);
}

void ResumableSession::takeIn(const Message& message) {
    if (counted(message.tag)) ++takenIn_;
}

Message ResumableSession::resumeMessage() const {
    return {Tag::Sys, ResumeWord + QString::fromLatin1(gameId_) + u' ' + QString::number(takenIn_)};
}

std::optional<qint64> ResumableSession::provenCount(const QString& payload) const {
    if (!isResumeWord(payload)) return std::nullopt;
    const QStringList words = payload.mid(ResumeWord.size()).split(u' ');
    if (words.size() != 2 || words[0].toLatin1() != gameId_) return std::nullopt;
    bool number = false;
    const qint64 peerTakenIn = words[1].toLongLong(&number);
    // More than was ever sent would be a count from another game.
    if (!number || peerTakenIn < 0 || peerTakenIn > messagesSent()) return std::nullopt;
    return peerTakenIn;
}

std::vector<Message> ResumableSession::resendFrom(qint64 peerTakenIn) const {
    std::vector<Message> missed;
    // The count is also the index of the first missing message: with five sent and three taken in,
    // those at 3 and 4 go again. This holds only while sent_ keeps everything from the start of
    // the game.
    for (auto i = static_cast<size_t>(std::max<qint64>(peerTakenIn, 0)); i < sent_.size(); ++i)
        missed.push_back(sent_[i]);
    // Chat has no count to show whether it arrived, so its latest text is always sent again, even
    // when empty.
    missed.push_back({Tag::Ttt, chatText_});
    return missed;
}

void ResumableSession::beginProof() {
    proving_ = true;
    unprovenHeld_ = 0;
}

} // namespace tarnok
