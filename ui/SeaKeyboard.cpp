// The keyboard on the seas. A key does what a click on the aimed cell or a drag
// of the current ship would do, through the same handlers and their guards.
#include "SeaKeyboard.h"

#include "SeaAccessible.h"
#include "Twips.h"
#include "core/ManualPlacement.h"
#include "core/Placement.h"

#include <QAccessible>
#include <QApplication>
#include <QCoreApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTextEdit>
#include <QTimer>

#include <algorithm>

namespace tarnok {

namespace {

// The first cell of the aim when nothing was shot at yet: Д5.
constexpr int HomeAim = 44;

bool isMoveKey(int key) {
    switch (key) {
    case Qt::Key_Left:
    case Qt::Key_Right:
    case Qt::Key_Up:
    case Qt::Key_Down:
    case Qt::Key_Home:
    case Qt::Key_End:
    case Qt::Key_PageUp:
    case Qt::Key_PageDown:
        return true;
    default:
        return false;
    }
}

// The cell a move key leads to from `cell`, within columns 0..maxCol and rows
// 0..maxRow; it stops at the edges.
int stepCell(int cell, int key, int maxCol = 9, int maxRow = 9) {
    int col = std::min(columnOf(cell), maxCol);
    int row = std::min(rowOf(cell), maxRow);
    switch (key) {
    case Qt::Key_Left:
        col = std::max(col - 1, 0);
        break;
    case Qt::Key_Right:
        col = std::min(col + 1, maxCol);
        break;
    case Qt::Key_Up:
        row = std::max(row - 1, 0);
        break;
    case Qt::Key_Down:
        row = std::min(row + 1, maxRow);
        break;
    case Qt::Key_Home:
        col = 0;
        break;
    case Qt::Key_End:
        col = maxCol;
        break;
    case Qt::Key_PageUp:
        row = 0;
        break;
    case Qt::Key_PageDown:
        row = maxRow;
        break;
    default:
        break;
    }
    return row * 10 + col;
}

// The cell whose corner the bar's top-left corner is nearest to.
int nearestCell(const TwipRect& r) {
    const int col = std::clamp(static_cast<int>(std::lround((r.Left - SeaLeft) / CellPitch)), 0, 9);
    const int row = std::clamp(static_cast<int>(std::lround((r.Top - SeaTop) / CellPitch)), 0, 9);
    return row * 10 + col;
}

// The window's own focus, whether or not the window is active now.
bool typingInTextBox(QWidget* window) {
    QWidget* f = window->focusWidget();
    return qobject_cast<QLineEdit*>(f) || qobject_cast<QPlainTextEdit*>(f) ||
           qobject_cast<QTextEdit*>(f);
}

// Whether a sea takes `key` as one of its own: the keys of the table in the
// README, and nothing else (a function key or a letter goes on to the window,
// the menus and the boxes). On my sea while placing, Enter is the sea's only
// for a ship taken up by keys, and Escape for any ship in hand.
bool seaTakesKey(bool mine, bool placing, bool keyDrag, bool dragging, int key) {
    if (isMoveKey(key)) return true;
    if (mine && !placing) return false;
    switch (key) {
    case Qt::Key_Space:
        return true;
    case Qt::Key_Return:
    case Qt::Key_Enter:
        return !mine || keyDrag;
    case Qt::Key_Escape:
        return mine && dragging;
    default:
        return false;
    }
}

} // namespace

// Tells the window while a Tab or Shift+Tab pressed in it is being handled: a
// sea that the focus enters then was entered by that key, and not because the
// control that had the focus was hidden (Qt moves the focus on as by Tab then).
class TabKeyWatch : public QObject {
public:
    TabKeyWatch(QWidget* window, bool& flag) : QObject(window), window_(window), flag_(flag) {
        QCoreApplication::instance()->installEventFilter(this);
    }
    ~TabKeyWatch() override {
        if (QCoreApplication* app = QCoreApplication::instance()) app->removeEventFilter(this);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() != QEvent::KeyPress || !watched->isWidgetType()) return false;
        const int key = static_cast<QKeyEvent*>(event)->key();
        if ((key != Qt::Key_Tab && key != Qt::Key_Backtab) ||
            static_cast<QWidget*>(watched)->window() != window_)
            return false;
        // The focus moves while the key is delivered; the flag ends with it.
        flag_ = true;
        QTimer::singleShot(0, this, [this] { flag_ = false; });
        return false;
    }

private:
    QWidget* window_;
    bool& flag_;
};

