/*
 * Lays out the form for a network game and reports the person's choices through signals; it opens
 * no connection itself. The role drives the rest: a toggle of the server button shows or hides the
 * adversary's address box, redraws the forwarding box and then emits roleChanged. Labels given to
 * setOffers fill a completer on the address box, and a chosen label goes out through offerChosen
 * for the receiver to turn into an address. One event filter watches both that box and the
 * completer's popup, to open the list, fit its width and pass on presses made outside it.
 */
#include "NetParamPanel.h"

#include "CaptionedBox.h"
#include "Twips.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QCheckBox>
#include <QCompleter>
#include <QCoreApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QStringListModel>
#include <QStyle>
#include <QWindow>

#include <algorithm>

namespace tarnok {

NetParamPanel::NetParamPanel(QWidget* parent)
    : Panel(parent, QStringLiteral("FrameNetParam"),
            QCoreApplication::translate("Tarnok", "Параметры сети")) {
    setGeometry(pxRect(5160, 1260, 4395, 2805));
    name_ = addCaptionedBox(this, QStringLiteral("TextMeName(0)"), 300,
                            QCoreApplication::translate("Tarnok", "Ваше имя"));
    ipMe_ = addCaptionedBox(this, QStringLiteral("TextIPMe"), 660,
                            QCoreApplication::translate("Tarnok", "IP Вашего компьютера"),
                            BoxEditing::ReadOnly);
    ipAdver_ = addCaptionedBox(this, QStringLiteral("TextIPAdver"), 1020,
                               QCoreApplication::translate("Tarnok", "IP компьютера соперника"));
    ipAdverCaption_ = captionOf(ipAdver_);
    ipAdverCaption_->setObjectName(QStringLiteral("Label33"));
    offerModel_ = new QStringListModel(this);
    offerList_ = new QCompleter(offerModel_, this);
    offerList_->setObjectName(QStringLiteral("ListIPAdver"));
    // Unfiltered, since a label need not begin with what is being typed: the whole list is offered
    // whatever the box holds.
    offerList_->setCompletionMode(QCompleter::UnfilteredPopupCompletion);
    offerList_->setCaseSensitivity(Qt::CaseInsensitive);
    ipAdver_->setCompleter(offerList_);
    ipAdver_->installEventFilter(this);
    // A press outside the open list closes it and still reaches what it was
    // aimed at: "Соединение..." pressed right after typing an address (the list
    // opens as one types while games are heard) connects at the first click.
    // Qt's own replay of that press depends on the platform's pointer grab.
    QAbstractItemView* popup = offerList_->popup();
    // Without this Qt could replay the press as well as pressOutsideOfferList, and the target
    // would get it twice.
    popup->setAttribute(Qt::WA_NoMouseReplay);
    popup->installEventFilter(this); // after the completer's: ours sees events first
    // After the box has taken the label: the window puts the address in its place.
    connect(
        offerList_, qOverload<const QString&>(&QCompleter::activated), this,
        [this](const QString& label) { emit offerChosen(label); }, Qt::QueuedConnection);
    // The server is checked below before its toggled signal is connected, so the box is hidden by
    // hand here and building the panel emits no roleChanged.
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
    // Below the role and "Соединение...": the server's forwarding on the router.
    forward_ =
        new QCheckBox(QCoreApplication::translate("Tarnok", "Перенаправить порт на роутере"), this);
    forward_->setObjectName(QStringLiteral("CheckPortForward"));
    forward_->move(px(180), px(2100));
    auto* what = new QLabel(
        QCoreApplication::translate("Tarnok", "Роутер пропустит к Вам соперника из интернета"),
        this);
    what->setObjectName(QStringLiteral("LabelPortForward"));
    what->move(px(450), px(2430));
    forward_->setAccessibleDescription(what->text());
    // clicked, unlike toggled, is silent on setChecked, so the unticking that showForwarding does
    // for a client does not overwrite the choice.
    connect(forward_, &QCheckBox::clicked, this, [this](bool on) {
        forwardWanted_ = on;
        emit forwardingChosen(on);
    });
    // The address box follows the role however it is set, by a click or from
    // the settings.
    connect(server_, &QRadioButton::toggled, this, [this](bool on) {
        // The two radio buttons share a parent and exclude each other, so checking the client
        // unchecks the server and this one signal covers both changes. The box is shown before
        // roleChanged goes out, so that a receiver can give it the focus at once.
        showAdverAddress(!on);
        showForwarding();
        emit roleChanged(on);
    });
    // With the server checked and forwardWanted_ starting as true, the box begins enabled and
    // ticked.
    showForwarding();
    hide();
}

bool NetParamPanel::isServer() const {
    return server_->isChecked();
}

// Emits no forwardingChosen, so a stored choice can be put in without being reported back as a new
// one.
void NetParamPanel::setForwardingWanted(bool wanted) {
    forwardWanted_ = wanted;
    showForwarding();
}

bool NetParamPanel::forwarding() const {
    return isServer() && forwardWanted_;
}

// The box is drawn from the role and forwardWanted_, never read back. With the choice on, a server
// sees it enabled and ticked, a client disabled and unticked, and a return to server ticks it
// again.
void NetParamPanel::showForwarding() {
    // Only a server is reached from outside: the client's box is off.
    forward_->setEnabled(isServer());
    forward_->setChecked(forwarding());
}

// Checks one of the pair rather than unchecking server_, because Qt does not let the checked
// button of an exclusive group be unchecked directly. Setting the role already held emits nothing.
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
    // Setting the list resets the model, which would drop the highlight in an open popup, so equal
    // labels leave it alone.
    if (offerModel_->stringList() == labels) return;
    offerModel_->setStringList(labels);
    if (labels.isEmpty()) offerList_->popup()->hide();
}

