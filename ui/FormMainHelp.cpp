// The menu "Справка": the help file and the About box.
#include "AboutDialog.h"
#include "Dialogs.h"
#include "FormMain.h"
#include "HelpFile.h"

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
    // Centred over the window, frame on frame: the box's frame is taken to be as
    // thick as the window's, since the same window manager draws both.
    const QRect outer = frameGeometry();
    const QRect inner = geometry();
    const QMargins frame(inner.left() - outer.left(), inner.top() - outer.top(),
                         outer.right() - inner.right(), outer.bottom() - inner.bottom());
    const QSize boxOuter = box.size().grownBy(frame);
    box.move(outer.center() - QPoint(boxOuter.width() / 2, boxOuter.height() / 2));
    CommandQueue::Busy busy(queue_);
    aboutRunner()(box);
}

} // namespace tarnok
