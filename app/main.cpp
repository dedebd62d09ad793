// Tarnok: naval battle on two 10 x 10 seas.
#include "Icon.h"
#include "core/Random.h"
#include "settings/SettingsFile.h"
#include "ui/FormMain.h"
#include "ui/Language.h"
#include "ui/NetworkModule.h"
#include "ui/ScreenReaderPrefs.h"
#include "ui/Toolkit.h"

#include <QApplication>
#include <QDir>
#include <QScreen>
#include <QSettings>
#include <QSocketNotifier>
#include <QTimer>

#include <csignal>
#include <cstdio>
#include <unistd.h>

namespace {

// SIGTERM (a log-off, a shutdown), SIGHUP (the terminal closed) and SIGINT
// (Ctrl+C in the terminal) reach the event loop through a pipe, so that the
// settings are written before the program ends.
int termPipe[2] = {-1, -1};

void onTerm(int) {
    const char b = 1;
    [[maybe_unused]] const auto n = ::write(termPipe[1], &b, 1);
}

} // namespace

int main(int argc, char** argv) {
    tarnok::prepareToolkit();
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Tarnok"));
    const QDir appDir(QCoreApplication::applicationDirPath());
    // The window's language: --language ru|en, else the locale's.
    const auto option = tarnok::languageFromArguments(QCoreApplication::arguments());
    if (!option.error.isEmpty()) {
        std::fprintf(stderr, "Tarnok: %s\n", qPrintable(option.error));
        return 2;
    }
    const auto language = option.language.value_or(tarnok::languageFromEnvironment());
    const QString translations = appDir.filePath(QStringLiteral("translations"));
    // The game still plays with what could be loaded; whoever started it is told.
    if (!tarnok::installLanguage(language, translations))
        std::fprintf(stderr, "Tarnok: the %s translation could not be loaded from %s\n",
                     qPrintable(tarnok::languageCode(language)), qPrintable(translations));
    tarnok::installToolkitStyle();
    tarnok::SeedRandomFromClock();
    tarnok::AppServices services;
#ifdef TARNOK_PER_USER_SETTINGS
    // Installed for every user: each keeps a settings file of their own.
    services.settings = tarnok::perUserSettingsFile();
#else
    services.settings = tarnok::locateSettingsFile();
#endif
    services.realSound = true;
    services.rememberWindow = true;
    services.soundDir = appDir.filePath(QStringLiteral("Sound"));
    services.soundModule = appDir.filePath(QStringLiteral("libtarnok_sound.so"));
    // Qt Network is loaded with the network module, when a network game first needs it.
    services.network =
        tarnok::networkFromModule(appDir.filePath(QStringLiteral("libtarnok_network.so")));
    // Choices beyond the settings file's 48 lines, kept per user.
    services.optionsPath = QSettings(QSettings::IniFormat, QSettings::UserScope,
                                     QStringLiteral("Tarnok"), QStringLiteral("options"))
                               .fileName();
    // Up and Down on a sea read one cell under Orca too (see ScreenReaderPrefs.h);
    // done before the window appears, since Orca reads them when it does.
    tarnok::presetOrcaAppPrefs(tarnok::orcaPrefsDir(), QApplication::applicationName());
    tarnok::FormMain window(nullptr, services);
    // The loss of the application's activation cuts a drag short.
    QObject::connect(&app, &QGuiApplication::applicationStateChanged, &window,
                     [&window](Qt::ApplicationState state) {
                         if (state != Qt::ApplicationActive) window.appDeactivated();
                     });
    // Open centred on the screen: placed before it is shown, so that the window
    // is created there and never moves after it has appeared.
    if (const QScreen* screen = window.screen()) {
        const QRect area = screen->availableGeometry();
        const QRect frame = window.frameGeometry();
        window.move(area.center() - QPoint(frame.width() / 2, frame.height() / 2));
    }
    // Or as it was left: its size, zoom and place on its screen.
    window.sizing().restore();
    window.show();
    if (::pipe(termPipe) == 0) {
        auto* notifier = new QSocketNotifier(termPipe[0], QSocketNotifier::Read, &app);
        QObject::connect(notifier, &QSocketNotifier::activated, &app, [&window, &app] {
            window.saveSettings();
            app.quit();
        });
        struct sigaction sa {};
        sa.sa_handler = onTerm;
        sigemptyset(&sa.sa_mask);
        for (const int sig : {SIGTERM, SIGHUP, SIGINT}) {
            // A signal ignored by whoever started the game (nohup, a background
            // job of a script) stays ignored.
            struct sigaction old {};
            if (sigaction(sig, nullptr, &old) == 0 && old.sa_handler == SIG_IGN) continue;
            sigaction(sig, &sa, nullptr);
        }
    }
    // The icon is decoded in all its sizes for the window manager: after the
    // first paint, so that it does not hold the window back.
    window.afterFirstPaint([] { QApplication::setWindowIcon(tarnok::applicationIcon()); });
    return app.exec();
}
