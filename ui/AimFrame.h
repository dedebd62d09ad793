// The keyboard's aim on a sea: a frame drawn inside one cell, over the cell and
// over any ship bar lying on it. Mouse events pass through it.
#pragma once

#include <QColor>
#include <QWidget>

namespace tarnok {

class AimFrame : public QWidget {
    Q_OBJECT
public:
    explicit AimFrame(QWidget* parent);

    // The outer ring lies inside the cell's black border, the inner one
    // around the cell's mark.
    void setRings(const QColor& outer, const QColor& inner);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QColor outer_{255, 255, 0};
    QColor inner_{Qt::black};
};

} // namespace tarnok
