#include "TestWindowZoom.h"

#include "UiFixture.h"
#include "ui/AboutDialog.h"
#include "ui/Toolkit.h"
#include "ui/WindowSizing.h"

#include <QApplication>
#include <QDir>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QScreen>
#include <QSettings>
#include <QTemporaryDir>
#include <QtTest>

#include <cmath>

using namespace tarnok;
using namespace tarnok::test;

namespace {

// Where the document puts a control, in twips of the client area.
struct Placed {
    const char* name;
    QRectF twips;
};

// The document's rectangles of the named controls, their panels' offsets added
// (FrameMe at (60, 120), FrameAdver at (3420, 120), FrameStatusMe at (240, 3420)
// in the client area).
const Placed Controls[] = {
    {"FrameMe", {60, 120, 3255, 4395}},
    {"FrameAdver", {3420, 120, 3255, 4395}},
    {"LabelMeBack", {480, 660, 2415, 2415}},
    {"LabelMeSea(0)", {480, 660, 255, 255}},
    {"LabelMeSea(99)", {2640, 2820, 255, 255}},
    {"LabelAdverSea(55)", {5040, 1860, 255, 255}},
    {"LabelAdverAlf(0)", {3840, 420, 255, 255}},
    {"LabelShipMe(0)", {1200, 3420, 975, 255}},
    {"LabelShipMe(9)", {2820, 3720, 255, 255}},
    {"CommandMe(0)", {1140, 4080, 1095, 315}},
    {"CommandMe(1)", {2280, 4080, 855, 315}},
    {"CommandMe(2)", {240, 4080, 855, 315}},
    {"FrameStatusMe", {240, 3420, 2955, 1035}},
    {"LabelStatusMe(3)", {240, 3420, 1155, 195}},
    {"ImageNoShoot", {3600, 420, 2895, 2895}},
    // The client is 447 pixels wide (6705 twips): the right part's right edge on
    // its right edge, the left part up to it.
    {"LabelStatus(0)", {60, 4680, 4145, 255}},
    {"LabelStatus(1)", {4205, 4680, 2500, 255}},
    {"FrameChat", {6780, 120, 3075, 4395}},
    {"FrameLiders", {3990, 120, 5175, 4395}},
    {"TextMessageFromMe", {6960, 660, 2715, 1635}},
};

QRect inClient(FormMain& w, QWidget* c) {
    return QRect(c->mapTo(w.centralWidget(), QPoint(0, 0)), c->size());
}

// The client area at a zoom of the document (6830 twips outer, 4935 high).
QSize clientAt(double zoom) {
    return {static_cast<int>(std::lround(447 * zoom)), static_cast<int>(std::lround(329 * zoom))};
}

// Each edge of `shown` within a pixel of the twips at the zoom, from `origin`.
QString offBy(const QRect& shown, const QRectF& twips, double zoom, QPoint origin) {
    const double k = zoom / 15.0;
    const double edges[4] = {origin.x() + twips.left() * k, origin.y() + twips.top() * k,
                             origin.x() + twips.right() * k, origin.y() + twips.bottom() * k};
    const int got[4] = {shown.left(), shown.top(), shown.left() + shown.width(),
                        shown.top() + shown.height()};
    for (int i = 0; i < 4; ++i)
        if (std::abs(got[i] - edges[i]) > 1.0)
            return QStringLiteral("edge %1 at %2, the document's %3")
                .arg(i)
                .arg(got[i])
                .arg(edges[i]);
    return {};
}

// The pictures are kept for a person to look at, not compared.
QString shotsDir() {
    const QString dir = qEnvironmentVariable("TARNOK_ZOOM_SHOTS",
                                             QDir::temp().filePath(QStringLiteral("tarnok-zoom")));
    QDir().mkpath(dir);
    return dir;
}

void saveShot(QWidget& w, const QString& name) {
    const QString path = QDir(shotsDir()).filePath(name + QStringLiteral(".png"));
    QVERIFY(w.grab().save(path));
    qInfo("screenshot %s", qPrintable(path));
}

// Drags bar `ship` with the pointer held: pressed, then moved in steps to put
// its corner at `corner` of my panel.
void pressBar(FormMain& w, int ship, QPoint grab) {
    QTest::mousePress(meBar(w, ship), Qt::LeftButton, {}, grab);
}
void moveBarTo(FormMain& w, int ship, QPoint corner, QPoint grab, int steps) {
    SeaLabel* bar = meBar(w, ship);
    const QPoint start = bar->pos();
    for (int k = 1; k <= steps; ++k) {
        const QPoint pointer = start + grab + (corner - start) * k / steps;
        QTest::mouseMove(bar, pointer - bar->pos());
    }
}

} // namespace

