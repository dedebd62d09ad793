/*
 * Plays shots as chains of callbacks: each step is a closure that owns the rest of the work and is
 * handed to the stage or the opponent, which runs it when the effect or the answer is over.
 * Person, computer and network shots all enter through playShot, go on to resolveAndShow and
 * showResolved, and differ in the verdict callback that decides what follows. On a stage that
 * calls back at once, the whole chain runs before the entry call returns. The closures hold
 * `this`, so the Turn must outlive any effect still running.
 */
#include "Turn.h"

#include "ComputerOpponent.h"
#include "GameEnd.h"
#include "ShotResolution.h"
#include "core/Texts.h"

#include <QCoreApplication>

namespace tarnok {

namespace {

QString adverShootsText() {
    return QCoreApplication::translate("Tarnok", "Стреляет соперник");
}

// Callers may leave `done` out, and calling an empty std::function throws, hence the test.
void finish(const Done& done) {
    if (done) done();
}

} // namespace

// The range tests come before the array access, so any int may be passed in.
bool Turn::mayShoot(int cell) const {
    return g_.gameMode != GameMode::None && !g_.placing && cell >= 0 && cell < CellCount &&
           g_.Adver.Shot[static_cast<size_t>(cell)] == ShotOpen &&
           (!opponent_ || opponent_->mayFire());
}

void Turn::playShot(Shooter who, int cell, Done beforeResolve, Verdict done) {
    const auto c = static_cast<size_t>(cell);
    const bool mine = who == Shooter::Adversary; // the sea shot at
    Side& target = mine ? g_.Me : g_.Adver;
    // My shot brings its cell to the front first; the adversary's after it is resolved.
    if (!mine) stage_.raiseCell(false, cell);
    // Marked before the bomb flies, so mayShoot already refuses a second shot at this cell during
    // the flight.
    target.Shot[c] = ShotTaken;
    target.CurCell = static_cast<Integer>(cell);
    if (!mine && opponent_) opponent_->shotStarted(g_, cell);
    // Mutable so that `done` can be moved onward, which means this closure may run only once.
    auto landed = [this, who, cell, mine, beforeResolve = std::move(beforeResolve),
                   done = std::move(done)]() mutable {
        stage_.playCue(mine ? Cue::AdverShot : Cue::MyShot);
        if (beforeResolve) beforeResolve();
        resolveAndShow(who, cell, std::move(done));
    };
    if (stage_.bombsOn())
        stage_.flyBomb(mine, cell, std::move(landed));
    else
        landed();
}

void Turn::resolveAndShow(Shooter who, int cell, Verdict done) {
    const bool mine = who == Shooter::Adversary;
    if (!mine && opponent_ && opponent_->provesShots()) {
        // The bomb waits at the cell for the proven answer, then the mark.
        opponent_->resolveShot(g_, cell, stage_.emptyCellsOn(),
                               [this, who, cell, done = std::move(done)](bool proven) mutable {
                                   // An unproven answer skips showResolved: no shake, no new
                                   // status text, and the caller gets CellUnknown.
                                   if (proven)
                                       showResolved(who, cell, std::move(done));
                                   else if (done)
                                       done(CellUnknown);
                               });
        return;
    }
    shotAt(g_, mine ? g_.Me : g_.Adver, cell, stage_.emptyCellsOn());
    showResolved(who, cell, std::move(done));
}

void Turn::showResolved(Shooter who, int cell, Verdict done) {
    const bool mine = who == Shooter::Adversary;
    Side& target = mine ? g_.Me : g_.Adver;
    if (mine) stage_.raiseCell(true, cell);
    stage_.render();
    auto verdict = [this, who, cell, mine, done = std::move(done)] {
        Side& shotSide = mine ? g_.Me : g_.Adver;
        const Integer state = shotSide.Cell[static_cast<size_t>(cell)];
        // A hit keeps the turn, a miss passes it.
        const bool hit = state != CellMiss;
        // A person's hit gives true == true and an adversary's miss false == false, so the person
        // fires next; a person's miss gives true == false, and the adversary does.
        const bool personFiresNext = (who == Shooter::Person) == hit;
        g_.StatusText[0] = personFiresNext ? youShootText() : adverShootsText();
        stage_.render();
        if (done) done(state);
    };
    if (stage_.explosionsOn())
        stage_.shake(mine, target.CurCell, std::move(verdict));
    else
        verdict();
}

void Turn::personShot(int cell, Done done) {
    playShot(
        Shooter::Person, cell,
        [this, cell] {
            if (opponent_) opponent_->shotFired(g_, cell);
        },
        [this, done = std::move(done)](Integer verdict) {
            // `done` is copied here, not moved, because the enclosing lambda is not mutable and
            // the early return below uses it too.
            auto over = [this, done] {
                GameOver();
                finish(done);
            };
            if (verdict == CellUnknown) { // not proven: the network game ends
                finish(done);
                return;
            }
            // After a miss the end test waits until the opponent has finished its answer; after a
            // hit it runs at once and the turn stays with the person.
            if (verdict == CellMiss && opponent_)
                opponent_->answerMiss(*this, std::move(over));
            else
                over();
        });
}

// The choice is read back from g_.Me.CurCell, and a refused one stays there, so a caller that gets
// -1 can still report it.
int Turn::computerTarget(Level level) {
    ComputerTarget(g_, level, g_.Me.CurCell);
    const int cell = g_.Me.CurCell;
    if (cell < 0 || cell >= CellCount || g_.Me.Shot[static_cast<size_t>(cell)] != ShotOpen)
        return -1;
    return cell;
}

int Turn::computerShot(Level level, Done done) {
    const int cell = computerTarget(level);
    if (cell < 0) {
        finish(done);
        return -1;
    }
    // The verdict is dropped: there is no end test and no follow-up shot, so a caller that wants a
    // whole game loops itself.
    playShot(Shooter::Adversary, cell, {}, [done = std::move(done)](Integer) { finish(done); });
    return cell;
}

// A hit leads back into this method through `next`. When a hit sinks the last ship, GameOver sets
// gameMode to None and the nested call stops at the first test, running `done`. Without pauses or
// effects the calls nest one level per hit, bounded because each shot needs a fresh cell.
void Turn::ComputerTurn(Level level, Done done) {
    if (g_.gameMode == GameMode::None) {
        finish(done);
        return;
    }
    const int cell = computerTarget(level);
    // The target rules only ever name a fresh cell in a real game; should a
    // position ever break that, the turn passes instead of firing at one cell for ever.
    if (cell < 0) {
        g_.StatusText[0] = youShootText();
        stage_.render();
        finish(done);
        return;
    }
    playShot(Shooter::Adversary, cell, {}, [this, level, done = std::move(done)](Integer verdict) {
        if (verdict == CellMiss) {
            finish(done);
            return;
        }
        auto next = [this, level, done] {
            GameOver();
            ComputerTurn(level, done);
        };
        if (stage_.soundOn())
            stage_.wait(g_.Set.PauseInterval, std::move(next));
        else
            next();
    });
}

void Turn::receiveShot(int cell, Done done) {
    playShot(Shooter::Adversary, cell, {}, [this, done = std::move(done)](Integer verdict) {
        // A hit leaves the adversary sea as it was, since the adversary fires again.
        if (verdict == CellMiss)
            stage_.setAdverSeaOpen(true);
        else
            GameOver();
        finish(done);
    });
}

void Turn::GameOver() {
    if (gameOutcome(g_) == Outcome::None) return;
    if (opponent_ && opponent_->checksAtEnd()) {
        // The game ends only if the opponent calls back; until then gameMode is unchanged.
        opponent_->checkAtEnd(g_, stage_, [this] { endGame(); });
        return;
    }
    endGame();
}

void Turn::endGame() {
    // Worked out afresh, because this may run later, from the opponent's callback.
    const Outcome outcome = gameOutcome(g_);
    if (outcome == Outcome::None) return;
    const auto record = [this](bool meWon, Integer shots) {
        g_.LiderWinner = meWon;
        g_.LiderShots = shots;
        stage_.updateAdmirals(meWon);
        g_.gameMode = GameMode::None;
        g_.gameOn = false;
    };
    QString text;
    if (outcome == Outcome::Won) {
        // Shots are counted on the side that was shot at, so the loser's Status holds the winner's
        // number of shots.
        record(true, g_.Adver.Status.Shots);
        text = QCoreApplication::translate("Tarnok", "Вы выиграли!");
        g_.StatusText[0] = text;
        stage_.render();
        stage_.playCue(Cue::Won);
    } else {
        // A defeat sounds first.
        stage_.playCue(Cue::Lost);
        record(false, g_.Me.Status.Shots);
        // The adversary's surviving ships are made visible before the render below, so the final
        // picture includes them.
        for (size_t i = 0; i < ShipCount; ++i)
            if (g_.Adver.ShipHits[i] != ShipSunk) g_.Adver.Bar[i].Visible = true;
        text = QCoreApplication::translate("Tarnok", "Вы проиграли!");
        g_.StatusText[0] = text;
        stage_.render();
    }
    stage_.showGameEnd(text);
}

} // namespace tarnok
