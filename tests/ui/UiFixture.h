// The main window under test and the hands that play it: named controls, mouse
// moves and presses, recorded questions, message boxes and sound cues.
#pragma once

#include "core/GameState.h"
#include "net/NetFixture.h"
#include "ui/Dialogs.h"
#include "ui/FormMain.h"
#include "ui/Language.h"
#include "ui/SeaLabel.h"

#include <QAction>
#include <QLineEdit>
#include <QPoint>
#include <QPushButton>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

namespace tarnok::test {

// The window's text box of that object name.
inline QLineEdit* box(FormMain& w, const QString& name) {
    return w.findChild<QLineEdit*>(name);
}

// Makes `language` the window's language from the built translations, as the
// game does at start-up; false when a translation could not be loaded.
bool useLanguage(Language language);

// A window language for the scope; Russian, the game's default, comes back after it.
class LanguageScope {
public:
    explicit LanguageScope(Language language) { ok = useLanguage(language); }
    ~LanguageScope() { useLanguage(Language::Russian); }
    LanguageScope(const LanguageScope&) = delete;
    LanguageScope& operator=(const LanguageScope&) = delete;
    bool ok = false;
};

// Every modal question and message box is answered here; a real one would block
// a headless test. The previous functions come back on destruction.
class DialogRecorder {
public:
    DialogRecorder();
    ~DialogRecorder();
    DialogRecorder(const DialogRecorder&) = delete;
    DialogRecorder& operator=(const DialogRecorder&) = delete;

    bool answer = false;              // the answer to every Yes/No question
    QStringList questions;            // texts asked
    QStringList boxes;                // texts of the OK-only boxes
    std::function<void()> onQuestion; // runs while a question is open
    std::function<void()> onBox;      // runs while a box is open

private:
    Dialogs saved_;
};

// The sound cues played, in order.
class CueRecorder {
public:
    CueRecorder();
    ~CueRecorder();
    CueRecorder(const CueRecorder&) = delete;
    CueRecorder& operator=(const CueRecorder&) = delete;

    std::vector<int> cues;
    std::function<void(int)> onCue; // runs as a cue starts

    int count(int cue) const;
    void clear() { cues.clear(); }
};

// The environment of a machine without a sound server while it lives: no
// PULSE_SERVER and an empty runtime folder, where the game looks for one.
class NoSoundServer {
public:
    NoSoundServer();
    ~NoSoundServer();
    NoSoundServer(const NoSoundServer&) = delete;
    NoSoundServer& operator=(const NoSoundServer&) = delete;

private:
    QTemporaryDir runtime_;
    bool hadServer_;
    QByteArray server_;
    bool hadRuntime_;
    QByteArray runtimeDir_;
};

// One window with its recorders. The recorders are made first, so start-up is
// answered and heard too, and outlive the window.
struct Ui {
    explicit Ui(std::uint32_t seed = 1);
    ~Ui();

    // Shows and activates the window; false when the platform did not.
    [[nodiscard]] bool open();

    FormMain& w() { return *window; }
    GameState& g() { return window->state(); }