QStringList NetParamPanel::offers() const {
    return offerModel_->stringList();
}

void NetParamPanel::fitOfferList() {
    // As wide as its longest entry (the box's width at least), within the screen.
    QAbstractItemView* popup = offerList_->popup();
    // The setGeometry below sends a Resize that comes back here through eventFilter; fitting_
    // stops that second round.
    if (fitting_ || !popup->isVisible() || !popup->model()) return;
    int needed = popup->sizeHintForColumn(0) + 2 * popup->frameWidth();
    const int rows = popup->model()->rowCount();
    // More rows than the popup shows at once bring a scroll bar, whose width would otherwise be
    // taken from the labels.
    if (rows > offerList_->maxVisibleItems())
        needed += popup->style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, popup);
    QRect g = popup->geometry();
    const QRect screen =
        (popup->screen() ? popup->screen() : ipAdver_->screen())->availableGeometry();
    // Entries needing 320 pixels under a box of 200 give 320; on a screen 300 wide they give 300.
    const int width = std::min(std::max(needed, ipAdver_->width()), screen.width());
    if (g.width() == width) return;
    g.setWidth(width);
    // On a screen spanning 0 to 1919, a list 320 wide at 1700 would end at 2019, so it moves to
    // 1600. The width is at most the screen's, so both edges fit afterwards.
    if (g.right() > screen.right()) g.moveRight(screen.right());
    if (g.left() < screen.left()) g.moveLeft(screen.left());
    fitting_ = true;
    popup->setGeometry(g);
    fitting_ = false;
}

bool NetParamPanel::pressOutsideOfferList(QMouseEvent* press) {
    QAbstractItemView* popup = offerList_->popup();
    if (popup->rect().contains(press->position().toPoint())) return false;
    const QPoint global = press->globalPosition().toPoint();
    // Closed before the press is sent again: while a popup is open Qt directs the window's mouse
    // events to it, and the press would come back here.
    popup->hide();
    QWidget* target = QApplication::widgetAt(global);
    // A press on another window, a disabled widget or nothing only closes the list. It still
    // counts as handled, so the popup does not process it too.
    if (!target || target->window() != window() || !target->isEnabled()) return true;
    QWindow* handle = window()->windowHandle();
    if (!handle) return true;
    const QPointF local = handle->mapFromGlobal(global);
    QMouseEvent replay(QEvent::MouseButtonPress, local, local, global, press->button(),
                       press->buttons(), press->modifiers(), press->pointingDevice());
    // Sent to the window's handle rather than to the widget, so that Qt finds the receiver itself
    // and the real release that follows can complete the click.
    QCoreApplication::sendEvent(handle, &replay);
    return true;
}

bool NetParamPanel::eventFilter(QObject* watched, QEvent* event) {
    if (watched == offerList_->popup()) {
        switch (event->type()) {
        case QEvent::MouseButtonPress:
        // A quick second press arrives as a double click; outside the list it is handed on as a
        // plain press too.
        case QEvent::MouseButtonDblClick:
            return pressOutsideOfferList(static_cast<QMouseEvent*>(event));
        case QEvent::Show:
        case QEvent::Resize:
            fitOfferList();
            break;
        default:
            break;
        }
        return Panel::eventFilter(watched, event);
    }
    // Down is taken only when there is a list to open; with no offers, or with the popup already
    // open, the key keeps its usual handling.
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
