#include "NewGame.h"

#include "Random.h"

#include <QCoreApplication>

namespace tarnok {

namespace {

void resetSide(Side& side) {
    const CellLook blank{};
    side.Place.fill(-1);
    side.Shot.fill(0);
    side.Cell.fill(CellUnknown);
    side.Look.fill(blank);

    for (int i = 0; i < ShipCount; ++i) {
        ShipBar& bar = side.Bar[static_cast<size_t>(i)];
        // Every ship goes home lying.
        side.ShipDir[static_cast<size_t>(i)] = Direction::Lying;
        bar.Head = AtHome;
        bar.Light = PlaceLight::Off;
        bar.Visible = true;
        side.ShipHits[static_cast<size_t>(i)] = 0;
    }
    side.CurCell = -1;
    side.Status = GameStatus{};
}

bool validColor(Integer k) {
    return k >= 0 && k < ShipColorCount;
}

// Bars and hit cells show the side's new colour, a blink's colour included.
void applyColor(Side& side) {
    for (ShipBar& bar : side.Bar)
        bar.Light = PlaceLight::Off;
    for (int i = 0; i < CellCount; ++i)
        if (side.Cell[static_cast<size_t>(i)] >= CellWounded)
            side.Look[static_cast<size_t>(i)].Paint = CellPaint::Ship;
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
    resetSide(g.Me);
    resetSide(g.Adver);
}

Integer drawColorDifferentFrom(Integer other) {
    Integer k = 0;
    do {
        k = RandomInt(0, 5);
    } while (k == other);
    return k;
}

// An index outside the table is refused here, so it can never index the colours.
void setColorMe(GameState& g, Integer k) {
    if (!validColor(k)) return;
    g.Me.ValColor = k;
    applyColor(g.Me);
}

void setColorAdver(GameState& g, Integer k) {
    if (!validColor(k)) return;
    g.Adver.ValColor = k;
    applyColor(g.Adver);
}

} // namespace tarnok
