#include "TestLook.h"

#include "ColourVision.h"
#include "UiFixture.h"
#include "core/Random.h"
#include "ui/Panel.h"
#include "ui/SidePanel.h"
#include "ui/Zoom.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QLabel>
#include <QMap>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QSettings>
#include <QTest>
#include <QTextCursor>
#include <QTimer>

#include <algorithm>
#include <array>
#include <vector>

using namespace tarnok;
using namespace tarnok::test;

namespace {

const QString ContrastItem = QStringLiteral("MnuViewContrast");
const QColor Black(0, 0, 0);
const QColor White(255, 255, 255);

// The cells a game of a few shots leaves on the adversary sea.
struct Scene {
    int kill = -1;  // a one-cell ship sunk
    int empty = -1; // known empty beside it
    int wound = -1; // a cell of the four-cell ship
    int miss = -1;
    int sea = -1;  // not shot
    int mine = -1; // a cell of my four-cell ship, not shot
    int myWater = -1;
};

// Sinks a one-cell ship, wounds the four-cell one and misses once.
bool playScene(FormMain& w, Scene& s) {
    GameState& g = w.state();
    quiet(w);
    setItem(w, QStringLiteral("MnuViewMeColorRnd"), false);
    setItem(w, QStringLiteral("MnuViewAdverColorRnd"), false);
    if (!autoAndReady(w)) return false;
    s.kill = adverShipCells(g, 6).front();
    shoot(w, s.kill);
    s.empty = firstAdverCellIn(g, CellKnownEmpty);
    s.wound = adverShipCells(g, 0).front();
    shoot(w, s.wound);
    s.miss = firstWater(g);
    shoot(w, s.miss);
    s.sea = firstWater(g);
    for (int c = 0; c < CellCount; ++c) {
        const Integer state = g.Me.Cell[static_cast<size_t>(c)];
        if (state != CellUnknown) continue;
        if (s.mine < 0 && meShipAt(g, c) == 0) s.mine = c;
        if (s.myWater < 0 && meShipAt(g, c) < 0) s.myWater = c;
    }
    return g.gameOn && s.empty >= 0 && s.miss >= 0 && s.sea >= 0 && s.mine >= 0 && s.myWater >= 0 &&
           g.Adver.Cell[static_cast<size_t>(s.wound)] == CellWounded &&
           g.Adver.Cell[static_cast<size_t>(s.miss)] == CellMiss;
}

QImage grabSide(FormMain& w, bool mine) {
    QImage img = panel(w, mine)->grab().toImage().convertToFormat(QImage::Format_RGB32);
    img.setDevicePixelRatio(1);
    return img;
}

// A rectangle of a control of the panel, in the image's pixels, `inset` pixels in.
QRect inImage(const QImage& img, const QWidget* control, int inset) {
    const QRect r = control->geometry().adjusted(inset, inset, -inset, -inset);
    const double sx = double(img.width()) / control->parentWidget()->width();
    const double sy = double(img.height()) / control->parentWidget()->height();
    return QRect(qRound(r.x() * sx), qRound(r.y() * sy), qRound(r.width() * sx),
                 qRound(r.height() * sy));
}

// The colour most pixels of the rectangle show: the ground.
QColor ground(const QImage& img, const QRect& r) {
    QMap<QRgb, int> count;
    for (int y = r.top(); y <= r.bottom(); ++y)
        for (int x = r.left(); x <= r.right(); ++x)
            ++count[img.pixel(x, y) & 0xFFFFFF];
    QRgb best = 0;
    int most = -1;
    for (auto it = count.begin(); it != count.end(); ++it)
        if (it.value() > most) {
            most = it.value();
            best = it.key();
        }
    return QColor(best);
}

// The pixel of the rectangle that stands out most from its ground: the core of
// a mark's stroke.
QColor stroke(const QImage& img, const QRect& r, const QColor& back) {
    QColor best = back;
    double most = 1;
    for (int y = r.top(); y <= r.bottom(); ++y)
        for (int x = r.left(); x <= r.right(); ++x) {
            const QColor c(img.pixel(x, y));
            if (const double k = contrast(c, back); k > most) {
                most = k;
                best = c;
            }
        }
    return best;
}

bool contains(const QImage& img, const QRect& r, const QColor& colour) {
    for (int y = r.top(); y <= r.bottom(); ++y)
        for (int x = r.left(); x <= r.right(); ++x)
            if ((img.pixel(x, y) & 0xFFFFFF) == (colour.rgb() & 0xFFFFFF)) return true;
    return false;
}

// The middle of a cell, where its mark is drawn and no ring of the aim lies.
QRect middle(const QImage& img, SeaLabel* cell) {
    return inImage(img, cell, 4);
}

// The aim's two rings on the left side of a cell: the outer, then the inner.
std::array<QColor, 2> aimRings(const QImage& img, SeaLabel* cell) {
    const QRect r = inImage(img, cell, 0);
    const int y = r.center().y();
    return {QColor(img.pixel(r.left() + 1, y)), QColor(img.pixel(r.left() + 3, y))};
}

// Brings the aim of a sea onto `cell` with the arrow keys, as a player does.
bool aimAt(FormMain& w, bool mine, int cell) {
    SidePanel* p = panel(w, mine);
    QWidget* sea = p->sea();
    if (!sea->hasFocus()) {
        // My sea takes the focus by a click on a cell of it, the adversary's
        // is given it at every turn of mine.
        if (mine) QTest::mouseClick(meCell(w, cell), Qt::LeftButton, {}, QPoint(8, 8));
        if (!sea->hasFocus()) return false;
    }
    for (int i = 0; i < 40 && !(p->aimShown() && p->aimCell() == cell); ++i) {
        const int at = p->aimCell();
        Qt::Key key = Qt::Key_Right;
        if (at % 10 > cell % 10) key = Qt::Key_Left;
        if (at / 10 < cell / 10) key = Qt::Key_Down;
        if (at / 10 > cell / 10) key = Qt::Key_Up;
        if (at == cell) key = at % 10 == 9 ? Qt::Key_Left : Qt::Key_Right;
        QTest::keyClick(sea, key);
    }
    return p->aimShown() && p->aimCell() == cell;
}

bool waitPaint(FormMain& w, int cell, CellPaint paint) {
    const auto& look = w.state().Adver.Look[static_cast<size_t>(cell)];
    return QTest::qWaitFor([&] { return look.Paint == paint; }, 3000);
}

struct Row {
    QString what;
    double ratio;
    double threshold;
};

struct Measured {
    std::vector<Row> rows;
    QColor sea;
    std::array<QColor, ShipColorCount> meShips;
    std::array<QColor, ShipColorCount> adverShips;
    // The placement blink's two verdicts: may stand, may not.
    QColor allowed;
    QColor refused;
    QString error;
};

void add(Measured& m, const QString& what, double ratio, double threshold) {
    m.rows.push_back({what, ratio, threshold});
}
// The aim counts as seen where one of its two rings stands out from the ground.
void addAim(Measured& m, const QString& what, const std::array<QColor, 2>& rings,
            const QColor& back) {
    add(m, what, std::max(contrast(rings[0], back), contrast(rings[1], back)), 3.0);
}

// A rectangle of `shown`'s pixels in the image of `shown`.
QRect toImage(const QImage& img, const QWidget* shown, const QRect& r) {
    const double sx = double(img.width()) / shown->width();
    const double sy = double(img.height()) / shown->height();
    return QRect(qRound(r.x() * sx), qRound(r.y() * sy), qRound(r.width() * sx),
                 qRound(r.height() * sy));
}

// A control's rectangle in the image of `shown` (one of its ancestors, or
// itself), `inset` pixels in.
QRect inImageOf(const QImage& img, const QWidget* shown, const QWidget* control, int inset) {
    return toImage(img, shown,
                   QRect(control->mapTo(shown, QPoint(0, 0)), control->size())
                       .adjusted(inset, inset, -inset, -inset));
}

// The text of a rectangle against its ground: the core of its strokes.
double textContrast(const QImage& img, const QRect& r) {
    const QColor back = ground(img, r);
    return contrast(stroke(img, r, back), back);
}

// Where a panel writes its caption on its top edge, in its own pixels.
QRect captionRect(const Panel* p) {
    const QFontMetrics fm(p->font());
    const double zoom = zoomOf(p);
    return QRect(zoomed(6, zoom), 0, fm.horizontalAdvance(p->caption()) + zoomed(4, zoom),
                 fm.height());
}

// The lowest contrast of the texts of a side in its colour: the panel's caption,
// my name, the statistics' captions and counts.
void addSideTexts(Measured& m, const QString& what, FormMain& w, bool mine) {
    SidePanel* p = panel(w, mine);
    const QImage img = grabSide(w, mine);
    // My panel has no caption: my name stands in its place.
    double least = p->caption().isEmpty() ? 1000 : textContrast(img, captionRect(p));
    QString worst = p->caption();
    std::vector<const SeaLabel*> texts{p->nameLabel};
    texts.insert(texts.end(), p->statusCaptions.begin(), p->statusCaptions.end());
    for (const auto* column : {&p->statusShots, &p->shipCaptions, &p->statusShips})
        texts.insert(texts.end(), column->begin(), column->end());
    for (const SeaLabel* l : texts) {
        if (!l || l->text().trimmed().isEmpty()) continue;
        if (const double k = textContrast(img, inImageOf(img, p, l, 0)); k < least) {
            least = k;
            worst = l->text().trimmed();
        }
    }
    add(m, QStringLiteral("%1 (least: \"%2\")").arg(what, worst), least, 4.5);
}

// One game in the high-contrast look, in the window's language, measured.
void measureGame(Measured& m, const QString& tag) {
    Ui ui(7);
    if (!ui.open()) {
        m.error = QStringLiteral("the window did not open");
        return;
    }
    FormMain& w = ui.w();
    setItem(w, ContrastItem, true);
    Scene s;
    if (!playScene(w, s)) {
        m.error = tag + QStringLiteral(": the game did not reach its scene");
        return;
    }
    const bool first = !m.sea.isValid();
    auto name = [&](const QString& what) { return tag + QStringLiteral(": ") + what; };
    auto markRow = [&](const QImage& img, SeaLabel* cell, const QString& what) {
        const QRect r = middle(img, cell);
        const QColor back = ground(img, r);
        add(m, name(QStringLiteral("mark \"%1\" on %2").arg(cell->text(), what)),
            contrast(stroke(img, r, back), back), 4.5);
    };

    // The marks on the sea, the border's letters, the highlight.
    hover(adverCell(w, s.sea));
    QImage adver = grabSide(w, false);
    const QColor sea = ground(adver, middle(adver, adverCell(w, s.miss)));
    if (first) m.sea = sea;
    markRow(adver, adverCell(w, s.miss), QStringLiteral("sea"));
    markRow(adver, adverCell(w, s.empty), QStringLiteral("sea"));
    {
        SeaLabel* letter = adverAlf(w, 0);
        const QRect r = inImage(adver, letter, 2);
        const QColor back = ground(adver, r);
        add(m, name(QStringLiteral("border letter \"%1\"").arg(letter->text())),
            contrast(stroke(adver, r, back), back), 4.5);
    }
    const QColor highlight = ground(adver, middle(adver, adverCell(w, s.sea)));
    add(m, name(QStringLiteral("highlight vs sea")), contrast(highlight, sea), 3.0);

    // The aim on the sea, a miss, a known-empty cell and, the pointer moving
    // it, on the highlight.
    if (!aimAt(w, false, s.miss)) {
        m.error = name(QStringLiteral("the aim did not reach the miss"));
        return;
    }
    adver = grabSide(w, false);
    addAim(m, name(QStringLiteral("aim on a miss")), aimRings(adver, adverCell(w, s.miss)), sea);
    aimAt(w, false, s.empty);
    adver = grabSide(w, false);
    addAim(m, name(QStringLiteral("aim on an empty cell")), aimRings(adver, adverCell(w, s.empty)),
           sea);
    aimAt(w, false, s.kill);
    adver = grabSide(w, false);
    addAim(m, name(QStringLiteral("aim on a sunk cell")), aimRings(adver, adverCell(w, s.kill)),
           ground(adver, middle(adver, adverCell(w, s.kill))));
    hover(adverCell(w, s.sea), QPoint(6, 6));
    if (panel(w, false)->aimCell() != s.sea ||
        w.state().Adver.Look[static_cast<size_t>(s.sea)].Paint != CellPaint::Highlight) {
        m.error = name(QStringLiteral("the pointer did not bring the aim and highlight"));
        return;
    }
    adver = grabSide(w, false);
    addAim(m, name(QStringLiteral("aim on the highlight")), aimRings(adver, adverCell(w, s.sea)),
           highlight);
    // The pointer leaves over the border, taking the highlight along.
    hover(adverAlf(w, 0));
    aimAt(w, false, s.sea);
    adver = grabSide(w, false);
    addAim(m, name(QStringLiteral("aim on the sea")), aimRings(adver, adverCell(w, s.sea)), sea);

    // Each ship colour of the adversary: on its wounded and sunk cells, and
    // the wound's blink.
    aimAt(w, false, s.wound);
    for (int k = 0; k < ShipColorCount; ++k) {
        action(w, QStringLiteral("MnuViewAdverColor1(%1)").arg(k))->trigger();
        const QString colour = QStringLiteral("ship colour %1").arg(k);
        if (!waitPaint(w, s.wound, CellPaint::Ship)) {
            m.error = name(QStringLiteral("the wound never showed its ship"));
            return;
        }
        adver = grabSide(w, false);
        const QColor ship = ground(adver, middle(adver, adverCell(w, s.wound)));
        if (first) m.adverShips[static_cast<size_t>(k)] = ship;
        add(m, name(QStringLiteral("adversary's %1 vs sea").arg(colour)), contrast(ship, sea), 3.0);
        markRow(adver, adverCell(w, s.wound), colour);
        markRow(adver, adverCell(w, s.kill), colour);
        addAim(m, name(QStringLiteral("aim on a wound in %1").arg(colour)),
               aimRings(adver, adverCell(w, s.wound)), ship);
        if (!waitPaint(w, s.wound, CellPaint::Red)) {
            m.error = name(QStringLiteral("the wound never blinked"));
            return;
        }
        adver = grabSide(w, false);
        const QColor blink = ground(adver, middle(adver, adverCell(w, s.wound)));
        add(m, name(QStringLiteral("hit blink vs %1").arg(colour)), contrast(blink, ship), 3.0);
        markRow(adver, adverCell(w, s.wound), QStringLiteral("the blink of %1").arg(colour));
        addAim(m, name(QStringLiteral("aim on the blink of %1").arg(colour)),
               aimRings(adver, adverCell(w, s.wound)), blink);
    }

    // Each colour of my fleet: the bars on my sea, the aim on them.
    if (!aimAt(w, true, s.mine)) {
        m.error = name(QStringLiteral("the aim did not reach my ship"));
        return;
    }
    for (int k = 0; k < ShipColorCount; ++k) {
        action(w, QStringLiteral("MnuViewMeColor1(%1)").arg(k))->trigger();
        const QString colour = QStringLiteral("ship colour %1").arg(k);
        const QImage me = grabSide(w, true);
        const QColor mySea = ground(me, middle(me, meCell(w, s.myWater)));
        const QColor bar = ground(me, middle(me, meCell(w, s.mine)));
        if (first) m.meShips[static_cast<size_t>(k)] = bar;
        add(m, name(QStringLiteral("my %1 vs sea").arg(colour)), contrast(bar, mySea), 3.0);
        addAim(m, name(QStringLiteral("aim on my ship in %1").arg(colour)),
               aimRings(me, meCell(w, s.mine)), bar);
    }

    // The texts of both sides, each in every ship colour.
    for (int k = 0; k < ShipColorCount; ++k) {
        action(w, QStringLiteral("MnuViewMeColor1(%1)").arg(k))->trigger();
        action(w, QStringLiteral("MnuViewAdverColor1(%1)").arg(k))->trigger();
        addSideTexts(m, name(QStringLiteral("my texts in ship colour %1").arg(k)), w, true);
        addSideTexts(m, name(QStringLiteral("adversary's texts in ship colour %1").arg(k)), w,
                     false);
    }
}

// A cell of my sea that no bar covers.
int uncoveredCell(const SidePanel* p) {
    for (int c = 0; c < CellCount; ++c) {
        const QRect r = p->cells[static_cast<size_t>(c)]->geometry();
        if (std::none_of(p->bars.begin(), p->bars.end(), [&](const SeaLabel* b) {
                return b->isVisible() && b->geometry().intersects(r);
            }))
            return c;
    }
    return -1;
}

// My four-cell ship, taken up by the arrow keys after "Авто", goes along every
// row of my sea until it has blinked both verdicts; each is measured in every
// colour of my fleet against the ships beside it (the colour its own bar
// blinks from) and against the sea.
void measurePlacement(Measured& m, const QString& tag) {
    Ui ui(5);
    if (!ui.open()) {
        m.error = tag + QStringLiteral(": the window did not open");
        return;
    }
    FormMain& w = ui.w();
    GameState& g = ui.g();
    setItem(w, ContrastItem, true);
    quiet(w);
    setItem(w, QStringLiteral("MnuViewMeColorRnd"), false);
    // The blink as quick as the settings allow a player to make it: a change of
    // colour puts it out, and each colour waits for it to light again.
    w.findChild<QTimer*>(QStringLiteral("TimerShipBlink"))->setInterval(100);
    pressAuto(w);
    SidePanel* p = panel(w, true);
    const int water = uncoveredCell(p);
    auto name = [&](const QString& what) { return tag + QStringLiteral(": ") + what; };
    if (water < 0 || !waitIdle(w)) {
        m.error = name(QStringLiteral("\"Авто\" left no sea uncovered"));
        return;
    }
    QTest::mouseClick(p->cells[static_cast<size_t>(water)], Qt::LeftButton, {}, QPoint(8, 8));
    QWidget* sea = p->sea();
    for (int i = 0; i < ShipCount && g.Me.CurShip != 0; ++i)
        QTest::keyClick(sea, Qt::Key_PageDown);
    if (!sea->hasFocus() || g.Me.CurShip != 0) {
        m.error = name(QStringLiteral("the four-cell ship did not become the current one"));
        return;
    }
    // Up to the first row, then along each row and down to the next.
    std::vector<Qt::Key> path(9, Qt::Key_Up);
    path.insert(path.begin(), Qt::Key_Home);
    for (int row = 0; row < 10; ++row) {
        path.insert(path.end(), 9, row % 2 == 0 ? Qt::Key_Right : Qt::Key_Left);
        path.push_back(Qt::Key_Down);
    }
    SeaLabel* bar = p->bars[0];
    bool allowedSeen = false;
    bool refusedSeen = false;
    for (const Qt::Key key : path) {
        if (allowedSeen && refusedSeen) break;
        QTest::keyClick(sea, key);
        if (!g.dragging) {
            m.error = name(QStringLiteral("the arrows did not take the ship up"));
            return;
        }
        const bool allowed = g.placeAllowed;
        if (allowed ? allowedSeen : refusedSeen) continue;
        const PlaceLight verdict = allowed ? PlaceLight::Allowed : PlaceLight::Refused;
        const ShipBar& shown = g.Me.Bar[0];
        if (!QTest::qWaitFor([&] { return shown.Light == verdict; }, 3000)) {
            m.error = name(QStringLiteral("the ship never blinked"));
            return;
        }
        (allowed ? allowedSeen : refusedSeen) = true;
        const QString what = allowed ? QStringLiteral("may stand") : QStringLiteral("may not");
        // Another ship of my fleet, not lit: the colour of the fleet as drawn.
        SeaLabel* other = nullptr;
        for (size_t i = 1; i < ShipCount && !other; ++i)
            if (p->bars[i]->isVisible() && g.Me.Bar[i].Light == PlaceLight::Off) other = p->bars[i];
        if (!other) {
            m.error = name(QStringLiteral("no other ship on the sea"));
            return;
        }
        const bool lying = g.Me.ShipDir[0] == Direction::Lying;
        for (int k = 0; k < ShipColorCount; ++k) {
            action(w, QStringLiteral("MnuViewMeColor1(%1)").arg(k))->trigger();
            if (!QTest::qWaitFor([&] { return shown.Light == verdict; }, 3000)) {
                m.error = name(QStringLiteral("the ship never blinked in its new colour"));
                return;
            }
            const QImage img = grabSide(w, true);
            if (shown.Light != verdict) {
                m.error = name(QStringLiteral("the blink turned while it was measured"));
                return;
            }
            const QColor blink = ground(img, inImage(img, bar, 4));
            const QColor ship = ground(img, inImage(img, other, 4));
            const QColor mySea = ground(img, middle(img, p->cells[static_cast<size_t>(water)]));
            // The bar's tail, away from the aim at its head.
            const QRect r = inImage(img, bar, 0);
            const QColor outline(lying ? img.pixel(r.right(), r.center().y())
                                       : img.pixel(r.center().x(), r.bottom()));
            add(m, name(QStringLiteral("placement blink (%1) vs ship colour %2").arg(what).arg(k)),
                contrast(blink, ship), 3.0);
            if (k == 0) {
                if (QColor& seen = allowed ? m.allowed : m.refused; !seen.isValid()) seen = blink;
                add(m, name(QStringLiteral("outline of the blinking ship (%1) vs sea").arg(what)),
                    contrast(outline, mySea), 3.0);
                add(m, name(QStringLiteral("placement blink (%1) vs its outline").arg(what)),
                    contrast(blink, outline), 3.0);
                qInfo("%s: placement blink (%s) vs sea %.2f : 1", qPrintable(tag), qPrintable(what),
                      contrast(blink, mySea));
            }
        }
    }
    if (!allowedSeen || !refusedSeen)
        m.error = name(QStringLiteral("the ship never stood where it may and where it may not"));
}

// Two windows of a network game over loopback, each with a text in its chat:
// the server's two boxes in every ship colour of the sides, and the chat's
// captions.
void measureChat(Measured& m, const QString& tag) {
    auto name = [&](const QString& what) { return tag + QStringLiteral(": ") + what; };
    DialogRecorder dialogs;
    CueRecorder cues;
    SeedRandom(77);
    const quint16 port = freePort();
    auto server = std::make_unique<FormMain>(nullptr, testServices());
    auto client = std::make_unique<FormMain>(nullptr, testServices());
    for (FormMain* w : {server.get(), client.get()}) {
        w->state().Set.LocalPortNum = port;
        w->show();
        if (!QTest::qWaitForWindowExposed(w)) {
            m.error = name(QStringLiteral("the windows did not open"));
            return;
        }
        quiet(*w);
        setItem(*w, ContrastItem, true);
        setItem(*w, QStringLiteral("MnuViewMeColorRnd"), false);
        setItem(*w, QStringLiteral("MnuViewAdverColorRnd"), false);
    }
    FormMain& s = *server;
    FormMain& c = *client;
    s.newNetworkGame();
    click(s.findChild<QPushButton*>(QStringLiteral("CommandConnection")));
    c.newNetworkGame();
    QTest::mouseClick(c.findChild<QRadioButton*>(QStringLiteral("OptionServer(1)")),
                      Qt::LeftButton);
    typeText(box(c, QStringLiteral("TextIPAdver")), QStringLiteral("127.0.0.1"));
    click(c.findChild<QPushButton*>(QStringLiteral("CommandConnection")));
    if (!QTest::qWaitFor([&] {
            return s.state().gameMode == GameMode::Network &&
                   c.state().gameMode == GameMode::Network;
        })) {
        m.error = name(QStringLiteral("the network game did not begin"));
        return;
    }
    auto chatBox = [](FormMain& w, const QString& objectName) {
        return w.findChild<QPlainTextEdit*>(objectName);
    };
    // The first word of a box, away from the caret at the end of its text.
    const QString text = QStringLiteral("Жду ход, W");
    const QString word = text.section(QLatin1Char(' '), 0, 0);
    auto firstWord = [&](QPlainTextEdit* box, const QWidget* shown) {
        const QRect at = box->cursorRect(QTextCursor(box->document()));
        const QRect r(at.left(), at.top(), QFontMetrics(box->font()).horizontalAdvance(word),
                      at.height());
        return r.translated(box->viewport()->mapTo(shown, QPoint(0, 0)));
    };
    const QString fromMe = QStringLiteral("TextMessageFromMe");
    const QString fromAdver = QStringLiteral("TextMessageFromAdver");
    for (FormMain* w : {&s, &c}) {
        QPlainTextEdit* mine = chatBox(*w, fromMe);
        mine->setFocus();
        typeText(mine, text);
    }
    if (!QTest::qWaitFor([&] {
            return !chatBox(s, fromAdver)->toPlainText().isEmpty() &&
                   !chatBox(c, fromAdver)->toPlainText().isEmpty();
        })) {
        m.error = name(QStringLiteral("the chat texts did not arrive"));
        return;
    }
    auto* chat = s.findChild<Panel*>(QStringLiteral("FrameChat"));
    if (!chat || !chat->isVisible()) {
        m.error = name(QStringLiteral("no chat shown"));
        return;
    }
    auto grabChat = [&] {
        QImage img = chat->grab().toImage().convertToFormat(QImage::Format_RGB32);
        img.setDevicePixelRatio(1);
        return img;
    };
    for (int k = 0; k < ShipColorCount; ++k) {
        action(s, QStringLiteral("MnuViewMeColor1(%1)").arg(k))->trigger();
        action(s, QStringLiteral("MnuViewAdverColor1(%1)").arg(k))->trigger();
        const QImage img = grabChat();
        for (const QString& box : {fromMe, fromAdver})
            add(m, name(QStringLiteral("chat %1 in ship colour %2").arg(box).arg(k)),
                textContrast(img, toImage(img, chat, firstWord(chatBox(s, box), chat))), 4.5);
    }
    const QImage img = grabChat();
    add(m, name(QStringLiteral("chat caption \"%1\"").arg(chat->caption())),
        textContrast(img, captionRect(chat)), 4.5);
    for (const QLabel* caption : chat->findChildren<QLabel*>())
        add(m, name(QStringLiteral("chat caption \"%1\"").arg(caption->text())),
            textContrast(img, inImageOf(img, chat, caption, 0)), 4.5);
}

void measureLanguage(Measured& m, const QString& tag) {
    measureGame(m, tag);
    if (m.error.isEmpty()) measurePlacement(m, tag);
    if (m.error.isEmpty()) measureChat(m, tag);
}

const Measured& measured() {
    static Measured m = [] {
        Measured result;
        measureLanguage(result, QStringLiteral("ru"));
        if (result.error.isEmpty()) {
            LanguageScope english(Language::English);
            if (!english.ok)
                result.error = QStringLiteral("no English");
            else
                measureLanguage(result, QStringLiteral("en"));
        }
        QSettings(QStringLiteral("Tarnok"), QStringLiteral("Tarnok"))
            .remove(QStringLiteral("look"));
        return result;
    }();
    return m;
}

QString userConfigFile() {
    return QDir(qEnvironmentVariable("XDG_CONFIG_HOME"))
        .filePath(QStringLiteral("Tarnok/Tarnok.conf"));
}

} // namespace

