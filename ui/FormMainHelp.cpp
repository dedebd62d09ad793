// The menu "Справка": the help file and the About box.
#include "AboutDialog.h"
#include "Dialogs.h"
#include "FormMain.h"
#include "HelpFile.h"
#include "Toolkit.h"

#include <QCoreApplication>

namespace tarnok {

void FormMain::showHelp() {
    const QString setting = g_.Set.AppHelpFile;
    const HelpOutcome outcome =
        openHelpFile(setting, QCoreApplication::applicationDirPath(), desktopOpener());
    const QString message = helpMessage(outcome, setting);
    if (message.isEmpty()) return;
    CommandQueue::Busy busy(queue_);
    dialogs().inform(this, message, BoxIcon::Exclamation);
}

void FormMain::showAbout() {
    AboutDialog box(this);
    box.move(centredOver(this, box.size()));
    CommandQueue::Busy busy(queue_);
    aboutRunner()(box);
}

} // namespace tarnok
