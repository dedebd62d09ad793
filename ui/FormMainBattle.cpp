// The battle in the main window: the person's press on the adversary sea, what
// the game flow asks of the window (the bomb, the shake, the pauses, the end of
// a game) and the Admirals table.
#include "Dialogs.h"
#include "FormMain.h"
#include "Twips.h"
#include "battle/BombPath.h"
#include "core/Random.h"
#include "net/NetworkPresence.h"
#include "settings/Admirals.h"

#include <QAction>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEventLoop>

namespace tarnok {

namespace {

// Each step of a bomb's flight lasts this long, so that a flight of the default 500
// steps takes about a second whatever the machine.
constexpr qint64 BombStepNs = 2'000'000;
// Before each displacement of a shaken cell the window waits RandomInt(0, NPeriod)
// times this long.
constexpr qint64 ShakeUnitNs = 10'000;

// Height of the bomb's arc: the top of the letter row above my sea.
constexpr Single ArcTop = sideFrame(true).Top + 300;

} // namespace

void FormMain::adverSeaPress(int cell, Qt::MouseButton button, Single x, Single y) {
    // The cover over a closed sea takes the presses; a press that reaches a cell
    // under it anyway is no shot either.
    if (inputLocked() || queue_.busy() || g_.GameMode == 0 || !adverSeaOpen_) return;
    if (!(x > 0 && x < CellSize && y > 0 && y < CellSize)) return;
    if (button != Qt::LeftButton || !turn_.mayShoot(cell)) return;
    // The window takes no input until the shot, and any answer to it, is over.
    CommandQueue::Busy busy(queue_);
    lockInput(true);
    turn_.personShot(cell);
    lockInput(false);
    focusAdverSea();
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

void FormMain::pump() {
    render();
    QCoreApplication::processEvents();
}

void FormMain::setAdverSeaOpen(bool open) {
    adverSeaOpen_ = open;
    if (open)
        adver_->noShoot->lower();
    else
        adver_->noShoot->raise();
    if (open) focusAdverSea();
}

void FormMain::UpdateAdmirals(Integer winner) {
    insertAdmiral(g_, winner);
    liders().redraw(g_, g_.LiderNewRow, toQColor(g_.shipColor(winner == True ? g_.Me : g_.Adver)),
                    winner == True);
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
        table.setRowBack(row, toQColor(g_.shipColor(g_.LiderWinner == True ? g_.Me : g_.Adver)));
    if (QWidget* f = focusWidget(); f && !table.isAncestorOf(f)) focusBeforeTable_ = f;
    me_->hide();
    adver_->hide();
    if (g_.GameMode == 2) chat().hide();
    table.move((central_->width() - table.width()) / 2, table.y());
    table.show();
    announceAdmirals();
    table.ok->setFocus();
}

void FormMain::closeAdmirals() {
    me_->show();
    adver_->show();
    if (g_.GameMode == 2) chat().show();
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
    CommandQueue::Busy busy(queue_);
    return dialogs().askYesNo(this, text);
}

void FormMain::inform(const QString& text) {
    CommandQueue::Busy busy(queue_);
    dialogs().inform(this, text, BoxIcon::None);
}

void FormMain::Pause(int ms) {
    waitProcessing(static_cast<qint64>(ms) * 1'000'000);
}

void FormMain::AnimateBomb(Long color, Single x0, Single y0, Single x1, Single y1) {
    bomb_->setBack(toQColor(color));
    AnimateBomb(x0, y0, x1, y1);
}

void FormMain::AnimateBomb(Single x0, Single y0, Single x1, Single y1) {
    // One bomb picture: a flight never starts inside another.
    if (flying_) return;
    flying_ = true;
    const std::vector<BombPoint> path = bombPath(x0, y0, x1, y1, ArcTop, g_.Set.StepAnimateBomb);
    QElapsedTimer clock;
    clock.start();
    flightCover_->cover();
    bomb_->move(px(x0), px(y0));
    bomb_->raise();
    bomb_->show();
    for (size_t k = 0; k + 1 < path.size(); ++k) {
        // Every step is painted where the bomb then stands.
        bomb_->move(px(path[k].X), px(path[k].Y));
        bomb_->repaint();
        // Steps keep to a fixed schedule, so a slow pass does not stretch the flight.
        const qint64 deadline = static_cast<qint64>(k + 1) * BombStepNs;
        waitProcessing(deadline - clock.nsecsElapsed());
    }
    bomb_->move(px(x1), px(y1));
    bomb_->hide();
    flightCover_->uncover();
    lastFlightMs_ = static_cast<double>(clock.nsecsElapsed()) / 1e6;
    flying_ = false;
}

void FormMain::Explode(bool mine) {
    if (mine)
        ExplodeMe();
    else
        ExplodeAdver();
}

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
    QWidget* label = side->cells[static_cast<size_t>(cell)];
    const QPoint home = label->pos();
    const double left = twips(home.x());
    const double top = twips(home.y());
    const Settings& set = g_.Set;
    for (int i = 0; i <= set.NExplode; ++i) {
        const Integer n = RandomInt(0, set.NPeriod);
        waitProcessing(static_cast<qint64>(n) * ShakeUnitNs);
        const Integer dx = RandomInt(static_cast<Integer>(-set.NMove), set.NMove);
        const Integer dy = RandomInt(static_cast<Integer>(-set.NMove), set.NMove);
        label->move(px(left + dx), px(top + dy));
        label->repaint();
    }
    label->move(home);
    lastShakeMs_ = static_cast<double>(clock.nsecsElapsed()) / 1e6;
}

// Processes the pending events at least once, then sleeps until the time is up
// or the next event comes, whichever is first, and so on: the wait costs no CPU
// of its own.
void FormMain::waitProcessing(qint64 nanoseconds) {
    const qint64 ms = (nanoseconds + 500'000) / 1'000'000;
    if (ms <= 0) {
        QCoreApplication::processEvents();
        return;
    }
    QTimer timer;
    timer.setTimerType(Qt::PreciseTimer);
    timer.setSingleShot(true);
    timer.start(static_cast<int>(ms));
    while (timer.isActive())
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
}

} // namespace tarnok
