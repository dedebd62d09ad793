// The menu "Справка": the help file and the About box.
#include "AboutDialog.h"
#include "Dialogs.h"
#include "FormMain.h"
#include "HelpFile.h"
#include "Language.h"
#include "Toolkit.h"

#include <QCoreApplication>

namespace tarnok {

void FormMain::showHelp() {
    const QString baseDir = QCoreApplication::applicationDirPath();
    // The stored setting is resolved with the program's folder and the current language; the
    // opening and the message both use that result.
    const QString setting =
        helpSettingFor(g_.Set.AppHelpFile, baseDir, currentLanguage() == Language::English);
    const HelpOutcome outcome = openHelpFile(setting, baseDir, desktopOpener());
    const QString message = helpMessage(outcome, setting);
    // An empty message leaves nothing to tell, so commands are held only when a box follows.
    if (message.isEmpty()) return;
    const CommandQueue::Busy busy = controller_.holdCommands();
    dialogs().inform(this, message, BoxIcon::Exclamation);
}

void FormMain::showAbout() {
    AboutDialog box(this);
    box.move(centredOver(this, box.size()));
    // Must stay a named local: the hold lasts as long as this object, here until the box has run.
    const CommandQueue::Busy busy = controller_.holdCommands();
    aboutRunner()(box);
}

} // namespace tarnok
