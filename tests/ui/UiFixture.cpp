/*
 * Plays the main window with simulated mouse and key events and reads the outcome from its
 * controls and game state. Controls are found by object name; click and shoot send the event and
 * then run the event loop in waitIdle, so a caller sees the finished result. The recorders and the
 * fleet sources change shared state in their constructors and undo it in their destructors, so
 * their scope decides what a test sees. Searches over adversary ships go through adverShipCells,
 * which prefers a told fleet, then the partner window's own sea, then the state it was given.
 */
#include "UiFixture.h"

#include "core/Placement.h"
#include "core/Random.h"
#include "net/ConnectionBackend.h"
#include "net/Protocol.h"
#include "ui/SoundCues.h"

#include <QApplication>
#include <QCursor>
#include <QElapsedTimer>
#include <QPalette>
#include <QPointer>
#include <QTimer>
#include <QtTest>

#include <algorithm>
#include <map>

namespace tarnok::test {

// The macro has to expand to a string literal, because QStringLiteral builds the string at compile
// time.
bool useLanguage(Language language) {
    return installLanguage(language, QStringLiteral(TARNOK_TRANSLATIONS_DIR));
}

// The copy is taken before the hooks are replaced. Nested recorders must therefore end in reverse
// order, or a hook into a dead recorder would be put back.
DialogRecorder::DialogRecorder() : saved_(dialogs()) {
    dialogs().askYesNo = [this](QWidget*, const QString& text) {
        questions << text;
        // The callback runs after the text is stored and before the answer is read, so it can
        // inspect the question and set the answer to this very one.
        if (onQuestion) onQuestion();
        return answer;
    };
    dialogs().inform = [this](QWidget*, const QString& text, BoxIcon) {
        boxes << text;
        if (onBox) onBox();
    };
}

DialogRecorder::~DialogRecorder() {
    dialogs() = saved_;
}

CueRecorder::CueRecorder() {
    // The observer holds this recorder's address, hence the clearing in the destructor. The cue is
    // stored before onCue runs, so count() called there includes it.
    setCueObserver([this](int n) {
        cues.push_back(n);
        if (onCue) onCue(n);
    });
}

CueRecorder::~CueRecorder() {
    // Unlike DialogRecorder, this restores no earlier observer, so two recorders should not
    // overlap.
    setCueObserver({});
}

int CueRecorder::count(int cue) const {
    return static_cast<int>(std::count(cues.begin(), cues.end(), cue));
}

// qgetenv gives an empty value both for an unset variable and for an empty one. The flags keep the
// two apart, so the destructor can restore exactly what was there.
NoSoundServer::NoSoundServer()
    : hadServer_(qEnvironmentVariableIsSet("PULSE_SERVER")), server_(qgetenv("PULSE_SERVER")),
      hadRuntime_(qEnvironmentVariableIsSet("XDG_RUNTIME_DIR")),
      runtimeDir_(qgetenv("XDG_RUNTIME_DIR")) {
    qunsetenv("PULSE_SERVER");
    qputenv("XDG_RUNTIME_DIR", runtime_.path().toLocal8Bit());
}

NoSoundServer::~NoSoundServer() {
    if (hadServer_)
        qputenv("PULSE_SERVER", server_);
    else
        qunsetenv("PULSE_SERVER");
    // The temporary folder is a member and is removed only after this body, so the variable stops
    // naming it before it goes.
    if (hadRuntime_)
        qputenv("XDG_RUNTIME_DIR", runtimeDir_);
    else
        qunsetenv("XDG_RUNTIME_DIR");
}

AppServices testServices() {
    AppServices services;
    services.network = builtInNetwork();
    return services;
}

Ui::Ui(std::uint32_t seed) {
    // Seeding comes before the window is built, so random numbers drawn during its construction
    // repeat for a given seed too.
    SeedRandom(seed);
    window = std::make_unique<FormMain>(nullptr, testServices());
}

Ui::~Ui() {
    window.reset();
}

bool Ui::open() {
    window->show();
    // Activation is asked for only once the window is exposed. Each wait gives up after Qt's
    // default timeout.
    if (!QTest::qWaitForWindowExposed(window.get())) return false;
    window->activateWindow();
    return QTest::qWaitForWindowActive(window.get());
}

SeaLabel* label(FormMain& w, const QString& name) {
    // Null when no child has both this name and this type; status() and dragBar() use the result
    // unchecked, so their numbers must name existing labels.
    return w.findChild<SeaLabel*>(name);
}

SeaLabel* meCell(FormMain& w, int cell) {
    return label(w, QStringLiteral("LabelMeSea(%1)").arg(cell));
}
SeaLabel* adverCell(FormMain& w, int cell) {
    return label(w, QStringLiteral("LabelAdverSea(%1)").arg(cell));
}
SeaLabel* meBar(FormMain& w, int ship) {
    return label(w, QStringLiteral("LabelShipMe(%1)").arg(ship));
}
SeaLabel* adverBar(FormMain& w, int ship) {
    return label(w, QStringLiteral("LabelShipAdver(%1)").arg(ship));
}
SeaLabel* adverAlf(FormMain& w, int n) {
    return label(w, QStringLiteral("LabelAdverAlf(%1)").arg(n));
}
QPushButton* command(FormMain& w, int index) {
    return w.findChild<QPushButton*>(QStringLiteral("CommandMe(%1)").arg(index));
}
QAction* action(FormMain& w, const QString& name) {
    return w.findChild<QAction*>(name);
}
QWidget* frame(FormMain& w, const QString& name) {
    return w.findChild<QWidget*>(name);
}

QString status(FormMain& w, int part) {
    return label(w, QStringLiteral("LabelStatus(%1)").arg(part))->text();
}

QPoint cellCorner(int cell) {
    // Ten cells of 16 pixels make a row, after margins of 28 and 36. Cell 37 is column 7, row 3:
    // (28 + 112, 36 + 48) = (140, 84).
    return QPoint(28 + 16 * (cell % 10), 36 + 16 * (cell / 10));
}

void setItem(FormMain& w, const QString& name, bool on) {
    QAction* a = action(w, name);
    // trigger() flips a checkable action, so calling it on an item already in the wanted state
    // would undo that state.
    if (a->isChecked() != on) a->trigger();
}

void quiet(FormMain& w) {
    setItem(w, QStringLiteral("MnuViewSound"), false);
    setItem(w, QStringLiteral("MnuViewAniBomb"), false);
    setItem(w, QStringLiteral("MnuViewAniExplode"), false);
}

void hover(QWidget* widget, QPoint pos) {
    if (pos == QPoint(-1, -1)) pos = widget->rect().center();
    // The platform reports no move to the spot the pointer is already on.
    if (QCursor::pos() == widget->mapToGlobal(pos)) {
        // The detour is one pixel left, or right when x is 0 or 1: (8, 8) is reached through (7,
        // 8), and (0, 8) through (1, 8).
        const QPoint beside = pos.x() > 1 ? pos - QPoint(1, 0) : pos + QPoint(1, 0);
        QTest::mouseMove(widget, beside);
    }
    QTest::mouseMove(widget, pos);
}

void click(QPushButton* button) {
    QTest::mouseClick(button, Qt::LeftButton);
    // What the button started ("Авто" places a ship a step) is played out.
    if (auto* w = qobject_cast<FormMain*>(button->window())) waitIdle(*w);
}

// A window already idle returns at once without handling any event. The limit is checked between
// passes, so a slow handler can overrun it; the result is the window's state, not the clock's, so
// turning idle on the last pass still counts.
bool waitIdle(FormMain& w, int ms) {
    QElapsedTimer clock;
    clock.start();
    // One pass of the event loop at a time: what the end of the effect posts
    // (a close request that waited) is left for the caller, as after a click.
    QTimer tick; // wakes the loop should nothing else
    tick.start(5);
    while (!w.idle() && clock.elapsed() < ms)
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
    return w.idle();
}

void shoot(FormMain& w, int cell) {
    if (SeaLabel* target = adverCell(w, cell)) {
        // (8, 8) is the middle of a 16-pixel cell.
        QTest::mouseClick(target, Qt::LeftButton, {}, QPoint(8, 8));
        waitIdle(w);
    }
}

void pressAuto(FormMain& w) {
    click(command(w, 2));
}

bool autoAndReady(FormMain& w) {
    pressAuto(w);
    click(command(w, 1));
    // gameOn alone proves too little: in a network game it is already set before the fleet is
    // placed, as waitForNetworkGame shows.
    return w.state().gameOn && !w.state().placing;
}

void dragBar(FormMain& w, int ship, QPoint corner, QPoint grab, int steps) {
    SeaLabel* bar = meBar(w, ship);
    const QPoint start = bar->pos();
    QTest::mousePress(bar, Qt::LeftButton, {}, grab);
    QPoint pointer = start + grab; // in panel coordinates
    for (int k = 1; k <= steps; ++k) {
        // Multiplying before dividing makes the last step land exactly on the target. Moving 32
        // pixels in 3 steps gives offsets of 11, 21 and 32 after rounding.
        pointer = start + grab + (corner - start) * k / steps;
        // The bar follows the pointer, so each position is told relative to where
        // the bar stands now.
        QTest::mouseMove(bar, pointer - bar->pos());
    }
    QTest::mouseRelease(bar, Qt::LeftButton, {}, pointer - bar->pos());
}

void typeText(QWidget* widget, const QString& text) {
    // The character travels as the event's text with an unknown key code, so letters without a Qt
    // key of their own, such as Cyrillic ones, can be typed.
    for (const QChar ch : text)
        QTest::sendKeyEvent(QTest::Click, widget, Qt::Key_unknown, QString(ch), Qt::NoModifier);
}

namespace {
// The two windows seen, while both live (a test may close one).
std::pair<QPointer<FormMain>, QPointer<FormMain>>& seenPair() {
    // QPointer turns null when its window is destroyed, and partnerOf then reports no partner.
    static std::pair<QPointer<FormMain>, QPointer<FormMain>> seen;
    return seen;
}
const GameState* partnerOf(const GameState& g) {
    const auto& [a, b] = seenPair();
    if (!a || !b) return nullptr;
    // States are matched by address, so a copy of a window's state finds no partner.
    if (&a->state() == &g) return &b->state();
    if (&b->state() == &g) return &a->state();
    return nullptr;
}
} // namespace

// Keyed by address as well: an entry must go before its state does, or a later state at the same
// address would inherit the fleet.
std::map<const GameState*, Fleet>& toldFleets() {
    static std::map<const GameState*, Fleet> told;
    return told;
}

AdverFleetTold::AdverFleetTold(const GameState& g, const QString& fleetDigits) : g_(&g) {
    const std::optional<Fleet> fleet = parseFleet(fleetDigits);
    ok_ = fleet.has_value();
    // Digits that do not parse store nothing, and lookups fall through to the other sources. A
    // second fleet told for the same state replaces the first.
    if (ok_) toldFleets()[g_] = *fleet;
}

AdverFleetTold::~AdverFleetTold() {
    toldFleets().erase(g_);
}

BothSeasSeen::BothSeasSeen(FormMain& a, FormMain& b) {
    seenPair() = {&a, &b};
}

BothSeasSeen::~BothSeasSeen() {
    seenPair() = {};
}

std::vector<int> adverShipCells(const GameState& g, int ship) {
    const auto s = static_cast<size_t>(ship);
    if (const auto told = toldFleets().find(&g); told != toldFleets().end()) {
        std::array<int, 4> cells{};
        // shipCells returns how many entries it filled; only those are passed on.
        const int n = shipCells(ship, told->second.head[s], told->second.dir[s], cells);
        return std::vector<int>(cells.begin(), cells.begin() + n);
    }
    const GameState* partner = partnerOf(g);
    const Side& fleet = partner ? partner->Me : g.Adver;
    const int head = fleet.Bar[s].Head;
    if (head < 0) return {}; // not placed yet
    std::array<int, 4> cells{};
    const int n = shipCells(ship, head, fleet.ShipDir[s], cells);
    return std::vector<int>(cells.begin(), cells.begin() + n);
}

bool isAdverShipCell(const GameState& g, int cell) {
    for (int ship = 0; ship < ShipCount; ++ship) {
        const auto cells = adverShipCells(g, ship);
        if (std::find(cells.begin(), cells.end(), cell) != cells.end()) return true;
    }
    return false;
}

int meShipAt(const GameState& g, int cell) {
    for (int ship = 0; ship < ShipCount; ++ship) {
        const auto s = static_cast<size_t>(ship);
        const int head = g.Me.Bar[s].Head;
        if (head < 0) continue;
        std::array<int, 4> cells{};
        const int n = shipCells(ship, head, g.Me.ShipDir[s], cells);
        // The search stops at n because unused entries may still be zero: a one-cell ship at 37
        // would otherwise seem to cover cell 0 too.
        if (std::find(cells.begin(), cells.begin() + n, cell) != cells.begin() + n) return ship;
    }
    return -1;
}

int firstWater(const GameState& g) {
    for (int c = 0; c < CellCount; ++c)
        if (!isAdverShipCell(g, c) && g.Adver.Shot[static_cast<size_t>(c)] == 0) return c;
    return -1;
}

int firstAdverShipCellNotShot(const GameState& g) {
    // Called again after each shot, this finishes one ship before moving to the next.
    for (int ship = 0; ship < ShipCount; ++ship)
        for (int c : adverShipCells(g, ship))
            if (g.Adver.Shot[static_cast<size_t>(c)] == 0) return c;
    return -1;
}

int firstAdverCellIn(const GameState& g, Integer state) {
    // Reads the recorded cell states alone; told fleets and partner windows play no part.
    for (int c = 0; c < CellCount; ++c)
        if (g.Adver.Cell[static_cast<size_t>(c)] == state) return c;
    return -1;
}

int winByHits(FormMain& w) {
    int shots = 0;
    // adverShipCells returns its own vector, so shots that change the state do not disturb the
    // inner loop. The game mode is checked before each ship.
    for (int ship = 0; ship < ShipCount && w.state().gameMode != GameMode::None; ++ship)
        for (int cell : adverShipCells(w.state(), ship)) {
            shoot(w, cell);
            ++shots;
        }
    return shots;
}

QString statsMismatch(FormMain& w, const QString& side, const GameStatus& s) {
    const std::array<int, 6> want = {s.Shots,      s.Hits,         s.Misses,
                                     s.ShipsWhole, s.ShipsWounded, s.ShipsKilled};
    QString diff;
    for (int i = 0; i < 6; ++i) {
        // The first three values belong to group 1, the rest to group 3. For side "Me", i = 4
        // gives LabelStatusMe3(1), compared with ShipsWounded.
        const QString name =
            QStringLiteral("LabelStatus%1%2(%3)").arg(side).arg(i < 3 ? 1 : 3).arg(i % 3);
        const QString shown = label(w, name)->text();
        if (shown != QString::number(want[static_cast<size_t>(i)]))
            diff += QStringLiteral("%1 shows %2, not %3; ")
                        .arg(name, shown)
                        .arg(want[static_cast<size_t>(i)]);
    }
    return diff;
}

TwipRect barTwips(const FormMain& w, bool mine, int ship) {
    return barTwips(w, w.state(), mine, ship);
}

TwipRect barTwips(const FormMain& w, const GameState& g, bool mine, int ship) {
    // The side is taken from g, not from the window, so a test can ask where a bar would stand in
    // another state.
    return w.shipDrag().barRect(g, mine ? g.Me : g.Adver, ship);
}

QColor shipColor(int index) {
    switch (index) {
    case 0:
        // Colour 0 follows the application palette, so the expected value changes with the theme.
        return QApplication::palette().color(QPalette::ButtonText);
    case 1:
        return QColor(0, 0, 255);
    case 2:
        return QColor(0, 128, 0);
    case 3:
        return QColor(192, 0, 0);
    case 4:
        return QColor(128, 64, 0);
    default:
        return QColor(128, 0, 128);
    }
}

} // namespace tarnok::test
