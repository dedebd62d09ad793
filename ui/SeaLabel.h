// A label with the game's single-line black border, a solid background and
// centred or aligned text: the cells, the border letters, the ship bars and the
// statistics values are all of this kind.
#pragma once

#include <QLabel>

namespace tarnok {

class SeaLabel : public QLabel {
    Q_OBJECT
public:
    explicit SeaLabel(QWidget* parent, const QString& name, bool border = false);

    void setColors(const QColor& fore, const QColor& back);
    void setFore(const QColor& fore);
    void setBack(const QColor& back);
    QColor fore() const;
    QColor back() const;
    // Background painting is off for labels that lie transparently on their panel.
    void setOpaque(bool opaque);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    bool border_;
};

} // namespace tarnok
