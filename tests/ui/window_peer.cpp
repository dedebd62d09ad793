// A second player's window in a process of its own, so that its language is
// its own: it joins a network game on loopback as the client, places its fleet
// with "Авто" and "Готово", and shoots whenever its turn comes — at the fleet
// it was sent to win, into open water to lose. At the end it prints what it
// shows, one "key: value" a line.
//
// Played fair, neither window learns the other's fleet before the end: the
// peer says its own on its output ("fleet: " and thirty digits) once placed,
// and reads the other's from its input, a line of the same kind, as a tester
// who sees both screens would tell it; to lose, the other's sea as its screen
// reader reads it will do ("sea: " and a hundred digits, 1 a ship cell): it
// wounds a ship and sinks a one-cell ship there, then shoots into open water.
//
//   window_peer ru|en PORT NAME win|lose
#include "UiFixture.h"
#include "WindowProcess.h"
#include "net/Protocol.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QtTest>

#include <memory>
#include <poll.h>
#include <unistd.h>
#include <vector>

using namespace tarnok;
using namespace tarnok::test;

namespace {

// A whole line heard on the input, else nothing yet: the other window's
// fleet ("fleet: " and thirty digits) or its sea as a screen reader reads it
// ("sea: " and a hundred digits, 1 a ship cell).
QByteArray heardLine() {
    static QByteArray line;
    pollfd in{STDIN_FILENO, POLLIN, 0};
    while (poll(&in, 1, 0) > 0 && (in.revents & POLLIN)) {
        char c = 0;
        if (read(STDIN_FILENO, &c, 1) != 1) break;
        if (c != '\n') {
            line += c;
            continue;
        }
        QByteArray whole = line;
        line.clear();
        return whole;
    }
    return {};
}

// Where a partner that is to lose shoots first on the other window's sea as
// read, so that its person hears each kind of result: a cell of a ship longer
// than one (a wound), then a ship of one cell (a sinking); open water after.
std::vector<int> firstAims(const QByteArray& sea) {
    const auto ship = [&](int row, int col) {
        return row >= 0 && row < 10 && col >= 0 && col < 10 && sea[row * 10 + col] == '1';
    };
    int wound = -1;
    int sinking = -1;
    for (int cell = 0; cell < CellCount; ++cell) {
        const int row = cell / 10;
        const int col = cell % 10;
        if (!ship(row, col)) continue;
        const bool alone = !ship(row - 1, col) && !ship(row + 1, col) && !ship(row, col - 1) &&
                           !ship(row, col + 1);
        if (alone && sinking < 0) sinking = cell;
        if (!alone && wound < 0) wound = cell;
    }
    std::vector<int> aims;
    for (const int cell : {wound, sinking})
        if (cell >= 0) aims.push_back(cell);
    return aims;
}

} // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    const QStringList args = QCoreApplication::arguments();
    if (args.size() != 5) return fail("usage: window_peer ru|en PORT NAME win|lose");
    const auto language = languageFromCode(args[1]);
    if (!language || !useLanguage(*language)) return fail("no such language");
    const bool win = args[4] == u"win";

    Ui ui(11);
    if (!ui.open()) return fail("the window did not open");
    FormMain& w = ui.w();
    quiet(w);
    openNetworkPanel(w, args[2].toInt(), args[3]);
    connectAsClient(w, QStringLiteral("127.0.0.1"));
    if (!waitForNetworkGame(w)) return fail("no connection");
    if (!autoAndReady(w)) return fail("the fleet was not placed");
    say(QStringLiteral("fleet"), fleetText(w.state().Me));
    std::unique_ptr<AdverFleetTold> told;
    QByteArray sea; // the other window's sea as read: enough to miss, not to win
    std::vector<int> aims;
    QElapsedTimer clock;
    clock.start();
    while (w.state().gameMode != GameMode::None && clock.elapsed() < 60000) {
        if (!told && sea.isEmpty()) {
            const QByteArray heard = heardLine();
            if (heard.startsWith("fleet: "))
                told =
                    std::make_unique<AdverFleetTold>(w.state(), QString::fromLatin1(heard.mid(7)));
            else if (heard.startsWith("sea: ") && heard.size() == 5 + CellCount && !win) {
                sea = heard.mid(5);
                aims = firstAims(sea);
            }
        }
        if ((told || !sea.isEmpty()) && w.adverSeaOpen() && !w.inputLocked()) {
            int cell = -1;
            if (told) cell = win ? firstAdverShipCellNotShot(w.state()) : firstWater(w.state());
            for (int i = 0; !told && i < CellCount && cell < 0; ++i)
                if (sea[i] == '0' && w.state().Adver.Shot[static_cast<size_t>(i)] == ShotOpen)
                    cell = i;
            for (const int aim : aims)
                if (w.state().Adver.Shot[static_cast<size_t>(aim)] == ShotOpen) {
                    cell = aim;
                    break;
                }
            if (cell >= 0) shoot(w, cell);
        }
        QTest::qWait(10);
    }
    if (w.state().gameMode != GameMode::None) return fail("the game did not end");
    say(QStringLiteral("adversary"),
        w.findChild<QWidget*>(QStringLiteral("FrameAdver"))->property("caption").toString());
    say(QStringLiteral("status"), status(w));
    for (const QString& text : ui.dialogs.boxes)
        say(QStringLiteral("box"), text);
    const int row = w.state().LiderNewRow;
    if (row >= 1 && row <= LiderRows) {
        say(QStringLiteral("admiral"),
            w.findChild<QLineEdit*>(QStringLiteral("TextLiders(%1)").arg(row))->text());
        say(QStringLiteral("shots"), label(w, QStringLiteral("LabelRat(%1)").arg(row))->text());
    }
    QStringList others;
    for (int n = 1; n <= LiderRows; ++n)
        if (n != row) {
            const QString name =
                w.findChild<QLineEdit*>(QStringLiteral("TextLiders(%1)").arg(n))->text();
            if (!others.contains(name)) others << name;
        }
    say(QStringLiteral("other rows"), others.join(u'|'));
    return 0;
}
