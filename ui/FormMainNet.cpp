// A game over the network in the main window: the network panel, the
// connection, the messages from the peer, the player's name and the chat.
#include "FormMain.h"

#include "Twips.h"
#include "battle/Ready.h"
#include "core/Placement.h"
#include "net/Protocol.h"

#include <QAction>
#include <QDir>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPlainTextEdit>

namespace tarnok {

namespace {

const QString NoConnection = QStringLiteral("Соединение отсутствует ");

} // namespace

void FormMain::setMyName(const QString& name) {
    g_.Set.CurName = name.trimmed();
    // A blank name would leave the player nameless; the game's own name stands in.
    if (g_.Set.CurName.isEmpty()) g_.Set.CurName = QStringLiteral("Вы");
    me_->nameLabel->setText(QStringLiteral(" ") + g_.Set.CurName + QStringLiteral(" "));
    fitNameLabel();
}

void FormMain::fitNameLabel() {
    // As wide as the name; measured once the window can show it (see measureText).
    if (!textMeasured_) return;
    me_->nameLabel->resize(me_->nameLabel->sizeHint().width(), me_->nameLabel->height());
}

void FormMain::setAdverName(const QString& name) {
    g_.AdverName = name;
    adver_->setCaption(name);
}

void FormMain::newNetworkGame() {
    // A game with no network module stays as it is.
    if (!link().hasBackend()) {
        inform(QStringLiteral("Игра по сети недоступна: не загружен сетевой модуль игры"));
        return;
    }
    if (g_.FlagGameOn != 0 && g_.GameMode != 0 && !(netParam_ && netParam_->isVisible()) &&
        !ConfirmEndGame())
        return;
    link().close();
    endLostDrag();
    setOuterWidth(10000);
    g_.StatusText[0] = QStringLiteral("Настройка игры по сети");
    g_.StatusText[1] = NoConnection;
    me_->hide();
    adver_->hide();
    if (chat_) {
        chat_->hide();
        chat_->clear();
    }
    setAdverName(QStringLiteral("Соперник (сеть)"));
    netParam().nameBox()->setText(g_.Set.CurName);
    netParam().myAddressBox()->setText(services_.network.localAddress
                                           ? services_.network.localAddress()
                                           : QStringLiteral("127.0.0.1"));
    netParam().move((central_->width() - netParam().width()) / 2,
                    (central_->height() - netParam().height()) / 2);
    netParam().show();
    netParam().adverAddressBox()->end(false);
    netParam().nameBox()->setFocus();
    setDefaultButton(netParam().connectButton());
    render();
}

void FormMain::connectClick() {
    // The port comes from the settings file alone; one outside 1..65535 is said as it
    // stands and kept there, never wrapped into a port nobody asked for.
    if (const Long port = g_.Set.LocalPortNum; port < 1 || port > 65535) {
        inform(QStringLiteral("Неверный номер порта %1: номер порта должен быть от 1 до 65535. "
                              "Его задает параметр LocalPortNum в файле настроек%2")
                   .arg(port)
                   .arg(services_.settings.path.isEmpty()
                            ? QString()
                            : QStringLiteral(" ") +
                                  QDir::toNativeSeparators(services_.settings.path)));
        return;
    }
    if (netParam().nameBox()->text().isEmpty()) {
        inform(QStringLiteral("Введите Ваше имя!"));
        netParam().nameBox()->setFocus();
        return;
    }
    const Long port = g_.Set.LocalPortNum;
    if (netParam().isServer()) {
        link().close();
        if (!link().listen(port)) {
            inform(QStringLiteral("Установите Ваш компьютер клиентом и повторите соединение!"));
            return;
        }
    } else {
        const QString host = netParam().adverAddress().trimmed();
        if (host.isEmpty()) {
            inform(QStringLiteral("Введите IP адрес компьютера соперника и повторите соединение!"));
            netParam().adverAddressBox()->setFocus();
            return;
        }
        link().close();
        if (!link().connectToHost(host, port)) {
            // An attempt that cannot even start is said at once; the panel stays.
            g_.StatusText[0] = QStringLiteral("Соединиться с компьютером соперника не удалось");
            render();
            return;
        }
    }
    g_.StatusText[0] = QStringLiteral("Попытка установить соединение...");
    netParam().hide();
    render();
}

void FormMain::roleChanged(bool server) {
    // The panel shows the address box itself.
    if (!server) netParam().adverAddressBox()->setFocus();
}

void FormMain::peerConnected() {
    // The client learns of the game from the server's "YES".
    if (!netParam().isServer()) return;
    link().send(yesMessage(g_.Set.CurName));
    // Not in the middle of an effect (a shot of a game against the computer):
    // the game may be ended here.
    whenLinked([this] { NetGameStart(); });
}

void FormMain::whenLinked(std::function<void()> task) {
    whenIdle([this, task = std::move(task), closes = link().closes()] {
        if (link().closes() == closes) task();
    });
}

bool FormMain::NetGameStart() {
    // What arrives meanwhile, a fleet while the question below is open, waits
    // for the network game to stand.
    CommandQueue::Busy busy(queue_);
    if (g_.GameMode != 0 && g_.FlagGameOn != 0) {
        if (!ask(QStringLiteral("Закончить текущую игру?"))) {
            // The game here goes on; the peer sees the connection gone instead of
            // a game that nobody plays.
            link().close();
            g_.StatusText[1] = NoConnection;
            render();
            return false;
        }
        g_.GameMode = 0;
        g_.FlagGameOn = 0;
        timerShipBlink_->stop();
        timerShipBlink1_->stop();
    }
    setOuterWidth(10000);
    setMyName(g_.Set.CurName);
    g_.StatusText[1] = QStringLiteral("Соединение установлено ");
    if (liders_) liders_->hide();
    chat().show();
    setAdverSeaOpen(false);
    NewGame();
    g_.GameMode = 2;
    g_.FlagGameOn = 1;
    turn_.setOpponent(&network_);
    render();
    return true;
}

void FormMain::peerClosed() {
    g_.StatusText[1] = NoConnection;
    render();
}

void FormMain::messageArrived(const Message& message) {
    // One message at a time, after any effect under way, in arrival order; none
    // once this side has closed its connection.
    whenLinked([this, message] { handleMessage(message); });
}

void FormMain::handleMessage(const Message& m) {
    switch (m.tag) {
    case Tag::Ttt:
        chat().showAdverText(receivedChat(m.payload));
        return;
    case Tag::Nam: {
        setAdverName(m.payload);
        if (const int row = rowRenamedByPeer(g_))
            liders().names[static_cast<size_t>(row)]->setText(g_.AdverName);
        return;
    }
    case Tag::Yes:
        // Only a client hears the server's greeting, once per network game.
        if (netParam().isServer() || g_.GameMode == 2) return;
        link().send(nameMessage(g_.Set.CurName));
        // A game against the computer that goes on keeps its adversary's name.
        if (NetGameStart()) setAdverName(m.payload);
        return;
    case Tag::Shp: {
        if (!fleetExpected(g_)) return; // not now
        const std::optional<Fleet> fleet = parseFleet(m.payload);
        if (!fleet) {
            adverFleetRefused();
            return;
        }
        applyFleet(g_, *fleet);
        raiseBars(false);
        const TurnStatus status =
            fleetArrivedStatus(netParam().isServer(), FleetPlacedAdver(g_) == True);
        g_.StatusText[0] = status.text;
        if (status.openSea) setAdverSeaOpen(true);
        render();
        return;
    }
    case Tag::Nnn: {
        const std::optional<int> cell = acceptShot(g_, !adverSeaOpen_, m.payload);
        if (!cell) return;
        CommandQueue::Busy busy(queue_);
        turn_.receiveShot(*cell);
        return;
    }
    }
}

void FormMain::adverFleetRefused() {
    // The peer sends its fleet once: a game against one that breaks the rules
    // can never be played. It ends here, and the peer sees the connection gone.
    link().close();
    endLostDrag();
    g_.GameMode = 0;
    g_.FlagGameOn = 0;
    timerShipBlink_->stop();
    timerShipBlink1_->stop();
    if (g_.FlagPlacing == True) endPlacement(g_);
    for (auto* b : me_->commands)
        b->hide();
    setDefaultButton(nullptr);
    setAdverSeaOpen(false);
    mnuGameNewComp_->setEnabled(true);
    mnuGameNewNet_->setEnabled(networkPresent());
    g_.StatusText[0] = QStringLiteral("Готов к игре");
    g_.StatusText[1] = NoConnection;
    render();
    inform(
        QStringLiteral("Корабли соперника расставлены не по правилам! Игра по сети прекращена."));
}

void FormMain::nameDoubleClicked() {
    if (me_->commands[2]->isVisible()) setDefaultButton(nullptr);
    QLineEdit* box = &nameEditor();
    box->setText(g_.Set.CurName);
    g_.StatusText[0] = QStringLiteral("Введите Ваше имя и нажмите \"Enter\"");
    render();
    box->show();
    box->raise();
    box->selectAll();
    box->setFocus();
}

void FormMain::chatChanged() {
    network_.sendOrTell(g_, chatMessage(chat().myText()));
    render();
}

void FormMain::textBoxFocus(bool in) {
    if (!me_->commands[2]->isVisible()) return;
    setDefaultButton(in ? nullptr : me_->commands[2]);
}

} // namespace tarnok