void TestWindowZoom::geometryAtZoom_data() {
    QTest::addColumn<double>("zoom");  // a step of the keys, or 0
    QTest::addColumn<QSize>("client"); // else the client area the frame gives
    for (double zoom : {1.0, 1.5, 2.0, 3.0})
        QTest::addRow("%d %%", qRound(zoom * 100)) << zoom << QSize();
    // Wider than the document: free space left and right; taller: above and below.
    QTest::newRow("wide 1003 x 500") << 0.0 << QSize(1003, 500);
    QTest::newRow("tall 611 x 901") << 0.0 << QSize(611, 901);
}

// Every named control at the document's twips times the zoom, within a pixel,
// with the free space even on both sides; the picture is saved.
void TestWindowZoom::geometryAtZoom() {
    QFETCH(double, zoom);
    QFETCH(QSize, client);
    Ui ui;
    QVERIFY(ui.open());
    FormMain& w = ui.w();
    // The panels made on first use, made at the zoom or before it.
    w.chat();
    if (zoom > 0) {
        w.sizing().zoomTo(zoom);
    } else {
        w.resize(client.width(), client.height() + w.menuBar()->height());
        zoom = std::min(client.width() / 447.0, client.height() / 329.0);
    }
    w.admirals();
    QTRY_VERIFY(std::abs(w.sizing().zoomShown() - zoom) < 1e-3);
    QTRY_COMPARE(w.centralWidget()->size(), client.isValid() ? client : clientAt(zoom));
    const QSize area = w.centralWidget()->size();
    const QSize doc = clientAt(zoom);
    const QPoint origin((area.width() - doc.width()) / 2, (area.height() - doc.height()) / 2);
    // The free space even on both sides.
    QVERIFY(std::abs((area.width() - doc.width() - origin.x()) - origin.x()) <= 1);
    QVERIFY(std::abs((area.height() - doc.height() - origin.y()) - origin.y()) <= 1);
    QStringList faults;
    for (const Placed& p : Controls) {
        QWidget* c = w.findChild<QWidget*>(QString::fromLatin1(p.name));
        if (!c) {
            faults << QStringLiteral("%1 missing").arg(QLatin1String(p.name));
            continue;
        }
        const QString off = offBy(inClient(w, c), p.twips, zoom, origin);
        if (!off.isEmpty()) faults << QLatin1String(p.name) + QStringLiteral(": ") + off;
    }
    QVERIFY2(faults.isEmpty(), qPrintable(faults.join(QLatin1Char('\n'))));
    // The face follows: a cell's mark is drawn in a font of the zoomed size.
    const double points = meCell(w, 0)->font().pointSizeF();
    QVERIFY2(std::abs(points - 8.25 * w.sizing().zoomShown()) < 0.05,
             qPrintable(QString::number(points)));
    saveShot(w, QStringLiteral("window-%1")
                    .arg(QString::fromLatin1(QTest::currentDataTag())
                             .replace(QLatin1Char(' '), QLatin1Char('-'))
                             .remove(QLatin1Char('%'))));
    // At the document's size every control stands on its pixel as it always did.
    if (zoom == 1.0) {
        QCOMPARE(frame(w, QStringLiteral("FrameAdver"))->geometry(), QRect(228, 8, 217, 293));
        QCOMPARE(meCell(w, 0)->geometry(), QRect(28, 36, 17, 17));
    }
}