Q_DECLARE_METATYPE(tarnok::test::Vision)

void TestLook::init() {
    // Every test starts as a user who never chose a look.
    QSettings(QStringLiteral("Tarnok"), QStringLiteral("Tarnok")).remove(QStringLiteral("look"));
}

void TestLook::measuresAgreeWithReference() {
    // Figures from an independent implementation of the same formulas (and
    // CIEDE2000 checked there against Sharma's published pairs).
    QCOMPARE(qRound(contrast(Black, White) * 100), 2100);
    QCOMPARE(qRound(contrast(QColor(0, 128, 128), QColor(0, 192, 192)) * 100), 211);
    QCOMPARE(qRound(deltaE2000(QColor(0, 192, 192), QColor(0, 128, 128)) * 100), 2017);
    QCOMPARE(qRound(deltaE2000(QColor(255, 0, 0), QColor(0, 255, 0)) * 100), 8661);
    QCOMPARE(simulate(QColor(255, 0, 0), Vision::Protanopia), QColor(109, 95, 0));
    QCOMPARE(simulate(QColor(255, 0, 0), Vision::Deuteranopia), QColor(163, 144, 0));
    QCOMPARE(simulate(QColor(0, 0, 255), Vision::Tritanopia), QColor(0, 107, 150));
}

