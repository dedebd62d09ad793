// The keyboard on the seas: the aim on each sea, the keys of the table in the
// README, and placement by keys. A key does what a click on the aimed cell or
// a drag of the current ship would do, through the window's own handlers.
#pragma once

#include "ShipDrag.h"
#include "SidePanel.h"
#include "core/GameState.h"
#include "game/GameController.h"

#include <QObject>

#include <array>
#include <functional>

class QKeyEvent;

namespace tarnok {

class SeaKeyboard : public QObject {
public:
    // What a key does, as the mouse would do it.
    struct Actions {
        std::function<void(int cell)> adverMove; // the pointer over an adversary cell
        std::function<void(int cell)> meMove;    // the pointer over a cell of my sea
        std::function<void(int cell)> shoot;     // a click in the middle of an adversary cell
        std::function<void(int ship, Single x, Single y)> press; // a left press on a bar
        std::function<void(int ship, Single x, Single y)> move;  // the bar dragged there
        std::function<void()> drop;                              // the left button released
        std::function<void()> cancelDrag;                        // a drag cut short
        std::function<void(int ship)> pickedUp; // a ship chosen as a press would choose it
        std::function<void()> noDrag;           // a press by key that began no drag
        std::function<void()> render;
    };

    SeaKeyboard(QWidget* window, GameState& g, const ShipDrag& drag, GameController& controller,
                SidePanel* me, SidePanel* adver, Actions actions);
    ~SeaKeyboard() override;

    // Tab reaches my sea while placing, the adversary sea in battle.
    void updateSeaFocus();
    // The adversary sea takes the focus for my shot, unless a text box is being typed in.
    void focusAdverSea();
    // A new game: no ship in hand by keys, no aim shown, the aims start afresh.
    void newGame();
    // A shot reached `cell`: the aim starts there next time.
    void shotAt(bool mine, int cell) { lastShot_[mine ? 0 : 1] = cell; }

private:
    bool seaKey(bool mine, QKeyEvent* event);
    bool adverSeaKey(int key);
    bool meSeaKey(int key);
    void seaFocusIn(bool mine, Qt::FocusReason reason);
    void seaFocusOut(bool mine);
    int startAim(bool mine) const;
    void moveShipByKey(int key);
    void selectShipByKey(int step);
    // The aim to the head cell of the current ship, when it stands on the sea.
    void aimAtCurrentShip();
    bool placing() const;

    QWidget* window_;
    GameState& g_;
    const ShipDrag& drag_;
    GameController& controller_;
    SidePanel* me_;
    SidePanel* adver_;
    Actions act_;
    QObject* tabKeyWatch_ = nullptr;
    bool tabKeyDown_ = false; // a Tab or Shift+Tab pressed in the window is being handled
    std::array<int, 2> lastShot_{-1, -1}; // the last cell shot at: [0] my sea, [1] the adversary's
    bool keyDrag_ = false;                // the ship in hand was picked up by a key
};

} // namespace tarnok
