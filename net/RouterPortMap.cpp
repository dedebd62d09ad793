/*
 * Adapts a PortMapper to the PortMapBackend interface: calls pass straight down to the mapper, and
 * its three signals come back up through the callbacks given at construction.
 */
#include "RouterPortMap.h"

#include "PortMapper.h"

namespace tarnok {

namespace {

class RouterPortMap : public PortMapBackend {
public:
    explicit RouterPortMap(PortMapEvents events) : events_(std::move(events)) {
        // The lambdas capture this with no context object, which holds because the sender is a
        // member and its connections end with it; an empty callback is skipped.
        QObject::connect(&mapper_, &PortMapper::finished, [this](const PortMapOutcome& o) {
            if (events_.finished) events_.finished(o);
        });
        QObject::connect(&mapper_, &PortMapper::removed, [this](bool confirmed) {
            if (events_.removed) events_.removed(confirmed);
        });
        QObject::connect(&mapper_, &PortMapper::globalIPv6, [this](const QStringList& a) {
            if (events_.globalIPv6) events_.globalIPv6(a);
        });
    }
    ~RouterPortMap() override {
        // The mapper's own destructor removes the forwarding; nothing is told.
        mapper_.disconnect();
    }

    void start(std::uint16_t port) override { mapper_.start(port); }
    void stop() override { mapper_.stop(); }
    bool active() const override { return mapper_.active(); }

private:
    PortMapEvents events_;
    // Declared after events_, so it is destroyed first, while the callbacks still exist.
    PortMapper mapper_;
};

} // namespace

std::unique_ptr<PortMapBackend> makeRouterPortMapper(PortMapEvents events) {
    return std::make_unique<RouterPortMap>(std::move(events));
}

} // namespace tarnok