void TestLook::standardLookUnchanged() {
    Ui ui(7);
    QVERIFY(ui.open());
    FormMain& w = ui.w();
    QVERIFY(!action(w, ContrastItem)->isChecked());
    Scene s;
    QVERIFY(playScene(w, s));
    action(w, QStringLiteral("MnuViewMeColor1(2)"))->trigger();
    action(w, QStringLiteral("MnuViewAdverColor1(4)"))->trigger();
    QVERIFY(waitPaint(w, s.wound, CellPaint::Ship));
    hover(adverCell(w, s.sea));
    const QImage adver = grabSide(w, false);
    auto mid = [&](const QImage& img, SeaLabel* c) { return middle(img, c); };

    for (int cell : {s.miss, s.empty}) {
        const QRect r = mid(adver, adverCell(w, cell));
        QCOMPARE(ground(adver, r), SeaRgb);
        QVERIFY(contains(adver, r, HighlightRgb));
    }
    qInfo("standard look: mark \"м\" on the sea %.2f : 1",
          contrast(stroke(adver, mid(adver, adverCell(w, s.miss)), SeaRgb), SeaRgb));
    for (int cell : {s.wound, s.kill}) {
        const QRect r = mid(adver, adverCell(w, cell));
        QCOMPARE(ground(adver, r), shipColor(4));
        QVERIFY(contains(adver, r, WhiteRgb));
    }
    QCOMPARE(ground(adver, mid(adver, adverCell(w, s.sea))), HighlightRgb);
    const QRect letter = inImage(adver, adverAlf(w, 0), 2);
    QCOMPARE(ground(adver, letter), QColor(255, 255, 128));
    QVERIFY(contains(adver, letter, Black));
    QCOMPARE(ground(adver, inImage(adver, adverSea(w), 0)), SeaRgb);

    const QImage me = grabSide(w, true);
    QCOMPARE(ground(me, mid(me, meCell(w, s.mine))), shipColor(2));
    QCOMPARE(ground(me, mid(me, meCell(w, s.myWater))), SeaRgb);

    // The aim and the wound's blink.
    hover(adverAlf(w, 0));
    QVERIFY(aimAt(w, false, s.wound));
    QVERIFY(waitPaint(w, s.wound, CellPaint::Red));
    const QImage blink = grabSide(w, false);
    QCOMPARE(ground(blink, mid(blink, adverCell(w, s.wound))), QColor(255, 0, 0));
    const auto rings = aimRings(blink, adverCell(w, s.wound));
    QCOMPARE(rings[0], QColor(255, 255, 0));
    QCOMPARE(rings[1], Black);
}

