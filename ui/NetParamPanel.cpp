#include "NetParamPanel.h"

#include "Twips.h"

#include <QAbstractItemView>
#include <QCompleter>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QStandardItemModel>

namespace tarnok {

NetParamPanel::NetParamPanel(QWidget* parent)
    : Panel(parent, QStringLiteral("FrameNetParam"), QStringLiteral("Параметры сети")) {
    setGeometry(pxRect(5160, 1260, 4395, 2175));
    QFont boldBlue = font();
    boldBlue.setBold(true);
    auto netBox = [&](const QString& name, double top, const QString& caption) {
        auto* box = new QLineEdit(this);
        box->setObjectName(name);
        box->setGeometry(pxRect(180, top, 1875, 315));
        box->setFont(boldBlue);
        QPalette pal = box->palette();
        pal.setColor(QPalette::Text, QColor(0, 0, 255));
        box->setPalette(pal);
        auto* label = new QLabel(caption, this);
        label->move(px(2160), px(top) + 3);
        return std::pair{box, label};
    };
    name_ = netBox(QStringLiteral("TextMeName(0)"), 300, QStringLiteral("Ваше имя")).first;
    ipMe_ = netBox(QStringLiteral("TextIPMe"), 660, QStringLiteral("IP Вашего компьютера")).first;
    ipMe_->setReadOnly(true);
    auto ipAdver =
        netBox(QStringLiteral("TextIPAdver"), 1020, QStringLiteral("IP компьютера соперника"));
    ipAdver_ = ipAdver.first;
    ipAdverCaption_ = ipAdver.second;
    ipAdverCaption_->setObjectName(QStringLiteral("Label33"));
    showAdverAddress(false);
    server_ = new QRadioButton(QStringLiteral("Ваш компьютер сервер"), this);
    server_->setObjectName(QStringLiteral("OptionServer(0)"));
    server_->move(px(180), px(1440));
    server_->setChecked(true);
    client_ = new QRadioButton(QStringLiteral("Ваш компьютер клиент"), this);
    client_->setObjectName(QStringLiteral("OptionServer(1)"));
    client_->move(px(180), px(1740));
    connect_ = new QPushButton(QStringLiteral("Соединение..."), this);
    connect_->setObjectName(QStringLiteral("CommandConnection"));
    connect_->setGeometry(pxRect(2520, 1620, 1695, 315));
    connect(connect_, &QPushButton::clicked, this, &NetParamPanel::connectClicked);
    // The address box follows the role however it is set, by a click or from
    // the settings.
    connect(server_, &QRadioButton::toggled, this, [this](bool on) {
        showAdverAddress(!on);
        emit roleChanged(on);
    });

    // The games heard on the network: the popup shows "name — address", the box
    // takes the address (Qt::UserRole), and typing filters by it.
    offered_ = new QStandardItemModel(this);
    completer_ = new QCompleter(offered_, this);
    completer_->setCompletionRole(Qt::UserRole);
    completer_->setCaseSensitivity(Qt::CaseInsensitive);
    completer_->setWidget(ipAdver_);
    ipAdver_->setCompleter(completer_);
    connect(completer_, qOverload<const QModelIndex&>(&QCompleter::activated), this,
            [this](const QModelIndex& index) {
                chosenAddress_ = index.data(Qt::UserRole).toString();
                chosenPort_ = static_cast<std::uint16_t>(index.data(Qt::UserRole + 1).toUInt());
            });
    ipAdver_->installEventFilter(this);
    hide();
}

void NetParamPanel::offerGames(const std::vector<HeardGame>& games) {
    const auto sameGames = [&] {
        if (games.size() != games_.size()) return false;
        for (size_t i = 0; i < games.size(); ++i)
            if (games[i].name != games_[i].name || games[i].address != games_[i].address ||
                games[i].port != games_[i].port)
                return false;
        return true;
    };
    // Heard again as it was: the list open under the person's eyes stays as it is.
    if (sameGames()) return;
    games_ = games;
    offered_->clear();
    for (const HeardGame& g : games) {
        auto* item = new QStandardItem(QStringLiteral("%1 — %2").arg(g.name, g.address));
        item->setData(g.address, Qt::UserRole);
        item->setData(g.port, Qt::UserRole + 1);
        item->setEditable(false);
        offered_->appendRow(item);
    }
}

QStringList NetParamPanel::offeredGames() const {
    QStringList out;
    for (int row = 0; row < offered_->rowCount(); ++row)
        out << offered_->item(row)->text();
    return out;
}

std::uint16_t NetParamPanel::chosenPort() const {
    return !chosenAddress_.isEmpty() && ipAdver_->text().trimmed() == chosenAddress_ ? chosenPort_
                                                                                     : 0;
}

bool NetParamPanel::eventFilter(QObject* watched, QEvent* event) {
    if (watched == ipAdver_ && offered_->rowCount() > 0 && !completer_->popup()->isVisible()) {
        const bool down = event->type() == QEvent::KeyPress &&
                          static_cast<QKeyEvent*>(event)->key() == Qt::Key_Down;
        const bool click = event->type() == QEvent::MouseButtonPress;
        if (down || click) {
            // The whole list, whatever the box holds.
            completer_->setCompletionPrefix(QString());
            completer_->complete();
            return down;
        }
    }
    return Panel::eventFilter(watched, event);
}

void NetParamPanel::showEvent(QShowEvent* event) {
    Panel::showEvent(event);
    emit shownChanged(true);
}

void NetParamPanel::hideEvent(QHideEvent* event) {
    Panel::hideEvent(event);
    emit shownChanged(false);
}

bool NetParamPanel::isServer() const {
    return server_->isChecked();
}

void NetParamPanel::setServer(bool server) {
    (server ? server_ : client_)->setChecked(true);
}

QString NetParamPanel::adverAddress() const {
    return ipAdver_->text();
}

void NetParamPanel::setAdverAddress(const QString& address) {
    ipAdver_->setText(address);
}

void NetParamPanel::showAdverAddress(bool shown) {
    ipAdver_->setVisible(shown);
    ipAdverCaption_->setVisible(shown);
}

} // namespace tarnok
