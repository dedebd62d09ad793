// The server's forwarding on the home router, from the network panel's box to
// the router and back: the choice remembered in the per-user configuration,
// the router asked once the server listens after "Соединение...", what it did
// shown while the server waits, and the forwarding removed when listening
// stops, when the network game ends and at exit (the backend's destructor).
#pragma once

#include "PortMapView.h"
#include "core/GameState.h"
#include "net/NetworkGame.h"

#include <QObject>
#include <QStringList>

#include <memory>
#include <optional>

namespace tarnok {

class PortMapController : public QObject {
    Q_OBJECT
public:
    // `optionsPath`: the per-user configuration (QSettings, INI); none when empty.
    PortMapController(GameState& g, NetworkGame& net, const NetworkServices& network,
                      QString optionsPath, QWidget* viewParent);
    ~PortMapController() override;

    // The person's choice, on until they turn it off.
    bool wanted() const { return wanted_; }
    void setWanted(bool wanted);

    // The server listens on `port`: the router is asked in the background and
    // the view shows at `at` until the client comes. Nothing without a router
    // backend.
    void listening(quint16 port, const QString& localAddress, QPoint at);
    // The forwarding goes once the server no longer listens or plays.
    void review();
    void hideView();
    // Between the router asked and the forwarding removed.
    bool forwarding() const { return backend_ && backend_->active(); }
    PortMapView* view() const { return view_; }

private:
    void answered(const PortMapOutcome& outcome);
    void ipv6Found(const QStringList& addresses);
    void show();
    void stop();

    GameState& g_;
    NetworkGame& net_;
    const NetworkServices& network_;
    QString optionsPath_;
    QWidget* viewParent_;
    bool wanted_ = true;
    std::unique_ptr<PortMapBackend> backend_;
    PortMapView* view_ = nullptr;
    quint16 port_ = 0;
    std::optional<PortMapOutcome> outcome_;
    QStringList ipv6_;
    bool linkWatched_ = false;
    // The network game this forwarding serves has begun.
    bool played_ = false;
};

} // namespace tarnok
