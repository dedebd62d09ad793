#include "TestWindowStart.h"

#include "UiFixture.h"
#include "ui/Panel.h"
#include "ui/Toolkit.h"

#include <QFontDatabase>
#include <QMap>
#include <QMenuBar>
#include <QProxyStyle>
#include <QRegularExpression>
#include <QScopeGuard>
#include <QStyle>
#include <QStyleFactory>
#include <QtTest>

using namespace tarnok;
using namespace tarnok::test;

namespace {

const QString Letters = QStringLiteral("АБВГДЕЖЗИК");

// The window's face for a desktop face of this family: 8 points, semi-condensed.
QFont windowFace(const QString& family) {
    QFont f(family);
    f.setPointSizeF(8);
    f.setStretch(QFont::SemiCondensed);
    return f;
}

// The height a plain menu bar with these titles takes in this face.
int plainBarHeight(const QFont& face, const QStringList& titles) {
    QMenuBar bar;
    bar.setFont(face);
    for (const QString& t : titles)
        bar.addMenu(t);
    return bar.sizeHint().height();
}

const QStringList MenuTitles = {QStringLiteral("Игра"), QStringLiteral("Опции"),
                                QStringLiteral("Справка")};

// Labels of one kind ("LabelMeSea", "LabelAdverAlf", ...) by their indexed names.
QList<SeaLabel*> labelsNamed(FormMain& w, const QString& base) {
    return w.findChildren<SeaLabel*>(
        QRegularExpression(QStringLiteral("^%1\\(\\d+\\)$").arg(QRegularExpression::escape(base))));
}

} // namespace

void TestWindowStart::captionAndFixedSize() {
    Ui ui;
    QVERIFY(ui.open());
    FormMain& w = ui.w();
    QCOMPARE(w.windowTitle(), QStringLiteral("Тарнок"));
    // The frame resizes the window, down to the document's size, which it opens at.
    QVERIFY(w.minimumSize() != w.maximumSize());
    QCOMPARE(w.size(), w.minimumSize());
    QVERIFY(w.windowFlags() & Qt::WindowMaximizeButtonHint);
    // The client area is 4935 twips high and holds both side panels.
    QCOMPARE(w.centralWidget()->height(), 329);
    const QWidget* adver = frame(w, QStringLiteral("FrameAdver"));
    QCOMPARE(adver->geometry(), QRect(228, 8, 217, 293));
    QCOMPARE(frame(w, QStringLiteral("FrameMe"))->geometry(), QRect(4, 8, 217, 293));
    QVERIFY(adver->geometry().right() < w.centralWidget()->width());
}

void TestWindowStart::menuItems_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("caption");
    QTest::addColumn<bool>("checkable");
    QTest::addColumn<bool>("checked");
    QTest::addColumn<QKeySequence>("shortcut");
    const QKeySequence none;
    QTest::newRow("new game") << "MnuGameNewComp"
                              << "Игра с компьютером" << false << false << QKeySequence(Qt::Key_F2);
    QTest::newRow("network game") << "MnuGameNewNet"
                                  << "Игра по сети" << false << false << QKeySequence(Qt::Key_F3);
    QTest::newRow("admirals") << "MnuGameLiders"
                              << "Адмиралы" << false << false << QKeySequence(Qt::Key_F4);
    QTest::newRow("exit") << "MnuGameExit"
                          << "Выход" << false << false << none;
    QTest::newRow("professional") << "MnuViewLevel1(0)"
                                  << "Профессионал" << true << false << none;
    QTest::newRow("specialist") << "MnuViewLevel1(1)"
                                << "Специалист" << true << true << none;
    QTest::newRow("novice") << "MnuViewLevel1(2)"
                            << "Новичок" << true << false << none;
    QTest::newRow("bombs") << "MnuViewAniBomb"
                           << "Бомбы" << true << true << none;
    QTest::newRow("explosions") << "MnuViewAniExplode"
                                << "Взрывы" << true << true << none;
    QTest::newRow("my random colour") << "MnuViewMeColorRnd"
                                      << "Случайный" << true << true << none;
    QTest::newRow("adversary random colour") << "MnuViewAdverColorRnd"
                                             << "Случайный" << true << true << none;
    QTest::newRow("empty cells") << "MnuViewEmptyCell"
                                 << "Пустые клетки" << true << true << none;
    QTest::newRow("help") << "MnuHelpShow"
                          << "Вызов справки" << false << false << QKeySequence(Qt::Key_F1);
    QTest::newRow("about") << "MnuHelpAbout"
                           << "О программе..." << false << false << none;
}