SeaKeyboard::SeaKeyboard(QWidget* window, GameState& g, const ShipDrag& drag,
                         GameController& controller, SidePanel* me, SidePanel* adver,
                         Actions actions)
    : QObject(window), window_(window), g_(g), drag_(drag), controller_(controller), me_(me),
      adver_(adver), act_(std::move(actions)) {
    installSeaAccessibility();
    tabKeyWatch_ = new TabKeyWatch(window, tabKeyDown_);
    for (SidePanel* side : {me_, adver_}) {
        const bool mine = side == me_;
        side->onSeaKey = [this, mine](QKeyEvent* e) { return seaKey(mine, e); };
        connect(side, &SidePanel::seaFocusIn, this,
                [this, mine](Qt::FocusReason reason) { seaFocusIn(mine, reason); });
        connect(side, &SidePanel::seaFocusOut, this, [this, mine] { seaFocusOut(mine); });
    }
    // Placement's Tab order: "Авто", "Повернуть", "Готово", my sea.
    QWidget::setTabOrder(me_->commands[2], me_->commands[0]);
    QWidget::setTabOrder(me_->commands[0], me_->commands[1]);
    QWidget::setTabOrder(me_->commands[1], me_->sea());
    updateSeaFocus();
}

SeaKeyboard::~SeaKeyboard() {
    for (SidePanel* side : {me_, adver_})
        side->onSeaKey = nullptr;
}

bool SeaKeyboard::placing() const {
    return controller_.placingPhase();
}

void SeaKeyboard::newGame() {
    keyDrag_ = false;
    lastShot_ = {-1, -1};
    updateSeaFocus();
    for (SidePanel* side : {me_, adver_})
        side->showAim(false);
}

void SeaKeyboard::updateSeaFocus() {
    const bool placing = g_.placing;
    me_->sea()->setFocusPolicy(placing ? Qt::StrongFocus : Qt::ClickFocus);
    adver_->sea()->setFocusPolicy(placing ? Qt::ClickFocus : Qt::StrongFocus);
}

void SeaKeyboard::focusAdverSea() {
    if (!controller_.battlePhase() || !controller_.adverSeaOpen() || !adver_->isVisible()) return;
    if (typingInTextBox(window_) || window_->focusWidget() == adver_->sea()) return;
    adver_->sea()->setFocus(Qt::OtherFocusReason);
}

int SeaKeyboard::startAim(bool mine) const {
    if (mine && placing()) {
        const int head = headCellOf(drag_.barRect(g_, g_.Me, g_.Me.CurShip));
        if (head >= 0) return head;
    }
    const int last = lastShot_[mine ? 0 : 1];
    return last >= 0 ? last : HomeAim;
}

void SeaKeyboard::seaFocusIn(bool mine, Qt::FocusReason reason) {
    SidePanel* side = mine ? me_ : adver_;
    if (!side->aimShown()) side->setAimCell(startAim(mine));
    // A Tab into the sea is its first key; a click, the battle's start, or the
    // focus moving on from a control that was hidden shows nothing.
    if (tabKeyDown_ && (reason == Qt::TabFocusReason || reason == Qt::BacktabFocusReason)) {
        side->showAim(true);
        if (!mine) act_.adverMove(side->aimCell());
    }
    if (accessibilityListening()) seaAimMoved(side);
}

void SeaKeyboard::seaFocusOut(bool mine) {
    (mine ? me_ : adver_)->showAim(false);
    // A ship carried by keys is not left hanging where the keys left it.
    if (mine && keyDrag_ && g_.dragging) act_.cancelDrag();
    if (mine) keyDrag_ = false;
}

bool SeaKeyboard::seaKey(bool mine, QKeyEvent* event) {
    // Shortcuts with a modifier keep their meaning (the menus, the window).
    if (event->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier))
        return false;
    if (!g_.dragging) keyDrag_ = false;
    // A key that is not the sea's leaves the aim as it is, drawn or not.
    const bool dragging = g_.dragging;
    if (!seaTakesKey(mine, placing(), keyDrag_ && dragging, dragging, event->key())) return false;
    // The first key starts from the cell last shot at (or Д5), wherever the
    // pointer has been.
    SidePanel* side = mine ? me_ : adver_;
    if (!side->aimShown()) side->setAimCell(startAim(mine));
    return mine ? meSeaKey(event->key()) : adverSeaKey(event->key());
}

