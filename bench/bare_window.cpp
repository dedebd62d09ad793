// The floor for the game's start-up: a Qt Widgets window with one label, no
// settings, no sound and no game state. bench/startup.sh times both.
#include <QApplication>
#include <QLabel>

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QLabel label(QStringLiteral("Тарнок"));
    label.setWindowTitle(QStringLiteral("Тарнок"));
    label.setAlignment(Qt::AlignCenter);
    label.resize(320, 200);
    label.show();
    return app.exec();
}
