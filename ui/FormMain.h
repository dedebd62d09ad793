// The main window: both seas, the panels, the status line and the menus. It
// owns the game state for the whole run, forwards input to the rules and
// renders what they changed.
#pragma once

#include "AdmiralsPanel.h"
#include "Panel.h"
#include "SeaLabel.h"
#include "SidePanel.h"
#include "core/GameState.h"

#include <QMainWindow>
#include <QTimer>

#include <array>
#include <functional>
#include <vector>

class QAction;
class QMenu;
class QPlainTextEdit;

namespace tarnok {

class FormMain : public QMainWindow {
    Q_OBJECT
public:
    explicit FormMain(QWidget* parent = nullptr);
    ~FormMain() override;

    GameState& state() { return g_; }
    const GameState& state() const { return g_; }

    // Window width in twips as the game sets it (6830 or 10000, outer width).
    void setOuterWidth(int twipsWidth);
    int outerWidth() const { return outerWidth_; }

    // Game control.
    void NewGame();
    void newComputerGame(); // "Игра с компьютером"
    bool ConfirmEndGame();
    void EndNameEdit();

    // Options menu handlers.
    void applyLevel(int k);
    void applyColorMe(int k);
    void applyColorAdver(int k);
    int level() const; // from the check marks of the level items

    // Battle.
    void personShot(int cell);
    void ComputerTurn();
    void GameOver();
    void Pause(int ms);
    void AnimateBomb(Single x0, Single y0, Single x1, Single y1);
    void ExplodeMe();
    void ExplodeAdver();

    // Admirals table.
    void showAdmirals();
    void closeAdmirals();

    // Re-render every control from the state.
    void render();

    // Durations of the last effects in milliseconds (for the record and for tuning).
    double lastFlightMs() const { return lastFlightMs_; }
    double lastShakeMs() const { return lastShakeMs_; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void changeEvent(QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void buildWindow();
    void buildMenus();
    void startUp();
    void layoutStatusLine();

    // Input handlers.
    void adverSeaMove(int cell);
    void adverSeaPress(int cell, Qt::MouseButton button, Single x, Single y);
    void meSeaMove(int cell);
    void barPress(int ship, Qt::MouseButton button, Single x, Single y);
    void barMove(int ship, Qt::MouseButtons buttons, Single x, Single y);
    void barRelease(Qt::MouseButton button);
    void commandClick(int index);
    void commandHover(int index);
    void placementBlink();
    void woundBlink();
    void gameMenuAboutToShow();
    void viewMenuAboutToShow();
    void toggleEmptyCells();
    void adminNameChanged(int row);

    void applyColor(bool mine, int k);
    void setNewGameItemsEnabled(bool enabled);
    void setDefaultButton(QPushButton* button);
    bool checked(const QAction* a) const;

    // Long effects (automatic placement, a shot) run inside their handler and let
    // the window process events; commands that would disturb them wait here.
    bool busy() const { return busy_ > 0; }
    void whenIdle(std::function<void()> command);
    void leaveBusy();
    void waitProcessing(qint64 nanoseconds);
    void shakeCell(SidePanel* side, int cell);

    GameState g_;
    int outerWidth_ = 6830;

    QWidget* central_ = nullptr;
    SidePanel* me_ = nullptr;
    SidePanel* adver_ = nullptr;
    Panel* frameChat_ = nullptr;
    Panel* frameNetParam_ = nullptr;
    AdmiralsPanel* liders_ = nullptr;
    QPlainTextEdit* chatFromMe_ = nullptr;
    QPlainTextEdit* chatFromAdver_ = nullptr;
    std::array<SeaLabel*, 2> status_{};
    SeaLabel* bomb_ = nullptr;
    EtchedLine* lineTop_ = nullptr;
    EtchedLine* lineBottom_ = nullptr;
    QTimer* timerShipBlink_ = nullptr;
    QTimer* timerShipBlink1_ = nullptr;
    QPushButton* defaultButton_ = nullptr;

    QMenu* mnuGame_ = nullptr;
    QMenu* mnuView_ = nullptr;
    QMenu* mnuHelp_ = nullptr;
    QAction* mnuGameNewComp_ = nullptr;
    QAction* mnuGameNewNet_ = nullptr;
    QAction* mnuGameLiders_ = nullptr;
    QAction* mnuGameExit_ = nullptr;
    std::array<QAction*, 3> mnuLevel_{};
    QAction* mnuAniBomb_ = nullptr;
    QAction* mnuAniExplode_ = nullptr;
    QAction* mnuMeColorRnd_ = nullptr;
    QAction* mnuAdverColorRnd_ = nullptr;
    std::array<QAction*, 6> mnuMeColor_{};
    std::array<QAction*, 6> mnuAdverColor_{};
    QAction* mnuSound_ = nullptr;
    QAction* mnuEmptyCell_ = nullptr;
    QAction* mnuHelpShow_ = nullptr;
    QAction* mnuHelpAbout_ = nullptr;

    int busy_ = 0;
    std::vector<std::function<void()>> pending_;
    bool closePending_ = false;
    double lastFlightMs_ = 0;
    double lastShakeMs_ = 0;
};

} // namespace tarnok