void TestLook::highContrast_data() {
    QTest::addColumn<double>("ratio");
    QTest::addColumn<double>("threshold");
    const Measured& m = measured();
    if (!m.error.isEmpty()) {
        QTest::newRow("scene") << 0.0 << -1.0;
        return;
    }
    for (const Row& r : m.rows)
        QTest::newRow(qPrintable(r.what)) << r.ratio << r.threshold;
}

void TestLook::highContrast() {
    QFETCH(double, ratio);
    QFETCH(double, threshold);
    QVERIFY2(threshold > 0, qPrintable(measured().error));
    qInfo("%.2f : 1 (at least %.1f)", ratio, threshold);
    QVERIFY2(ratio >= threshold, qPrintable(QStringLiteral("%1 : 1").arg(ratio, 0, 'f', 2)));
}

void TestLook::shipColoursToldApart_data() {
    QTest::addColumn<Vision>("vision");
    QTest::newRow("normal vision") << Vision::Normal;
    QTest::newRow("protanopia") << Vision::Protanopia;
    QTest::newRow("deuteranopia") << Vision::Deuteranopia;
    QTest::newRow("tritanopia") << Vision::Tritanopia;
}

void TestLook::shipColoursToldApart() {
    QFETCH(Vision, vision);
    const Measured& m = measured();
    QVERIFY2(m.error.isEmpty(), qPrintable(m.error));
    // Both fleets are drawn from one table: my bars and the adversary's hit
    // cells show the same six colours.
    for (size_t k = 0; k < ShipColorCount; ++k)
        QCOMPARE(m.adverShips[k], m.meShips[k]);
    std::vector<QColor> seen{simulate(m.sea, vision)};
    for (const QColor& c : m.meShips)
        seen.push_back(simulate(c, vision));
    double least = 1000;
    QString pair;
    for (size_t i = 0; i < seen.size(); ++i)
        for (size_t j = i + 1; j < seen.size(); ++j)
            if (const double d = deltaE2000(seen[i], seen[j]); d < least) {
                least = d;
                // 0 is the sea, 1..6 the ship colours 0..5.
                pair = QStringLiteral("%1 and %2")
                           .arg(i == 0 ? QStringLiteral("sea") : QString::number(i - 1))
                           .arg(j - 1);
            }
    qInfo("least CIEDE2000 distance %.1f, between %s", least, qPrintable(pair));
    QVERIFY2(least >= 10, qPrintable(pair));
    // The placement blink tells where a ship may stand from where not.
    const double verdicts = deltaE2000(simulate(m.allowed, vision), simulate(m.refused, vision));
    qInfo("placement blink: CIEDE2000 distance %.1f between its verdicts", verdicts);
    QVERIFY(verdicts >= 10);
}