// The keys step the zoom up and down through its steps, Ctrl+0 back to the
// document's size; the items in "Опции" do the same.
void TestWindowZoom::zoomSteps() {
    Ui ui;
    QVERIFY(ui.open());
    FormMain& w = ui.w();
    const QList<std::pair<QKeyCombination, double>> keys = {
        {Qt::CTRL | Qt::Key_Plus, 1.25}, {Qt::CTRL | Qt::Key_Equal, 1.5},
        {Qt::CTRL | Qt::Key_Plus, 2.0},  {Qt::CTRL | Qt::Key_Plus, 2.5},
        {Qt::CTRL | Qt::Key_Plus, 3.0},  {Qt::CTRL | Qt::Key_Plus, 3.0},
        {Qt::CTRL | Qt::Key_Minus, 2.5}, {Qt::CTRL | Qt::Key_0, 1.0},
        {Qt::CTRL | Qt::Key_Minus, 1.0}};
    for (const auto& [key, zoom] : keys) {
        QTest::keyClick(&w, key.key(), key.keyboardModifiers());
        QTRY_COMPARE(w.sizing().zoomShown(), zoom);
        QTRY_COMPARE(w.centralWidget()->size(), clientAt(zoom));
    }
    QCOMPARE(action(w, QStringLiteral("MnuViewZoomIn"))->text(), QStringLiteral("Крупнее"));
    QCOMPARE(action(w, QStringLiteral("MnuViewZoomOut"))->text(), QStringLiteral("Мельче"));
    QCOMPARE(action(w, QStringLiteral("MnuViewZoomReset"))->text(),
             QStringLiteral("Обычный размер"));
    action(w, QStringLiteral("MnuViewZoomIn"))->trigger();
    QTRY_COMPARE(w.sizing().zoomShown(), 1.25);
    action(w, QStringLiteral("MnuViewZoomReset"))->trigger();
    QTRY_COMPARE(w.sizing().zoomShown(), 1.0);
    // A network game widens the document; the zoom stays and the window follows.
    w.sizing().zoomTo(2.0);
    w.setOuterWidth(10000);
    QTRY_COMPARE(w.centralWidget()->width(), 659 * 2); // 9880 twips
    QCOMPARE(w.sizing().zoomShown(), 2.0);
    SeaLabel* right = label(w, QStringLiteral("LabelStatus(1)"));
    QCOMPARE(right->x() + right->width(), w.centralWidget()->width());
}

// A window that grows by a step stays on its screen: near the screen's edge
// it moves up and left as far as it needs; one that still fits where it is
// stays there; one larger than the screen goes to its top-left corner; a step
// back leaves it where it is.
void TestWindowZoom::zoomKeepsTheWindowOnItsScreen() {
    Ui ui;
    QVERIFY(ui.open());
    FormMain& w = ui.w();
    const QRect area = w.screen()->availableGeometry();
    const auto inside = [&] { return area.contains(w.frameGeometry()); };
    const QPoint middle = area.topLeft() + QPoint(20, 10);
    w.move(middle);
    QTRY_COMPARE(w.frameGeometry().topLeft(), middle);
    QTest::keyClick(&w, Qt::Key_Plus, Qt::ControlModifier); // 125 %
    QTRY_COMPARE(w.sizing().zoomShown(), 1.25);
    QVERIFY(inside());
    QCOMPARE(w.frameGeometry().topLeft(), middle);

    const QPoint corner = area.bottomRight() - QPoint(100, 80);
    w.move(corner);
    QTRY_COMPARE(w.frameGeometry().topLeft(), corner);
    QTest::keyClick(&w, Qt::Key_Plus, Qt::ControlModifier); // 150 %
    QTRY_COMPARE(w.sizing().zoomShown(), 1.5);
    QTRY_VERIFY(inside());
    QCOMPARE(w.frameGeometry().bottomRight(), area.bottomRight());

    // Ctrl+0 leaves it where it is.
    const QPoint moved = w.frameGeometry().topLeft();
    QTest::keyClick(&w, Qt::Key_0, Qt::ControlModifier);
    QTRY_COMPARE(w.sizing().zoomShown(), 1.0);
    QCOMPARE(w.frameGeometry().topLeft(), moved);
}

