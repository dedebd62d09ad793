// The whole state of one Tarnok game session: both seas, both fleets, the
// statistics, the phase flags and the preferences. Plain data with fixed-size
// arrays and the integer widths the game uses, in cells and named looks: where
// and in which colours the window draws them is the view's (ui/BoardGeometry.h,
// ui/Colors.h, ui/ShipDrag.h).
#pragma once

#include "core/Texts.h"

#include <QCoreApplication>
#include <QString>

#include <array>
#include <cstdint>

namespace tarnok {

using Integer = std::int16_t; // 16-bit signed
using Long = std::int32_t;    // 32-bit signed

// Who the person plays against. The numbers are what the network messages
// carry for it.
enum class GameMode : Integer {
    None = 0,
    Computer = 1,
    Network = 2,
};

// The computer's level, in the order of the Options menu's items.
enum class Level {
    Professional,
    Specialist,
    Novice,
};

// How a ship lies on its sea. The numbers are the ones the game stores.
enum class Direction : Integer {
    Lying = -1,   // along the row
    Standing = 0, // down the column
};

constexpr int CellCount = 100;
constexpr int ShipCount = 10;

// Ship colours are chosen by index; the view holds their values.
constexpr Integer ShipColorCount = 6;

// Ship lengths by index: one of four cells, two of three, three of two, four of one.
constexpr std::array<int, ShipCount> ShipSize = {4, 3, 3, 2, 2, 2, 1, 1, 1, 1};

// The head cell of a ship that stands at home, off the sea.
constexpr Integer AtHome = -1;

// Cell marks (captions of the cell labels). 0 = empty caption.
constexpr char16_t MarkNone = 0;
constexpr char16_t MarkMiss = u'\u043C';   // Cyrillic "м"
constexpr char16_t MarkWound = u'\u0440';  // Cyrillic "р"
constexpr char16_t MarkKilled = u'\u0443'; // Cyrillic "у"
constexpr char16_t MarkEmpty = u'o';       // Latin "o"

// What a cell shows for its mark: the state keeps the Russian letters, the
// board draws the window's own, so an English board has no Russian on it.
inline QString markText(char16_t mark) {
    switch (mark) {
    case MarkNone:
        return QString();
    case MarkMiss:
        return QCoreApplication::translate("Tarnok", "м", "mark of a missed cell");
    case MarkWound:
        return QCoreApplication::translate("Tarnok", "р", "mark of a hit ship cell");
    case MarkKilled:
        return QCoreApplication::translate("Tarnok", "у", "mark of a sunk ship cell");
    default:
        return QString(QChar(mark));
    }
}

// What a cell's ground shows: the sea, the highlight of the cell under the
// pointer, its side's ship colour, or the red of a wounded ship's blink.
enum class CellPaint : Integer { Sea, Highlight, Ship, Red };

// What a cell label shows: its mark, whether the mark is shaded (a miss, a
// known-empty cell) and its ground.
struct CellLook {
    char16_t Text = MarkNone;
    bool Shaded = false;
    CellPaint Paint = CellPaint::Sea;
    bool operator==(const CellLook&) const = default;
};

// What a ship bar shows while the placement blink lights it: its own colour
// (Off), or the verdict on where it would be dropped.
enum class PlaceLight : Integer { Off, Allowed, Refused };

// A ship bar: where the ship stands (its head cell, or at home; its
// direction is the side's ShipDir), whether it is shown, and its blink.
struct ShipBar {
    Integer Head = AtHome;
    bool Visible = true;
    PlaceLight Light = PlaceLight::Off;
};

// Statistics of one sea (shots fired at it and the state of its ships).
struct GameStatus {
    Integer Shots = 0;
    Integer Hits = 0;
    Integer Misses = 0;
    Integer ShipsWhole = 10;
    Integer ShipsWounded = 0;
    Integer ShipsKilled = 0;
    bool operator==(const GameStatus&) const = default;
};

// Cell states.
enum : Integer {
    CellKnownEmpty = -2,
    CellUnknown = -1,
    CellMiss = 0,
    CellWounded = 1,
    CellKilled = 2,
};

// The shot map: whether a cell may still be shot.
enum : Integer {
    ShotOpen = 0,   // may be shot
    ShotTaken = -1, // shot, or known to be empty
};

// The placement map: whether a ship may have a cell there.
enum : Integer {
    PlaceFree = -1,   // in no other ship's zone
    PlaceBlocked = 0, // in another ship's zone
};

// How far a ship is hit.
enum : Integer {
    ShipIntact = 0,
    ShipHit = 1, // wounded
    ShipSunk = 2,
};

// CurCell when no cell is current.
constexpr Integer NoCell = -1;

// One side of the game: a sea and the fleet on it. The person's side is `Me`
// (CellMe, ShotMe, ...), the adversary's is `Adver`.
struct Side {
    std::array<Integer, CellCount> Place{}; // PlaceFree, PlaceBlocked
    std::array<Integer, CellCount> Shot{};  // ShotOpen, ShotTaken
    std::array<Integer, CellCount> Cell{};  // CellKnownEmpty..CellKilled
    std::array<CellLook, CellCount> Look{};