void TestLook::lookRemembered() {
    QFile::remove(userConfigFile());
    {
        Ui ui;
        QVERIFY(ui.open());
        QVERIFY(!action(ui.w(), ContrastItem)->isChecked());
        action(ui.w(), ContrastItem)->trigger();
        QVERIFY(action(ui.w(), ContrastItem)->isChecked());
    }
    QFile conf(userConfigFile());
    QVERIFY(conf.open(QIODevice::ReadOnly));
    QVERIFY(conf.readAll().contains("look=high-contrast"));
    conf.close();
    {
        // The next start shows the look chosen; unchecked, it is gone again
        // at the start after.
        Ui ui;
        QVERIFY(ui.open());
        FormMain& w = ui.w();
        QVERIFY(action(w, ContrastItem)->isChecked());
        QVERIFY(autoAndReady(w));
        QImage img = grabSide(w, false);
        QCOMPARE(ground(img, middle(img, adverCell(w, 0))), White);
        action(w, ContrastItem)->trigger();
        img = grabSide(w, false);
        QCOMPARE(ground(img, middle(img, adverCell(w, 0))), SeaRgb);
    }
    {
        Ui ui;
        QVERIFY(ui.open());
        QVERIFY(!action(ui.w(), ContrastItem)->isChecked());
        const QImage img = grabSide(ui.w(), true);
        QCOMPARE(ground(img, middle(img, meCell(ui.w(), 0))), SeaRgb);
    }
}