// On a screen too small for the zoom a step asks for, the window takes the
// screen's free area and shows the zoom that fits it, the whole document in
// sight and the menus at that zoom; a step that fits gives its zoom exactly.
void TestWindowZoom::zoomNoLargerThanTheScreen() {
    QScreen* small = nullptr;
    for (QScreen* screen : QGuiApplication::screens())
        if (screen->geometry().width() < 1341) small = screen; // 300 % of the document
    if (!small) QSKIP("no screen smaller than the window at 300 %");
    Ui ui;
    QVERIFY(ui.open());
    FormMain& w = ui.w();
    const QRect area = small->availableGeometry();
    const double barAt100 = w.menuBar()->font().pointSizeF();
    w.move(area.topLeft() + QPoint(40, 30));
    QTRY_COMPARE(w.screen(), small);
    const auto inside = [&] { return area.contains(w.frameGeometry()); };
    w.sizing().zoomTo(3.0);
    QTRY_VERIFY(inside());
    const double shown = w.sizing().zoomShown();
    QVERIFY2(shown > 1.0 && shown < 3.0, qPrintable(QString::number(shown)));
    // The document at the zoom shown lies whole in the client area, and the
    // menus are drawn at (about) that zoom.
    QWidget* client = w.centralWidget();
    QVERIFY(clientAt(shown).width() <= client->width() &&
            clientAt(shown).height() <= client->height());
    const double bar = w.menuBar()->font().pointSizeF();
    QVERIFY2(std::abs(bar - barAt100 * shown) < 0.05 * bar,
             qPrintable(QStringLiteral("%1 pt at %2").arg(bar).arg(shown)));
    // Larger still: the same.
    QTest::keyClick(&w, Qt::Key_Plus, Qt::ControlModifier);
    QTRY_VERIFY(inside());
    QCOMPARE(w.sizing().zoomShown(), shown);
    // Down from there: 150 % fits and is given exactly.
    w.sizing().zoomTo(1.5);
    QTRY_COMPARE(w.sizing().zoomShown(), 1.5);
    QTRY_COMPARE(client->size(), clientAt(1.5));
    QVERIFY(inside());
}

// A ship in hand when the zoom changes stays in hand: it goes on under the
// pointer at the new zoom and lands on the cell it is let go on.
void TestWindowZoom::zoomInTheMiddleOfADrag() {
    Ui ui;
    QVERIFY(ui.open());
    FormMain& w = ui.w();
    const QPoint grab(5, 5);
    pressBar(w, 9, grab);
    moveBarTo(w, 9, cellCorner(33), grab, 3);
    QVERIFY(ui.g().dragging);
    QTest::keyClick(&w, Qt::Key_Plus, Qt::ControlModifier);
    QTRY_COMPARE(w.sizing().zoomShown(), 1.25);
    QVERIFY(ui.g().dragging);
    // On to cell 45 at the new zoom, the bar's grabbed point under the pointer.
    SeaLabel* cell = meCell(w, 45);
    const QPoint target = cell->pos() + QPoint(3, 3);
    const QPoint held(6, 6); // the grabbed point, in the bar at the new zoom
    SeaLabel* bar = meBar(w, 9);
    for (int k = 1; k <= 3; ++k) {
        const QPoint at = bar->pos() + (target - bar->pos()) * k / 3;
        QTest::mouseMove(bar, at + held - bar->pos());
    }
    QTest::mouseRelease(bar, Qt::LeftButton, {}, target + held - bar->pos());
    QVERIFY(!ui.g().dragging);
    QCOMPARE(ui.g().Me.Bar[9].Head, Integer(45));
    QCOMPARE(bar->geometry(), cell->geometry());
    // And back to the document's size, standing on its cell there.
    QTest::keyClick(&w, Qt::Key_0, Qt::ControlModifier);
    QTRY_COMPARE(w.sizing().zoomShown(), 1.0);
    QCOMPARE(bar->geometry(), QRect(cellCorner(45), QSize(17, 17)));
}

