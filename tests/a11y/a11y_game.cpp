// The game for the AT-SPI test: a real window on the accessibility bus, played
// by keys in steps that the reader asks for through files in a folder:
//   the game writes "ready1" after its first shots and "ready2" after the
//   next one, which it fires once the reader has written "go"; it quits when
//   the reader writes "done" (or after a minute).
// Each ready file holds the names the adversary sea's cells must have then,
// one line per cell, and last the name of the aimed cell.
//
// TARNOK_A11Y_LANGUAGE=en in the environment plays it in English (Russian
// otherwise); the names are then English ones.
//
// With TARNOK_POSE="COLOUR:SEA:LOOK" in the environment it poses for a
// screenshot instead: both sides in ship colour COLOUR (0..5), the same shots,
// and the aim on the first cell of SEA ("me" or "adver") that shows LOOK
// ("sea", "ship", "miss", "wound", "kill", "empty"), until it is closed; SEA
// "place" poses placement instead, LOOK "free" or "blocked".
#include "UiFixture.h"

#include <QApplication>
#include <QDir>
#include <QEventLoop>
#include <QFile>
#include <QSaveFile>
#include <QTest>
#include <QTimer>

#include <functional>

using namespace tarnok;
using namespace tarnok::test;

namespace {

// The words the cells' names are made of, in the window's language: written
// here, independent of the window's own naming.
struct Words {
    QString columns, miss, wound, kill, empty;
};

bool english = false;

const Words& words() {
    static const Words ru{QStringLiteral("АБВГДЕЖЗИК"), QStringLiteral(", мимо"),
                          QStringLiteral(", ранен"), QStringLiteral(", убит"),
                          QStringLiteral(", пусто")};
    static const Words en{QStringLiteral("ABCDEFGHIJ"), QStringLiteral(", miss"),
                          QStringLiteral(", hit"), QStringLiteral(", sunk"),
                          QStringLiteral(", empty")};
    return english ? en : ru;
}

QString coordinate(int cell) {
    return words().columns.mid(cell % 10, 1) + QString::number(cell / 10 + 1);
}

// What the cell shows, in words, from the mark the game's state holds for it.
QString expectedName(FormMain& w, int cell) {
    const char16_t mark = w.state().Adver.Look[static_cast<size_t>(cell)].Text;
    QString name = coordinate(cell);
    if (mark == MarkMiss) name += words().miss;
    if (mark == MarkWound) name += words().wound;
    if (mark == MarkKilled) name += words().kill;
    if (mark == MarkEmpty) name += words().empty;
    return name;
}

// Runs the event loop until `done` holds or `ms` have passed: requests from the
// reader are answered at once, as in the game's own loop.
bool runUntil(const std::function<bool()>& done, int ms) {
    if (done()) return true;
    QEventLoop loop;
    QTimer poll;
    QObject::connect(&poll, &QTimer::timeout, &loop, [&] {
        if (done()) loop.quit();
    });
    poll.start(10);
    QTimer::singleShot(ms, &loop, &QEventLoop::quit);
    loop.exec();
    return done();
}

// A key, and the time for it to arrive: with a listener on the bus the
// accessibility bridge hands key presses to the registry first.
void key(Qt::Key k, const std::function<bool()>& arrived) {
    QWidget* f = QApplication::focusWidget();
    if (!f) return;
    QTest::keyClick(f, k);
    runUntil(arrived, 2000);
}

// Arrows to the cell, then Space: the person's shot by keys.
void shootByKeys(FormMain& w, int cell) {
    auto* panel = w.findChild<SidePanel*>(QStringLiteral("FrameAdver"));
    for (int i = 0; i < 24 && !(panel->aimShown() && panel->aimCell() == cell); ++i) {
        const int aim = panel->aimCell();
        const bool shown = panel->aimShown();
        auto moved = [&] { return panel->aimCell() != aim || panel->aimShown() != shown; };
        if (!shown || columnOf(cell) != columnOf(aim))
            key(columnOf(cell) >= columnOf(aim) && columnOf(aim) < 9 ? Qt::Key_Right : Qt::Key_Left,
                moved);
        else
            key(rowOf(cell) > rowOf(aim) ? Qt::Key_Down : Qt::Key_Up, moved);
    }
    const Integer shots = w.state().Adver.Status.Shots;
    key(Qt::Key_Space, [&] { return w.state().Adver.Status.Shots != shots && !w.inputLocked(); });
}

bool writeState(FormMain& w, const QString& path) {
    QSaveFile f(path);
    if (!f.open(QIODevice::WriteOnly)) return false;
    QStringList lines;
    for (int c = 0; c < CellCount; ++c)
        lines << expectedName(w, c);
    lines << coordinate(w.findChild<SidePanel*>(QStringLiteral("FrameAdver"))->aimCell());
    f.write((lines.join('\n') + '\n').toUtf8());
    return f.commit();
}

bool waitFor(const QString& path, int ms) {
    return runUntil([&] { return QFile::exists(path); }, ms);
}

// The first cell of a side that shows `look`, or -1.
int cellShowing(FormMain& w, bool mine, const QString& look) {
    const Side& side = mine ? w.state().Me : w.state().Adver;
    for (int c = 0; c < CellCount; ++c) {
        const Integer state = side.Cell[static_cast<size_t>(c)];
        const bool ship = mine && meShipAt(w.state(), c) >= 0;
        if ((look == QLatin1String("sea") && state == CellUnknown && !ship) ||
            (look == QLatin1String("ship") && state == CellUnknown && ship) ||
            (look == QLatin1String("miss") && state == CellMiss) ||
            (look == QLatin1String("wound") && state == CellWounded) ||
            (look == QLatin1String("kill") && state == CellKilled) ||
            (look == QLatin1String("empty") && state == CellKnownEmpty))
            return c;
    }
    return -1;
}

// Placement: ship 0 taken in hand onto Д5 ("free", where it may stand), or
// ship 1 taken onto ship 0 lying there ("blocked"); both blink.
int posePlacement(FormMain& w, const QString& look) {
    QWidget* sea = w.findChild<QWidget*>(QStringLiteral("LabelMeBack"));
    for (int i = 0; i < 8 && QApplication::focusWidget() != sea; ++i)
        key(Qt::Key_Tab, [] { return true; });
    if (QApplication::focusWidget() != sea) return 8;
    auto done = [] { return true; };
    key(Qt::Key_Right, done); // ship 0 onto the aim, Д5
    if (look == QLatin1String("blocked")) {
        key(Qt::Key_Return, done);
        key(Qt::Key_PageDown, done);
        key(Qt::Key_Left, done); // ship 1 onto ship 0
    }
    runUntil([] { return false; }, 120000);
    return 0;
}

int pose(FormMain& w, const QString& look) {
    const QStringList fields = look.split(':');
    if (fields.size() != 3) return 2;
    const int colour = fields[0].toInt();
    const bool mine = fields[1] == QLatin1String("me");
    action(w, QStringLiteral("MnuViewMeColor1(%1)").arg(colour))->trigger();
    action(w, QStringLiteral("MnuViewAdverColor1(%1)").arg(colour))->trigger();
    if (fields[1] == QLatin1String("place")) return posePlacement(w, fields[2]);
    if (!autoAndReady(w)) return 4;
    GameState& g = w.state();
    shootByKeys(w, firstWater(g));
    shootByKeys(w, adverShipCells(g, 0).front());
    shootByKeys(w, adverShipCells(g, 9).front());
    // Misses until the computer has wounded and sunk something of mine.
    for (int i = 0; i < 40 && g.gameMode != GameMode::None &&
                    (cellShowing(w, true, QStringLiteral("wound")) < 0 ||
                     cellShowing(w, true, QStringLiteral("kill")) < 0);
         ++i)
        shootByKeys(w, firstWater(g));
    const int cell = cellShowing(w, mine, fields[2]);
    if (cell < 0) return 7;
    auto* panel =
        w.findChild<SidePanel*>(mine ? QStringLiteral("FrameMe") : QStringLiteral("FrameAdver"));
    if (mine) {
        QTest::mouseClick(meCell(w, 0), Qt::LeftButton, {}, QPoint(8, 8));
        for (int i = 0; i < 24 && !(panel->aimShown() && panel->aimCell() == cell); ++i) {
            const int aim = panel->aimCell();
            key(!panel->aimShown() || columnOf(cell) > columnOf(aim) ? Qt::Key_Right
                : columnOf(cell) < columnOf(aim)                     ? Qt::Key_Left
                : rowOf(cell) > rowOf(aim)                           ? Qt::Key_Down
                                                                     : Qt::Key_Up,
                [] { return true; });
        }
    } else {
        for (int i = 0; i < 24 && panel->aimCell() != cell; ++i) {
            const int aim = panel->aimCell();
            key(columnOf(cell) > columnOf(aim)   ? Qt::Key_Right
                : columnOf(cell) < columnOf(aim) ? Qt::Key_Left
                : rowOf(cell) > rowOf(aim)       ? Qt::Key_Down
                                                 : Qt::Key_Up,
                [] { return true; });
        }
    }
    runUntil([] { return false; }, 120000);
    return 0;
}

} // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    english = qEnvironmentVariable("TARNOK_A11Y_LANGUAGE") == QLatin1String("en");
    if (!useLanguage(english ? Language::English : Language::Russian)) return 5;
    const QString poseSpec = qEnvironmentVariable("TARNOK_POSE");
    if (argc < 2 && poseSpec.isEmpty()) return 2;
    const QDir dir(argc >= 2 ? QString::fromLocal8Bit(argv[1]) : QString());
    Ui ui(41);
    if (!ui.open()) return 3;
    FormMain& w = ui.w();
    quiet(w);
    if (!poseSpec.isEmpty()) return pose(w, poseSpec);
    if (!autoAndReady(w)) return 4;
    GameState& g = ui.g();
    // A miss, a wound and a kill with its ring of known-empty cells.
    shootByKeys(w, firstWater(g));
    shootByKeys(w, adverShipCells(g, 0).front());
    shootByKeys(w, adverShipCells(g, 9).front());
    if (!writeState(w, dir.filePath(QStringLiteral("ready1")))) return 5;
    if (!waitFor(dir.filePath(QStringLiteral("go")), 60000)) return 6;
    // The next shot while the reader listens: the aim moves, a cell is named anew.
    shootByKeys(w, adverShipCells(g, 0)[1]);
    if (!writeState(w, dir.filePath(QStringLiteral("ready2")))) return 5;
    if (!waitFor(dir.filePath(QStringLiteral("done")), 60000)) return 6;
    return 0;
}
