// The main window: both seas, the panels, the status line and the menus. It
// builds the game's controller, forwards input to it and to the rules, and
// shows what they changed (it is the controller's GameView).
#pragma once

#include "AdmiralsView.h"
#include "Announcer.h"
#include "ChatPanel.h"
#include "FirstPaint.h"
#include "LookChoice.h"
#include "MenuActions.h"
#include "MenuBar.h"
#include "NetPanelController.h"
#include "PlacementView.h"
#include "PlayerName.h"
#include "SeaKeyboard.h"
#include "SettingsKeeper.h"
#include "ShipDrag.h"
#include "ShotEffects.h"
#include "ShotInputFilter.h"
#include "StatusLine.h"
#include "WindowSizing.h"
#include "game/GameController.h"

#include <QMainWindow>

#include <functional>
#include <memory>

namespace tarnok {

// What the window uses of the machine. The defaults keep no settings file,
// play no sound and have no network.
struct AppServices {
    // The settings file; none when its path is empty.
    SettingsFile settings;
    // Ask the audio system for an output device and play the cues from soundDir.
    bool realSound = false;
    QString soundDir;
    QString soundModule; // the playback module, libtarnok_sound
    // The network: from its module in the game, built in for tests.
    NetworkServices network;
    // The per-user configuration beside the settings file (QSettings, INI);
    // none when empty.
    QString optionsPath;
    // Keep the window's size, zoom and place for the next start, per user.
    bool rememberWindow = false;
};

class FormMain : public QMainWindow, private GameView {
    Q_OBJECT
public:
    explicit FormMain(QWidget* parent = nullptr, AppServices services = {});
    ~FormMain() override;

    GameState& state() { return g_; }
    const GameState& state() const { return g_; }
    // Where the ship bars are drawn: their homes and the drag of mine.
    const ShipDrag& shipDrag() const { return drag_; }

    // Window width in twips as the game sets it (6830 or 10000, outer width).
    void setOuterWidth(int twipsWidth);
    int outerWidth() const { return outerWidth_; }
    // The window's size and zoom, and the size and place kept for the next start.
    WindowSizing& sizing() { return *sizing_; }

    // Game control.
    void newGame();
    void newComputerGame(); // "Игра с компьютером"
    void newNetworkGame();  // "Игра по сети"
    void endNameEdit() { name_->endEdit(); }

    // Options menu handlers.
    void applyLevel(Level level);
    void applyColorMe(int k) { applyColor(true, k); }
    void applyColorAdver(int k) { applyColor(false, k); }

    // Battle.
    // The effects a shot asks for, each calling `done` once it is over: a bomb
    // flying to a cell of my sea or the adversary's, a cell shaken.
    void flyBomb(bool mine, int cell, Done done) override;
    void shake(bool mine, int cell, Done done) override;
    GameController& controller() { return controller_; }

    // Admirals table.
    void showAdmirals() { admirals_->show(); }
    void closeAdmirals() { admirals_->close(); }

    // Re-render every control from the state.
    void render() override;
    // What the window tells a screen reader by itself.
    Announcer& announcer() { return *announcer_; }

    // Whether the person's input is refused now (a shot is played out).
    bool inputLocked() const { return guard_->refusing(); }
    // No shot, placement or question under way and no command waiting for one.
    bool idle() const { return controller_.idle(); }
    // Runs a command now, or after the effect under way.
    void whenIdle(std::function<void()> command) { controller_.whenIdle(std::move(command)); }

    SoundCues& sound() { return sound_; }
    // The connection of network games, made when first needed.
    Link& link() { return net_.link(); }
    // The client's attempt to reach the server, made on the first one.
    ConnectionAttempt& attempt() { return netPanel_->attempt(); }
    // Whether this machine has a network to play over.
    bool networkPresent() const { return services_.network.present && services_.network.present(); }
    // Runs `task` from the event loop once the window has been painted for the
    // first time (at once if it was): work that can wait must not hold back the
    // window's first appearance. A window that is not shown, or that is not
    // painted within a second (started minimised), runs it anyway.
    void afterFirstPaint(std::function<void()> task);
    // The network game's panels, made on first use: most games never show them.
    ChatPanel& chat();
    NetParamPanel& netParam() { return netPanel_->panel(); }
    // The editor for renaming in place, made when first needed.
    QLineEdit& nameEditor() { return name_->editor(); }
    // The Admirals table, made when it is first shown.
    AdmiralsPanel& admirals() { return admirals_->panel(); }
    // Whether my shots may land on the adversary sea (its cover is behind it).
    bool adverSeaOpen() const { return controller_.adverSeaOpen(); }

    // The settings take effect in the menus, the timers and the Admirals table.
    void applySettings() { settings_->apply(); }
    // Shut-down: the check marks and the table into the settings, then the file.
    // False when the file could not be written.
    bool saveSettings() {
        sizing_->remember();
        return settings_->save();
    }
    // The application as a whole lost the activation.
    void appDeactivated();