// A zoom while a bomb flies: the key is not refused, the flight goes on over a
// picture of the new size, the bomb at its size, and the shot ends as ever.
void TestWindowZoom::zoomDuringAFlight() {
    Ui ui;
    QVERIFY(ui.open());
    FormMain& w = ui.w();
    GameState& g = ui.g();
    setItem(w, QStringLiteral("MnuViewSound"), false);
    setItem(w, QStringLiteral("MnuViewAniBomb"), true);
    setItem(w, QStringLiteral("MnuViewAniExplode"), false);
    g.Set.StepAnimateBomb = 250; // half a second
    w.sizing().zoomTo(2.0);
    QTRY_COMPARE(w.sizing().zoomShown(), 2.0);
    QVERIFY(autoAndReady(w));
    const int water = firstWater(g);
    QVERIFY(water >= 0);
    QWidget* bomb = w.findChild<QWidget*>(QStringLiteral("PictureBomb"));
    QWidget* cover = w.findChild<QWidget*>(QStringLiteral("FlightCover"));
    QTest::mouseClick(adverCell(w, water), Qt::LeftButton, {}, QPoint(8, 8));
    QTRY_VERIFY(bomb->isVisible());
    QTest::qWait(150);
    QCOMPARE(bomb->size(), QSize(26, 26));
    saveShot(w, QStringLiteral("flight-200"));
    QVERIFY(w.inputLocked());
    QTest::keyClick(&w, Qt::Key_Plus, Qt::ControlModifier);
    QTRY_COMPARE(w.sizing().zoomShown(), 2.5);
    QVERIFY(bomb->isVisible());
    QCOMPARE(bomb->size(), QSize(33, 33));
    QCOMPARE(cover->size(), w.centralWidget()->size());
    // The bomb lies on the line between its ends at the new zoom.
    const QRect end = inClient(w, adverCell(w, water));
    QVERIFY(bomb->x() <= end.x() + 1);
    saveShot(w, QStringLiteral("flight-250-after-zoom"));
    QVERIFY(waitIdle(w));
    QVERIFY(!bomb->isVisible());
    QCOMPARE(adverCell(w, water)->text(), QStringLiteral("м"));
    QCOMPARE(g.Adver.Status.Shots, Integer(1));
}

void TestWindowZoom::keptAcrossARestart_data() {
    QTest::addColumn<bool>("screenGone");
    QTest::newRow("same screen") << false;
    QTest::newRow("screen gone") << true;
}

// The size, zoom and place come back at the next start, from the per-user
// configuration; a screen no longer there gives the window a place inside the
// one it opens on.
void TestWindowZoom::keptAcrossARestart() {
    QFETCH(bool, screenGone);
    QTemporaryDir config;
    QVERIFY(config.isValid());
    const QByteArray before = qgetenv("XDG_CONFIG_HOME");
    qputenv("XDG_CONFIG_HOME", config.path().toLocal8Bit());
    auto restoreEnv = qScopeGuard([&] { qputenv("XDG_CONFIG_HOME", before); });
    AppServices services = testServices();
    services.rememberWindow = true;
    // The game's own settings file beside it keeps its 48 lines, byte for byte.
    QVERIFY(QDir().mkpath(config.filePath(QStringLiteral("Tarnok"))));
    services.settings.path = config.filePath(QStringLiteral("Tarnok/Tarnok.ini"));
    const QRect area = QGuiApplication::primaryScreen()->availableGeometry();
    QSize closedAt;
    {
        FormMain w(nullptr, services);
        w.sizing().restore(); // nothing kept yet: the document's size
        QCOMPARE(w.sizing().zoomShown(), 1.0);
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        w.sizing().zoomTo(1.5);
        QTRY_COMPARE(w.sizing().zoomShown(), 1.5);
        w.move(area.topLeft() + QPoint(30, 20));
        closedAt = w.size();
        w.close();
    }
    QFile ini(services.settings.path);
    QVERIFY(ini.open(QIODevice::ReadOnly));
    const QByteArray settingsWritten = ini.readAll();
    ini.close();
    QCOMPARE(settingsWritten.count('\n') + (settingsWritten.endsWith('\n') ? 0 : 1), 48);
    const QString path = WindowSizing::configPath();
    QCOMPARE(path, QDir(config.path()).filePath(QStringLiteral("Tarnok/Tarnok.conf")));
    QVERIFY(QFile::exists(path));
    {
        QSettings s(path, QSettings::IniFormat);
        QCOMPARE(s.value(QStringLiteral("window/zoom")).toDouble(), 1.5);
        if (screenGone) {
            s.setValue(QStringLiteral("window/screen"), QStringLiteral("gone"));
            s.setValue(QStringLiteral("window/position"), QPoint(-5000, 9000));
        }
    }
    FormMain w(nullptr, services);
    w.sizing().restore();
    w.show();
    QVERIFY(QTest::qWaitForWindowExposed(&w));
    QTRY_COMPARE(w.sizing().zoomShown(), 1.5);
    QCOMPARE(w.size(), closedAt);
    QCOMPARE(w.centralWidget()->size(), clientAt(1.5));
    if (!screenGone) {
        QCOMPARE(w.pos(), area.topLeft() + QPoint(30, 20));
    } else {
        QVERIFY(area.contains(w.pos()));
    }
    w.sizing().zoomTo(2.0);
    QTRY_COMPARE(w.sizing().zoomShown(), 2.0);
    w.close();
    // The game's file keeps its own 48 lines (the colours drawn at random may
    // differ); the window's keys are not among them.
    QVERIFY(ini.open(QIODevice::ReadOnly));
    const QByteArray again = ini.readAll();
    QCOMPARE(again.count('\n') + (again.endsWith('\n') ? 0 : 1), 48);
    for (const QByteArray& file : {settingsWritten, again})
        QVERIFY(!file.contains("zoom") && !file.contains("[window]"));
    QCOMPARE(QSettings(path, QSettings::IniFormat).value(QStringLiteral("window/zoom")).toDouble(),
             2.0);
}

