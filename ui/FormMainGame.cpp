// Game control, the Options menu and the placing phase of the main window.
#include "Dialogs.h"
#include "FormMain.h"
#include "Hints.h"
#include "SoundCues.h"
#include "Twips.h"
#include "battle/ShotResolution.h"
#include "core/AutoPlacement.h"
#include "core/ManualPlacement.h"
#include "core/NewGame.h"
#include "core/Placement.h"
#include "net/NetworkPresence.h"

#include <QAction>
#include <QCoreApplication>
#include <QPlainTextEdit>
#include <QRadioButton>

namespace tarnok {

namespace {
const std::array<QString, 3> ComputerNames = {QStringLiteral("Компьютер (Профессионал)"),
                                              QStringLiteral("Компьютер (Специалист)"),
                                              QStringLiteral("Компьютер (Новичок)")};
} // namespace

void FormMain::NewGame() {
    me_->nameLabel->setText(QStringLiteral(" ") + g_.Set.CurName + QStringLiteral(" "));
    me_->nameLabel->resize(me_->nameLabel->sizeHint().width(), me_->nameLabel->height());
    resetForNewGame(g_);
    frameNetParam_->hide();
    me_->show();
    adver_->show();
    timerShipBlink_->stop();
    timerShipBlink1_->stop();
    me_->statusBlock->hide();
    adver_->statusBlock->hide();
    // My colour is drawn first, against the adversary's colour of the previous game.
    if (mnuMeColorRnd_->isChecked()) applyColorMe(drawColorDifferentFrom(g_.Adver.ValColor));
    if (mnuAdverColorRnd_->isChecked()) applyColorAdver(drawColorDifferentFrom(g_.Me.ValColor));
    for (auto* b : me_->commands)
        b->show();
    me_->commands[0]->setEnabled(false);
    me_->commands[1]->setEnabled(false);
    me_->commands[2]->setEnabled(true);
    setDefaultButton(me_->commands[2]);
    render();
}

void FormMain::newComputerGame() {
    if (g_.GameMode != 0 && g_.FlagGameOn != 0 && !ConfirmEndGame()) return;
    setOuterWidth(6830);
    g_.StatusText[1].clear();
    applyLevel(g_.Set.FlagLevel);
    frameChat_->hide();
    adver_->noShoot->lower();
    NewGame();
    g_.GameMode = 1;
    g_.FlagGameOn = 0;
}

bool FormMain::ConfirmEndGame() {
    if (!dialogs().askYesNo(this, QStringLiteral("Закончить текущую игру?"))) return false;
    g_.GameMode = 0;
    g_.FlagGameOn = 0;
    timerShipBlink_->stop();
    timerShipBlink1_->stop();
    return true;
}

void FormMain::EndNameEdit() {
    if (me_->nameEdit->isVisible()) {
        if (me_->commands[2]->isVisible()) setDefaultButton(me_->commands[2]);
        me_->nameEdit->hide();
    }
    if (g_.GameMode == 0) {
        g_.StatusText[0] = QStringLiteral("Готов к игре");
        render();
    }
}

void FormMain::gameMenuAboutToShow() {
    EndNameEdit();
    mnuGameNewNet_->setEnabled(NetworkPresent() == True && mnuGameNewComp_->isEnabled());
    mnuGameLiders_->setEnabled(!frameNetParam_->isVisible());
}

void FormMain::viewMenuAboutToShow() {
    EndNameEdit();
    const bool locked = g_.FlagGameOn != 0 || g_.GameMode == 2;
    for (auto* a : mnuLevel_)
        a->setEnabled(!locked);
}

void FormMain::applyLevel(int k) {
    if (k < 0 || k > 2) return;
    for (int i = 0; i < 3; ++i)
        mnuLevel_[static_cast<size_t>(i)]->setChecked(i == k);
    g_.AdverName = ComputerNames[static_cast<size_t>(k)];
    adver_->setCaption(g_.AdverName);
    g_.Set.FlagLevel = static_cast<Integer>(k);
}

void FormMain::applyColorMe(int k) {
    applyColor(true, k);
}
void FormMain::applyColorAdver(int k) {
    applyColor(false, k);
}

void FormMain::applyColor(bool mine, int k) {
    if (k < 0 || k > 5) return;
    auto& items = mine ? mnuMeColor_ : mnuAdverColor_;
    for (int i = 0; i < 6; ++i)
        items[static_cast<size_t>(i)]->setChecked(i == k);
    if (mine)
        setColorMe(g_, static_cast<Integer>(k));
    else
        setColorAdver(g_, static_cast<Integer>(k));
    const QColor c = toQColor(g_.shipColor(mine ? g_.Me : g_.Adver));
    (mine ? me_ : adver_)->setSideColor(c);
    QPlainTextEdit* chat = mine ? chatFromMe_ : chatFromAdver_;
    QPalette pal = chat->palette();
    pal.setColor(QPalette::Text, c);
    chat->setPalette(pal);
    render();
}

void FormMain::toggleEmptyCells() {
    ShowEmptyCells(g_, mnuEmptyCell_->isChecked());
    render();
}

void FormMain::meSeaMove(int cell) {
    meSeaHover(g_, cell);
    render();
}

void FormMain::adverSeaMove(int cell) {
    adverSeaHover(g_, cell, isEnabled(), mnuEmptyCell_->isChecked());
    render();
}

void FormMain::barPress(int ship, Qt::MouseButton button, Single x, Single y) {
    // No drag may start while the fleet is being placed automatically.
    if (busy()) return;
    setNewGameItemsEnabled(false);
    if (beginDrag(g_, ship, button == Qt::LeftButton, x, y)) {
        me_->bars[static_cast<size_t>(ship)]->raise();
        timerShipBlink_->start();
        me_->commands[0]->setEnabled(true);
    }
    render();
}

void FormMain::barMove(int ship, Qt::MouseButtons buttons, Single x, Single y) {
    EndNameEdit();
    dragMove(g_, ship, buttons == Qt::LeftButton, x, y);
    render();
}

void FormMain::barRelease(Qt::MouseButton button) {
    mnuGameNewComp_->setEnabled(true);
    mnuGameNewNet_->setEnabled(NetworkPresent() == True);
    const DropResult result = dropShip(g_, button == Qt::LeftButton);
    render();
    if (result == DropResult::Ignored) return;
    if (mnuSound_->isChecked()) playCue(result == DropResult::Accepted ? 2 : 7);
    me_->commands[1]->setEnabled(FleetPlacedMe(g_) == True);
}

void FormMain::placementBlink() {
    placementBlinkTick(g_);
    render();
}

void FormMain::woundBlink() {
    woundBlinkTick(g_);
    render();
}

void FormMain::commandHover(int index) {
    EndNameEdit();
    if (index == 1)
        g_.StatusText[0] = QStringLiteral("Завершить расстановку кораблей");
    else if (index == 2)
        g_.StatusText[0] = QStringLiteral("Автоматическая расстановка кораблей");
    render();
}

void FormMain::commandClick(int index) {
    EndNameEdit();
    const bool sound = mnuSound_->isChecked();
    const auto pump = [this] {
        render();
        QCoreApplication::processEvents();
    };
    if (index == 0) { // "Повернуть"
        const bool turned = turnCurrentShip(g_);
        render();
        if (sound) playCue(turned ? 3 : 7);
        return;
    }
    if (index == 2) { // "Авто"
        if (sound) playCue(6);
        timerShipBlink_->stop();
        for (auto* b : me_->commands)
            b->setEnabled(false);
        for (auto* b : me_->bars)
            b->raise();
        ++busy_;
        AutoPlaceMe(g_, pump);
        render();
        me_->commands[2]->setEnabled(true);
        me_->commands[1]->setEnabled(true);
        leaveBusy();
        return;
    }
    // "Готово"
    if (sound) playCue(1);
    g_.FlagPlacing = 0;
    timerShipBlink_->stop();
    g_.Me.Bar[static_cast<size_t>(g_.Me.CurShip)].Color = g_.shipColor(g_.Me);
    timerShipBlink1_->start();
    for (auto* b : me_->commands)
        b->hide();
    me_->statusBlock->show();
    adver_->statusBlock->show();
    if (g_.GameMode == 1) {
        g_.FlagGameOn = 1;
        ++busy_;
        AutoPlaceAdver(g_, pump);
        g_.StatusText[0] = QStringLiteral("Вы стреляете");
        render();
        leaveBusy();
        return;
    }
    if (g_.GameMode == 2) {
        buildShipsText(g_);
        // Until the connection exists the fleet cannot go out.
        g_.StatusText[1] = QStringLiteral("Соединение отсутствует ");
        const auto* server =
            frameNetParam_->findChild<QRadioButton*>(QStringLiteral("OptionServer(0)"));
        const bool isServer = server && server->isChecked();
        if (FleetPlacedAdver(g_) == True) {
            if (isServer) {
                g_.StatusText[0] = QStringLiteral("Вы стреляете");
                adver_->noShoot->lower();
            } else {
                g_.StatusText[0] = QStringLiteral("Соперник стреляет");
            }
        } else {
            g_.StatusText[0] = QStringLiteral("Соперник еще не расставил корабли");
        }
    }
    render();
}

void FormMain::adminNameChanged(int row) {
    const auto r = static_cast<size_t>(row);
    g_.LiderName[r] = liders_->names[r]->text();
    if (g_.GameMode != 0 || g_.FlagGameOn != 0 || !liders_->isVisible() || g_.LiderWinner != True ||
        row != g_.LiderNewRow)
        return;
    g_.Set.CurName = g_.LiderName[r].trimmed();
    // A blank name would leave the player nameless; the game's own name stands in.
    if (g_.Set.CurName.isEmpty()) g_.Set.CurName = QStringLiteral("Вы");
    me_->nameLabel->setText(QStringLiteral(" ") + g_.Set.CurName + QStringLiteral(" "));
    me_->nameLabel->resize(me_->nameLabel->sizeHint().width(), me_->nameLabel->height());
    g_.StatusText[1] = QStringLiteral("Соединение отсутствует ");
    render();
}

} // namespace tarnok
