/*
 * Carries out the taking up, turning and dropping of my ships on the shared GameState. beginDrag
 * or selectShip makes a ship current and lets judgeShip leave its verdict in Me.CurCell and
 * placeAllowed. dropShip and the blink tick act on that verdict without testing the place again,
 * so the ship must be judged after each move and before the drop. Until a drop is accepted, the
 * bar's Head keeps the cell where the drag began, which is what a refused or cancelled drag falls
 * back on.
 */
#include "ManualPlacement.h"

#include <QCoreApplication>

namespace tarnok {

namespace {

bool validShip(int ship) {
    return ship >= 0 && ship < ShipCount;
}

// CurShip is used as an index without a test; beginDrag and selectShip store a ship there only
// after validShip has passed it.
ShipBar& currentBar(GameState& g) {
    return g.Me.Bar[static_cast<size_t>(g.Me.CurShip)];
}

// The current ship stays where the drag began (it never left it), shown as
// placeable there: the common end of a refused drop and of a drag cut short.
void putBack(GameState& g) {
    ShipBar& bar = currentBar(g);
    g.StatusText[0] = QCoreApplication::translate("Tarnok", "Отмена перемещения корабля");
    bar.Light = PlaceLight::Off;
    g.placeAllowed = true;
    // Back at home this is -1: a home bar has no head cell to turn about.
    g.Me.CurCell = bar.Head;
}

} // namespace

bool beginDrag(GameState& g, int ship, bool leftButton, bool onBar, const HeadChoices& under) {
    if (g.gameMode == GameMode::None || !validShip(ship)) return false;
    if (!onBar || !leftButton || !g.placing) return false;

    // The previous current ship may have been left lit by the blink.
    if (g.Me.CurShip != ship) currentBar(g).Light = PlaceLight::Off;
    // Must come before judgeShip, whose map leaves out CurShip rather than its own argument: with
    // the old ship still current, this one's own zone would block the cells it stands on.
    g.Me.CurShip = static_cast<Integer>(ship);
    g.dragging = true;
    judgeShip(g, ship, under);
    return true;
}

bool selectShip(GameState& g, int ship, const HeadChoices& under) {
    // A drag in progress refuses the choice, because dropShip writes the head cell to whichever
    // ship is current at that moment.
    if (g.gameMode == GameMode::None || !validShip(ship) || !g.placing || g.dragging) return false;
    if (g.Me.CurShip != ship) currentBar(g).Light = PlaceLight::Off;
    g.Me.CurShip = static_cast<Integer>(ship);
    judgeShip(g, ship, under);
    return true;
}

bool dragMove(GameState& g, int ship, bool leftButtonOnly) {
    if (g.gameMode == GameMode::None || !validShip(ship)) return false;
    if (g.placing) {
        g.StatusText[0] =
            QCoreApplication::translate("Tarnok", "Перемещайте корабль левой кнопкой мыши");
    } else {
        switch (g.Me.ShipHits[static_cast<size_t>(ship)]) {
        case ShipIntact:
            g.StatusText[0] = QCoreApplication::translate("Tarnok", "Ваш целый корабль");
            break;
        case ShipHit:
            g.StatusText[0] = QCoreApplication::translate("Tarnok", "Ваш раненый корабль");
            break;
        case ShipSunk:
            g.StatusText[0] = QCoreApplication::translate("Tarnok", "Ваш убитый корабль");
            break;
        default:
            break;
        }
    }
    return leftButtonOnly && g.dragging;
}

DropResult dropShip(GameState& g, bool leftButton) {
    if (g.gameMode == GameMode::None || !leftButton || !g.dragging) return DropResult::Ignored;
    g.dragging = false;
    if (g.Me.CurCell == NoCell) {
        putBack(g);
        return DropResult::Refused;
    }
    // CurCell passed the placement rule in the last judgement, so it is taken over without another
    // test.
    currentBar(g).Head = g.Me.CurCell;
    g.StatusText[0] = QCoreApplication::translate("Tarnok", "Корабль успешно перемещен");
    return DropResult::Accepted;
}

bool turnCurrentShip(GameState& g) {
    Side& me = g.Me;
    const int ship = me.CurShip;
    const int head = me.CurCell;
    const Direction dir = me.ShipDir[static_cast<size_t>(ship)];
    const Direction turned = dir == Direction::Lying ? Direction::Standing : Direction::Lying;

    // The map is the one the last judgement built: all my ships but this one.
    bool free = true;
    // A ship of one cell covers the same cell both ways, so it turns even at home. A longer one
    // with no current cell has head -1, which headInRange refuses.
    if (ShipSize[static_cast<size_t>(ship)] > 1) {
        free = headInRange(ship, head, turned);
        if (free) {
            std::array<int, 4> cells{};
            const int n = shipCells(ship, head, turned, cells);
            // Cell 0 is the pivot, shared by both directions and already judged, so the test
            // starts at 1: a three-cell ship at 45 turning to stand needs 55 and 65 free.
            for (int k = 1; k < n; ++k)
                if (me.Place[static_cast<size_t>(cells[static_cast<size_t>(k)])] != PlaceFree)
                    free = false;
        }
    }
    if (!free) {
        g.StatusText[0] = QCoreApplication::translate("Tarnok", "Здесь корабль повернуть нельзя");
        return false;
    }
    me.ShipDir[static_cast<size_t>(ship)] = turned;
    g.StatusText[0] = QCoreApplication::translate("Tarnok", "Корабль успешно повернут");
    return true;
}

void placementBlinkTick(GameState& g) {
    ShipBar& bar = currentBar(g);
    const PlaceLight verdict = g.placeAllowed ? PlaceLight::Allowed : PlaceLight::Refused;
    // Alternates between unlit and the verdict, which is read afresh at each tick, so a new
    // judgement shows the next time the bar lights up.
    bar.Light = bar.Light == PlaceLight::Off ? verdict : PlaceLight::Off;
}

QString buildShipsText(GameState& g) {
    QString text;
    for (int i = 0; i < ShipCount; ++i) {
        const int head = g.Me.Bar[static_cast<size_t>(i)].Head;
        g.Me.ShipCell[static_cast<size_t>(i)] = static_cast<Integer>(head);
        // Two characters for the head and one for the direction: head 7 lying gives "070", head 45
        // standing "451". A ship at home gives "-1", still two wide, so each ship keeps its three
        // characters.
        text += QStringLiteral("%1").arg(head, 2, 10, QLatin1Char('0'));
        text += g.Me.ShipDir[static_cast<size_t>(i)] == Direction::Lying ? QLatin1Char('0')
                                                                         : QLatin1Char('1');
    }
    g.ShipsText = text;
    return text;
}

bool cancelDrag(GameState& g) {
    if (g.gameMode == GameMode::None || !g.placing || !g.dragging) return false;
    g.dragging = false;
    putBack(g);
    return true;
}

} // namespace tarnok