namespace {

// What the menus and a box look like in a window: the faces' sizes in points,
// the bar's height and the room of the titles and items.
struct Chrome {
    double barPoints = 0;
    int barHeight = 0;
    int barFace = 0;          // the height of the bar's face
    double menuPoints = 0;    // "Игра"
    double subMenuPoints = 0; // "Сложность" inside "Опции"
    int optionsWidth = 0;     // "Опции" as it opens
    double boxPoints = 0;     // a message box's text
    QSize aboutSize;
    double aboutTitlePoints = 0;
};

QMenu* menu(FormMain& w, const char* name) {
    return w.findChild<QMenu*>(QString::fromLatin1(name));
}

QLabel* boxText(QMessageBox& box) {
    return box.findChild<QLabel*>(QStringLiteral("qt_msgbox_label"));
}

Chrome chromeOf(FormMain& w) {
    Chrome c;
    c.barPoints = w.menuBar()->font().pointSizeF();
    c.barHeight = w.menuBar()->height();
    c.barFace = QFontMetrics(w.menuBar()->font()).height();
    c.menuPoints = menu(w, "MnuGame")->font().pointSizeF();
    c.subMenuPoints = menu(w, "MnuViewLevel")->font().pointSizeF();
    c.optionsWidth = menu(w, "MnuView")->sizeHint().width();
    auto box =
        makeMessageBox(QMessageBox::NoIcon, QStringLiteral("Вы выиграли!"), QMessageBox::Ok, &w);
    c.boxPoints = boxText(*box)->font().pointSizeF();
    AboutDialog about(&w);
    c.aboutSize = about.size();
    c.aboutTitlePoints = about.findChild<QLabel*>(QStringLiteral("Label1"))->font().pointSizeF();
    return c;
}

// Whether every item of `m` has the room of its text in the menu's face.
QString itemsFit(QMenu* m) {
    const QFontMetrics fm(m->font());
    int shortcuts = 0; // the column the keys take, beside every item
    for (QAction* a : m->actions())
        shortcuts = std::max(
            shortcuts, fm.horizontalAdvance(a->shortcut().toString(QKeySequence::NativeText)));
    for (QAction* a : m->actions()) {
        if (a->isSeparator()) continue;
        const QRect r = m->actionGeometry(a);
        const QString text = a->text().remove(u'&');
        // The check box's or icon's column before the text: as wide as the face is high.
        if (r.height() < fm.height() ||
            r.width() < fm.height() + fm.horizontalAdvance(text) + shortcuts)
            return QStringLiteral("%1: %2 x %3 for a face %4 high")
                .arg(text)
                .arg(r.width())
                .arg(r.height())
                .arg(fm.height());
    }
    return {};
}

} // namespace