void TestLook::settingsFileUntouched() {
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    // A start and a close, with or without the look turned on between them.
    auto run = [&](const QString& file, bool chooseLook) {
        DialogRecorder dialogs;
        CueRecorder cues;
        SeedRandom(3);
        AppServices services = testServices();
        services.settings.path = dir.filePath(file);
        auto w = std::make_unique<FormMain>(nullptr, services);
        w->show();
        if (!QTest::qWaitForWindowExposed(w.get())) return false;
        if (chooseLook) setItem(*w, ContrastItem, true);
        w->close();
        return true;
    };
    QVERIFY(run(QStringLiteral("plain.ini"), false));
    QVERIFY(run(QStringLiteral("look.ini"), true));
    QFile plain(dir.filePath(QStringLiteral("plain.ini")));
    QFile look(dir.filePath(QStringLiteral("look.ini")));
    QVERIFY(plain.open(QIODevice::ReadOnly));
    QVERIFY(look.open(QIODevice::ReadOnly));
    const QByteArray bytes = look.readAll();
    QCOMPARE(bytes, plain.readAll());
    QCOMPARE(int(bytes.count("\r\n")), 47); // 48 lines, none after the last
    QVERIFY(!bytes.contains("look"));
}

void TestLook::keyboardGameInHighContrast() {
    Ui ui(11);
    QVERIFY(ui.open());
    FormMain& w = ui.w();
    GameState& g = ui.g();
    quiet(w);
    setItem(w, ContrastItem, true);
    QVERIFY(autoAndReady(w));
    // A hit by Space, a miss by Enter, with the look switched off and on
    // again between them: the keys and the marks go on as in the standard look.
    const int ship = adverShipCells(g, 0).front();
    QVERIFY(aimAt(w, false, ship));
    QTest::keyClick(adverSea(w), Qt::Key_Space);
    QVERIFY(waitIdle(w));
    QCOMPARE(g.Adver.Cell[static_cast<size_t>(ship)], CellWounded);
    setItem(w, ContrastItem, false);
    setItem(w, ContrastItem, true);
    const int water = firstWater(g);
    QVERIFY(aimAt(w, false, water));
    QTest::keyClick(adverSea(w), Qt::Key_Return);
    QVERIFY(waitIdle(w));
    QCOMPARE(g.Adver.Cell[static_cast<size_t>(water)], CellMiss);
    QTRY_VERIFY(adverSea(w)->hasFocus());
    const QImage img = grabSide(w, false);
    const QRect r = middle(img, adverCell(w, water));
    QCOMPARE(ground(img, r), White);
    QVERIFY(contrast(stroke(img, r, White), White) >= 4.5);
    QCOMPARE(adverCell(w, water)->text(), QStringLiteral("м"));
}