    std::array<Direction, ShipCount> ShipDir{};
    std::array<Integer, ShipCount> ShipHits{}; // ShipIntact, ShipHit, ShipSunk
    std::array<Integer, ShipCount> ShipCell{}; // head cells sent / received over the network
    std::array<ShipBar, ShipCount> Bar{};

    Integer CurCell = -1;
    Integer CurShip = 0;
    Integer ValColor = 0; // ship colour index, 0..ShipColorCount - 1
    GameStatus Status;
};

// Preferences, kept in the settings file (their live form is the Options menu,
// the network panel and the ship colours of both sides). The file's own
// numbers for the on/off settings and the level are its reader's business.
struct Settings {
    QString AppHelpFile = QStringLiteral("Tarnok.html"); // a desktop opens HTML, not .chm
    QString CurName = defaultPlayerName();
    bool sound = true;
    bool animateBomb = true;
    Integer StepAnimateBomb = 500;
    bool animateExplosion = true;
    Integer NMove = 30;
    Integer NPeriod = 5000;
    Integer NExplode = 20;
    bool showEmptyCells = true;
    Level level = Level::Specialist;
    Integer ValColorMe = 2;    // green; ship colour index
    Integer ValColorAdver = 1; // blue
    bool meColorRandom = true;
    bool adverColorRandom = true;
    Integer ShipBlinkInterval = 500;
    Integer PauseInterval = 500;
    Long LocalPortNum = 184;
    // The settings file's value of LocalPortNum as it stands there, when it is
    // not a number (empty when it is): said as written and written back so.
    QString LocalPortNumText;
    QString TextIPAdver; // the adversary's address as typed
    bool server = true; // "Ваш компьютер сервер", else "Ваш компьютер клиент"
    bool operator==(const Settings&) const = default;
};

constexpr int LiderRows = 10;

struct GameState {
    Side Me;
    Side Adver;

    // Phases.
    GameMode gameMode = GameMode::None;
    bool gameOn = false;   // a battle is under way (the fleets stand)
    bool placing = false;  // the person places the fleet
    bool dragging = false; // a ship bar is being dragged

    // The verdict of the last judgement of my current ship: whether it may
    // stand where it would be dropped (the blink shows it).
    bool placeAllowed = true;

    QString AdverName = QCoreApplication::translate("Tarnok", "Компьютер (Специалист)");
    QString ShipsText;

    // The status line: [0] prompts and game messages, [1] connection state.
    std::array<QString, 2> StatusText = {readyToPlayText(), QString()};

    // Admirals table; rows 1..10 (index 0 unused).
    bool LiderWinner = false; // I won the last game
    Integer LiderShots = 100;
    Integer LiderNewRow = 11;
    Integer LiderShowRow = 11;
    std::array<QString, LiderRows + 1> LiderName{};
    std::array<Integer, LiderRows + 1> LiderRat{};

    Settings Set;
};

// Cell coordinates.
constexpr int rowOf(int cell) {
    return cell / 10;
}
constexpr int columnOf(int cell) {
    return cell % 10;
}

} // namespace tarnok