void TestWindowZoom::menusAndBoxesAtZoom_data() {
    QTest::addColumn<double>("zoom");
    for (double zoom : WindowZoom::Steps)
        QTest::addRow("%d %%", qRound(zoom * 100)) << zoom;
}

// The menu bar, its menus, a message box and the About box take the face of
// the zoom chosen; the bar grows with its titles and the document still fits
// below it, its least size too. At 100 % they are as a window never zoomed has
// them, pixel for pixel.
void TestWindowZoom::menusAndBoxesAtZoom() {
    QFETCH(double, zoom);
    Ui ui;
    QVERIFY(ui.open());
    FormMain& w = ui.w();
    QMenuBar* bar = w.menuBar();
    const Chrome today = chromeOf(w);
    const QImage barToday = bar->grab().toImage();
    // Through another zoom first: what comes back at 100 % is as it was.
    w.sizing().zoomTo(zoom == 1.0 ? 2.5 : 1.0);
    w.sizing().zoomTo(zoom);
    QTRY_COMPARE(w.sizing().zoomShown(), zoom);
    QTRY_COMPARE(w.centralWidget()->size(), clientAt(zoom));
    const Chrome now = chromeOf(w);
    const auto near = [](double a, double b) { return std::abs(a - b) < 0.01; };
    QVERIFY2(near(now.barPoints, today.barPoints * zoom),
             qPrintable(QString::number(now.barPoints)));
    QVERIFY(near(now.menuPoints, today.menuPoints * zoom));
    QVERIFY(near(now.subMenuPoints, today.subMenuPoints * zoom));
    // Text and margins grow together: the longest item is not cut short.
    QVERIFY2(
        now.optionsWidth >= qRound(today.optionsWidth * zoom),
        qPrintable(
            QStringLiteral("%1 at 100 %, %2 now").arg(today.optionsWidth).arg(now.optionsWidth)));
    QVERIFY2(near(now.boxPoints, today.boxPoints * zoom),
             qPrintable(QString::number(now.boxPoints)));
    QVERIFY(near(now.aboutTitlePoints, today.aboutTitlePoints * zoom));
    QCOMPARE(now.aboutSize, QSize(qRound(today.aboutSize.width() * zoom),
                                  qRound(today.aboutSize.height() * zoom)));
    // The bar grows by its face's height, keeping its margins; each title has
    // the room of its text.
    // (a face of a fractional size may round its height the other way)
    QVERIFY2(std::abs((now.barHeight - now.barFace) - (today.barHeight - today.barFace)) <= 1,
             qPrintable(QStringLiteral("%1 high for a face %2 high, %3 for %4 at 100 %")
                            .arg(now.barHeight)
                            .arg(now.barFace)
                            .arg(today.barHeight)
                            .arg(today.barFace)));
    const QFontMetrics face(bar->font());
    for (QAction* title : bar->actions())
        QVERIFY(bar->actionGeometry(title).width() >=
                face.horizontalAdvance(title->text().remove(u'&')));
    // The document's area just below the bar, its size at the zoom, and the
    // least size the document at 100 % below this bar.
    QCOMPARE(w.centralWidget()->y(), now.barHeight);
    QCOMPARE(w.height(), now.barHeight + clientAt(zoom).height());
    QCOMPARE(w.minimumSize(), QSize(447, 329 + now.barHeight));
    // An open menu has the room of its items.
    QMenu* options = menu(w, "MnuView");
    QTest::mouseClick(bar, Qt::LeftButton, {}, bar->actionGeometry(options->menuAction()).center());
    QTRY_VERIFY(options->isVisible());
    const QString fit = itemsFit(options);
    QVERIFY2(fit.isEmpty(), qPrintable(fit));
    saveShot(*options, QStringLiteral("menu-%1").arg(qRound(zoom * 100)));
    QTest::keyClick(options, Qt::Key_Escape);
    QTRY_VERIFY(!options->isVisible());
    if (zoom == 1.0) {
        QCOMPARE(now.barHeight, today.barHeight);
        QCOMPARE(bar->grab().toImage(), barToday);
        QCOMPARE(bar->testAttribute(Qt::WA_SetFont), false);
        QCOMPARE(options->testAttribute(Qt::WA_SetFont), false);
    }
}