bool SeaKeyboard::adverSeaKey(int key) {
    SidePanel* side = adver_;
    if (isMoveKey(key)) {
        side->setAimCell(stepCell(side->aimCell(), key));
        side->showAim(true);
        act_.adverMove(side->aimCell()); // the highlight and its hint follow the aim
        return true;
    }
    if (key == Qt::Key_Space || key == Qt::Key_Return || key == Qt::Key_Enter) {
        side->showAim(true);
        // A click in the middle of the aimed cell, with every rule of a click.
        act_.shoot(side->aimCell());
        return true;
    }
    return false;
}

bool SeaKeyboard::meSeaKey(int key) {
    SidePanel* side = me_;
    if (!placing()) {
        if (!isMoveKey(key)) return false;
        side->setAimCell(stepCell(side->aimCell(), key));
        side->showAim(true);
        act_.meMove(side->aimCell());
        return true;
    }
    switch (key) {
    case Qt::Key_PageUp:
    case Qt::Key_PageDown:
        side->showAim(true);
        selectShipByKey(key == Qt::Key_PageUp ? -1 : 1);
        return true;
    case Qt::Key_Left:
    case Qt::Key_Right:
    case Qt::Key_Up:
    case Qt::Key_Down:
    case Qt::Key_Home:
    case Qt::Key_End:
        side->showAim(true);
        moveShipByKey(key);
        return true;
    case Qt::Key_Space:
        side->showAim(true);
        // "Повернуть" with its own rule; a ship in hand is dropped first with Enter.
        if (!g_.dragging && me_->commands[0]->isVisible() && me_->commands[0]->isEnabled())
            me_->commands[0]->click();
        return true;
    case Qt::Key_Return:
    case Qt::Key_Enter:
        // With no ship in hand Enter goes on to the default button.
        if (!(keyDrag_ && g_.dragging)) return false;
        side->showAim(true);
        keyDrag_ = false;
        act_.drop();
        aimAtCurrentShip();
        return true;
    case Qt::Key_Escape:
        if (!g_.dragging) return false;
        side->showAim(true);
        keyDrag_ = false;
        act_.cancelDrag();
        aimAtCurrentShip();
        return true;
    default:
        return false;
    }
}

void SeaKeyboard::aimAtCurrentShip() {
    // A ship at home has no head cell: the aim stays where it is.
    if (const int head = headCellOf(drag_.barRect(g_, g_.Me, g_.Me.CurShip)); head >= 0)
        me_->setAimCell(head);
}

void SeaKeyboard::selectShipByKey(int step) {
    const int ship = (g_.Me.CurShip + step + ShipCount) % ShipCount;
    if (!controller_.selectShip(ship, drag_.headsUnder(g_, ship))) return;
    // As a pick-up: the bar comes to the front, blinks, and may be turned.
    act_.pickedUp(ship);
    aimAtCurrentShip();
    act_.render();
    me_->raiseAim();
}

void SeaKeyboard::moveShipByKey(int key) {
    const int ship = g_.Me.CurShip;
    const auto s = static_cast<size_t>(ship);
    // A drag of the mouse is the mouse's own.
    if (g_.dragging && !keyDrag_) return;
    int from = -1;
    bool step = true;
    if (!g_.dragging) {
        const int head = headCellOf(drag_.barRect(g_, g_.Me, ship));
        // Picked up as the mouse picks it: pressed in the middle of its first cell.
        const Single middle = CellSize / 2;
        act_.press(ship, middle, middle);
        if (!g_.dragging) {
            // No drag began: the items go back as a release puts them.
            act_.noDrag();
            return;
        }
        keyDrag_ = true;
        // From home it enters the sea with its head at the aim.
        from = head >= 0 ? head : me_->aimCell();
        step = head >= 0;
    } else {
        from = nearestCell(drag_.barRect(g_, g_.Me, ship));
    }
    const bool lying = g_.Me.ShipDir[s] == Direction::Lying;
    const int length = ShipSize[s];
    const int target = stepCell(from, step ? key : Qt::Key_unknown, lying ? 10 - length : 9,
                                lying ? 9 : 10 - length);
    // The bar moves as under the pointer: by the displacement since the grab.
    const TwipRect bar = drag_.barRect(g_, g_.Me, ship);
    act_.move(ship, drag_.mouseX() + (cellLeft(target) - bar.Left),
              drag_.mouseY() + (cellTop(target) - bar.Top));
    me_->setAimCell(target);
    me_->raiseAim();
}

} // namespace tarnok
