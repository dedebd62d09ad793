// One side's panel: the sea with its border letters and numbers, the ship bars
// and the statistics block. The person's and the adversary's panels are two
// instances; each renders its `Side` of the game state.
#pragma once

#include "BoardGeometry.h"
#include "BoardPalette.h"
#include "Panel.h"
#include "SeaLabel.h"
#include "core/GameState.h"

#include <QLineEdit>
#include <QPushButton>

#include <array>
#include <functional>
#include <optional>

class QKeyEvent;

namespace tarnok {

class AimFrame;

class SidePanel : public Panel {
    Q_OBJECT
public:
    // The panel's rectangle in the window, in twips.
    static constexpr TwipRect frameRect(bool mine) { return sideFrame(mine); }

    // `suffix` is "Me" or "Adver".
    SidePanel(QWidget* parent, const QString& suffix, bool mine);

    bool mine() const { return mine_; }

    // Bring the labels in line with the side's state, its bars drawn at
    // `barRects` (only what changed is touched).
    void render(const Side& side, const std::array<TwipRect, ShipCount>& barRects);
    // Text colour of the statistics block and the caption (colour handlers).
    void setSideColor(const QColor& c);
    // The colours of the look: the sea, the border labels and the aim now,
    // the cells and bars at the next render.
    void setBoardPalette(const BoardPalette& palette);
    const BoardPalette& boardPalette() const { return *palette_; }

    std::array<SeaLabel*, CellCount> cells{};
    std::array<SeaLabel*, 44> alf{};
    std::array<SeaLabel*, ShipCount> bars{};
    SeaLabel* back = nullptr;
    Panel* statusBlock = nullptr;
    std::array<SeaLabel*, 5> statusCaptions{}; // LabelStatusMe(0..4)
    std::array<SeaLabel*, 3> statusShots{};    // LabelStatusMe1(0..2)
    std::array<SeaLabel*, 3> shipCaptions{};   // LabelStatusMe2(0..2)
    std::array<SeaLabel*, 3> statusShips{};    // LabelStatusMe3(0..2)

    // The person's panel only.
    std::array<QPushButton*, 3> commands{}; // CommandMe(0..2)
    SeaLabel* nameLabel = nullptr;          // LabelMeName
    // The editor over the name (TextMeName(1)), made when the person first
    // renames in place; null until then.
    QLineEdit* nameEdit() const { return nameEdit_; }
    QLineEdit* makeNameEdit();

    // The adversary's panel only: the cover that closes the sea to clicks.
    QWidget* noShoot = nullptr; // ImageNoShoot

    // The sea as one control: it takes the keyboard focus (the cells and bars
    // give it theirs on a click) and is the table an assistive technology reads.
    QWidget* sea() const { return back; }
    // Keys on the sea, before the window sees them; true when used.
    std::function<bool(QKeyEvent*)> onSeaKey;

    // The keyboard's aim: one cell, drawn only while shown.
    int aimCell() const { return aim_; }
    bool aimShown() const { return aimShown_; }
    void setAimCell(int cell);
    void showAim(bool shown);
    // Keeps the aim above cells and bars brought to the front.
    void raiseAim();

    // While a shot is played out the sea is busy (told to assistive technology).
    bool busy() const { return busy_; }
    void setBusy(bool busy);

    // Index of a cell, border label or bar, or -1.
    int cellIndex(const QObject* o) const;
    int alfIndex(const QObject* o) const;
    int barIndex(const QObject* o) const;

signals:
    // Positions are in twips inside the label; buttons as the event gives them.
    void cellHovered(int cell);
    void cellPressed(int cell, Qt::MouseButton button, Single x, Single y);
    void borderHovered();
    void barPressed(int ship, Qt::MouseButton button, Single x, Single y);
    void barMoved(int ship, Qt::MouseButtons buttons, Single x, Single y);
    void barReleased(int ship, Qt::MouseButton button);
    void commandHovered(int index); // only while the button is enabled
    void nameHovered();
    void nameDoubleClicked();
    void panelHovered(); // the frame itself, not one of its labels
    void seaFocusIn(Qt::FocusReason reason);
    void seaFocusOut();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    // Presses on the frame, its border labels and its statistics end here: they are
    // no presses on the bare window.
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;

private:
    void placeAim();
    // Cells whose shown state changed since assistive technology last heard of it.
    void tellChanges();

    bool mine_;
    const BoardPalette* palette_ = &BoardPalette::of(Look::Standard);
    AimFrame* aimFrame_ = nullptr; // made on the first key
    int aim_ = 44;
    bool aimShown_ = false;
    bool busy_ = false;
    bool namesDirty_ = false;
    QPointF lastPointer_{-1, -1};
    QLineEdit* nameEdit_ = nullptr;
    std::optional<QColor> sideColor_;
    // What each cell label was last given: its mark and its two colours.
    struct ShownCell {
        char16_t text = MarkNone;
        Long fore = 0;
        Long back = 0;
        bool operator==(const ShownCell&) const = default;
    };
    std::array<ShownCell, CellCount> shownLook_{};
    std::array<bool, CellCount> lookKnown_{};
    GameStatus shownStatus_{};
    bool statusKnown_ = false;
};

// The bold 8.25-point sans-serif face of the sea cells and border labels.
QFont seaFont();

} // namespace tarnok
