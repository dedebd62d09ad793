// The keyboard's aim on a sea: a frame drawn inside one cell, over the cell and
// over any ship bar lying on it. Mouse events pass through it.
#pragma once

#include <QWidget>

namespace tarnok {

class AimFrame : public QWidget {
    Q_OBJECT
public:
    explicit AimFrame(QWidget* parent);

protected:
    void paintEvent(QPaintEvent* event) override;
};

} // namespace tarnok
