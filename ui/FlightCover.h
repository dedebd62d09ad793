// What the window shows while a bomb flies: a still picture of the window with
// the bomb moving over it. Without it every step of the flight repaints the
// hundreds of labels under the bomb's path; over the picture a step repaints
// two small squares of one widget.
#pragma once

#include <QPixmap>
#include <QWidget>

namespace tarnok {

class FlightCover : public QWidget {
    Q_OBJECT
public:
    explicit FlightCover(QWidget* parent);

    // Takes the picture of the parent as it stands now and shows it in front.
    void cover();
    void uncover();
    // Takes the picture again (something under it changed).
    void refresh();

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QPixmap picture_;
};

} // namespace tarnok
