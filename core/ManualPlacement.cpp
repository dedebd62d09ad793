#include "ManualPlacement.h"

#include "Placement.h"

#include <QCoreApplication>

namespace tarnok {

namespace {

bool validShip(int ship) {
    return ship >= 0 && ship < ShipCount;
}

ShipBar& currentBar(GameState& g) {
    return g.Me.Bar[static_cast<size_t>(g.Me.CurShip)];
}

// Puts the current bar back where the drag began and shows it as placeable
// there: the common end of a refused drop and of a drag cut short.
void putBack(GameState& g) {
    ShipBar& bar = currentBar(g);
    bar.Rect.Left = g.DragShipLeft;
    bar.Rect.Top = g.DragShipTop;
    g.StatusText[0] = QCoreApplication::translate("Tarnok", "Отмена перемещения корабля");
    bar.Light = PlaceLight::Off;
    g.placeAllowed = true;
    // Back at home this is -1: a home bar has no head cell to turn about.
    g.Me.CurCell = static_cast<Integer>(headCellOf(bar.Rect));
}

} // namespace

bool beginDrag(GameState& g, int ship, bool leftButton, Single x, Single y) {
    if (g.gameMode == GameMode::None || !validShip(ship)) return false;
    ShipBar& bar = g.Me.Bar[static_cast<size_t>(ship)];
    if (!(x > 0 && x < bar.Rect.Width && y > 0 && y < bar.Rect.Height)) return false;
    if (!leftButton || !g.placing) return false;

    // The previous current ship may have been left lit by the blink.
    if (g.Me.CurShip != ship) currentBar(g).Light = PlaceLight::Off;
    g.Me.CurShip = static_cast<Integer>(ship);
    g.DragMouseX = x;
    g.DragMouseY = y;
    g.DragShipLeft = bar.Rect.Left;
    g.DragShipTop = bar.Rect.Top;
    g.dragging = true;
    CheckShipPlace(g, ship);
    return true;
}

bool selectShip(GameState& g, int ship) {
    if (g.gameMode == GameMode::None || !validShip(ship) || !g.placing || g.dragging) return false;
    if (g.Me.CurShip != ship) currentBar(g).Light = PlaceLight::Off;
    g.Me.CurShip = static_cast<Integer>(ship);
    CheckShipPlace(g, ship);
    return true;
}

bool dragMove(GameState& g, int ship, bool leftButtonOnly, Single x, Single y) {
    if (g.gameMode == GameMode::None || !validShip(ship)) return false;
    if (g.placing) {
        g.StatusText[0] =
            QCoreApplication::translate("Tarnok", "Перемещайте корабль левой кнопкой мыши");
    } else {
        switch (g.Me.ShipHits[static_cast<size_t>(ship)]) {
        case 0:
            g.StatusText[0] = QCoreApplication::translate("Tarnok", "Ваш целый корабль");
            break;
        case 1:
            g.StatusText[0] = QCoreApplication::translate("Tarnok", "Ваш раненый корабль");
            break;
        case 2:
            g.StatusText[0] = QCoreApplication::translate("Tarnok", "Ваш убитый корабль");
            break;
        default:
            break;
        }
    }
    if (!leftButtonOnly || !g.dragging) return false;

    // x, y are relative to the bar, so the grabbed point stays under the pointer.
    ShipBar& bar = g.Me.Bar[static_cast<size_t>(ship)];
    bar.Rect.Left += x - g.DragMouseX;
    bar.Rect.Top += y - g.DragMouseY;
    CheckShipPlace(g, ship);
    return true;
}

DropResult dropShip(GameState& g, bool leftButton) {
    if (g.gameMode == GameMode::None || !leftButton || !g.dragging) return DropResult::Ignored;
    g.dragging = false;
    if (g.Me.CurCell == -1) {
        putBack(g);
        return DropResult::Refused;
    }
    ShipBar& bar = currentBar(g);
    bar.Rect.Left = cellLeft(g.Me.CurCell);
    bar.Rect.Top = cellTop(g.Me.CurCell);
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
    if (ShipSize[static_cast<size_t>(ship)] > 1) {
        free = headInRange(ship, head, turned);
        if (free) {
            std::array<int, 4> cells{};
            const int n = shipCells(ship, head, turned, cells);
            for (int k = 1; k < n; ++k)
                if (me.Place[static_cast<size_t>(cells[static_cast<size_t>(k)])] != -1)
                    free = false;
        }
    }
    if (!free) {
        g.StatusText[0] = QCoreApplication::translate("Tarnok", "Здесь корабль повернуть нельзя");
        return false;
    }
    swapBarSides(me.Bar[static_cast<size_t>(ship)]);
    me.ShipDir[static_cast<size_t>(ship)] = turned;
    g.StatusText[0] = QCoreApplication::translate("Tarnok", "Корабль успешно повернут");
    return true;
}

void placementBlinkTick(GameState& g) {
    ShipBar& bar = currentBar(g);
    const PlaceLight verdict = g.placeAllowed ? PlaceLight::Allowed : PlaceLight::Refused;
    bar.Light = bar.Light == PlaceLight::Off ? verdict : PlaceLight::Off;
}

QString buildShipsText(GameState& g) {
    QString text;
    for (int i = 0; i < ShipCount; ++i) {
        const int head = headCellOf(g.Me.Bar[static_cast<size_t>(i)].Rect);
        g.Me.ShipCell[static_cast<size_t>(i)] = static_cast<Integer>(head);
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
