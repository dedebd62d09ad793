/*
 * Lays out two read-only address boxes, a copy button and a text of the router's answer, and fills
 * them for each stage. showAsking() clears what an earlier run left, then showOutcome() may be
 * called again as answers arrive and rebuilds everything from its arguments. The address is kept
 * nowhere but in the internet box, which the copy button reads back.
 */
#include "PortMapView.h"

#include "CaptionedBox.h"
#include "Twips.h"

#include <QClipboard>
#include <QCoreApplication>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace tarnok {

PortMapView::PortMapView(QWidget* parent)
    : Panel(parent, QStringLiteral("FramePortMap"),
            QCoreApplication::translate("Tarnok", "Игра через интернет")) {
    setGeometry(pxRect(5160, 1260, 4395, 2535));
    // Both addresses are shown to be copied, not typed into.
    constexpr BoxEditing shown = BoxEditing::ReadOnly;
    local_ = addCaptionedBox(this, QStringLiteral("TextIPMeLocal"), 300,
                             QCoreApplication::translate("Tarnok", "IP Вашего компьютера"), shown);
    internet_ =
        addCaptionedBox(this, QStringLiteral("TextIPInternet"), 660,
                        QCoreApplication::translate("Tarnok", "Адрес для интернета"), shown);
    copy_ = new QPushButton(QCoreApplication::translate("Tarnok", "Копировать адрес"), this);
    copy_->setObjectName(QStringLiteral("CommandCopyAddress"));
    copy_->setGeometry(pxRect(180, 1020, 1875, 315));
    connect(copy_, &QPushButton::clicked, this, &PortMapView::copy);
    outcome_ = new QLabel(this);
    outcome_->setObjectName(QStringLiteral("LabelPortMap"));
    outcome_->setGeometry(pxRect(180, 1440, 4035, 975));
    outcome_->setWordWrap(true);
    outcome_->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    // Left to itself the label would guess whether its text is markup; as plain text, the line
    // breaks joined in showOutcome() stay line breaks.
    outcome_->setTextFormat(Qt::PlainText);
    hide();
}

void PortMapView::showAsking(const QString& localAddress) {
    local_->setText(localAddress);
    internet_->clear();
    copy_->setEnabled(false);
    outcome_->setText(
        QCoreApplication::translate("Tarnok", "Запрос к роутеру о перенаправлении порта..."));
}

void PortMapView::showOutcome(const PortMapOutcome* outcome, const QStringList& ipv6, int port) {
    QString address;
    // A forwarded address wins and carries the router's external port, which may differ from the
    // game's: 50123 outside for 40000 here shows 50123. Failing that, the first IPv6 address is
    // used with the game's own port, in brackets because the address itself contains colons.
    if (outcome && outcome->result == PortMapResult::Forwarded &&
        !outcome->externalAddress.isEmpty())
        address = QStringLiteral("%1:%2").arg(outcome->externalAddress).arg(outcome->externalPort);
    else if (!ipv6.isEmpty())
        address = QStringLiteral("[%1]:%2").arg(ipv6.first()).arg(port);
    internet_->setText(address);
    // Brings the start of a long address into view; false leaves nothing selected.
    internet_->home(false);
    copy_->setEnabled(!address.isEmpty());
    QStringList lines;
    lines << (outcome ? PortMapText(*outcome)
                      : QCoreApplication::translate("Tarnok",
                                                    "Запрос к роутеру о перенаправлении порта..."));
    if (const QString v6 = GlobalIPv6Text(ipv6, port); !v6.isEmpty()) lines << v6;
    outcome_->setText(lines.join(u'\n'));
}

QString PortMapView::internetAddress() const {
    return internet_->text();
}

void PortMapView::copy() {
    // An empty address must not wipe what the person has in the clipboard.
    if (const QString address = internetAddress(); !address.isEmpty())
        QGuiApplication::clipboard()->setText(address);
}

} // namespace tarnok
