/*
 * Keeps both sides of a fair game: owner_ answers for this side's fleet, verifier_ judges the
 * partner's. A shot starts with shotSent(); after that the answer and the callback that wants it
 * may come in either order, and settle() runs the check once both are there. abandon() ends a wait
 * by calling the callback with nothing.
 */
#include "FairPlayGame.h"

namespace tarnok {

using namespace fairplay;

namespace {
const QString OfferWord = QStringLiteral("FPL 1");
}

QString FairPlayGame::offerWord() {
    return OfferWord;
}

bool FairPlayGame::isOfferWord(const QString& sysPayload) {
    return sysPayload == OfferWord;
}

// The waiting callback is told first, since the assignment would discard it uncalled.
void FairPlayGame::reset() {
    abandon();
    *this = FairPlayGame();
}

// owner_ stays, so committed() still tells whether a commitment was made.
void FairPlayGame::fallBack() {
    abandon();
    fair_ = false;
}

// The owner is kept because answer() and revealMessage() must open this very commitment.
Message FairPlayGame::commit(const Binding& mine, const Fleet& fleet) {
    owner_ = std::make_unique<FleetOwner>(mine, fleet);
    return {Tag::Fpc, encodeCommitment(owner_->commitment())};
}

bool FairPlayGame::takeCommitment(const Binding& partner, const QString& payload) {
    // A second commitment must not replace the verifier, which holds every answer taken in so far.
    // A malformed one leaves the place free.
    if (verifier_) return false;
    const std::optional<Commitment> commitment = parseCommitment(payload);
    if (!commitment) return false;
    verifier_ = std::make_unique<ShotVerifier>(partner, *commitment);
    return true;
}

std::optional<Message> FairPlayGame::answer(int cell) {
    if (!owner_) return std::nullopt;
    const std::optional<Answer> a = owner_->answer(cell);
    if (!a) return std::nullopt;
    return Message{Tag::Fpa, encodeAnswer(*a)};
}

void FairPlayGame::shotSent(int cell) {
    pendingCell_ = cell;
    answer_.reset();
}

void FairPlayGame::answerArrived(const QString& payload) {
    // An answer nobody asked for tells nothing: it is dropped.
    if (pendingCell_ < 0 || answer_) return;
    answer_ = payload;
    settle();
}

void FairPlayGame::whenAnswered(Checked done) {
    waiting_ = std::move(done);
    settle();
}

void FairPlayGame::settle() {
    if (!waiting_ || !answer_) return;
    ShotCheck check;
    // Without a commitment there is nothing to check against, so the answer counts as Garbled.
    if (verifier_)
        check = verifier_->verify(pendingCell_, *answer_);
    else
        check.check = {Verdict::Garbled, pendingCell_};
    // The shot is cleared before the callback runs, so that `done` can start the next shot without
    // having its state wiped afterwards.
    pendingCell_ = -1;
    answer_.reset();
    Checked done = std::move(waiting_);
    waiting_ = nullptr;
    done(check);
}

void FairPlayGame::abandon() {
    pendingCell_ = -1;
    answer_.reset();
    if (!waiting_) return;
    Checked done = std::move(waiting_);
    waiting_ = nullptr;
    done(std::nullopt);
}

Message FairPlayGame::revealMessage() const {
    return {Tag::Fpr, owner_ ? encodeReveal(owner_->reveal()) : QString()};
}

Check FairPlayGame::checkReveal() const {
    if (!verifier_ || !partnerReveal_) return {Verdict::Garbled, -1};
    return verifier_->checkReveal(*partnerReveal_);
}

// Compares nothing with the commitment; that is the work of checkReveal(), which has to be sound
// before this fleet means anything.
std::optional<Fleet> FairPlayGame::revealedFleet() const {
    if (!partnerReveal_) return std::nullopt;
    const std::optional<Reveal> reveal = parseReveal(*partnerReveal_);
    if (!reveal) return std::nullopt;
    return fleetFromCells(reveal->ship);
}

} // namespace tarnok
