#include "TestUnderWindowManager.h"

#include "UiFixture.h"
#include "core/Random.h"
#include "ui/FormMain.h"

#include <QApplication>
#include <QMessageBox>
#include <QProcess>
#include <QScreen>
#include <QTimer>
#include <QtTest>

#include <cmath>
#include <functional>

using namespace tarnok;
using namespace tarnok::test;

namespace {

QString run(const QString& program, const QStringList& args) {
    QProcess p;
    p.start(program, args);
    if (!p.waitForFinished(5000)) return {};
    return QString::fromUtf8(p.readAllStandardOutput());
}

QString windowId(const QWidget* w) {
    return QStringLiteral("0x%1").arg(w->winId(), 0, 16);
}

QString xProperty(const QWidget* w, const QString& name) {
    return run(QStringLiteral("xprop"), {QStringLiteral("-id"), windowId(w), name});
}

// Whether the X server shows the window (the window manager has not iconified it).
bool viewable(const QWidget* w) {
    return run(QStringLiteral("xwininfo"), {QStringLiteral("-id"), windowId(w)})
        .contains(QStringLiteral("IsViewable"));
}

// The window manager has framed the window and Qt knows the frame.
bool framed(const QWidget* w) {
    return w->isVisible() && w->frameGeometry() != w->geometry();
}

bool waitFor(const std::function<bool()>& done, int ms = 3000) {
    QElapsedTimer t;
    t.start();
    while (!done()) {
        if (t.elapsed() > ms) return false;
        QTest::qWait(20);
    }
    return true;
}

// Runs `whileOpen` once a modal box is up and framed, from inside its own loop.
// A box left open is closed after ten seconds, so that the test cannot hang.
void whenModalOpens(QWidget* owner, std::function<void(QWidget*)> whileOpen) {
    QTimer::singleShot(0, owner, [whileOpen] {
        QWidget* box = nullptr;
        if (waitFor([&] {
                box = QApplication::activeModalWidget();
                return box && framed(box);
            }))
            whileOpen(box);
    });
    QTimer::singleShot(10000, owner, [] {
        if (auto* box = qobject_cast<QDialog*>(QApplication::activeModalWidget())) box->reject();
    });
}

QString centreMismatch(const QWidget* box, const QWidget* window) {
    const QPoint b = box->frameGeometry().center();
    const QPoint w = window->frameGeometry().center();
    if ((b - w).manhattanLength() <= 2) return {};
    return QStringLiteral("box centre (%1, %2), window centre (%3, %4)")
        .arg(b.x())
        .arg(b.y())
        .arg(w.x())
        .arg(w.y());
}

// Asks the window manager to minimise the window, as its title button does.
void minimise(const QWidget* w) {
    run(QStringLiteral("xdotool"), {QStringLiteral("windowminimize"), windowId(w)});
}

// Notes whether the window was ever minimised, however briefly: the game may
// bring it back before a look at the X server would see it gone.
class MinimiseWatch : public QObject {
public:
    explicit MinimiseWatch(QWidget* w) : QObject(w) { w->installEventFilter(this); }
    bool seen = false;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::WindowStateChange &&
            static_cast<QWidget*>(watched)->isMinimized())
            seen = true;
        return false;
    }
};

struct Opened {
    QString text;
    QString offCentre = QStringLiteral("never opened");
    bool minimisedAway = false; // the window manager did iconify it
    bool cameBack = false;
};

// Watches the next modal box: its text and place, then (when asked) whether it
// survives being minimised; then closes it. `first` looks at it before that.
Opened watch(FormMain& w, bool minimiseIt, std::function<void(QWidget*)> first = {}) {
    Opened seen;
    whenModalOpens(&w, [&seen, &w, minimiseIt, first](QWidget* box) {
        if (first) first(box);
        if (auto* m = qobject_cast<QMessageBox*>(box)) seen.text = m->text();
        seen.offCentre = centreMismatch(box, &w);
        if (minimiseIt) {
            auto* watch = new MinimiseWatch(box);
            minimise(box);
            seen.minimisedAway = waitFor([&] { return watch->seen; });
            seen.cameBack = waitFor([&] {
                return viewable(box) && viewable(&w) && !box->isMinimized() && !w.isMinimized();
            });
        }
        if (auto* m = qobject_cast<QMessageBox*>(box))
            m->done(QMessageBox::No);
        else
            QTest::keyClick(box, Qt::Key_Escape);
    });
    return seen;
}

} // namespace

