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

void FormMain::setMyName(const QString& name) {
    g_.Set.CurName = name.trimmed();
    // A blank name would leave the player nameless; the game's own name stands in.
    if (g_.Set.CurName.isEmpty()) g_.Set.CurName = defaultPlayerName();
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
    if (!net_.hasBackend()) {
        inform(QCoreApplication::translate(
            "Tarnok", "Игра по сети недоступна: не загружен сетевой модуль игры"));
        return;
    }
    if (g_.gameOn && g_.gameMode != GameMode::None && !(netParam_ && netParam_->isVisible()) &&
        !ConfirmEndGame())
        return;
    // A client still trying to reach its server stops here.
    if (attempt_) attempt_->stop();
    net_.close();
    endLostDrag();
    setOuterWidth(10000);
    g_.StatusText[0] = QCoreApplication::translate("Tarnok", "Настройка игры по сети");
    g_.StatusText[1] = noConnectionText();
    me_->hide();
    adver_->hide();
    if (chat_) {
        chat_->hide();
        chat_->clear();
    }
    setAdverName(QCoreApplication::translate("Tarnok", "Соперник (сеть)"));
    netParam().myAddressBox()->setText(services_.network.localAddress
                                           ? services_.network.localAddress()
                                           : QStringLiteral("127.0.0.1"));
    netParam().move((central_->width() - netParam().width()) / 2,
                    (central_->height() - netParam().height()) / 2);
    netParam().show();
    lobby_.setAnnouncedVersion(applicationVersion());
    lobby_.hearGames(true);
    netParam().adverAddressBox()->end(false);
    // The focus before the name: a screen reader that hears the box's text
    // change while it already has the focus takes it there silently, and
    // then never says where the focus went.
    netParam().nameBox()->setFocus();
    netParam().nameBox()->setText(g_.Set.CurName);
    setDefaultButton(netParam().connectButton());
    render();
}

void FormMain::connectClick() {
    // The port comes from the settings file alone; one outside 1..65535 is said as it
    // stands and kept there, never wrapped into a port nobody asked for.
    // A value that is no number at all is quoted as the file has it.
    if (const Long port = g_.Set.LocalPortNum;
        !g_.Set.LocalPortNumText.isEmpty() || port < 1 || port > 65535) {
        inform(QCoreApplication::translate(
                   "Tarnok", "Неверный номер порта %1: номер порта должен быть от 1 до 65535. "
                             "Его задает параметр LocalPortNum в файле настроек%2")
                   .arg(g_.Set.LocalPortNumText.isEmpty() ? QString::number(port)
                                                          : g_.Set.LocalPortNumText)
                   .arg(services_.settings.path.isEmpty()
                            ? QString()
                            : QStringLiteral(" ") +
                                  QDir::toNativeSeparators(services_.settings.path)));
        return;
    }
    if (netParam().nameBox()->text().isEmpty()) {
        inform(QCoreApplication::translate("Tarnok", "Введите Ваше имя!"));
        netParam().nameBox()->setFocus();
        return;
    }
    Long port = g_.Set.LocalPortNum;
    if (netParam().isServer()) {
        if (!net_.listen(port)) {
            inform(QCoreApplication::translate(
                "Tarnok", "Установите Ваш компьютер клиентом и повторите соединение!"));
            return;
        }
    } else {
        const QString host = netParam().adverAddress().trimmed();
        if (host.isEmpty()) {
            inform(QCoreApplication::translate(
                "Tarnok", "Введите IP адрес компьютера соперника и повторите соединение!"));
            netParam().adverAddressBox()->setFocus();
            return;
        }
        // A game chosen from the heard ones is reached on the port it announced;
        // the stored port stays as it is.
        if (offeredPort_ != 0 && host == offeredAddress_) port = offeredPort_;
        if (!attempt().start(host, port)) {
            // An attempt that cannot even start is said at once; the panel stays.
            g_.StatusText[0] = QCoreApplication::translate(
                "Tarnok", "Соединиться с компьютером соперника не удалось");
            render();
            inform(
                ConnectionAttempt::failureText(host, link().lastFailure(), attempt().lastReason()));
            netParam().adverAddressBox()->setFocus(Qt::OtherFocusReason);
            return;
        }
    }
    g_.StatusText[0] = QCoreApplication::translate("Tarnok", "Попытка установить соединение...");
    lobby_.hearGames(false);
    netParam().hide();
    // While the connection is being made the status line has the focus and
    // says what happens; Escape there stops a client's wait.
    placeFocus();
    render();
}

