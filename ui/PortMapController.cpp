/*
 * Drives one port forwarding from the moment the server listens until it is no longer needed.
 * listening() starts the backend, whose two callbacks store their answers and redraw the view in
 * whichever order they come. Changes of the link lead to review(), put off to the next turn of the
 * event loop, which hides the view once listening is over and stops the backend when the link or
 * the game has ended.
 */
#include "PortMapController.h"

#include <QSettings>
#include <QTimer>

namespace tarnok {

namespace {

const QString WantedKey = QStringLiteral("Network/PortForwarding");

} // namespace

PortMapController::PortMapController(GameState& g, NetworkGame& net, const NetworkServices& network,
                                     QString optionsPath, QWidget* viewParent)
    : g_(g), net_(net), network_(network), optionsPath_(std::move(optionsPath)),
      viewParent_(viewParent) {
    if (!optionsPath_.isEmpty())
        wanted_ = QSettings(optionsPath_, QSettings::IniFormat).value(WantedKey, true).toBool();
    // Listening stops (a close) or the client came: after the link has changed.
    connect(&net_, &NetworkGame::waitOver, this,
            [this] { QTimer::singleShot(0, this, &PortMapController::review); });
}

// The backend's destructor removes the forwarding, waiting for the router a
// bounded time.
PortMapController::~PortMapController() = default;

void PortMapController::setWanted(bool wanted) {
    wanted_ = wanted;
    // With no file the choice still holds, but only as long as this object lives.
    if (optionsPath_.isEmpty()) return;
    QSettings options(optionsPath_, QSettings::IniFormat);
    options.setValue(WantedKey, wanted);
    options.sync();
}

void PortMapController::listening(quint16 port, const QString& localAddress, QPoint at) {
    if (!backend_ && network_.makePortMapper) {
        PortMapEvents events;
        events.finished = [this](const PortMapOutcome& o) { answered(o); };
        events.globalIPv6 = [this](const QStringList& a) { ipv6Found(a); };
        backend_ = network_.makePortMapper(std::move(events));
    }
    if (!backend_) return;
    if (!linkWatched_) {
        linkWatched_ = true;
        connect(&net_.link(), &Link::disconnected, this,
                [this] { QTimer::singleShot(0, this, &PortMapController::review); });
    }
    port_ = port;
    // The answers of an earlier run go before the new one starts, so that show() cannot pair an
    // old address with the new port.
    outcome_.reset();
    ipv6_.clear();
    played_ = false;
    backend_->start(port);
    if (!view_) view_ = new PortMapView(viewParent_);
    view_->move(at);
    view_->showAsking(localAddress);
    view_->show();
    view_->raise();
}

void PortMapController::answered(const PortMapOutcome& outcome) {
    outcome_ = outcome;
    show();
}

void PortMapController::ipv6Found(const QStringList& addresses) {
    ipv6_ = addresses;
    show();
}

void PortMapController::show() {
    // A null outcome tells the view that the router has not answered yet, though IPv6 addresses
    // may already be known.
    if (view_) view_->showOutcome(outcome_ ? &*outcome_ : nullptr, ipv6_, port_);
}

void PortMapController::review() {
    if (!forwarding()) return;
    const LinkState state = net_.link().state();
    if (state != LinkState::Listening) hideView();
    if (g_.gameMode == GameMode::Network) played_ = true;
    const bool linked =
        state == LinkState::Listening || state == LinkState::Connected || net_.restoring();
    // Needs played_: a client just connected, with the game not yet begun, is also outside Network
    // mode and must keep the forwarding. Once a game was seen, leaving that mode stops it even
    // while the link is still Connected.
    const bool ended = played_ && g_.gameMode != GameMode::Network;
    if (linked && !ended) return;
    stop();
}

void PortMapController::stop() {
    hideView();
    if (backend_) backend_->stop();
}

void PortMapController::hideView() {
    if (view_) view_->hide();
}

} // namespace tarnok