    // Durations of the last effects in milliseconds (for the record and for tuning).
    double lastFlightMs() const { return effects_->lastFlightMs(); }
    double lastShakeMs() const { return effects_->lastShakeMs(); }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void changeEvent(QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    // GameView: what the controller asks of the window.
    bool bombsOn() const override;
    bool explosionsOn() const override;
    bool soundOn() const override;
    bool emptyCellsOn() const override;
    void playCue(Cue cue) override { sound_.play(cue); }
    void raiseCell(bool mine, int cell) override;
    void raiseBars(bool mine) override;
    void showAdverSeaOpen(bool open) override;
    void setAdverSeaOpen(bool open) { controller_.setAdverSeaOpen(open); }
    void showAdmiralsEntry(bool meWon) override;
    void showGameEnd(const QString& text) override;

    bool isServer() const override;
    void showAdverName(const QString& name) override;
    void showAdverChat(const QString& text) override;
    void adverFleetPlaced() override { raiseBars(false); }
    void beginComputerGame() override;
    void beginGame() override;
    void stopGame() override;

    void buildWindow();
    void connectMenus();
    void connectPanels();
    void startUp();
    void showSettings(Settings& s);
    void storeSettings(GameState& g);
    void layoutStatusLine();

    // Input handlers.
    void adverSeaMove(int cell);
    void adverSeaPress(int cell, Qt::MouseButton button, Single x, Single y);
    void meSeaMove(int cell);
    void toggleEmptyCells();
    // A drag whose release will never come ends as a refused drop.
    void endLostDrag() { placement_->endLostDrag(); }

    // The control where the person acts next, by what the window shows: the
    // Admirals table (unless `pastTable`), the network panel, placement, the
    // adversary sea; while nothing of these is shown (a connection under way)
    // the status line, which says what happens.
    QWidget* nextFocus(bool pastTable = false) const;
    void placeFocus() { nextFocus()->setFocus(Qt::OtherFocusReason); }
    // Once the events under way are handled: a focus left on a hidden control,
    // on none, or waiting on the status line while a panel is shown again,
    // goes to nextFocus.
    void keepFocus();

    // The network game.
    void chatChanged();
    // The text boxes take the default role away from "Авто" while they have the focus.
    void textBoxFocus(bool in) { name_->textBoxFocus(in); }
    void setMyName(const QString& name) { name_->set(name); }
    void setAdverName(const QString& name);

    // The computer's level in its menu and the adversary's caption.
    void showLevel();
    void applyColor(bool mine, int k);
    // The new-game items off (a drag, the table shown), or as a drop leaves them.
    void newGameItems(bool on);
    // The seas (and a network game's chat) shown, or hidden for the table.
    void showSeas(bool shown, bool gameEnd);
    void winnerNamed(const QString& name);
    void setDefaultButton(QPushButton* button);
    bool ask(const QString& text) override;
    void inform(const QString& text) override;

    AppServices services_;
    SoundCues sound_;
    // Goes before the services that made its connection.
    GameController controller_{*this, services_.network, this};
    GameState& g_ = controller_.state();
    ShipDrag drag_;
    NetworkGame& net_ = controller_.net();
    // The network panel and its lobby; it goes before the network game it dials with.
    std::unique_ptr<NetPanelController> netPanel_;
    std::unique_ptr<SettingsKeeper> settings_;
    ShotInputFilter* guard_ = nullptr;
    int outerWidth_ = 6830;

    QWidget* central_ = nullptr;
    std::unique_ptr<WindowSizing> sizing_;
    SidePanel* me_ = nullptr;
    SidePanel* adver_ = nullptr;
    SeaKeyboard* keys_ = nullptr;
    std::unique_ptr<PlacementView> placement_;
    std::unique_ptr<PlayerName> name_;
    ChatPanel* chat_ = nullptr;
    std::unique_ptr<AdmiralsView> admirals_;
    std::unique_ptr<StatusLine> statusLine_;
    Announcer* announcer_ = nullptr;
    std::unique_ptr<ResultSpeech> speech_;
    ShotEffects* effects_ = nullptr;
    EtchedLine* lineTop_ = nullptr;
    EtchedLine* lineBottom_ = nullptr;
    QPushButton* defaultButton_ = nullptr;
    bool focusCheckPending_ = false;

    MenuActions* menus_ = nullptr;
    LookChoice* look_ = nullptr;

    FirstPaint* firstPaint_ = nullptr;
    // Nothing measures text until the window is first exposed (see MenuBar.h):
    // then the menu bar takes the height its titles need and the name label
    // the width of the name.
    MenuBar* menuBar_ = nullptr;
    bool textMeasured_ = false;
    void measureText();
    // A panel made on first use takes its place in the drawing order.
    void stackMadePanel(QWidget* panel);
};

} // namespace tarnok
