/*
 * Turns mouse positions over the two seas into a status text and, on the adversary's side, a
 * highlighted target cell. The state is all in GameState: Adver.CurCell remembers the highlighted
 * cell, Look holds its paint and StatusText[0] the hint. A move over an adversary cell first
 * restores the former highlight, then decides on the new one. Nothing is drawn here; only these
 * fields change.
 */
#include "Hints.h"

#include "core/NewGame.h"
#include "core/Texts.h"

#include <QCoreApplication>

namespace tarnok {

namespace {

// Repaint the highlighted adversary cell in the sea colour unless it shows a hit.
void clearHighlight(GameState& g) {
    const Integer cur = g.Adver.CurCell;
    // This must come before the cast: CurCell is -1 when no cell is a target, and -1 as size_t
    // would be a huge index.
    if (cur < 0 || cur >= CellCount) return;
    const auto c = static_cast<size_t>(cur);
    if (g.Adver.Cell[c] < CellWounded) g.Adver.Look[c].Paint = CellPaint::Sea;
}

} // namespace

void adverSeaHover(GameState& g, int cell, bool windowEnabled, bool showEmpty) {
    if (!windowEnabled || g.gameMode == GameMode::None || g.placing) return;
    if (cell < 0 || cell >= CellCount) return;
    const auto i = static_cast<size_t>(cell);
    clearHighlight(g);
    // Shot at already (missed, wounded or sunk), or not to be shot.
    if (g.Adver.Shot[i] != ShotOpen || g.Adver.Cell[i] >= CellMiss) {
        // With -1 the next clearHighlight has nothing to restore.
        g.Adver.CurCell = -1;
    } else {
        g.Adver.CurCell = static_cast<Integer>(cell);
        g.Adver.Look[i].Paint = CellPaint::Highlight;
    }
    QString& status = g.StatusText[0];
    switch (g.Adver.Cell[i]) {
    case CellKnownEmpty:
        status =
            showEmpty ? QCoreApplication::translate("Tarnok", "Эта клетка пустая") : youShootText();
        break;
    case CellMiss:
        status = QCoreApplication::translate("Tarnok", "Вы сюда уже стреляли");
        break;
    case CellWounded:
        status = QCoreApplication::translate("Tarnok", "Раненый корабль соперника");
        break;
    case CellKilled:
        status = QCoreApplication::translate("Tarnok", "Убитый корабль соперника");
        break;
    // Other cell values share one neutral text, so the hint does not tell them apart.
    default:
        status = youShootText();
        break;
    }
}

void adverBorderHover(GameState& g) {
    // Only the paint goes back; CurCell keeps the last cell.
    if (g.gameMode != GameMode::None && !g.placing) clearHighlight(g);
}

void meSeaHover(GameState& g, int cell) {
    if (g.gameMode == GameMode::None || cell < 0 || cell >= CellCount) return;
    // While ships are being placed the prompt is the same over each cell, whatever it holds.
    if (g.placing) {
        g.StatusText[0] = placingPrompt();
        return;
    }
    QString& status = g.StatusText[0];
    switch (g.Me.Cell[static_cast<size_t>(cell)]) {
    case CellKnownEmpty:
        status = QCoreApplication::translate("Tarnok", "Эта клетка пустая");
        break;
    case CellMiss:
        status = QCoreApplication::translate("Tarnok", "Сюда стрелял соперник");
        break;
    case CellWounded:
        status = QCoreApplication::translate("Tarnok", "Ваш раненый корабль");
        break;
    case CellKilled:
        status = QCoreApplication::translate("Tarnok", "Ваш убитый корабль");
        break;
    default:
        status = QCoreApplication::translate("Tarnok", "Ваше море");
        break;
    }
}

} // namespace tarnok
