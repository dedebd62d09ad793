// The window's menus "Игра", "Опции" and "Справка": their items built, their
// check marks kept in step with the settings, and what the person chose told
// by signals. The focus a menu took goes back where it was when it closes.
#pragma once

#include "MenuBar.h"
#include "SoundCues.h"
#include "core/GameState.h"

#include <QObject>
#include <QPointer>

#include <array>

class QAction;
class QMainWindow;
class QMenu;

namespace tarnok {

class MenuActions : public QObject {
    Q_OBJECT
public:
    // Builds the menus in `bar` of `window`; the on/off items keep their copies
    // in `settings`; a menu closed gives the focus back, or to `fallback`.
    MenuActions(QMainWindow* window, MenuBar* bar, QWidget* fallback, Settings& settings,
                SoundCues& sound);

    // "Опции", for items kept by others.
    QMenu* optionsMenu() const { return view_; }

    // The check marks as the settings have them.
    void applySettings(const Settings& s);
    // The check marks into the settings (the sound only while it can be tried).
    void storeInto(Settings& s) const;

    bool bombsOn() const;
    bool explosionsOn() const;
    bool emptyCellsOn() const;
    bool meColorRandom() const;
    bool adverColorRandom() const;
    QAction* soundItem() const { return sound_; }

    void checkLevel(Level level);
    void checkColor(bool mine, int k);
    // "Игра с компьютером" and "Игра по сети" on or off.
    void setNewGameEnabled(bool enabled);
    // The new-game items as a drop leaves them: on, the network one with a network.
    void restoreNewGameItems(bool networkPresent);
    // As "Игра" opens: "Игра по сети" with a network, "Адмиралы" unless `tableBarred`.
    void prepareGameMenu(bool networkPresent, bool tableBarred);
    void setLevelsEnabled(bool enabled);

signals:
    void gameMenuOpening();
    void viewMenuOpening();
    void helpMenuOpening();
    void newComputerGame();
    void newNetworkGame();
    void admirals();
    void exit();
    void help();
    void about();
    void levelChosen(Level level);
    void colorChosen(bool mine, int k);
    void emptyCellsToggled();

private:
    void build(MenuBar* bar);
    void connectItems(Settings& settings);
    void menuClosed();

    QMainWindow* window_;
    QWidget* fallback_;
    SoundCues& soundCues_;
    QPointer<QWidget> focusBeforeMenu_;

    QMenu* game_ = nullptr;
    QMenu* view_ = nullptr;
    QMenu* helpMenu_ = nullptr;
    QAction* newComp_ = nullptr;
    QAction* newNet_ = nullptr;
    QAction* liders_ = nullptr;
    QAction* exit_ = nullptr;
    std::array<QAction*, 3> level_{};
    QAction* aniBomb_ = nullptr;
    QAction* aniExplode_ = nullptr;
    QAction* meColorRnd_ = nullptr;
    QAction* adverColorRnd_ = nullptr;
    std::array<QAction*, 6> meColor_{};
    std::array<QAction*, 6> adverColor_{};
    QAction* sound_ = nullptr;
    QAction* emptyCell_ = nullptr;
    QAction* helpShow_ = nullptr;
    QAction* helpAbout_ = nullptr;
};

} // namespace tarnok