void TestWindowStart::menuItems() {
    QFETCH(QString, name);
    QFETCH(QString, caption);
    QFETCH(bool, checkable);
    QFETCH(bool, checked);
    QFETCH(QKeySequence, shortcut);
    Ui ui;
    QAction* a = action(ui.w(), name);
    QVERIFY(a);
    QCOMPARE(a->text(), caption);
    QCOMPARE(a->isCheckable(), checkable);
    QCOMPARE(a->isChecked(), checked);
    QCOMPARE(a->shortcut(), shortcut);
}

// Both colours are random at start-up: each list carries one mark, the one of
// the colour its fleet shows, and the two differ.
void TestWindowStart::colourItemsAgreeWithTheBars() {
    for (std::uint32_t seed : {1u, 2u, 3u, 4u, 5u}) {
        Ui ui(seed);
        FormMain& w = ui.w();
        int mine = -1;
        int theirs = -1;
        for (int k = 0; k < 6; ++k) {
            if (action(w, QStringLiteral("MnuViewMeColor1(%1)").arg(k))->isChecked()) {
                QCOMPARE(mine, -1);
                mine = k;
            }
            if (action(w, QStringLiteral("MnuViewAdverColor1(%1)").arg(k))->isChecked()) {
                QCOMPARE(theirs, -1);
                theirs = k;
            }
        }
        QVERIFY(mine >= 0 && theirs >= 0);
        QVERIFY(mine != theirs);
        QCOMPARE(ui.g().Me.ValColor, mine);
        QCOMPARE(ui.g().Adver.ValColor, theirs);
        for (int i = 0; i < ShipCount; ++i) {
            QCOMPARE(meBar(w, i)->back(), shipColor(mine));
            QCOMPARE(adverBar(w, i)->back(), shipColor(theirs));
        }
    }
}

void TestWindowStart::placingControls() {
    Ui ui;
    QVERIFY(ui.open());
    FormMain& w = ui.w();
    const std::array<QString, 3> captions = {QStringLiteral("Повернуть"), QStringLiteral("Готово"),
                                             QStringLiteral("Авто")};
    for (int i = 0; i < 3; ++i) {
        QPushButton* b = command(w, i);
        QVERIFY(b);
        QCOMPARE(b->text(), captions[static_cast<size_t>(i)]);
        QVERIFY(b->isVisible());
        QCOMPARE(b->isEnabled(), i == 2);
    }
    QCOMPARE(status(w), QStringLiteral("Расставте свои корабли и нажмите кнопку \"Готово\""));
    QCOMPARE(status(w, 1), QString());
    QCOMPARE(label(w, QStringLiteral("LabelMeName"))->text(), QStringLiteral(" Вы "));
    auto* adver = qobject_cast<Panel*>(frame(w, QStringLiteral("FrameAdver")));
    QVERIFY(adver);
    QCOMPARE(adver->caption(), QStringLiteral("Компьютер (Специалист)"));
    for (const QString& side : {QStringLiteral("Me"), QStringLiteral("Adver")})
        for (int i = 0; i < 3; ++i) {
            QCOMPARE(label(w, QStringLiteral("LabelStatus%1%2(%3)").arg(side, "1").arg(i))->text(),
                     QStringLiteral("0"));
            QCOMPARE(label(w, QStringLiteral("LabelStatus%1%2(%3)").arg(side, "3").arg(i))->text(),
                     i == 0 ? QStringLiteral("10") : QStringLiteral("0"));
        }
    QCOMPARE(ui.g().gameMode, GameMode::Computer);
    QCOMPARE(ui.g().gameOn, false);
    QCOMPARE(ui.g().placing, true);
}

void TestWindowStart::emptySeasWithTheirBorders_data() {
    QTest::addColumn<QString>("side");
    QTest::newRow("my sea") << "Me";
    QTest::newRow("adversary sea") << "Adver";
}

