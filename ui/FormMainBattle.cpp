// The battle in the main window: shots, the computer's turn, the animations,
// the end of a game and the Admirals table.
#include "Dialogs.h"
#include "FormMain.h"
#include "SoundCues.h"
#include "Twips.h"
#include "battle/BombPath.h"
#include "battle/ComputerOpponent.h"
#include "battle/GameEnd.h"
#include "battle/ShotResolution.h"
#include "core/Random.h"
#include "net/NetworkPresence.h"
#include "settings/Admirals.h"

#include <QAction>
#include <QCoreApplication>
#include <QElapsedTimer>

namespace tarnok {

namespace {

// Each step of a bomb's flight lasts this long, so that a flight of the default 500
// steps takes about a second whatever the machine.
constexpr qint64 BombStepNs = 2'000'000;
// Before each displacement of a shaken cell the window waits RandomInt(0, NPeriod)
// times this long.
constexpr qint64 ShakeUnitNs = 10'000;

constexpr TwipRect MeFrame = SidePanel::frameRect(true);
constexpr TwipRect AdverFrame = SidePanel::frameRect(false);
// Height of the bomb's arc: the top of the letter row above my sea.
constexpr Single ArcTop = MeFrame.Top + 300;

} // namespace

void FormMain::adverSeaPress(int cell, Qt::MouseButton button, Single x, Single y) {
    if (!isEnabled() || busy() || g_.GameMode == 0) return;
    if (!(x > 0 && x < CellSize && y > 0 && y < CellSize)) return;
    if (button != Qt::LeftButton || g_.FlagPlacing != 0) return;
    if (cell < 0 || cell >= CellCount || g_.Adver.Shot[static_cast<size_t>(cell)] != 0) return;
    personShot(cell);
}

void FormMain::personShot(int cell) {
    const auto c = static_cast<size_t>(cell);
    ++busy_;
    setEnabled(false);
    adver_->cells[c]->raise();
    g_.Adver.Shot[c] = -1;
    g_.Adver.CurCell = static_cast<Integer>(cell);
    if (mnuAniBomb_->isChecked()) {
        bomb_->setBack(toQColor(g_.shipColor(g_.Me)));
        AnimateBomb(MeFrame.Left, MeFrame.Top + MeFrame.Height, AdverFrame.Left + cellLeft(cell),
                    AdverFrame.Top + cellTop(cell));
    }
    if (mnuSound_->isChecked()) playCue(8);
    if (g_.GameMode == 2) g_.StatusText[1] = QStringLiteral("Соединение отсутствует ");
    ShotAtAdver(g_, cell, mnuEmptyCell_->isChecked());
    render();
    if (mnuAniExplode_->isChecked()) ExplodeAdver();
    if (g_.Adver.Cell[c] == CellMiss) {
        g_.StatusText[0] = QStringLiteral("Стреляет соперник");
        render();
        if (g_.GameMode == 1) {
            if (mnuSound_->isChecked()) Pause(g_.Set.PauseInterval);
            ComputerTurn();
        } else if (g_.GameMode == 2) {
            adver_->noShoot->raise();
        }
    } else {
        g_.StatusText[0] = QStringLiteral("Вы стреляете");
        render();
    }
    GameOver();
    setEnabled(true);
    leaveBusy();
}

void FormMain::ComputerTurn() {
    for (;;) {
        if (g_.GameMode == 0) return;
        ComputerTarget(g_, level(), g_.Me.CurCell);
        const int cell = g_.Me.CurCell;
        // The target rules only ever name a fresh cell in a real game; should a
        // position ever break that, the turn passes instead of firing at one cell for ever.
        if (cell < 0 || cell >= CellCount || g_.Me.Shot[static_cast<size_t>(cell)] != 0) {
            g_.StatusText[0] = QStringLiteral("Вы стреляете");
            render();
            return;
        }
        const auto c = static_cast<size_t>(cell);
        g_.Me.Shot[c] = -1;
        if (mnuAniBomb_->isChecked()) {
            bomb_->setBack(toQColor(g_.shipColor(g_.Adver)));
            AnimateBomb(AdverFrame.Left + AdverFrame.Width, AdverFrame.Top + AdverFrame.Height,
                        MeFrame.Left + cellLeft(cell), MeFrame.Top + cellTop(cell));
        }
        if (mnuSound_->isChecked()) playCue(4);
        ShotAtMe(g_, cell, mnuEmptyCell_->isChecked());
        me_->cells[c]->raise();
        render();
        if (mnuAniExplode_->isChecked()) ExplodeMe();
        if (g_.Me.Cell[c] == CellMiss) {
            g_.StatusText[0] = QStringLiteral("Вы стреляете");
            render();
            return;
        }
        g_.StatusText[0] = QStringLiteral("Стреляет соперник");
        render();
        if (mnuSound_->isChecked()) Pause(g_.Set.PauseInterval);
        GameOver();
    }
}

void FormMain::GameOver() {
    const Outcome outcome = gameOutcome(g_);
    if (outcome == Outcome::None) return;
    const bool sound = mnuSound_->isChecked();
    // The result enters the Admirals table, then the game stops.
    const auto record = [this](Integer winner, Integer shots) {
        g_.LiderWinner = winner;
        g_.LiderShots = shots;
        insertAdmiral(g_, winner);
        liders_->redraw(g_, g_.LiderNewRow,
                        toQColor(g_.shipColor(winner == True ? g_.Me : g_.Adver)), winner == True);
        g_.GameMode = 0;
        g_.FlagGameOn = 0;
    };
    QString text;
    if (outcome == Outcome::Won) {
        record(True, g_.Adver.Status.Shots);
        text = QStringLiteral("Вы выиграли!");
        g_.StatusText[0] = text;
        render();
        if (sound) playCue(5);
    } else {
        // A defeat sounds first.
        if (sound) playCue(9);
        record(False, g_.Me.Status.Shots);
        for (size_t i = 0; i < ShipCount; ++i)
            if (g_.Adver.ShipHits[i] != 2) g_.Adver.Bar[i].Visible = true;
        text = QStringLiteral("Вы проиграли!");
        g_.StatusText[0] = text;
        render();
    }
    dialogs().inform(this, text, BoxIcon::None);
    me_->hide();
    adver_->hide();
    if (frameChat_->isVisible()) frameChat_->hide();
    setNewGameItemsEnabled(false);
    liders_->move((central_->width() - liders_->width()) / 2, liders_->y());
    liders_->show();
    g_.LiderShowRow = g_.LiderNewRow;
    setEnabled(true);
    const int row = g_.LiderNewRow;
    if (row >= 1 && row <= LiderRows && liders_->names[static_cast<size_t>(row)]->isVisible())
        liders_->names[static_cast<size_t>(row)]->setFocus();
    else if (liders_->ok->isVisible())
        liders_->ok->setFocus();
}

void FormMain::showAdmirals() {
    setNewGameItemsEnabled(false);
    liders_->setAllReadOnly();
    const int row = g_.LiderShowRow;
    if (row >= 1 && row <= LiderRows)
        liders_->setRowBack(row, toQColor(g_.shipColor(g_.LiderWinner == True ? g_.Me : g_.Adver)));
    me_->hide();
    adver_->hide();
    if (g_.GameMode == 2) frameChat_->hide();
    liders_->move((central_->width() - liders_->width()) / 2, liders_->y());
    liders_->show();
    liders_->ok->setFocus();
}

void FormMain::closeAdmirals() {
    me_->show();
    adver_->show();
    if (g_.GameMode == 2) frameChat_->show();
    mnuGameNewComp_->setEnabled(true);
    mnuGameNewNet_->setEnabled(NetworkPresent() == True);
    liders_->hide();
}

void FormMain::Pause(int ms) {
    waitProcessing(static_cast<qint64>(ms) * 1'000'000);
}

void FormMain::AnimateBomb(Single x0, Single y0, Single x1, Single y1) {
    const std::vector<BombPoint> path = bombPath(x0, y0, x1, y1, ArcTop, g_.Set.StepAnimateBomb);
    QElapsedTimer clock;
    clock.start();
    bomb_->move(px(x0), px(y0));
    bomb_->raise();
    bomb_->show();
    for (size_t k = 0; k + 1 < path.size(); ++k) {
        bomb_->move(px(path[k].X), px(path[k].Y));
        bomb_->repaint();
        // Steps keep to a fixed schedule, so a slow pass does not stretch the flight.
        const qint64 deadline = static_cast<qint64>(k + 1) * BombStepNs;
        waitProcessing(deadline - clock.nsecsElapsed());
    }
    bomb_->move(px(x1), px(y1));
    bomb_->hide();
    repaint();
    me_->statusBlock->repaint();
    adver_->statusBlock->repaint();
    lastFlightMs_ = static_cast<double>(clock.nsecsElapsed()) / 1e6;
}

namespace {

void shake(QWidget* label, const Settings& set, const std::function<void(qint64)>& wait) {
    const QPoint home = label->pos();
    const double left = twips(home.x());
    const double top = twips(home.y());
    for (int i = 0; i <= set.NExplode; ++i) {
        const Integer n = RandomInt(0, set.NPeriod);
        wait(static_cast<qint64>(n) * ShakeUnitNs);
        const Integer dx = RandomInt(static_cast<Integer>(-set.NMove), set.NMove);
        const Integer dy = RandomInt(static_cast<Integer>(-set.NMove), set.NMove);
        label->move(px(left + dx), px(top + dy));
        label->repaint();
    }
    label->move(home);
}

} // namespace

void FormMain::ExplodeMe() {
    shakeCell(me_, g_.Me.CurCell);
}
void FormMain::ExplodeAdver() {
    shakeCell(adver_, g_.Adver.CurCell);
}

void FormMain::shakeCell(SidePanel* side, int cell) {
    if (cell < 0 || cell >= CellCount) return;
    QElapsedTimer clock;
    clock.start();
    shake(side->cells[static_cast<size_t>(cell)], g_.Set,
          [this](qint64 ns) { waitProcessing(ns); });
    lastShakeMs_ = static_cast<double>(clock.nsecsElapsed()) / 1e6;
}

} // namespace tarnok
