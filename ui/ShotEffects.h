// The effects of a shot in the window: the bomb flying over a still picture of
// the window, and a cell shaken. Each is a chain of steps on a precise timer,
// each step armed by the one before; `done` is called once it is over.
#pragma once

#include "FlightCover.h"
#include "SeaLabel.h"
#include "SidePanel.h"
#include "battle/BombPath.h"
#include "battle/Stage.h"
#include "core/GameState.h"

#include <QElapsedTimer>
#include <QObject>
#include <QRect>

#include <vector>

class QTimer;

namespace tarnok {

class ShotEffects : public QObject {
public:
    // The bomb and its cover over `parent`, the client area of the window.
    ShotEffects(QWidget* parent, const GameState& g, SidePanel* me, SidePanel* adver);

    void flyBomb(bool mine, int cell, Done done);
    void shake(bool mine, int cell, Done done);
    FlightCover* cover() const { return cover_; }
    // The window's zoom changed: a flight under way goes on over a new picture.
    void rescaled();

    // Durations of the last effects in milliseconds (for the record and for tuning).
    double lastFlightMs() const { return lastFlightMs_; }
    double lastShakeMs() const { return lastShakeMs_; }

private:
    void flightStep();
    // The bomb at a point of its path, in twips, at the window's zoom.
    void placeBomb(const BombPoint& at);
    void shakeStep();

    const GameState& g_;
    SidePanel* me_;
    SidePanel* adver_;
    FlightCover* cover_ = nullptr;
    SeaLabel* bomb_ = nullptr;
    // The bomb's flight under way: its path, the next step, its clock.
    struct Flight {
        std::vector<BombPoint> path;
        size_t step = 0;
        QElapsedTimer clock;
        Done done;
    };
    Flight flight_;
    QTimer* flightTimer_ = nullptr;
    // The shake under way: the cell, its place at rest in the document's
    // pixels, the displacements made.
    struct Shake {
        QWidget* label = nullptr;
        QRect home;
        int made = 0;
        QElapsedTimer clock;
        Done done;
    };
    Shake shake_;
    QTimer* shakeTimer_ = nullptr;
    double lastFlightMs_ = 0;
    double lastShakeMs_ = 0;
};

} // namespace tarnok
