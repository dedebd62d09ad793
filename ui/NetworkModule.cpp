#include "NetworkModule.h"

#include "net/NetworkPresence.h"

#include <QFileInfo>
#include <QLibrary>

namespace tarnok {

namespace {

// The module stays loaded for the rest of the run (QLibrary unloads only when
// asked to): the services' code, and that of every backend made, is in it.
class LoadedModule {
public:
    explicit LoadedModule(const QString& path) : library_(path) {}

    const NetworkServices& services() {
        if (tried_) return services_;
        tried_ = true;
        if (auto get =
                reinterpret_cast<GetNetworkServices>(library_.resolve(GetNetworkServicesSymbol)))
            get(&services_);
        else // the person is told in the window; this says why, for whoever installed it
            qWarning("Tarnok: no network module: %s", qPrintable(library_.errorString()));
        return services_;
    }

private:
    QLibrary library_;
    bool tried_ = false;
    NetworkServices services_;
};

} // namespace

NetworkServices networkFromModule(const QString& path) {
    auto module = std::make_shared<LoadedModule>(path);
    NetworkServices s;
    s.makeBackend = [module](LinkEvents events) -> std::unique_ptr<LinkBackend> {
        const NetworkServices& real = module->services();
        return real.makeBackend ? real.makeBackend(std::move(events)) : nullptr;
    };
    // Presence is the system's answer and the module file being there: asking
    // does not load the module.
    s.present = [path] { return QFileInfo::exists(path) && NetworkPresent(); };
    s.localAddress = [module] {
        const NetworkServices& real = module->services();
        return real.localAddress ? real.localAddress() : QStringLiteral("127.0.0.1");
    };
    s.makeDiscovery = [module]() -> std::unique_ptr<DiscoveryBackend> {
        const NetworkServices& real = module->services();
        return real.makeDiscovery ? real.makeDiscovery() : nullptr;
    };
    s.makePortMapper = [module](PortMapEvents events) -> std::unique_ptr<PortMapBackend> {
        const NetworkServices& real = module->services();
        return real.makePortMapper ? real.makePortMapper(std::move(events)) : nullptr;
    };
    return s;
}

} // namespace tarnok
