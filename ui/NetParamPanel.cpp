#include "NetParamPanel.h"

#include "Twips.h"

#include <QAbstractItemView>
#include <QCompleter>
#include <QCoreApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QStringListModel>

namespace tarnok {

NetParamPanel::NetParamPanel(QWidget* parent)
    : Panel(parent, QStringLiteral("FrameNetParam"),
            QCoreApplication::translate("Tarnok", "Параметры сети")) {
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
        // The caption names its box for a screen reader.
        label->setBuddy(box);
        box->setAccessibleName(caption);
        return std::pair{box, label};
    };
    name_ = netBox(QStringLiteral("TextMeName(0)"), 300,
                   QCoreApplication::translate("Tarnok", "Ваше имя"))
                .first;
    ipMe_ = netBox(QStringLiteral("TextIPMe"), 660,
                   QCoreApplication::translate("Tarnok", "IP Вашего компьютера"))
                .first;
    ipMe_->setReadOnly(true);
    auto ipAdver = netBox(QStringLiteral("TextIPAdver"), 1020,
                          QCoreApplication::translate("Tarnok", "IP компьютера соперника"));
    ipAdver_ = ipAdver.first;
    ipAdverCaption_ = ipAdver.second;
    ipAdverCaption_->setObjectName(QStringLiteral("Label33"));
    offerModel_ = new QStringListModel(this);
    offerList_ = new QCompleter(offerModel_, this);
    offerList_->setObjectName(QStringLiteral("ListIPAdver"));
    offerList_->setCompletionMode(QCompleter::UnfilteredPopupCompletion);
    offerList_->setCaseSensitivity(Qt::CaseInsensitive);
    ipAdver_->setCompleter(offerList_);
    ipAdver_->installEventFilter(this);
    // After the box has taken the label: the window puts the address in its place.
    connect(
        offerList_, qOverload<const QString&>(&QCompleter::activated), this,
        [this](const QString& label) { emit offerChosen(label); }, Qt::QueuedConnection);
    showAdverAddress(false);
    server_ = new QRadioButton(QCoreApplication::translate("Tarnok", "Ваш компьютер сервер"), this);
    server_->setObjectName(QStringLiteral("OptionServer(0)"));
    server_->move(px(180), px(1440));
    server_->setChecked(true);
    client_ = new QRadioButton(QCoreApplication::translate("Tarnok", "Ваш компьютер клиент"), this);
    client_->setObjectName(QStringLiteral("OptionServer(1)"));
    client_->move(px(180), px(1740));
    connect_ = new QPushButton(QCoreApplication::translate("Tarnok", "Соединение..."), this);
    connect_->setObjectName(QStringLiteral("CommandConnection"));
    connect_->setGeometry(pxRect(2520, 1620, 1695, 315));
    connect(connect_, &QPushButton::clicked, this, &NetParamPanel::connectClicked);
    // The address box follows the role however it is set, by a click or from
    // the settings.
    connect(server_, &QRadioButton::toggled, this, [this](bool on) {
        showAdverAddress(!on);
        emit roleChanged(on);
    });
    hide();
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

void NetParamPanel::setOffers(const QStringList& labels) {
    if (offerModel_->stringList() == labels) return;
    offerModel_->setStringList(labels);
    if (labels.isEmpty()) offerList_->popup()->hide();
}

QStringList NetParamPanel::offers() const {
    return offerModel_->stringList();
}

bool NetParamPanel::eventFilter(QObject* watched, QEvent* event) {
    if (watched == ipAdver_ && event->type() == QEvent::KeyPress &&
        static_cast<QKeyEvent*>(event)->key() == Qt::Key_Down && !offers().isEmpty() &&
        !offerList_->popup()->isVisible()) {
        offerList_->setCompletionPrefix(QString());
        offerList_->complete(ipAdver_->rect());
        return true;
    }
    return Panel::eventFilter(watched, event);
}

void NetParamPanel::showAdverAddress(bool shown) {
    ipAdver_->setVisible(shown);
    ipAdverCaption_->setVisible(shown);
}

} // namespace tarnok