void TestWindowStart::emptySeasWithTheirBorders() {
    QFETCH(QString, side);
    Ui ui;
    QVERIFY(ui.open());
    FormMain& w = ui.w();
    QCOMPARE(labelsNamed(w, QStringLiteral("Label%1Sea").arg(side)).size(), 100);
    for (int i = 0; i < CellCount; ++i) {
        SeaLabel* c = label(w, QStringLiteral("Label%1Sea(%2)").arg(side).arg(i));
        QVERIFY(c);
        QVERIFY(c->isVisible());
        QCOMPARE(c->geometry(), QRect(cellCorner(i), QSize(17, 17)));
        QCOMPARE(c->text(), QString());
        QCOMPARE(c->back(), SeaRgb);
        QCOMPARE(c->fore(), WhiteRgb);
    }

    // The frame of letters and numbers, found by where each label stands.
    const QList<SeaLabel*> border = labelsNamed(w, QStringLiteral("Label%1Alf").arg(side));
    QCOMPARE(border.size(), 44);
    QMap<QPair<int, int>, QString> at;
    for (SeaLabel* a : border) {
        QCOMPARE(a->size(), QSize(17, 17));
        QCOMPARE(a->back(), QColor(255, 255, 128));
        at.insert({a->x(), a->y()}, a->text());
    }
    QCOMPARE(at.size(), 44);
    for (int k = 0; k < 10; ++k) {
        const QString letter = Letters.mid(k, 1);
        const QString number = QString::number(k + 1);
        const int x = 28 + 16 * k;
        const int y = 36 + 16 * k;
        QCOMPARE(at.value({x, 20}, QStringLiteral("?")), letter);
        QCOMPARE(at.value({x, 196}, QStringLiteral("?")), letter);
        QCOMPARE(at.value({12, y}, QStringLiteral("?")), number);
        QCOMPARE(at.value({188, y}, QStringLiteral("?")), number);
    }
    for (const auto& corner : {QPair<int, int>{12, 20}, QPair<int, int>{188, 20},
                               QPair<int, int>{12, 196}, QPair<int, int>{188, 196}})
        QCOMPARE(at.value(corner, QStringLiteral("?")), QString());
}

void TestWindowStart::barsAtHome_data() {
    QTest::addColumn<int>("ship");
    QTest::addColumn<QRect>("home");
    // Twips / 15: lengths 255, 495, 735, 975 are 17, 33, 49, 65 pixels.
    QTest::newRow("ship 0") << 0 << QRect(76, 220, 65, 17);
    QTest::newRow("ship 1") << 1 << QRect(24, 220, 49, 17);
    QTest::newRow("ship 2") << 2 << QRect(144, 220, 49, 17);
    QTest::newRow("ship 3") << 3 << QRect(56, 240, 33, 17);
    QTest::newRow("ship 4") << 4 << QRect(92, 240, 33, 17);
    QTest::newRow("ship 5") << 5 << QRect(128, 240, 33, 17);
    QTest::newRow("ship 6") << 6 << QRect(16, 240, 17, 17);
    QTest::newRow("ship 7") << 7 << QRect(36, 240, 17, 17);
    QTest::newRow("ship 8") << 8 << QRect(164, 240, 17, 17);
    QTest::newRow("ship 9") << 9 << QRect(184, 240, 17, 17);
}

void TestWindowStart::barsAtHome() {
    QFETCH(int, ship);
    QFETCH(QRect, home);
    Ui ui;
    QVERIFY(ui.open());
    FormMain& w = ui.w();
    // Both fleets wait below their seas, the adversary's in view until "Готово".
    for (SeaLabel* bar : {meBar(w, ship), adverBar(w, ship)}) {
        QVERIFY(bar);
        QCOMPARE(bar->geometry(), home);
        QVERIFY(bar->isVisible());
        QCOMPARE(bar->text(), QString());
    }
}

void TestWindowStart::hiddenPanels() {
    Ui ui;
    QVERIFY(ui.open());
    FormMain& w = ui.w();
    for (const char* name : {"FrameStatusMe", "FrameStatusAdver", "PictureBomb"}) {
        QWidget* f = frame(w, QString::fromLatin1(name));
        QVERIFY2(f, name);
        QVERIFY2(!f->isVisible(), name);
    }
    // Panels most sessions never show are made on first use: the network game's,
    // the Admirals table and the editor for renaming in place.
    for (const char* name : {"FrameChat", "FrameNetParam", "FrameLiders", "TextMeName(1)"})
        QVERIFY2(!frame(w, QString::fromLatin1(name)), name);
    QVERIFY(frame(w, QStringLiteral("FrameMe"))->isVisible());
    QVERIFY(frame(w, QStringLiteral("FrameAdver"))->isVisible());
}

