/*
 * Runs the two help commands as free functions without state of their own; each takes the hold on
 * the controller's commands just before its box runs and keeps it in a local until the function
 * returns.
 */
#include "HelpMenu.h"

#include "AboutDialog.h"
#include "Dialogs.h"
#include "HelpFile.h"
#include "Language.h"
#include "Toolkit.h"

#include <QCoreApplication>

namespace tarnok {

void showHelp(QWidget* window, const Settings& settings, GameController& controller) {
    const QString baseDir = QCoreApplication::applicationDirPath();
    const QString setting =
        helpSettingFor(settings.AppHelpFile, baseDir, currentLanguage() == Language::English);
    const HelpOutcome outcome = openHelpFile(setting, baseDir, desktopOpener());
    const QString message = helpMessage(outcome, setting);
    // An empty message stands for Ok, so success shows no box and takes no hold.
    if (message.isEmpty()) return;
    const CommandQueue::Busy busy = controller.holdCommands();
    dialogs().inform(window, message, BoxIcon::Exclamation);
}

void showAbout(QWidget* window, GameController& controller) {
    AboutDialog box(window);
    box.move(centredOver(window, box.size()));
    const CommandQueue::Busy busy = controller.holdCommands();
    aboutRunner()(box);
}

} // namespace tarnok
