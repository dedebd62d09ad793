// Fair play in a network game between two Tarnoks: who plays it, and what each
// side holds of it. No sockets and no widgets here; NetworkGame carries the
// messages and plays the game's flow around them.
//
// Who plays it. Two Tarnoks that play fair tell each other so in a framed
// "SYS" message, "FPL 1": the server says it at once after its "YES", before
// the game's identifier; a client that hears it says it back. A side plays
// fair once it has heard the word. A plain peer never sees it (nothing framed
// reaches it), and a Tarnok that does not play fair ignores it as an unknown
// "SYS" word and says nothing back: with either, the fleet goes as "SHP" and
// every shot is resolved on both sides, as always. Should a "SHP" come all the
// same (a server that pressed "Готово" before the client's word came), the
// game falls back to that, and a side that had committed sends its "SHP" too.
//
// The game. At "Готово" a side commits to its fleet ("FPC", FairPlay.h); the
// shooter sends "NNN" at the click, and the owner answers at once with "FPA",
// the result and the openings; the shooter marks nothing before the answer is
// checked (ShotVerifier). When the game is decided, each side opens its whole
// fleet ("FPR") and checks the partner's; the game ends only then, and the
// partner's ships are shown then. All of these are the game's messages, kept
// and counted for a new line like "NNN", so a broken line loses none.
#pragma once

#include "FairPlayCheck.h"
#include "FairPlayCodec.h"

#include <functional>
#include <memory>
#include <optional>

namespace tarnok {

class FairPlayGame {
public:
    static QString offerWord();
    static bool isOfferWord(const QString& sysPayload);

    // A fresh network game on a new connection: nobody plays fair yet.
    void reset();
    // The partner said it plays fair.
    void heardOffer() { fair_ = true; }
    // This game is played fair (both Tarnoks said so, and no "SHP" came).
    bool active() const { return fair_; }
    // A "SHP" came: the game is played the plain way from now on.
    void fallBack();

    // My "Готово": the commitment to send.
    Message commit(const fairplay::Binding& mine, const Fleet& fleet);
    bool committed() const { return owner_ != nullptr; }
    // The partner's commitment; false when it is not well formed or came twice.
    bool takeCommitment(const fairplay::Binding& partner, const QString& payload);
    bool partnerCommitted() const { return verifier_ != nullptr; }

    // The owner's answer to the partner's shot at `cell` (accepted by the game).
    std::optional<Message> answer(int cell);

    // The shooter. My shot at `cell` has gone out.
    void shotSent(int cell);
    bool shotPending() const { return pendingCell_ >= 0; }
    // The answer to it has come and waits for the shot to ask for it.
    bool answerWaiting() const { return answer_.has_value(); }
    // The answer to it; one waits until the shot asks for it.
    void answerArrived(const QString& payload);
    // Calls `done` with the check of the answer once it is here; with nothing
    // when no answer will come.
    using Checked = std::function<void(const std::optional<fairplay::ShotCheck>&)>;
    void whenAnswered(Checked done);
    // Nothing more will come (the game ended): a shot waiting is told so.
    void abandon();

    // The end.
    Message revealMessage() const;
    bool revealSent() const { return revealSent_; }
    void markRevealSent() { revealSent_ = true; }
    void revealArrived(const QString& payload) { partnerReveal_ = payload; }
    bool partnerRevealed() const { return partnerReveal_.has_value(); }
    // The partner's whole fleet checked against its commitment, the placement
    // rule and every answer it gave; the fleet when sound.
    fairplay::Check checkReveal() const;
    std::optional<Fleet> revealedFleet() const;

private:
    void settle();

    bool fair_ = false;
    std::unique_ptr<fairplay::FleetOwner> owner_;
    std::unique_ptr<fairplay::ShotVerifier> verifier_;
    int pendingCell_ = -1;
    std::optional<QString> answer_;
    Checked waiting_;
    bool revealSent_ = false;
    std::optional<QString> partnerReveal_;
};

} // namespace tarnok