ConnectionAttempt& FormMain::attempt() {
    if (attempt_) return *attempt_;
    attempt_ = std::make_unique<ConnectionAttempt>(net_);
    connect(attempt_.get(), &ConnectionAttempt::waitingForServer, this, [this] {
        // Only while the window waits: a game started meanwhile keeps its own line.
        if (!awaitingConnection()) return;
        g_.StatusText[0] = ConnectionAttempt::waitingText(attempt_->host(), attempt_->port());
        render();
    });
    connect(attempt_.get(), &ConnectionAttempt::failed, this, &FormMain::connectionFailed);
    return *attempt_;
}

bool FormMain::awaitingConnection() const {
    return !g_.gameOn && !me_->isVisible() && !(netParam_ && netParam_->isVisible()) &&
           !(liders_ && liders_->isVisible());
}

void FormMain::connectionFailed(const QString& text) {
    if (awaitingConnection()) showNetParamAgain();
    inform(text);
}

void FormMain::showNetParamAgain() {
    // What was typed stays in the boxes.
    g_.StatusText[0] = QCoreApplication::translate("Tarnok", "Настройка игры по сети");
    g_.StatusText[1] = noConnectionText();
    netParam().show();
    lobby_.hearGames(true);
    setDefaultButton(netParam().connectButton());
    QLineEdit* address = netParam().adverAddressBox();
    if (address->isVisible())
        address->setFocus(Qt::OtherFocusReason);
    else
        netParam().nameBox()->setFocus(Qt::OtherFocusReason);
    render();
}

void FormMain::offersChanged() {
    QStringList labels;
    for (const HeardGames::Game& game : lobby_.heardGames().games())
        labels << game.label();
    if (netParam_) netParam_->setOffers(labels);
}

void FormMain::offerChosen(const QString& label) {
    const HeardGames::Game* game = lobby_.heardGames().find(label);
    if (!game) return;
    offeredAddress_ = game->address;
    offeredPort_ = game->announcement.port;
    netParam().setAdverAddress(game->address);
}

void FormMain::roleChanged(bool server) {
    // The panel shows the address box itself.
    if (!server) netParam().adverAddressBox()->setFocus();
}

bool FormMain::isServer() const {
    return netParam_ && netParam_->isServer();
}

void FormMain::showAdverName(const QString& name) {
    setAdverName(name);
    if (const int row = rowRenamedByPeer(g_))
        liders().names[static_cast<size_t>(row)]->setText(g_.AdverName);
}

void FormMain::showAdverChat(const QString& text) {
    chat().showAdverText(text);
}

bool FormMain::NetGameStart() {
    return net_.start();
}

void FormMain::abandonGame() {
    timerShipBlink_->stop();
    timerShipBlink1_->stop();
}

void FormMain::beginGame() {
    lobby_.hearGames(false);
    setOuterWidth(10000);
    setMyName(g_.Set.CurName);
    if (liders_) liders_->hide();
    chat().show();
    setAdverSeaOpen(false);
    NewGame();
}

void FormMain::stopGame() {
    endLostDrag();
    timerShipBlink_->stop();
    timerShipBlink1_->stop();
    for (auto* b : me_->commands)
        b->hide();
    setDefaultButton(nullptr);
    mnuGameNewComp_->setEnabled(true);
    mnuGameNewNet_->setEnabled(networkPresent());
}

void FormMain::nameDoubleClicked() {
    if (me_->commands[2]->isVisible()) setDefaultButton(nullptr);
    QLineEdit* box = &nameEditor();
    box->setText(g_.Set.CurName);
    g_.StatusText[0] =
        QCoreApplication::translate("Tarnok", "Введите Ваше имя и нажмите \"Enter\"");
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
