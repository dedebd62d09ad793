// Tarnok: naval battle on two 10 x 10 seas.
#include "core/Random.h"
#include "ui/FormMain.h"
#include "ui/Toolkit.h"

#include <QApplication>
#include <QScreen>

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Tarnok"));
    tarnok::installToolkitTranslation();
    tarnok::SeedRandomFromClock();
    tarnok::FormMain window;
    window.show();
    // Open centred on the screen.
    if (const QScreen* screen = window.screen()) {
        const QRect area = screen->availableGeometry();
        const QRect frame = window.frameGeometry();
        window.move(area.center() - QPoint(frame.width() / 2, frame.height() / 2));
    }
    return app.exec();
}
