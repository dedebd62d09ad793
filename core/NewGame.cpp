#include "NewGame.h"

#include "Random.h"

#include <QCoreApplication>

namespace tarnok {

namespace {

void resetSide(GameState& g, Side& side) {
    const CellLook blank{MarkNone, CellTextColor, SeaColor};
    side.Place.fill(-1);
    side.Shot.fill(0);
    side.Cell.fill(CellUnknown);
    side.Look.fill(blank);

    const Long color = g.shipColor(side);
    for (int i = 0; i < ShipCount; ++i) {
        ShipBar& bar = side.Bar[static_cast<size_t>(i)];
        // Every bar goes home lying. The size is set outright rather than
        // swapped back, which is the same for a sized bar and also sizes the
        // bars the first time.
        side.ShipDir[static_cast<size_t>(i)] = Direction::Lying;
        bar.Rect.Width = barLength(ShipSize[static_cast<size_t>(i)]);
        bar.Rect.Height = CellSize;
        bar.Rect.Left = g.ShipHomeLeft[static_cast<size_t>(i)];
        bar.Rect.Top = g.ShipHomeTop[static_cast<size_t>(i)];
        bar.Color = color;
        bar.Visible = true;
        side.ShipHits[static_cast<size_t>(i)] = 0;
    }
    side.CurCell = -1;
    side.Status = GameStatus{};
}

bool validColor(Integer k) {
    return k >= 0 && k < 6;
}

void applyColor(Side& side, Long c) {
    for (ShipBar& bar : side.Bar)
        bar.Color = c;
    for (int i = 0; i < CellCount; ++i) // the hit cells of its ships, wounded or sunk
        if (side.Cell[static_cast<size_t>(i)] >= CellWounded)
            side.Look[static_cast<size_t>(i)].Back = c;
}

} // namespace

QString placingPrompt() {
    return QCoreApplication::translate("Tarnok",
                                       "Расставте свои корабли и нажмите кнопку \"Готово\"");
}

void resetForNewGame(GameState& g) {
    g.StatusText[0] = placingPrompt();
    g.LiderNewRow = 11;
    g.LiderShots = 100;
    g.placing = true;
    resetSide(g, g.Me);
    resetSide(g, g.Adver);
}

Integer drawColorDifferentFrom(Integer other) {
    Integer k = 0;
    do {
        k = RandomInt(0, 5);
    } while (k == other);
    return k;
}

// An index outside the table is refused here, so it can never reach ColorTable.
void setColorMe(GameState& g, Integer k) {
    if (!validColor(k)) return;
    g.Me.ValColor = k;
    const Long c = g.ColorTable[static_cast<size_t>(k)];
    applyColor(g.Me, c);
    g.BlinkColorShip = c;
}

void setColorAdver(GameState& g, Integer k) {
    if (!validColor(k)) return;
    g.Adver.ValColor = k;
    applyColor(g.Adver, g.ColorTable[static_cast<size_t>(k)]);
}

} // namespace tarnok
