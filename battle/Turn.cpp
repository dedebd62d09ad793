/*
 * Plays out the shots of both sides and decides who fires next. flyAndCue marks the cell as shot,
 * which the resolution in resolveAndShow relies on, so the flight has to come first. A person's
 * miss leads through the opponent's answerMiss to ComputerTurn when the computer plays; in a
 * network game the adversary's shot enters through receiveShot. GameOver closes a decided game by
 * clearing GameMode, which mayShoot and ComputerTurn check before another shot.
 */
#include "Turn.h"

#include "ComputerOpponent.h"
#include "GameEnd.h"
#include "ShotResolution.h"
#include "core/Texts.h"

#include <QCoreApplication>

namespace tarnok {

namespace {

constexpr TwipRect MeFrame = sideFrame(true);
constexpr TwipRect AdverFrame = sideFrame(false);

QString adverShootsText() {
    return QCoreApplication::translate("Tarnok", "Стреляет соперник");
}

} // namespace

// Known-empty cells pass this test while their display is off, because ShowEmptyCells then sets
// their Shot back to 0.
bool Turn::mayShoot(int cell) const {
    return g_.GameMode != 0 && g_.FlagPlacing == 0 && cell >= 0 && cell < CellCount &&
           g_.Adver.Shot[static_cast<size_t>(cell)] == 0;
}

void Turn::flyAndCue(Shooter who, int cell) {
    const auto c = static_cast<size_t>(cell);
    const bool mine = who == Shooter::Adversary; // the sea shot at
    Side& target = mine ? g_.Me : g_.Adver;
    // My shot brings its cell to the front first; the adversary's after it is resolved.
    if (!mine) stage_.raiseCell(false, cell);
    target.Shot[c] = -1;
    target.CurCell = static_cast<Integer>(cell);
    if (stage_.bombsOn()) {
        if (mine)
            stage_.AnimateBomb(g_.shipColor(g_.Adver), AdverFrame.Left + AdverFrame.Width,
                               AdverFrame.Top + AdverFrame.Height, MeFrame.Left + cellLeft(cell),
                               MeFrame.Top + cellTop(cell));
        else
            stage_.AnimateBomb(g_.shipColor(g_.Me), MeFrame.Left, MeFrame.Top + MeFrame.Height,
                               AdverFrame.Left + cellLeft(cell), AdverFrame.Top + cellTop(cell));
    }
    stage_.playCue(mine ? Cue::AdverShot : Cue::MyShot);
}

void Turn::resolveAndShow(Shooter who, int cell) {
    const bool mine = who == Shooter::Adversary;
    Side& target = mine ? g_.Me : g_.Adver;
    shotAt(g_, target, cell, stage_.emptyCellsOn());
    if (mine) stage_.raiseCell(true, cell);
    stage_.render();
    if (stage_.explosionsOn()) stage_.Explode(mine);
    // A hit keeps the turn, a miss passes it.
    const bool hit = target.Cell[static_cast<size_t>(cell)] != CellMiss;
    // Equal truth values mean the person is next: person and hit, or adversary and miss.
    const bool personFiresNext = (who == Shooter::Person) == hit;
    g_.StatusText[0] = personFiresNext ? youShootText() : adverShootsText();
    stage_.render();
}

void Turn::personShot(int cell) {
    const Integer verdict = playShot(Shooter::Person, cell, [&] {
        if (opponent_) opponent_->shotFired(g_, cell);
    });
    if (verdict == CellMiss && opponent_) opponent_->answerMiss(*this);
    // If the computer's answer already ended the game, GameMode is 0 and this call finds no
    // outcome, so nothing is recorded twice.
    GameOver();
}

int Turn::computerShot(int level) {
    // With no unshot cell left, ComputerTarget leaves CurCell as it was; the check below then
    // rejects that cell, which has been shot.
    ComputerTarget(g_, level, g_.Me.CurCell);
    const int cell = g_.Me.CurCell;
    if (cell < 0 || cell >= CellCount || g_.Me.Shot[static_cast<size_t>(cell)] != 0) return -1;
    playShot(Shooter::Adversary, cell);
    return cell;
}

void Turn::ComputerTurn(int level) {
    for (;;) {
        if (g_.GameMode == 0) return;
        const int cell = computerShot(level);
        // The target rules only ever name a fresh cell in a real game; should a
        // position ever break that, the turn passes instead of firing at one cell for ever.
        if (cell < 0) {
            g_.StatusText[0] = youShootText();
            stage_.render();
            return;
        }
        // A miss sinks nothing, so it needs no GameOver; after a hit GameOver may clear GameMode,
        // and the check at the top of the loop ends the turn.
        if (g_.Me.Cell[static_cast<size_t>(cell)] == CellMiss) return;
        if (stage_.soundOn()) stage_.Pause(g_.Set.PauseInterval);
        GameOver();
    }
}

void Turn::receiveShot(int cell) {
    if (playShot(Shooter::Adversary, cell) == CellMiss)
        stage_.setAdverSeaOpen(true);
    else
        GameOver();
}

void Turn::GameOver() {
    const Outcome outcome = gameOutcome(g_);
    if (outcome == Outcome::None) return;
    const auto record = [this](Integer winner, Integer shots) {
        g_.LiderWinner = winner;
        g_.LiderShots = shots;
        stage_.UpdateAdmirals(winner);
        g_.GameMode = 0;
        g_.FlagGameOn = 0;
    };
    QString text;
    if (outcome == Outcome::Won) {
        // Shots are counted on the sea fired at, so my own total stands in the adversary's status.
        record(True, g_.Adver.Status.Shots);
        text = QCoreApplication::translate("Tarnok", "Вы выиграли!");
        g_.StatusText[0] = text;
        stage_.render();
        stage_.playCue(Cue::Won);
    } else {
        // A defeat sounds first.
        stage_.playCue(Cue::Lost);
        record(False, g_.Me.Status.Shots);
        // ShipHits 2 marks a sunk ship; the bars uncovered here are those of the survivors.
        for (size_t i = 0; i < ShipCount; ++i)
            if (g_.Adver.ShipHits[i] != 2) g_.Adver.Bar[i].Visible = true;
        text = QCoreApplication::translate("Tarnok", "Вы проиграли!");
        g_.StatusText[0] = text;
        stage_.render();
    }
    stage_.showGameEnd(text);
}

} // namespace tarnok
