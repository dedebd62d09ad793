/*
 * Reports to the script that runs the program and leads a window into a network game through its
 * controls: openNetworkPanel first, then connectAsClient on the client's side, then
 * waitForNetworkGame.
 */
#include "WindowProcess.h"

#include "UiFixture.h"

#include <QCoreApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QtTest>

#include <cstdio>

namespace tarnok::test {

void say(const QString& key, const QString& value) {
    std::fputs(qPrintable(key + QStringLiteral(": ") + value + u'\n'), stdout);
    // Output to a pipe is buffered; without the flush the script could wait for a line already
    // printed.
    std::fflush(stdout);
}

int fail(const char* what) {
    std::fprintf(stderr, "%s: %s\n", qPrintable(QCoreApplication::applicationName()), what);
    return 1;
}

void openNetworkPanel(FormMain& w, int port, const QString& name) {
    w.state().Set.LocalPortNum = port;
    w.newNetworkGame();
    w.findChild<QLineEdit*>(QStringLiteral("TextMeName(0)"))->setText(name);
}

void connectAsClient(FormMain& w, const QString& address) {
    QTest::mouseClick(w.findChild<QRadioButton*>(QStringLiteral("OptionServer(1)")),
                      Qt::LeftButton);
    auto* box = w.findChild<QLineEdit*>(QStringLiteral("TextIPAdver"));
    // Typing inserts into the existing text, so an address left there would mix with the new one.
    box->clear();
    typeText(box, address);
    click(w.findChild<QPushButton*>(QStringLiteral("CommandConnection")));
}

bool waitForNetworkGame(FormMain& w) {
    return QTest::qWaitFor(
        [&] { return w.state().gameMode == GameMode::Network && w.state().gameOn; }, 20000);
}

} // namespace tarnok::test
