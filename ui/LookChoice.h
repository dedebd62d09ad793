// The window's look, standard or high-contrast: its item in "Опции", its
// memory per user (the desktop's configuration, apart from the settings file)
// and the palette the window is drawn in.
#pragma once

#include "BoardPalette.h"
#include "ChatPanel.h"
#include "SidePanel.h"

#include <QObject>

#include <functional>

class QAction;
class QMenu;

namespace tarnok {

class LookChoice : public QObject {
    Q_OBJECT
public:
    // What the choice redraws in the window around it.
    struct Window {
        const GameState* g = nullptr;
        SidePanel* me = nullptr;
        SidePanel* adver = nullptr;
        std::function<ChatPanel*()> chat; // null until a network game made it
        std::function<void()> render;
    };

    // The item goes at the end of `options`; the look remembered is taken at once.
    LookChoice(QMenu* options, Window window, QObject* parent);

    Look look() const { return look_; }
    const BoardPalette& palette() const { return BoardPalette::of(look_); }
    // The look shown, checked in the menu and remembered for the next start.
    void setLook(Look look);
    QAction* item() const { return item_; }

    // The text colour of a side in the look shown.
    QColor sideColor(const Side& side) const;
    // Both sides, the chat and the seas drawn again (a ship colour changed).
    void redraw();

    // Where the look is remembered: the user's configuration of the game.
    static Look remembered();

private:
    Window window_;
    QAction* item_ = nullptr;
    Look look_ = Look::Standard;
};

} // namespace tarnok
