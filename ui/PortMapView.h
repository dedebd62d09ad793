// What the server shows while it waits for its client with the router asked to
// forward its port: this machine's address, the address a partner on the
// internet types, a button that copies it, and what the router did.
#pragma once

#include "Panel.h"
#include "net/PortMapOutcome.h"

class QLabel;
class QLineEdit;
class QPushButton;

namespace tarnok {

class PortMapView : public Panel {
    Q_OBJECT
public:
    explicit PortMapView(QWidget* parent);

    QLineEdit* localBox() const { return local_; }       // TextIPMeLocal
    QLineEdit* internetBox() const { return internet_; } // TextIPInternet
    QPushButton* copyButton() const { return copy_; }    // CommandCopyAddress
    QLabel* outcomeLabel() const { return outcome_; }    // LabelPortMap

    // The router is being asked.
    void showAsking(const QString& localAddress);
    // What the router made of it and this machine's global IPv6 addresses,
    // for the game's `port`.
    void showOutcome(const PortMapOutcome* outcome, const QStringList& ipv6, int port);
    // The address a partner on the internet types; empty while none is known.
    QString internetAddress() const;

private:
    void copy();

    QLineEdit* local_ = nullptr;
    QLineEdit* internet_ = nullptr;
    QPushButton* copy_ = nullptr;
    QLabel* outcome_ = nullptr;
};

} // namespace tarnok