void TestUnderWindowManager::initTestCase() {
    QCOMPARE(QGuiApplication::platformName(), QStringLiteral("xcb"));
}

void TestUnderWindowManager::messageBoxCentredAndNeverLost_data() {
    QTest::addColumn<bool>("inBattle");
    QTest::addColumn<bool>("minimiseIt");
    QTest::addColumn<QString>("text");
    const QString noHelp = QStringLiteral("Файл справки Tarnok.html не найден");
    const QString endGame = QStringLiteral("Закончить текущую игру?");
    QTest::newRow("F1 without a help file") << false << false << noHelp;
    QTest::newRow("F1 without a help file, box minimised") << false << true << noHelp;
    QTest::newRow("F2 in battle") << true << false << endGame;
    QTest::newRow("F2 in battle, question minimised") << true << true << endGame;
}

void TestUnderWindowManager::messageBoxCentredAndNeverLost() {
    QFETCH(bool, inBattle);
    QFETCH(bool, minimiseIt);
    QFETCH(QString, text);
    SeedRandom(1);
    FormMain w(nullptr, testServices());
    // Away from the screen's centre, where a box would land by chance.
    w.move(60, 40);
    w.show();
    QVERIFY(QTest::qWaitForWindowExposed(&w));
    QVERIFY(waitFor([&] { return framed(&w); }));
    if (inBattle) {
        quiet(w);
        QVERIFY(autoAndReady(w));
    }
    const Opened seen = watch(w, minimiseIt);
    QTest::keyClick(w.windowHandle(), inBattle ? Qt::Key_F2 : Qt::Key_F1);
    QCOMPARE(seen.text, text);
    QVERIFY2(seen.offCentre.isEmpty(), qPrintable(seen.offCentre));
    if (minimiseIt) {
        QVERIFY(seen.minimisedAway);
        QVERIFY(seen.cameBack);
    }
    // Answered No, the game goes on where it was.
    QCOMPARE(w.state().gameMode, GameMode::Computer);
    QCOMPARE(w.state().placing, !inBattle);
    QVERIFY(viewable(&w));
    QVERIFY(!w.isMinimized());
}

