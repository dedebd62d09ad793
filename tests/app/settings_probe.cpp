// The game's start-up and shut-down around its settings file, run as a person
// would run the game: the file is found from this executable's own path (beside
// it, or per user when its folder cannot be written), read and applied by the
// real window, and written when the window closes. Message boxes are printed
// on standard output instead of shown, then what the window holds:
//
//   box: <text>          each message box, in order, line breaks as spaces
//   name: <CurName>      the name in the person's panel
//   level: <0..2>        the level that carries the check mark
//   admiral: <row 1>     the name in the first row of the Admirals table
//
// An argument 0..2 chooses that level in the Options menu before the window
// is closed, as a change the session should keep.
#include "settings/SettingsFile.h"
#include "ui/Dialogs.h"
#include "ui/FormMain.h"

#include <QAction>
#include <QApplication>
#include <QTextStream>

#include <cstdio>

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Tarnok"));
    QTextStream out(stdout);
    tarnok::dialogs().inform = [&out](QWidget*, const QString& text, tarnok::BoxIcon) {
        out << "box: " << QString(text).replace(QLatin1Char('\n'), QLatin1Char(' ')) << Qt::endl;
    };
    tarnok::dialogs().askYesNo = [&out](QWidget*, const QString& text) {
        out << "question: " << text << Qt::endl;
        return true;
    };
    tarnok::AppServices services;
    services.settings = tarnok::locateSettingsFile();
    tarnok::FormMain window(nullptr, services);
    const QString level = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QString();
    window.show();
    // After the start-up's own deferred work, which may tell the person something.
    window.afterFirstPaint([&] {
        const tarnok::GameState& g = window.state();
        out << "name: " << g.Set.CurName << Qt::endl;
        out << "level: " << static_cast<int>(g.Set.level) << Qt::endl; // the item's index
        out << "admiral: " << g.LiderName[1] << Qt::endl;
        if (!level.isEmpty())
            if (QAction* item =
                    window.findChild<QAction*>(QStringLiteral("MnuViewLevel1(%1)").arg(level)))
                item->trigger();
        window.close();
    });
    return app.exec();
}