// Enter presses the default button "Авто" of a new game: the whole fleet goes
// onto my sea and "Готово" comes on. A second new game (F2) does the same.
void TestWindowStart::enterPressesAuto() {
    Ui ui;
    QVERIFY(ui.open());
    FormMain& w = ui.w();
    const QRect sea(28, 36, 161, 161); // 420..2835 by 540..2955 twips
    for (int game = 0; game < 2; ++game) {
        ui.cues.clear();
        QTest::keyClick(&w, Qt::Key_Return);
        QVERIFY(waitIdle(w)); // "Авто" places a ship a step
        for (int i = 0; i < ShipCount; ++i) {
            SeaLabel* bar = meBar(w, i);
            QVERIFY2(sea.contains(bar->geometry()), qPrintable(QString::number(i)));
            // Each bar stands exactly on a cell.
            QCOMPARE((bar->x() - 28) % 16, 0);
            QCOMPARE((bar->y() - 36) % 16, 0);
        }
        QVERIFY(command(w, 1)->isEnabled());
        QVERIFY(command(w, 2)->isEnabled());
        QVERIFY(!command(w, 0)->isEnabled());
        QCOMPARE(ui.cues.cues, std::vector<int>{6});
        QTest::keyClick(&w, Qt::Key_F2);
        QCOMPARE(meBar(w, 0)->geometry(), QRect(76, 220, 65, 17));
        QVERIFY(ui.dialogs.questions.isEmpty());
    }
}

void TestWindowStart::statusLine_data() {
    QTest::addColumn<QList<int>>("widths");
    QTest::addColumn<bool>("minimiseFirst");
    QTest::newRow("wide") << QList<int>{10000} << false;
    QTest::newRow("wide and back") << QList<int>{10000, 6830} << false;
    QTest::newRow("after minimise and restore") << QList<int>{10000} << true;
}

void TestWindowStart::statusLine() {
    QFETCH(QList<int>, widths);
    QFETCH(bool, minimiseFirst);
    Ui ui;
    QVERIFY(ui.open());
    FormMain& w = ui.w();
    if (minimiseFirst) {
        w.showMinimized();
        QTRY_VERIFY(w.isMinimized());
        w.showNormal();
        QTRY_VERIFY(!w.isMinimized());
    }
    for (int width : widths)
        w.setOuterWidth(width);
    QCoreApplication::processEvents();
    const QWidget* client = w.centralWidget();
    SeaLabel* left = label(w, QStringLiteral("LabelStatus(0)"));
    SeaLabel* right = label(w, QStringLiteral("LabelStatus(1)"));
    QCOMPARE(right->x() + right->width(), client->width());
    QCOMPARE(right->width(), 167); // 2500 twips
    QCOMPARE(left->x(), 4);        // 60 twips
    QCOMPARE(left->x() + left->width(), right->x());
    QCOMPARE(left->y(), 312); // 4680 twips
    QCOMPARE(right->y(), 312);
    // The panels of that width fit in it: the chat column in the wide window.
    const QWidget* last = widths.last() == 10000 ? static_cast<QWidget*>(&w.chat())
                                                 : frame(w, QStringLiteral("FrameAdver"));
    QVERIFY(last->geometry().right() < client->width());
    QVERIFY(client->width() - last->geometry().right() < 12);
}

// A name is shown as the person typed it: text that looks like markup is not
// taken for it, so the label is as wide as the name written out.
void TestWindowStart::nameShownAsWritten() {
    Ui ui;
    QVERIFY(ui.open());
    FormMain& w = ui.w();
    const QString name = QStringLiteral("<b>Иван</b> &amp;");
    w.netParam().nameBox()->setText(name);
    SeaLabel* shown = label(w, QStringLiteral("LabelMeName"));
    QCOMPARE(shown->text(), QStringLiteral(" ") + name + QStringLiteral(" "));
    const QFontMetrics fm(shown->font());
    QCOMPARE(shown->width(),
             fm.boundingRect(QRect(0, 0, 2000, 2000), Qt::AlignLeft, shown->text()).width());
    QVERIFY(shown->width() > fm.horizontalAdvance(QStringLiteral(" <b>Иван</b> ")));
}

// The window measures no text before it appears; once shown, its menu bar is as
// high as its titles need in the desktop's face (another face than the one the
// bar starts with makes the window resize) and the name label fits the name,
// also one set before the window was first shown.
void TestWindowStart::measuredWhenFirstShown_data() {
    QTest::addColumn<QString>("family");
    QTest::newRow("desktop face") << QString();
    const int usual = plainBarHeight(windowFace(QApplication::font().family()), MenuTitles);
    QString other;
    for (const QString& family : QFontDatabase::families())
        if (plainBarHeight(windowFace(family), MenuTitles) != usual) {
            other = family;
            break;
        }
    if (!other.isEmpty()) QTest::newRow("a face that needs another height") << other;
}

