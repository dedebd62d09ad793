// The network panel's wiring: the panel made on first use, the games heard on
// the local network offered by its address box, the connect click and the
// client's attempt to reach its server, and the panel coming back when the
// attempt fails; the server's forwarding on the router (PortMapController).
#pragma once

#include "NetParamPanel.h"
#include "PortMapController.h"
#include "core/GameState.h"
#include "net/ConnectionAttempt.h"
#include "net/LanLobby.h"
#include "net/NetworkGame.h"

#include <QObject>

#include <functional>
#include <memory>

class QPushButton;

namespace tarnok {

class NetPanelController : public QObject {
    Q_OBJECT
public:
    // What the panel asks of the window around it.
    struct Window {
        QWidget* parent = nullptr;                // the panel's place
        std::function<void(NetParamPanel&)> made; // a panel just made takes its place
        std::function<void(const QString&)> inform;
        std::function<void()> render;
        std::function<void()> placeFocus;
        std::function<void(QPushButton*)> setDefaultButton;
        // Something of a game is shown: the seas or the Admirals table.
        std::function<bool()> gameShown;
    };

    // `optionsPath`: the per-user configuration, where the forwarding's
    // choice is kept.
    NetPanelController(GameState& g, NetworkGame& net, const NetworkServices& network,
                       QString settingsPath, QString optionsPath, Window window);
    ~NetPanelController() override;

    NetParamPanel& panel();
    NetParamPanel* madePanel() const { return panel_; }
    bool shown() const { return panel_ && panel_->isVisible(); }
    bool isServer() const { return panel_ && panel_->isServer(); }
    LanLobby& lobby() { return lobby_; }
    // The client's attempt to reach the server, made on the first one.
    ConnectionAttempt& attempt();
    // A client still trying to reach its server stops.
    void stopAttempt();

    // The panel opens for a new network game, centred, with the name typed in.
    void open();
    // The window waits for the attempt: the panel is gone and no game is shown.
    bool awaitingConnection() const;
    // Escape while the window waits: the client's attempt stops; true when it did.
    bool cancelAttempt();
    // The attempt ended: the panel comes back as the person left it.
    void showAgain();
    void hide();
    // The game's phase or effect changed: a network game that ended takes its
    // forwarding with it.
    void gameChanged() { portMap_.review(); }
    PortMapController& portMap() { return portMap_; }

private:
    void connectClick();
    void connectionFailed(const QString& text);
    void roleChanged(bool server);
    void offersChanged();
    void offerChosen(const QString& label);

    GameState& g_;
    NetworkGame& net_;
    const NetworkServices& network_;
    QString settingsPath_;
    Window window_;
    // The games on the LAN for the panel; it announces net_ while it waits.
    LanLobby lobby_;
    NetParamPanel* panel_ = nullptr;
    // The game chosen from the heard ones: its address connects to its port.
    QString offeredAddress_;
    quint16 offeredPort_ = 0;
    std::unique_ptr<ConnectionAttempt> attempt_;
    PortMapController portMap_;
};

} // namespace tarnok
