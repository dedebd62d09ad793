// The placing of my fleet in the window: a bar taken up, dragged and dropped
// by the mouse (or by keys, through SeaKeyboard), the commands "Повернуть",
// "Авто" and "Готово" with their hints, and which of them may be pressed.
// The rules and the phase are the controller's; this shows them.
#pragma once

#include "ShipDrag.h"
#include "SidePanel.h"
#include "SoundCues.h"
#include "core/GameState.h"
#include "game/GameController.h"

#include <QObject>

#include <functional>

namespace tarnok {

class PlacementView : public QObject {
    Q_OBJECT
public:
    // What placement asks of the window around it.
    struct Window {
        QWidget* parking = nullptr; // holds the focus while the commands are off
        std::function<void()> endNameEdit;
        std::function<void()> render;
        // The new-game items off while a drag is on, as they were after it.
        std::function<void(bool enabled)> newGameItems;
        // The battle begins: Tab reaches the adversary sea, which then takes the focus.
        std::function<void()> battleSeas;
        std::function<void()> focusAdverSea;
    };

    PlacementView(GameState& g, ShipDrag& drag, GameController& controller, SidePanel* me,
                  SidePanel* adver, SoundCues& sound, Window window);

    // A new placement: the commands shown, only "Авто" may be pressed.
    void newGame();
    // The commands go (a network game that can never be played).
    void hideCommands();

    // The mouse on a bar of my sea.
    void press(int ship, Qt::MouseButton button, Single x, Single y);
    void move(int ship, Qt::MouseButtons buttons, Single x, Single y);
    void release(Qt::MouseButton button);
    // A ship taken up: it comes to the front and may be turned.
    void picked(int ship);
    // A drag whose release will never come ends as a refused drop.
    void endLostDrag();

    // The pointer over command `index`, and a press on it.
    void hover(int index);
    void click(int index);

private:
    void autoPlace();
    void autoPlaced();
    void ready();

    GameState& g_;
    ShipDrag& drag_;
    GameController& controller_;
    SidePanel* me_;
    SidePanel* adver_;
    SoundCues& sound_;
    Window window_;
    bool autoHadFocus_ = false; // "Авто" pressed by a key gets the focus back
};

} // namespace tarnok