void TestWindowStart::measuredWhenFirstShown() {
    QFETCH(QString, family);
    const QFont desktop = QApplication::font();
    const auto restore = qScopeGuard([&] { QApplication::setFont(desktop); });
    if (!family.isEmpty()) QApplication::setFont(QFont(family));
    Ui ui;
    FormMain& w = ui.w();
    w.netParam().nameBox()->setText(QStringLiteral("Ушаков"));
    QVERIFY(ui.open());
    QStringList titles;
    for (const QAction* a : w.menuBar()->actions())
        titles << a->text();
    QCOMPARE(titles, MenuTitles);
    const int needed = plainBarHeight(w.menuBar()->font(), titles);
    QTRY_COMPARE(w.menuBar()->height(), needed);
    QCOMPARE(w.height(), 329 + needed);
    QCOMPARE(w.size(), w.minimumSize());
    QCOMPARE(w.centralWidget()->geometry(), QRect(0, needed, w.width(), 329));
    SeaLabel* name = label(w, QStringLiteral("LabelMeName"));
    QCOMPARE(name->text(), QStringLiteral(" Ушаков "));
    QVERIFY(name->width() > 0);
    QCOMPARE(name->width(), name->sizeHint().width());
}

// The application's style keeps the desktop's look and draws the menu bar's
// overflow arrows itself, in both directions and at both sizes; a window made
// under it has its menus as before.
void TestWindowStart::toolkitStyleKeepsTheDesktopStyle() {
    const QString before = QApplication::style()->name();
    installToolkitStyle();
    installToolkitStyle(); // once is enough; a second call changes nothing
    auto* style = dynamic_cast<QProxyStyle*>(QApplication::style());
    QVERIFY(style);
    QCOMPARE(style->baseStyle()->name(), before);
    const QImage across =
        style->standardIcon(QStyle::SP_ToolBarHorizontalExtensionButton).pixmap(16).toImage();
    const QImage down =
        style->standardIcon(QStyle::SP_ToolBarVerticalExtensionButton).pixmap(32).toImage();
    QCOMPARE(across.size(), QSize(16, 16));
    QCOMPARE(down.size(), QSize(32, 32));
    auto inked = [](const QImage& image) {
        int n = 0;
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x)
                n += qAlpha(image.pixel(x, y)) > 128;
        return n;
    };
    QVERIFY(inked(across) > 8);
    QVERIFY(inked(down) > 8);
    // Any other icon is the desktop style's own.
    QVERIFY(!style->standardIcon(QStyle::SP_MessageBoxQuestion).isNull());
    {
        Ui ui;
        QVERIFY(ui.open());
        QCOMPARE(ui.w().menuBar()->actions().size(), 3);
    }
    QApplication::setStyle(QStyleFactory::create(before));
}

// The editor for renaming in place is made on the first double click, after the
// colour has changed: it takes the side's colour of that moment, and later
// changes too; a second rename reuses it.
void TestWindowStart::nameEditorMadeLate() {
    Ui ui;
    QVERIFY(ui.open());
    FormMain& w = ui.w();
    const int other = (ui.g().Me.ValColor + 1) % 6 == ui.g().Adver.ValColor
                          ? (ui.g().Me.ValColor + 2) % 6
                          : (ui.g().Me.ValColor + 1) % 6;
    action(w, QStringLiteral("MnuViewMeColor1(%1)").arg(other))->trigger();
    QCOMPARE(ui.g().Me.ValColor, other);
    QVERIFY(!w.findChild<QLineEdit*>(QStringLiteral("TextMeName(1)")));
    SeaLabel* name = label(w, QStringLiteral("LabelMeName"));
    QTest::mouseDClick(name, Qt::LeftButton);
    auto* editor = w.findChild<QLineEdit*>(QStringLiteral("TextMeName(1)"));
    QVERIFY(editor);
    QVERIFY(editor->isVisible());
    QCOMPARE(editor->text(), QStringLiteral("Вы"));
    QCOMPARE(editor->palette().color(QPalette::Text), shipColor(other));
    typeText(editor, QStringLiteral("Юнга"));
    QTest::keyClick(editor, Qt::Key_Return);
    QVERIFY(!editor->isVisible());
    QCOMPARE(name->text(), QStringLiteral(" Юнга "));
    QCOMPARE(ui.g().Set.CurName, QStringLiteral("Юнга"));
    // Another colour reaches the editor that is already made.
    const int third = (other + 1) % 6 == ui.g().Adver.ValColor ? (other + 2) % 6 : (other + 1) % 6;
    action(w, QStringLiteral("MnuViewMeColor1(%1)").arg(third))->trigger();
    QTest::mouseDClick(name, Qt::LeftButton);
    QCOMPARE(w.findChildren<QLineEdit*>(QStringLiteral("TextMeName(1)")).size(), 1);
    QVERIFY(editor->isVisible());
    QCOMPARE(editor->text(), QStringLiteral("Юнга"));
    QCOMPARE(editor->palette().color(QPalette::Text), shipColor(third));
}