// Ctrl+Plus twice, then "Игра" opened from the keyboard and closed with
// Escape, then Enter: the menu opens at the zoom, Enter reaches the game. A
// question then asked at 200 % shows its text at 200 %; a zoom while a menu is
// open resizes that menu with its items.
void TestWindowZoom::menuByKeysThenABox() {
    const Dialogs real = dialogs();
    Ui ui;
    QVERIFY(ui.open());
    FormMain& w = ui.w();
    const double barPoints = w.menuBar()->font().pointSizeF();
    QMenu* game = menu(w, "MnuGame");
    const double menuPoints = game->font().pointSizeF();
    QTest::keyClick(&w, Qt::Key_Plus, Qt::ControlModifier);
    QTest::keyClick(&w, Qt::Key_Plus, Qt::ControlModifier);
    QTRY_COMPARE(w.sizing().zoomShown(), 1.5);
    QCOMPARE(w.menuBar()->font().pointSizeF(), barPoints * 1.5);
    // Alt alone leads to the bar's first title; Down opens it.
    QTest::keyClick(&w, Qt::Key_Alt);
    QTest::keyClick(QApplication::focusWidget() ? QApplication::focusWidget() : &w, Qt::Key_Down);
    QTRY_VERIFY(game->isVisible());
    QCOMPARE(game->font().pointSizeF(), menuPoints * 1.5);
    QString fit = itemsFit(game);
    QVERIFY2(fit.isEmpty(), qPrintable(fit));
    QTest::keyClick(game, Qt::Key_Escape);
    QTRY_VERIFY(!game->isVisible());
    QTRY_VERIFY(!w.menuBar()->hasFocus());
    QWidget* target = QApplication::focusWidget();
    QTest::keyClick(target ? target : &w, Qt::Key_Return);
    QVERIFY(waitIdle(w)); // "Авто"
    QVERIFY(!game->isVisible());
    QVERIFY(command(w, 1)->isEnabled()); // the fleet stands
    // A zoom while "Опции" is open: the menu takes the new face and its room.
    QMenu* options = menu(w, "MnuView");
    QMenuBar* bar = w.menuBar();
    QTest::mouseClick(bar, Qt::LeftButton, {}, bar->actionGeometry(options->menuAction()).center());
    QTRY_VERIFY(options->isVisible());
    w.sizing().zoomTo(2.0);
    QTRY_COMPARE(w.sizing().zoomShown(), 2.0);
    QCOMPARE(options->font().pointSizeF(), menuPoints * 2.0);
    QTRY_COMPARE(options->size(), options->sizeHint());
    fit = itemsFit(options);
    QVERIFY2(fit.isEmpty(), qPrintable(fit));
    QTest::keyClick(options, Qt::Key_Escape);
    QTRY_VERIFY(!options->isVisible());
    // The offscreen platform leaves the activation with the closed menu; a
    // desktop gives it back to the window.
    w.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&w));
    // "Готово", then "Игра по сети" in the battle: the real question, read while it is up.
    click(command(w, 1));
    QVERIFY(waitIdle(w));
    const double boxPoints =
        boxText(*makeMessageBox(QMessageBox::Question, QString(), QMessageBox::Ok, nullptr))
            ->font()
            .pointSizeF();
    double shownPoints = 0;
    QString asked;
    dialogs().askYesNo = [&](QWidget* parent, const QString& text) {
        QTimer::singleShot(0, [&] {
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            if (!box) return;
            asked = boxText(*box)->text();
            shownPoints = boxText(*box)->font().pointSizeF();
            saveShot(*box, QStringLiteral("question-200"));
            box->button(QMessageBox::No)->click();
        });
        return real.askYesNo(parent, text);
    };
    // F3's item (the offscreen platform keeps the activation with the menu
    // first opened, where the window's keys do not reach).
    action(w, QStringLiteral("MnuGameNewNet"))->trigger();
    QCOMPARE(asked, QStringLiteral("Закончить текущую игру?"));
    QCOMPARE(shownPoints, boxPoints * 2.0);
    QVERIFY(w.state().gameMode != GameMode::None); // No: the game goes on
}
