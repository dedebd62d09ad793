#include "NetworkModule.h"

#include <QLibrary>

namespace tarnok {

namespace {

// The module stays loaded for the rest of the run: the services' code is in it.
class LoadedModule {
public:
    explicit LoadedModule(QString path) : path_(std::move(path)) {}

    const NetworkServices& services() {
        if (tried_) return services_;
        tried_ = true;
        auto* library = new QLibrary(path_); // never unloaded
        if (auto get =
                reinterpret_cast<GetNetworkServices>(library->resolve(GetNetworkServicesSymbol)))
            get(&services_);
        return services_;
    }

private:
    QString path_;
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
    s.present = [module] {
        const NetworkServices& real = module->services();
        return real.present && real.present();
    };
    s.localAddress = [module] {
        const NetworkServices& real = module->services();
        return real.localAddress ? real.localAddress() : QStringLiteral("127.0.0.1");
    };
    return s;
}

} // namespace tarnok