void TestUnderWindowManager::aboutBoxCentredWithoutMinimiseOrMaximise() {
    FormMain w(nullptr, testServices());
    w.move(60, 40);
    w.show();
    QVERIFY(QTest::qWaitForWindowExposed(&w));
    QVERIFY(waitFor([&] { return framed(&w); }));
    QString name;
    QString allowed;
    QString motif;
    const Opened seen = watch(w, true, [&](QWidget* box) {
        name = box->objectName();
        waitFor([&] {
            allowed = xProperty(box, QStringLiteral("_NET_WM_ALLOWED_ACTIONS"));
            return allowed.contains(QStringLiteral("_NET_WM_ACTION_MOVE"));
        });
        motif = xProperty(box, QStringLiteral("_MOTIF_WM_HINTS"));
    });
    action(w, QStringLiteral("MnuHelpAbout"))->trigger();
    QCOMPARE(name, QStringLiteral("FormAbout"));
    QVERIFY2(seen.offCentre.isEmpty(), qPrintable(seen.offCentre));
    // What the box asks the window manager for: a fixed frame with the caption
    // only, no system menu, no minimise, maximise or close; it may be moved. The
    // window manager allows no maximising.
    QVERIFY2(!allowed.contains(QStringLiteral("MAXIMIZE")), qPrintable(allowed));
    const QStringList fields = motif.section(QLatin1Char('='), 1).split(QLatin1Char(','));
    QCOMPARE(fields.size(), 5);
    bool ok = false;
    const uint flags = fields[0].trimmed().toUInt(&ok, 16);
    QVERIFY(ok);
    const uint decorations = fields[2].trimmed().toUInt(&ok, 16);
    QVERIFY(ok);
    const uint functions = fields[1].trimmed().toUInt(&ok, 16);
    QVERIFY(ok);
    constexpr uint HasFunctions = 1, HasDecorations = 2;
    constexpr uint DecorAll = 1, DecorTitle = 8, DecorMenu = 0x10, DecorMinimise = 0x20,
                   DecorMaximise = 0x40;
    constexpr uint FuncAll = 1, FuncMove = 4, FuncMinimise = 8, FuncMaximise = 0x10,
                   FuncClose = 0x20;
    QVERIFY2(flags & HasDecorations, qPrintable(motif));
    QVERIFY2(flags & HasFunctions, qPrintable(motif));
    QVERIFY2(decorations & DecorTitle, qPrintable(motif));
    QVERIFY2(!(decorations & (DecorAll | DecorMenu | DecorMinimise | DecorMaximise)),
             qPrintable(motif));
    QVERIFY2(functions & FuncMove, qPrintable(motif));
    QVERIFY2(!(functions & (FuncAll | FuncMinimise | FuncMaximise | FuncClose)), qPrintable(motif));
    // Minimised all the same (openbox offers it on every dialog), it comes back
    // with the window it blocks; Escape then closes it.
    QVERIFY(seen.minimisedAway);
    QVERIFY(seen.cameBack);
    QCOMPARE(QApplication::activeModalWidget(), nullptr);
    QVERIFY(viewable(&w));
}

// The zoom keys on a 1280 x 1024 screen, from a window near its right edge:
// each step's window, frame and caption included, lies on the screen; 300 %
// (1341 pixels of document across) shows the zoom that fits instead, the whole
// document in sight; Ctrl+0 brings the document's size back.
void TestUnderWindowManager::zoomStepsStayOnTheScreen() {
    FormMain w(nullptr, testServices());
    const QRect area = QGuiApplication::primaryScreen()->availableGeometry();
    w.move(area.right() - 500, 300);
    w.show();
    QVERIFY(QTest::qWaitForWindowExposed(&w));
    QVERIFY(waitFor([&] { return framed(&w); }));
    const auto onScreen = [&] { return area.contains(w.frameGeometry()); };
    const auto steps = {1.25, 1.5, 2.0, 2.5};
    for (const double zoom : steps) {
        QTest::keyClick(w.windowHandle(), Qt::Key_Plus, Qt::ControlModifier);
        QVERIFY2(waitFor([&] { return std::abs(w.sizing().zoomShown() - zoom) < 1e-3; }),
                 qPrintable(QString::number(w.sizing().zoomShown())));
        QVERIFY2(waitFor(onScreen), qPrintable(QStringLiteral("at %1: frame %2,%3 %4x%5")
                                                   .arg(zoom)
                                                   .arg(w.frameGeometry().x())
                                                   .arg(w.frameGeometry().y())
                                                   .arg(w.frameGeometry().width())
                                                   .arg(w.frameGeometry().height())));
    }
    QTest::keyClick(w.windowHandle(), Qt::Key_Plus, Qt::ControlModifier);
    QVERIFY(waitFor([&] { return w.sizing().zoomShown() > 2.5; }));
    QVERIFY(waitFor(onScreen));
    const double shown = w.sizing().zoomShown();
    QVERIFY2(shown < 3.0, qPrintable(QString::number(shown)));
    const QSize client = w.centralWidget()->size();
    QVERIFY(447 * shown <= client.width() + 1 && 329 * shown <= client.height() + 1);
    QVERIFY(viewable(&w));
    QTest::keyClick(w.windowHandle(), Qt::Key_0, Qt::ControlModifier);
    QVERIFY(waitFor([&] { return w.sizing().zoomShown() == 1.0; }));
    QVERIFY(waitFor([&] { return w.centralWidget()->size() == QSize(447, 329); }));
    QVERIFY(onScreen());
}
