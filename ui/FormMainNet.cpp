// A game over the network in the main window: the network panel, the player's
// name and the chat, and what the network game (net/NetworkGame) asks of the
// window.
#include "FormMain.h"

#include "AboutDialog.h"
#include "Twips.h"
#include "battle/Ready.h"
#include "core/Placement.h"
#include "core/Texts.h"
#include "net/Protocol.h"

#include <QAction>
#include <QCoreApplication>
#include <QDir>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPlainTextEdit>

namespace tarnok {

void FormMain::setAdverName(const QString& name) {
    g_.AdverName = name;
    adver_->setCaption(name);
}

void FormMain::newNetworkGame() {
    // A game with no network module stays as it is.
    if (!net_.hasBackend()) {
        inform(QCoreApplication::translate(
            "Tarnok", "Игра по сети недоступна: не загружен сетевой модуль игры"));
        return;
    }
    if (!controller_.mayOpenNetworkGame(netPanel_->shown())) return;
    // A client still trying to reach its server stops here.
    netPanel_->stopAttempt();
    controller_.openNetworkGame();
    endLostDrag();
    setOuterWidth(10000);
    me_->hide();
    adver_->hide();
    if (chat_) {
        chat_->hide();
        chat_->clear();
    }
    adver_->setCaption(g_.AdverName);
    netPanel_->open();
    controller_.setNetworkSetup(true);
    render();
}

bool FormMain::isServer() const {
    return netPanel_->isServer();
}

void FormMain::showAdverName(const QString& name) {
    setAdverName(name);
    if (const int row = rowRenamedByPeer(g_))
        admirals_->panel().names[static_cast<size_t>(row)]->setText(g_.AdverName);
}

void FormMain::showAdverChat(const QString& text) {
    chat().showAdverText(text);
}

void FormMain::beginGame() {
    netPanel_->lobby().hearGames(false);
    setOuterWidth(10000);
    setMyName(g_.Set.CurName);
    admirals_->hide();
    chat().show();
    setAdverSeaOpen(false);
    newGame();
}

void FormMain::stopGame() {
    endLostDrag();
    placement_->hideCommands();
    setDefaultButton(nullptr);
    newGameItems(true);
}

void FormMain::chatChanged() {
    controller_.chatTyped(chat().myText());
    render();
}

} // namespace tarnok
