// The battle in the main window: the person's press on the adversary sea, what
// the game flow asks of the window (the bomb, the shake, the pauses, the end of
// a game) and the Admirals table.
#include "BoardGeometry.h"
#include "Dialogs.h"
#include "FormMain.h"
#include "Twips.h"
#include "battle/BombPath.h"
#include "core/Random.h"
#include "net/NetworkPresence.h"
#include "settings/Admirals.h"

#include <QAction>
#include <QCoreApplication>

namespace tarnok {

namespace {

// Each step of a bomb's flight lasts this long, so that a flight of the default 500
// steps takes about a second whatever the machine.
constexpr qint64 BombStepNs = 2'000'000;
// Before each displacement of a shaken cell the window waits RandomInt(0, NPeriod)
// times this long.
constexpr qint64 ShakeUnitNs = 10'000;

// Whole milliseconds of a wait in nanoseconds, none when it is past.
int timerMs(qint64 nanoseconds) {
    return nanoseconds <= 0 ? 0 : static_cast<int>((nanoseconds + 500'000) / 1'000'000);
}

} // namespace

void FormMain::adverSeaPress(int cell, Qt::MouseButton button, Single x, Single y) {
    // The cover over a closed sea takes the presses; a press that reaches a cell
    // under it anyway is no shot either.
    if (inputLocked()) return;
    if (!(x > 0 && x < CellSize && y > 0 && y < CellSize)) return;
    if (button != Qt::LeftButton) return;
    controller_.shoot(cell);
}

void FormMain::phaseChanged(GameController::Phase phase) {
    // The window takes no input until my shot, and any answer to it, is over.
    const bool myShot = phase == GameController::Phase::MyShot;
    if (myShot == myShotShown_) return;
    myShotShown_ = myShot;
    lockInput(myShot);
    if (!myShot) focusAdverSea();
}

bool FormMain::bombsOn() const {
    return mnuAniBomb_->isChecked();
}
bool FormMain::explosionsOn() const {
    return mnuAniExplode_->isChecked();
}
bool FormMain::soundOn() const {
    return sound_.isOn();
}
bool FormMain::emptyCellsOn() const {
    return mnuEmptyCell_->isChecked();
}

void FormMain::raiseCell(bool mine, int cell) {
    if (cell < 0 || cell >= CellCount) return;
    SidePanel* side = mine ? me_ : adver_;
    side->cells[static_cast<size_t>(cell)]->raise();
    side->raiseAim();
    // Every shot brings its cell to the front: the aim starts there next time.
    lastShot_[mine ? 0 : 1] = cell;
}

void FormMain::raiseBars(bool mine) {
    for (auto* b : (mine ? me_ : adver_)->bars)
        b->raise();
    (mine ? me_ : adver_)->raiseAim();
}

void FormMain::showAdverSeaOpen(bool open) {
    if (open)
        adver_->noShoot->lower();
    else
        adver_->noShoot->raise();
    if (open) focusAdverSea();
}

void FormMain::showAdmiralsEntry(bool meWon) {
    liders().redraw(g_, g_.LiderNewRow, toQColor(g_.shipColor(meWon ? g_.Me : g_.Adver)), meWon);
}

void FormMain::showGameEnd(const QString& text) {
    announceScore();
    inform(text);
    endLostDrag();
    focusBeforeTable_ = focusWidget();
    me_->hide();
    adver_->hide();
    if (chat_ && chat_->isVisible()) chat_->hide();
    setNewGameItemsEnabled(false);
    AdmiralsPanel& table = liders();
    table.move((central_->width() - table.width()) / 2, table.y());
    table.show();
    announceAdmirals();
    g_.LiderShowRow = g_.LiderNewRow;
    lockInput(false);
    // The winner's name when it may be typed, else "ОК" (a row the adversary
    // won is read-only); the name offered is selected, so that what the winner
    // types replaces it.
    if (QLineEdit* name = table.writableName()) name->selectAll();
    placeFocus();
}

void FormMain::showAdmirals() {
    endLostDrag();
    setNewGameItemsEnabled(false);
    AdmiralsPanel& table = liders();
    table.setAllReadOnly();
    const int row = g_.LiderShowRow;
    if (row >= 1 && row <= LiderRows)
        table.setRowBack(row, toQColor(g_.shipColor(g_.LiderWinner ? g_.Me : g_.Adver)));
    if (QWidget* f = focusWidget(); f && !table.isAncestorOf(f)) focusBeforeTable_ = f;
    me_->hide();
    adver_->hide();
    if (g_.gameMode == GameMode::Network) chat().hide();
    table.move((central_->width() - table.width()) / 2, table.y());
    table.show();
    announceAdmirals();
    table.ok->setFocus();
}

void FormMain::closeAdmirals() {
    me_->show();
    adver_->show();
    if (g_.gameMode == GameMode::Network) chat().show();
    mnuGameNewComp_->setEnabled(true);
    mnuGameNewNet_->setEnabled(networkPresent());
    // The focus goes back where it was before the table, or where the person
    // acts next, before the table hides: Qt would pass it on as by Tab.
    if (liders_) {
        QWidget* back = focusBeforeTable_;
        if (!back || back == central_ || back == status_[0] || !back->isVisible() ||
            !back->isEnabled() || liders_->isAncestorOf(back))
            back = nextFocus(true);
        back->setFocus(Qt::OtherFocusReason);
        liders_->hide();
    }
    focusBeforeTable_ = nullptr;
}

bool FormMain::ask(const QString& text) {
    // Whatever arrives while the question is open waits for the answer.
    const CommandQueue::Busy busy = controller_.holdCommands();
    return dialogs().askYesNo(this, text);
}

void FormMain::inform(const QString& text) {
    const CommandQueue::Busy busy = controller_.holdCommands();
    dialogs().inform(this, text, BoxIcon::None);
}

void FormMain::flyBomb(bool mine, int cell, Done done) {
    const FlightEnds ends = bombFlightEnds(mine, cell);
    // The shooter's colour: the adversary's bomb falls on my sea.
    bomb_->setBack(toQColor(g_.shipColor(mine ? g_.Adver : g_.Me)));
    flight_.path = bombPath(ends.x0, ends.y0, ends.x1, ends.y1, BombArcTop, g_.Set.StepAnimateBomb);
    flight_.step = 0;
    flight_.done = std::move(done);
    flight_.clock.start();
    flightCover_->cover();
    bomb_->move(px(ends.x0), px(ends.y0));
    bomb_->raise();
    bomb_->show();
    flightStep();
}

void FormMain::flightStep() {
    const std::vector<BombPoint>& path = flight_.path;
    if (flight_.step + 1 >= path.size()) {
        bomb_->move(px(path.back().X), px(path.back().Y));
        bomb_->hide();
        flightCover_->uncover();
        lastFlightMs_ = static_cast<double>(flight_.clock.nsecsElapsed()) / 1e6;
        Done done = std::move(flight_.done);
        flight_.done = nullptr;
        done();
        return;
    }
    const size_t k = flight_.step++;
    // Every step is painted where the bomb then stands.
    bomb_->move(px(path[k].X), px(path[k].Y));
    bomb_->repaint();
    // Steps keep to a fixed schedule, so a slow pass does not stretch the flight.
    const qint64 deadline = static_cast<qint64>(k + 1) * BombStepNs;
    flightTimer_->start(timerMs(deadline - flight_.clock.nsecsElapsed()));
}

void FormMain::shake(bool mine, int cell, Done done) {
    if (cell < 0 || cell >= CellCount) {
        done();
        return;
    }
    QWidget* label = (mine ? me_ : adver_)->cells[static_cast<size_t>(cell)];
    shake_.label = label;
    shake_.home = label->pos();
    shake_.made = 0;
    shake_.done = std::move(done);
    shake_.clock.start();
    shakeTimer_->start(timerMs(static_cast<qint64>(RandomInt(0, g_.Set.NPeriod)) * ShakeUnitNs));
}

void FormMain::shakeStep() {
    const Settings& set = g_.Set;
    QWidget* label = shake_.label;
    const double left = twips(shake_.home.x());
    const double top = twips(shake_.home.y());
    const Integer dx = RandomInt(static_cast<Integer>(-set.NMove), set.NMove);
    const Integer dy = RandomInt(static_cast<Integer>(-set.NMove), set.NMove);
    label->move(px(left + dx), px(top + dy));
    label->repaint();
    if (++shake_.made <= set.NExplode) {
        shakeTimer_->start(timerMs(static_cast<qint64>(RandomInt(0, set.NPeriod)) * ShakeUnitNs));
        return;
    }
    label->move(shake_.home);
    lastShakeMs_ = static_cast<double>(shake_.clock.nsecsElapsed()) / 1e6;
    Done done = std::move(shake_.done);
    shake_.done = nullptr;
    done();
}

} // namespace tarnok
