// The network parameters panel "Параметры сети": my name, both addresses, the
// role and "Соединение...".
#pragma once

#include "Panel.h"
#include "net/Discovery.h"

#include <cstdint>
#include <vector>

class QCompleter;
class QLineEdit;
class QLabel;
class QStandardItemModel;
class QPushButton;
class QRadioButton;

namespace tarnok {

class NetParamPanel : public Panel {
    Q_OBJECT
public:
    explicit NetParamPanel(QWidget* parent);

    QLineEdit* nameBox() const { return name_; }            // TextMeName(0)
    QLineEdit* myAddressBox() const { return ipMe_; }       // TextIPMe
    QLineEdit* adverAddressBox() const { return ipAdver_; } // TextIPAdver
    QRadioButton* serverOption() const { return server_; }  // OptionServer(0)
    QRadioButton* clientOption() const { return client_; }  // OptionServer(1)
    QPushButton* connectButton() const { return connect_; } // CommandConnection

    bool isServer() const;
    void setServer(bool server);
    QString adverAddress() const;
    void setAdverAddress(const QString& address);
    // The adversary's address box and its caption show for the client only;
    // setting the role shows or hides them.
    void showAdverAddress(bool shown);

    // The games heard on the local network, offered in a list that opens from
    // the adversary's address box (Down, or a click in the box) and filters as
    // the person types; choosing one fills in its address.
    void offerGames(const std::vector<HeardGame>& games);
    // The list as offered: "name — address" per game.
    QStringList offeredGames() const;
    // The port the chosen game announced, while the box holds its address; 0
    // when the box holds anything else (the stored port is then used).
    std::uint16_t chosenPort() const;

signals:
    void connectClicked();
    void roleChanged(bool server);
    void shownChanged(bool shown);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    QLineEdit* name_ = nullptr;
    QLineEdit* ipMe_ = nullptr;
    QLineEdit* ipAdver_ = nullptr;
    QLabel* ipAdverCaption_ = nullptr;
    QRadioButton* server_ = nullptr;
    QRadioButton* client_ = nullptr;
    QPushButton* connect_ = nullptr;
    QStandardItemModel* offered_ = nullptr;
    QCompleter* completer_ = nullptr;
    std::vector<HeardGame> games_;
    QString chosenAddress_;
    std::uint16_t chosenPort_ = 0;
};

} // namespace tarnok
