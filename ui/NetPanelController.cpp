// The network panel's wiring.
#include "NetPanelController.h"

#include "AboutDialog.h"
#include "Twips.h"
#include "Zoom.h"
#include "core/Texts.h"
#include "net/HostPort.h"

#include <QCoreApplication>
#include <QDir>
#include <QLineEdit>
#include <QPushButton>

namespace tarnok {

NetPanelController::NetPanelController(GameState& g, NetworkGame& net,
                                       const NetworkServices& network, QString settingsPath,
                                       QString optionsPath, Window window)
    : g_(g), net_(net), network_(network), settingsPath_(std::move(settingsPath)),
      window_(std::move(window)), lobby_{network},
      portMap_(g, net, network, std::move(optionsPath), window_.parent) {
    lobby_.announceWhileWaiting(net_);
}

NetPanelController::~NetPanelController() = default;

NetParamPanel& NetPanelController::panel() {
    if (panel_) return *panel_;
    panel_ = new NetParamPanel(window_.parent);
    // The panel shows what was stored; the name is put in as the panel opens.
    panel_->setAdverAddress(g_.Set.TextIPAdver);
    panel_->setServer(g_.Set.server);
    panel_->setForwardingWanted(portMap_.wanted());
    connect(panel_, &NetParamPanel::forwardingChosen, &portMap_, &PortMapController::setWanted);
    connect(panel_, &NetParamPanel::connectClicked, this, &NetPanelController::connectClick);
    connect(panel_, &NetParamPanel::roleChanged, this, &NetPanelController::roleChanged);
    connect(panel_, &NetParamPanel::offerChosen, this, &NetPanelController::offerChosen);
    connect(&lobby_, &LanLobby::heardGamesChanged, this, &NetPanelController::offersChanged);
    window_.made(*panel_);
    return *panel_;
}

void NetPanelController::stopAttempt() {
    if (attempt_) attempt_->stop();
}

void NetPanelController::open() {
    NetParamPanel& p = panel();
    p.myAddressBox()->setText(network_.localAddress ? network_.localAddress()
                                                    : QStringLiteral("127.0.0.1"));
    const QWidget* parent = window_.parent;
    const QSize area = documentRect(parent).size();
    const QSize size = documentRect(&p).size();
    // Centred by its upper part: the forwarding's box grows it downward.
    place(&p, QRect(QPoint((area.width() - size.width()) / 2,
                           (area.height() - px(NetParamPanel::UpperHeight)) / 2),
                    size));
    portMap_.hideView();
    p.show();
    lobby_.setAnnouncedVersion(applicationVersion());
    lobby_.hearGames(true);
    p.adverAddressBox()->end(false);
    // The focus before the name: a screen reader that hears the box's text
    // change while it already has the focus takes it there silently, and
    // then never says where the focus went.
    p.nameBox()->setFocus();
    p.nameBox()->setText(g_.Set.CurName);
    window_.setDefaultButton(p.connectButton());
}

void NetPanelController::hide() {
    if (panel_) panel_->hide();
    portMap_.hideView();
    lobby_.hearGames(false);
}

void NetPanelController::connectClick() {
    // The port comes from the settings file alone; one outside 1..65535 is said as it
    // stands and kept there, never wrapped into a port nobody asked for.
    // A value that is no number at all is quoted as the file has it.
    if (const Long port = g_.Set.LocalPortNum;
        !g_.Set.LocalPortNumText.isEmpty() || port < 1 || port > 65535) {
        window_.inform(
            QCoreApplication::translate(
                "Tarnok", "Неверный номер порта %1: номер порта должен быть от 1 до 65535. "
                          "Его задает параметр LocalPortNum в файле настроек%2")
                .arg(g_.Set.LocalPortNumText.isEmpty() ? QString::number(port)
                                                       : g_.Set.LocalPortNumText)
                .arg(settingsPath_.isEmpty()
                         ? QString()
                         : QStringLiteral(" ") + QDir::toNativeSeparators(settingsPath_)));
        return;
    }
    if (panel().nameBox()->text().isEmpty()) {
        window_.inform(QCoreApplication::translate("Tarnok", "Введите Ваше имя!"));
        panel().nameBox()->setFocus();
        return;
    }
    Long port = g_.Set.LocalPortNum;
    if (panel().isServer()) {
        if (!net_.listen(port)) {
            window_.inform(QCoreApplication::translate(
                "Tarnok", "Установите Ваш компьютер клиентом и повторите соединение!"));
            return;
        }
        // Only now, the person having pressed "Соединение..." as the server.
        if (panel().forwarding())
            portMap_.listening(static_cast<quint16>(port), panel().myAddressBox()->text(),
                               panel().pos());
    } else {
        const QString typed = panel().adverAddress().trimmed();
        if (typed.isEmpty()) {
            window_.inform(QCoreApplication::translate(
                "Tarnok", "Введите IP адрес компьютера соперника и повторите соединение!"));
            panel().adverAddressBox()->setFocus();
            return;
        }
        // "host:port", "[v6]:port" or an address alone; the box keeps the text
        // as typed. A port typed wins over the setting.
        const HostPort target = ParseHostPort(typed);
        if (!target.valid()) {
            window_.inform(target.error);
            panel().adverAddressBox()->setFocus();
            return;
        }
        const QString host = target.host;
        if (target.port != 0) port = target.port;
        // A game chosen from the heard ones is reached on the port it announced;
        // the stored port stays as it is.
        if (offeredPort_ != 0 && typed == offeredAddress_) port = offeredPort_;
        if (!attempt().start(host, port)) {
            // An attempt that cannot even start is said at once; the panel stays.
            g_.StatusText[0] = QCoreApplication::translate(
                "Tarnok", "Соединиться с компьютером соперника не удалось");
            window_.render();
            window_.inform(ConnectionAttempt::failureText(host, net_.link().lastFailure(),
                                                          attempt().lastReason()));
            panel().adverAddressBox()->setFocus(Qt::OtherFocusReason);
            return;
        }
    }
    g_.StatusText[0] = QCoreApplication::translate("Tarnok", "Попытка установить соединение...");
    lobby_.hearGames(false);
    panel().hide();
    // While the connection is being made the status line has the focus and
    // says what happens; Escape there stops a client's wait.
    window_.placeFocus();
    window_.render();
}

ConnectionAttempt& NetPanelController::attempt() {
    if (attempt_) return *attempt_;
    attempt_ = std::make_unique<ConnectionAttempt>(net_);
    connect(attempt_.get(), &ConnectionAttempt::waitingForServer, this, [this] {
        // Only while the window waits: a game started meanwhile keeps its own line.
        if (!awaitingConnection()) return;
        g_.StatusText[0] = ConnectionAttempt::waitingText(attempt_->host(), attempt_->port());
        window_.render();
    });
    connect(attempt_.get(), &ConnectionAttempt::failed, this,
            &NetPanelController::connectionFailed);
    return *attempt_;
}

bool NetPanelController::awaitingConnection() const {
    return !g_.gameOn && !shown() && !window_.gameShown();
}

bool NetPanelController::cancelAttempt() {
    if (!(attempt_ && attempt_->active() && awaitingConnection())) return false;
    attempt_->stop();
    showAgain();
    return true;
}

void NetPanelController::connectionFailed(const QString& text) {
    if (awaitingConnection()) showAgain();
    window_.inform(text);
}

void NetPanelController::showAgain() {
    // What was typed stays in the boxes.
    g_.StatusText[0] = QCoreApplication::translate("Tarnok", "Настройка игры по сети");
    g_.StatusText[1] = noConnectionText();
    panel().show();
    lobby_.hearGames(true);
    window_.setDefaultButton(panel().connectButton());
    QLineEdit* address = panel().adverAddressBox();
    if (address->isVisible())
        address->setFocus(Qt::OtherFocusReason);
    else
        panel().nameBox()->setFocus(Qt::OtherFocusReason);
    window_.render();
}

void NetPanelController::offersChanged() {
    QStringList labels;
    for (const HeardGames::Game& game : lobby_.heardGames().games())
        labels << game.label();
    if (panel_) panel_->setOffers(labels);
}

void NetPanelController::offerChosen(const QString& label) {
    const HeardGames::Game* game = lobby_.heardGames().find(label);
    if (!game) return;
    offeredAddress_ = game->address;
    offeredPort_ = game->announcement.port;
    panel().setAdverAddress(game->address);
}

void NetPanelController::roleChanged(bool server) {
    // The panel shows the address box itself.
    if (!server) panel().adverAddressBox()->setFocus();
}

} // namespace tarnok
