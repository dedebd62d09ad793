// The bomb's flight and a cell's shake, as timer steps.
#include "ShotEffects.h"

#include "BoardGeometry.h"
#include "Twips.h"
#include "Zoom.h"
#include "core/Random.h"

#include <QTimer>

namespace tarnok {

namespace {

// Each step of a bomb's flight lasts this long, so that a flight of the default 500
// steps takes about a second whatever the machine.
constexpr qint64 BombStepNs = 2'000'000;
// Before each displacement of a shaken cell the window waits RandomInt(0, NPeriod)
// times this long.
constexpr qint64 ShakeUnitNs = 10'000;

// Whole milliseconds of a wait in nanoseconds, none when it is past.
int timerMs(qint64 nanoseconds) {
    return nanoseconds <= 0 ? 0 : static_cast<int>((nanoseconds + 500'000) / 1'000'000);
}

} // namespace

ShotEffects::ShotEffects(QWidget* parent, const GameState& g, SidePanel* me, SidePanel* adver)
    : QObject(parent), g_(g), me_(me), adver_(adver) {
    cover_ = new FlightCover(parent);
    bomb_ = new SeaLabel(cover_, QStringLiteral("PictureBomb"));
    bomb_->setGeometry(pxRect(-600, -600, 195, 195));
    bomb_->hide();
    // The flight and the shake are steps on precise timers, each armed by the step before.
    for (QTimer** t : {&flightTimer_, &shakeTimer_}) {
        *t = new QTimer(this);
        (*t)->setSingleShot(true);
        (*t)->setTimerType(Qt::PreciseTimer);
    }
    connect(flightTimer_, &QTimer::timeout, this, &ShotEffects::flightStep);
    connect(shakeTimer_, &QTimer::timeout, this, &ShotEffects::shakeStep);
}

void ShotEffects::flyBomb(bool mine, int cell, Done done) {
    const FlightEnds ends = bombFlightEnds(mine, cell);
    // The shooter's colour: the adversary's bomb falls on my sea.
    bomb_->setBack(toQColor(me_->boardPalette().shipColor(mine ? g_.Adver : g_.Me)));
    flight_.path = bombPath(ends.x0, ends.y0, ends.x1, ends.y1, BombArcTop, g_.Set.StepAnimateBomb);
    flight_.step = 0;
    flight_.done = std::move(done);
    flight_.clock.start();
    cover_->cover();
    bomb_->setMask(QRegion(0, 0, bomb_->width(), bomb_->height(), QRegion::Ellipse));
    placeBomb({ends.x0, ends.y0});
    bomb_->raise();
    bomb_->show();
    flightStep();
}

void ShotEffects::flightStep() {
    const std::vector<BombPoint>& path = flight_.path;
    if (flight_.step + 1 >= path.size()) {
        placeBomb(path.back());
        bomb_->hide();
        cover_->uncover();
        lastFlightMs_ = static_cast<double>(flight_.clock.nsecsElapsed()) / 1e6;
        Done done = std::move(flight_.done);
        flight_.done = nullptr;
        done();
        return;
    }
    const size_t k = flight_.step++;
    // Every step is painted where the bomb then stands.
    placeBomb(path[k]);
    bomb_->repaint();
    // Steps keep to a fixed schedule, so a slow pass does not stretch the flight.
    const qint64 deadline = static_cast<qint64>(k + 1) * BombStepNs;
    flightTimer_->start(timerMs(deadline - flight_.clock.nsecsElapsed()));
}

void ShotEffects::placeBomb(const BombPoint& at) {
    // The cover lies over the whole client area, the document's area at its origin.
    const double zoom = zoomOf(bomb_);
    const QPoint corner = canvasOrigin(bomb_) + QPoint(zoomedPx(at.X, zoom), zoomedPx(at.Y, zoom));
    const int side = zoomedPx(195, zoom);
    if (bomb_->width() != side || bomb_->height() != side) {
        bomb_->setGeometry(QRect(corner, QSize(side, side)));
        // Round at the size it has at the window's zoom.
        bomb_->setMask(QRegion(0, 0, side, side, QRegion::Ellipse));
    }
    bomb_->move(corner);
}

void ShotEffects::rescaled() {
    if (!flight_.done) return;
    // The cover's picture is taken again at the new size, without the bomb.
    bomb_->hide();
    cover_->uncover();
    cover_->cover();
    bomb_->setMask(QRegion(0, 0, bomb_->width(), bomb_->height(), QRegion::Ellipse));
    bomb_->resize(0, 0); // sized again at the new zoom
    const std::vector<BombPoint>& path = flight_.path;
    if (!path.empty()) placeBomb(path[std::min(flight_.step, path.size() - 1)]);
    bomb_->raise();
    bomb_->show();
}

void ShotEffects::shake(bool mine, int cell, Done done) {
    if (cell < 0 || cell >= CellCount) {
        done();
        return;
    }
    QWidget* label = (mine ? me_ : adver_)->cells[static_cast<size_t>(cell)];
    shake_.label = label;
    shake_.home = documentRect(label);
    shake_.made = 0;
    shake_.done = std::move(done);
    shake_.clock.start();
    shakeTimer_->start(timerMs(static_cast<qint64>(RandomInt(0, g_.Set.NPeriod)) * ShakeUnitNs));
}

void ShotEffects::shakeStep() {
    const Settings& set = g_.Set;
    QWidget* label = shake_.label;
    const Integer dx = RandomInt(static_cast<Integer>(-set.NMove), set.NMove);
    const Integer dy = RandomInt(static_cast<Integer>(-set.NMove), set.NMove);
    // Displaced from its place by twips of the document at the window's zoom, as read now.
    const double zoom = zoomOf(label);
    label->move(shownRect(label, shake_.home).topLeft() +
                QPoint(zoomedPx(dx, zoom), zoomedPx(dy, zoom)));
    label->repaint();
    if (++shake_.made <= set.NExplode) {
        shakeTimer_->start(timerMs(static_cast<qint64>(RandomInt(0, set.NPeriod)) * ShakeUnitNs));
        return;
    }
    place(label, shake_.home);
    lastShakeMs_ = static_cast<double>(shake_.clock.nsecsElapsed()) / 1e6;
    Done done = std::move(shake_.done);
    shake_.done = nullptr;
    done();
}

} // namespace tarnok
