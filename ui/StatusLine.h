// The status line at the foot of the window: what happens on the left, the
// connection's state on the right, each a label showing the state's text.
#pragma once

#include "SeaLabel.h"
#include "core/GameState.h"

#include <array>

namespace tarnok {

class StatusLine {
public:
    // Both labels on `parent`, the left one showing `text` at once.
    StatusLine(QWidget* parent, const QString& text);

    SeaLabel* left() const { return labels_[0]; }
    SeaLabel* right() const { return labels_[1]; }
    // The right label at the right edge of a client area `clientWidth` wide, the
    // left one up to it; in the document's pixels.
    void layout(int clientWidth);
    // The texts the state holds now.
    void show(const std::array<QString, 2>& texts);

private:
    std::array<SeaLabel*, 2> labels_{};
};

} // namespace tarnok
