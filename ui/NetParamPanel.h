// The network parameters panel "Параметры сети": my name, both addresses, the
// role, "Соединение..." and, below them, the server's choice to have the home
// router forward its port.
#pragma once

#include "Panel.h"

class QCheckBox;
class QCompleter;
class QLineEdit;
class QStringListModel;
class QLabel;
class QMouseEvent;
class QPushButton;
class QRadioButton;

namespace tarnok {

class NetParamPanel : public Panel {
    Q_OBJECT
public:
    explicit NetParamPanel(QWidget* parent);

    // The height of the part above the forwarding's box: the panel is centred
    // by it, so the controls above stay where they always stood.
    static constexpr double UpperHeight = 2175;

    QLineEdit* nameBox() const { return name_; }            // TextMeName(0)
    QLineEdit* myAddressBox() const { return ipMe_; }       // TextIPMe
    QLineEdit* adverAddressBox() const { return ipAdver_; } // TextIPAdver
    QRadioButton* serverOption() const { return server_; }  // OptionServer(0)
    QRadioButton* clientOption() const { return client_; }  // OptionServer(1)
    QPushButton* connectButton() const { return connect_; } // CommandConnection
    QCheckBox* forwardBox() const { return forward_; }      // CheckPortForward

    bool isServer() const;
    void setServer(bool server);
    QString adverAddress() const;
    void setAdverAddress(const QString& address);
    // The adversary's address box and its caption show for the client only;
    // setting the role shows or hides them.
    void showAdverAddress(bool shown);
    // The games heard on the local network, offered in a list that opens from
    // the address box (Down, or as the person types); typing works as before.
    void setOffers(const QStringList& labels);
    QStringList offers() const;
    // The server's choice to forward its port on the router. The box shows it
    // for the server; for the client it is off and disabled, and the choice
    // stays as it was.
    bool forwardingWanted() const { return forwardWanted_; }
    void setForwardingWanted(bool wanted);
    // On for the server with the choice on.
    bool forwarding() const;
    QCompleter* offerList() const { return offerList_; }

signals:
    void connectClicked();
    void roleChanged(bool server);
    // An offered game chosen from the list, by its label.
    void offerChosen(const QString& label);
    // The person changed the forwarding's box.
    void forwardingChosen(bool wanted);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void fitOfferList();
    // A press on the open list's window outside the list: closes it and hands
    // the press on; true when it was outside.
    bool pressOutsideOfferList(QMouseEvent* press);
    void showForwarding();

    QLineEdit* name_ = nullptr;
    QLineEdit* ipMe_ = nullptr;
    QLineEdit* ipAdver_ = nullptr;
    QLabel* ipAdverCaption_ = nullptr;
    QRadioButton* server_ = nullptr;
    QRadioButton* client_ = nullptr;
    QPushButton* connect_ = nullptr;
    QCheckBox* forward_ = nullptr;
    bool forwardWanted_ = true;
    QStringListModel* offerModel_ = nullptr;
    QCompleter* offerList_ = nullptr;
    bool fitting_ = false;
};

} // namespace tarnok
