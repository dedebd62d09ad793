// My name in the window: its label as wide as the name, the editor in place
// opened by a double click and closed by Enter, by the focus leaving it or by
// the pointer elsewhere, the network panel's name box typing the same name,
// and the text boxes taking the default role away from "Авто" while they have
// the focus.
#pragma once

#include "SidePanel.h"
#include "core/GameState.h"
#include "game/GameController.h"

#include <QObject>

#include <functional>
#include <initializer_list>
#include <vector>

class QLineEdit;
class QPushButton;

namespace tarnok {

class PlayerName : public QObject {
    Q_OBJECT
public:
    // What the name asks of the window around it.
    struct Window {
        std::function<void()> render;
        std::function<void(QPushButton*)> setDefaultButton;
    };

    PlayerName(GameState& g, GameController& controller, SidePanel* me, Window window);

    // The editor for renaming in place, made when first needed.
    QLineEdit& editor();
    // Another box that types my name (the network panel's).
    void watch(QLineEdit* box);
    // A press on the bare window `area`, or the pointer over one of `ends`,
    // ends the edit (a press on a panel or a label is the panel's).
    void endOn(QWidget* area, std::initializer_list<QWidget*> ends);
    // A double click on the name: the editor opens on it.
    void edit();
    // The edit ends (the pointer or the focus went elsewhere, a menu opens).
    void endEdit();
    void set(const QString& name);
    // Text can be measured now (the window is first exposed): the label fits the name.
    void measured();
    // Measured again in the face of a new zoom (once measured at all).
    void refit() { fitLabel(); }
    // A text box gained or lost the focus.
    void textBoxFocus(bool in);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void fitLabel();

    GameState& g_;
    GameController& controller_;
    SidePanel* me_;
    Window window_;
    QLineEdit* other_ = nullptr; // the network panel's name box
    QWidget* area_ = nullptr;
    std::vector<QWidget*> ends_;
    bool measured_ = false;
};

} // namespace tarnok
