// The Admirals panel: the ten best results with their names and shot counts.
#pragma once

#include "Panel.h"
#include "SeaLabel.h"
#include "core/GameState.h"

#include <QLineEdit>
#include <QPushButton>

#include <array>

namespace tarnok {

class AdmiralsPanel : public Panel {
    Q_OBJECT
public:
    explicit AdmiralsPanel(QWidget* parent);

    // Rows 1..10 (index 0 unused).
    std::array<SeaLabel*, LiderRows + 1> places{}; // Label3(row)
    std::array<QLineEdit*, LiderRows + 1> names{}; // TextLiders(row)
    std::array<SeaLabel*, LiderRows + 1> counts{}; // LabelRat(row)
    QPushButton* ok = nullptr;                     // CommandLiders

    // Show the table's contents; the new row is highlighted in `highlight` and
    // writable when `writable` (rows outside 1..10: none).
    void redraw(const GameState& g, int newRow, const QColor& highlight, bool writable);
    // Give a row's three controls a background (their text colours stay).
    void setRowBack(int row, const QColor& back);
    void setAllReadOnly();
    // The name box that may be typed in now, or none.
    QLineEdit* writableName() const;

    int rowOf(const QObject* nameBox) const;

private:
    // Only a box that can be typed in takes the focus: Tab goes from it to "ОК".
    void setWritable(int row, bool writable);
    void setRowLook(int row, const QColor& fore, const QColor& back);
};

} // namespace tarnok