    DialogRecorder dialogs;
    CueRecorder cues;
    std::unique_ptr<FormMain> window;
};

// The services of a window under test: no settings file, no sound, the
// network built in.
AppServices testServices();

// Named controls.
SeaLabel* label(FormMain& w, const QString& name);
SeaLabel* meCell(FormMain& w, int cell);
SeaLabel* adverCell(FormMain& w, int cell);
SeaLabel* meBar(FormMain& w, int ship);
// Where the window draws bar `ship` of my side (`mine`) or the adversary's, in
// twips, for the state `g` (the window's own when not given).
TwipRect barTwips(const FormMain& w, bool mine, int ship);
TwipRect barTwips(const FormMain& w, const GameState& g, bool mine, int ship);
SeaLabel* adverBar(FormMain& w, int ship);
SeaLabel* adverAlf(FormMain& w, int n);
QPushButton* command(FormMain& w, int index);
QAction* action(FormMain& w, const QString& name);
QWidget* frame(FormMain& w, const QString& name);
QString status(FormMain& w, int part = 0);

// Pixel position of a cell's top-left corner inside its side panel.
QPoint cellCorner(int cell);

// Turns an on/off menu item to `on` by clicking it when it differs.
void setItem(FormMain& w, const QString& name, bool on);
// Sound, bombs and explosions off: shots play out at once.
void quiet(FormMain& w);

// The pointer moves over `widget` (no button held) to `pos` (its centre by default).
void hover(QWidget* widget, QPoint pos = QPoint(-1, -1));
// Left click on a button, played out to the end of what it started.
void click(QPushButton* button);
// Lets the window run until its shot, placement or question is over and what
// waited for it has run; false when that takes longer than `ms`.
bool waitIdle(FormMain& w, int ms = 20000);
// The person's shot: a left press and release inside adversary cell `cell`,
// played out to its end (the computer's answer too).
void shoot(FormMain& w, int cell);
// "Авто", played out to its end.
void pressAuto(FormMain& w);
// "Авто" then "Готово"; true when the battle is on.
[[nodiscard]] bool autoAndReady(FormMain& w);

// Drags my bar `ship` with the left button, grabbed at `grab`, so that its
// top-left corner ends at `corner` (pixels in my panel), in `steps` moves, then
// releases it there.
void dragBar(FormMain& w, int ship, QPoint corner, QPoint grab = QPoint(5, 5), int steps = 3);

// Text typed into `widget` one key at a time.
void typeText(QWidget* widget, const QString& text);

// Two windows of one network game, as a tester who sees both screens: while
// it lives, the adversary fleet of either is read from the other's own sea
// (played fair, a partner's fleet reaches the window only at the end).
class BothSeasSeen {
public:
    BothSeasSeen(FormMain& a, FormMain& b);
    ~BothSeasSeen();
    BothSeasSeen(const BothSeasSeen&) = delete;
    BothSeasSeen& operator=(const BothSeasSeen&) = delete;
};

// The partner's fleet as its own window says it (a window in another process
// tells it on its output, "fleet: " and its thirty digits): while it lives,
// the adversary fleet of `g` is read from it.
class AdverFleetTold {
public:
    AdverFleetTold(const GameState& g, const QString& fleetDigits);
    ~AdverFleetTold();
    AdverFleetTold(const AdverFleetTold&) = delete;
    AdverFleetTold& operator=(const AdverFleetTold&) = delete;
    bool ok() const { return ok_; }

private:
    const GameState* g_;
    bool ok_ = false;
};

// Adversary fleet, read from the state (or from the partner's own sea, see
// BothSeasSeen and AdverFleetTold): the cells of ship `ship` and whether a cell belongs to any
// ship.
std::vector<int> adverShipCells(const GameState& g, int ship);
bool isAdverShipCell(const GameState& g, int cell);
// My ship covering cell `cell` (-1 none).
int meShipAt(const GameState& g, int cell);
// The first adversary cell, in index order, that no ship covers and that may be
// shot (-1 none).
int firstWater(const GameState& g);
// The first adversary ship cell, ship by ship, not shot yet (-1 none).
int firstAdverShipCellNotShot(const GameState& g);
// The first adversary cell in cell state `state` (-1 none).
int firstAdverCellIn(const GameState& g, Integer state);

// Plays the person's shots at every adversary ship cell, ship by ship, until the
// game ends; returns the number of shots fired.
int winByHits(FormMain& w);

// What the six statistics labels of a side ("Me" or "Adver") show against its
// record; empty when they agree.
QString statsMismatch(FormMain& w, const QString& side, const GameStatus& s);

// The colour a ship colour index shows.
QColor shipColor(int index);

const QColor SeaRgb(0, 192, 192);
const QColor HighlightRgb(0, 128, 128);
const QColor WhiteRgb(255, 255, 255);

// The two seas and the side panels of a window, by their names.
inline QWidget* meSea(FormMain& w) {
    return w.findChild<QWidget*>(QStringLiteral("LabelMeBack"));
}
inline QWidget* adverSea(FormMain& w) {
    return w.findChild<QWidget*>(QStringLiteral("LabelAdverBack"));
}
inline SidePanel* panel(FormMain& w, bool mine) {
    return w.findChild<SidePanel*>(mine ? QStringLiteral("FrameMe") : QStringLiteral("FrameAdver"));
}

} // namespace tarnok::test
