#include "TestTextFit.h"

#include "UiFixture.h"
#include "net/Protocol.h"
#include "ui/AboutDialog.h"
#include "ui/Panel.h"

#include <QAbstractScrollArea>
#include <QCoreApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QStyle>
#include <QStyleOptionButton>
#include <QTcpServer>
#include <QTcpSocket>
#include <QtTest>

#include <algorithm>
#include <optional>

using namespace tarnok;
using namespace tarnok::test;

namespace {

// One text as its control draws it, in the coordinates of the window showing it.
struct DrawnText {
    QWidget* control = nullptr;
    QString text;
    QSize needed; // the text in the control's font, with the style's margins
    QRect room;   // where the control can draw it
    QRect area;   // where the text lands
};

// What a button or label shows of a text with mnemonics: "&&" is one "&".
QString withoutMnemonic(const QString& text) {
    QString shown;
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (text[i] == u'&' && i + 1 < text.size()) ++i;
        shown += text[i];
    }
    return shown;
}

QRect inWindow(QWidget* control, QWidget* top, const QRect& r) {
    return QRect(control->mapTo(top, r.topLeft()), r.size());
}

QStyleOptionButton buttonOption(QAbstractButton* b) {
    QStyleOptionButton opt;
    opt.initFrom(b);
    opt.text = b->text();
    opt.icon = b->icon();
    opt.iconSize = b->iconSize();
    if (auto* push = qobject_cast<QPushButton*>(b)) {
        if (push->autoDefault()) opt.features |= QStyleOptionButton::AutoDefaultButton;
        if (push->isDefault()) opt.features |= QStyleOptionButton::DefaultButton;
        if (push->isFlat()) opt.features |= QStyleOptionButton::Flat;
    }
    return opt;
}

// The text `control` draws, measured the way it draws it; none for controls
// without a text of their own.
std::optional<DrawnText> drawnText(QWidget* control, QWidget* top) {
    DrawnText d;
    d.control = control;
    const QFontMetrics fm(control->font());
    const auto dir = control->layoutDirection();
    if (auto* l = qobject_cast<SeaLabel*>(control)) {
        if (l->text().isEmpty()) return std::nullopt;
        d.text = l->text();
        // The border is drawn over the outermost pixels, after the text.
        d.room = l->bordered() ? l->rect().adjusted(1, 1, -1, -1) : l->rect();
        d.needed = QSize(fm.horizontalAdvance(d.text), fm.height());
        d.area = QStyle::alignedRect(dir, l->alignment(), d.needed, d.room);
    } else if (auto* l = qobject_cast<QLabel*>(control)) {
        if (l->text().isEmpty()) return std::nullopt;
        d.text = withoutMnemonic(l->text());
        d.room = l->contentsRect().adjusted(l->margin(), l->margin(), -l->margin(), -l->margin());
        if (l->indent() > 0) {
            const Qt::Alignment h = QStyle::visualAlignment(dir, l->alignment());
            if (h & Qt::AlignLeft) d.room.setLeft(d.room.left() + l->indent());
            if (h & Qt::AlignRight) d.room.setRight(d.room.right() - l->indent());
        }
        const int flags = static_cast<int>(l->alignment()) | (l->wordWrap() ? Qt::TextWordWrap : 0);
        if (l->wordWrap()) {
            d.area = fm.boundingRect(d.room, flags, d.text);
            d.needed = d.area.size();
        } else {
            d.needed = fm.size(0, d.text);
            d.area = QStyle::alignedRect(dir, l->alignment(), d.needed, d.room);
        }
    } else if (auto* b = qobject_cast<QAbstractButton*>(control)) {
        if (b->text().isEmpty()) return std::nullopt;
        d.text = withoutMnemonic(b->text());
        const QStyleOptionButton opt = buttonOption(b);
        QStyle* style = b->style();
        const int textWidth = fm.horizontalAdvance(d.text);
        if (qobject_cast<QPushButton*>(b)) {
            d.room = style->subElementRect(QStyle::SE_PushButtonContents, &opt, b);
            // The style's sizes give a button's text its margin on top of the frame.
            d.needed = QSize(textWidth + style->pixelMetric(QStyle::PM_ButtonMargin, &opt, b),
                             fm.height());
            d.area =
                QStyle::alignedRect(dir, Qt::AlignCenter, QSize(textWidth, fm.height()), d.room);
        } else {
            const auto element = qobject_cast<QRadioButton*>(b) ? QStyle::SE_RadioButtonContents
                                                                : QStyle::SE_CheckBoxContents;
            d.room = style->subElementRect(element, &opt, b);
            d.needed = QSize(textWidth, fm.height());
            d.area = QStyle::alignedRect(dir, Qt::AlignLeft | Qt::AlignVCenter, d.needed, d.room);
        }
    } else if (auto* p = qobject_cast<Panel*>(control)) {
        if (p->caption().isEmpty() || !p->framed()) return std::nullopt;
        d.text = p->caption();
        // Drawn on the top line from 6 pixels in, with 2 pixels each side; as
        // much of the line stays visible after it, short of the right edge.
        d.needed = QSize(fm.horizontalAdvance(d.text) + 4, fm.height());
        d.room = QRect(6, 0, p->width() - 2 * 6 - 3, fm.height());
        d.area = QRect(QPoint(6, 0), d.needed);
    } else {
        return std::nullopt;
    }
    d.room = inWindow(control, top, d.room);
    d.area = inWindow(control, top, d.area);
    return d;
}

// Controls a text must not run into: they paint all of their rectangle.
bool isSolid(QWidget* w) {
    return qobject_cast<QAbstractButton*>(w) || qobject_cast<QLineEdit*>(w) ||
           qobject_cast<QAbstractScrollArea*>(w);
}

bool isAncestor(const QWidget* ancestor, const QWidget* w) {
    for (const QWidget* p = w->parentWidget(); p; p = p->parentWidget())
        if (p == ancestor) return true;
    return false;
}

bool related(const QWidget* a, const QWidget* b) {
    return a == b || isAncestor(a, b) || isAncestor(b, a);
}

QString describe(const DrawnText& d) {
    const QString name = d.control->objectName().isEmpty()
                             ? QString::fromLatin1(d.control->metaObject()->className())
                             : d.control->objectName();
    return QStringLiteral("%1 \"%2\"").arg(name, d.text);
}

// The narrowest room found, for the record.
struct Margin {
    int pixels = 1 << 20;
    QString where;
    void take(int px, const QString& what) {
        if (px < pixels) {
            pixels = px;
            where = what;
        }
    }
};

struct FitReport {
    QStringList faults;
    Margin room;      // room left beside the text inside its control
    Margin clearance; // space left to the panel edge or the nearest neighbour on its line
};

// A right-aligned text ends at its control's edge on purpose.
bool flushRight(QWidget* control) {
    if (auto* l = qobject_cast<SeaLabel*>(control)) return l->alignment() & Qt::AlignRight;
    if (auto* l = qobject_cast<QLabel*>(control)) return l->alignment() & Qt::AlignRight;
    return false;
}

// Room to the right of `area` before `r` when they share lines, else none to count.
std::optional<int> gapBefore(const QRect& area, const QRect& r) {
    if (r.bottom() < area.top() || r.top() > area.bottom()) return std::nullopt;
    if (r.left() <= area.right()) return std::nullopt;
    return r.left() - area.right() - 1;
}

// Every visible text of `top` and its children: whole in its room, inside every
// panel around it (within a framed panel's lines), clear of the other texts
// and of the solid controls. The margins are those of `measured` alone when given.
void checkTexts(QWidget* top, FitReport& report, const QWidget* measured = nullptr) {
    std::vector<DrawnText> texts;
    std::vector<QWidget*> solids;
    QList<QWidget*> all = top->findChildren<QWidget*>();
    all.prepend(top);
    for (QWidget* w : all) {
        if (!w->isVisible() || w->isWindow() != (w == top)) continue;
        if (auto d = drawnText(w, top)) texts.push_back(*d);
        if (isSolid(w)) solids.push_back(w);
    }
    for (const DrawnText& d : texts) {
        const QString what = describe(d);
        Margin ignored;
        const bool counts = !measured || d.control == measured;
        Margin& room = counts ? report.room : ignored;
        Margin& clearance = counts ? report.clearance : ignored;
        if (d.needed.width() > d.room.width() || d.needed.height() > d.room.height())
            report.faults << QStringLiteral("%1 needs %2×%3 px, has %4×%5")
                                 .arg(what)
                                 .arg(d.needed.width())
                                 .arg(d.needed.height())
                                 .arg(d.room.width())
                                 .arg(d.room.height());
        // A control sized to its text has no room to spare by design; its
        // clearance tells instead.
        if (d.control->width() != d.control->sizeHint().width())
            room.take(d.room.width() - d.needed.width(), what);
        for (QWidget* p = d.control->parentWidget(); p && d.control != top; p = p->parentWidget()) {
            QRect inside = inWindow(p, top, p->rect());
            if (auto* panel = qobject_cast<Panel*>(p); panel && panel->framed())
                inside.adjust(2, 0, -3, -2); // the etched lines
            if (!inside.contains(d.area))
                report.faults << QStringLiteral("%1 runs out of %2 (%3 outside %4)")
                                     .arg(what, p->objectName())
                                     .arg(QStringLiteral("%1,%2 %3×%4")
                                              .arg(d.area.x())
                                              .arg(d.area.y())
                                              .arg(d.area.width())
                                              .arg(d.area.height()),
                                          QStringLiteral("%1,%2 %3×%4")
                                              .arg(inside.x())
                                              .arg(inside.y())
                                              .arg(inside.width())
                                              .arg(inside.height()));
            else if (p == d.control->parentWidget() && !flushRight(d.control))
                clearance.take(inside.right() - d.area.right(), what);
            if (p == top) break;
        }
        for (const DrawnText& other : texts) {
            if (&other == &d || related(d.control, other.control)) continue;
            if (&other < &d && d.area.intersects(other.area))
                report.faults << QStringLiteral("%1 overlaps %2").arg(what, describe(other));
            if (auto gap = gapBefore(d.area, other.area)) clearance.take(*gap, what);
        }
        for (QWidget* s : solids) {
            if (related(d.control, s)) continue;
            const QRect r = inWindow(s, top, s->rect());
            if (d.area.intersects(r))
                report.faults << QStringLiteral("%1 runs into %2").arg(what, s->objectName());
            if (auto gap = gapBefore(d.area, r)) clearance.take(*gap, what);
        }
    }
}

void printMargins(const QString& row, const FitReport& report) {
    // The figures behind the layout, on request (TARNOK_FIT_REPORT=1).
    if (!qEnvironmentVariableIsSet("TARNOK_FIT_REPORT")) return;
    qInfo().noquote() << row << "room" << report.room.pixels << "px:" << report.room.where
                      << "| clearance" << report.clearance.pixels
                      << "px:" << report.clearance.where;
}

// A plain peer on a raw socket that joins the window's network game.
struct Peer {
    QTcpSocket socket;
    bool join(FormMain& w) {
        QTcpServer probe;
        if (!probe.listen(QHostAddress::LocalHost, 0)) return false;
        const quint16 port = probe.serverPort();
        probe.close();
        w.state().Set.LocalPortNum = port;
        w.newNetworkGame();
        click(w.findChild<QPushButton*>(QStringLiteral("CommandConnection")));
        socket.connectToHost(QHostAddress::LocalHost, port);
        if (!socket.waitForConnected(5000)) return false;
        if (!QTest::qWaitFor([&] { return w.state().gameMode == GameMode::Network; })) return false;
        send(nameMessage(QStringLiteral("Капитан")));
        return QTest::qWaitFor(
            [&] { return w.state().AdverName == QStringLiteral("Капитан") + netNameSuffix(); });
    }
    void send(const Message& m) {
        socket.write(encodeMessage(m));
        socket.flush();
    }
};

// The zooms measured besides the document's size.
constexpr double ZoomsMeasured[] = {1.5, 2.0, 3.0};

enum class Screen { Placement, Battle, Won, NetServer, NetClient, Chat, Admirals, About };

const char* languageName(Language l) {
    return l == Language::English ? "en" : "ru";
}

} // namespace

Q_DECLARE_METATYPE(Language)
Q_DECLARE_METATYPE(Screen)

namespace {} // namespace

void TestTextFit::screensFit_data() {
    QTest::addColumn<Language>("language");
    QTest::addColumn<Screen>("screen");
    QTest::addColumn<double>("zoom");
    const std::pair<Screen, const char*> screens[] = {{Screen::Placement, "placement"},
                                                      {Screen::Battle, "battle"},
                                                      {Screen::Won, "won"},
                                                      {Screen::NetServer, "network panel, server"},
                                                      {Screen::NetClient, "network panel, client"},
                                                      {Screen::Chat, "network game with chat"},
                                                      {Screen::Admirals, "Admirals"},
                                                      {Screen::About, "About box"}};
    for (Language language : {Language::Russian, Language::English})
        for (const auto& [screen, name] : screens) {
            QTest::addRow("%s %s", languageName(language), name) << language << screen << 1.0;
            // The window at its zoom steps; the About box is a window of its own.
            if (screen != Screen::About)
                for (double zoom : ZoomsMeasured)
                    QTest::addRow("%s %s at %d %%", languageName(language), name,
                                  qRound(zoom * 100))
                        << language << screen << zoom;
        }
}

// Each screen in each language: every visible text fits, inside its panels and
// clear of its neighbours.
void TestTextFit::screensFit() {
    QFETCH(Language, language);
    QFETCH(Screen, screen);
    QFETCH(double, zoom);
    LanguageScope scope(language);
    QVERIFY(scope.ok);
    Ui ui;
    QVERIFY(ui.open());
    FormMain& w = ui.w();
    w.sizing().zoomTo(zoom);
    QTRY_COMPARE(w.sizing().zoomShown(), zoom);
    quiet(w);
    Peer peer;
    FitReport report;
    switch (screen) {
    case Screen::Placement:
        w.newComputerGame();
        // A ship on the move, with its hint.
        dragBar(w, 0, cellCorner(22), QPoint(5, 5), 2);
        break;
    case Screen::Battle: {
        w.newComputerGame();
        QVERIFY(autoAndReady(w));
        const int hit = adverShipCells(ui.g(), 0).front();
        shoot(w, hit);
        const int miss = firstWater(ui.g());
        QVERIFY(miss >= 0);
        shoot(w, miss);
        QTRY_VERIFY(w.adverSeaOpen());
        break;
    }
    case Screen::Won:
        w.newComputerGame();
        QVERIFY(autoAndReady(w));
        winByHits(w);
        QCOMPARE(ui.g().gameMode, GameMode::None);
        break;
    case Screen::NetServer:
        w.newNetworkGame();
        break;
    case Screen::NetClient:
        w.newNetworkGame();
        QTest::mouseClick(w.findChild<QRadioButton*>(QStringLiteral("OptionServer(1)")),
                          Qt::LeftButton);
        QVERIFY(box(w, QStringLiteral("TextIPAdver"))->isVisible());
        break;
    case Screen::Chat:
        QVERIFY(peer.join(w));
        QVERIFY(frame(w, QStringLiteral("FrameChat"))->isVisible());
        typeText(w.findChild<QPlainTextEdit*>(QStringLiteral("TextMessageFromMe")),
                 QStringLiteral("Привет"));
        peer.send(chatMessage(QStringLiteral("Hello")));
        QTRY_COMPARE(
            w.findChild<QPlainTextEdit*>(QStringLiteral("TextMessageFromAdver"))->toPlainText(),
            QStringLiteral("Hello"));
        break;
    case Screen::Admirals:
        w.showAdmirals();
        QVERIFY(frame(w, QStringLiteral("FrameLiders"))->isVisible());
        break;
    case Screen::About: {
        const AboutRunner saved = aboutRunner();
        bool shown = false;
        aboutRunner() = [&](AboutDialog& about) {
            about.open();
            shown = QTest::qWaitForWindowExposed(&about);
            if (shown) checkTexts(&about, report);
            about.done(QDialog::Rejected);
        };
        action(w, QStringLiteral("MnuHelpAbout"))->trigger();
        aboutRunner() = saved;
        QVERIFY(shown);
        break;
    }
    }
    QApplication::processEvents();
    checkTexts(&w, report);
    printMargins(QString::fromUtf8(QTest::currentDataTag()), report);
    if (!report.faults.isEmpty()) QFAIL(qPrintable(report.faults.join(QStringLiteral("\n"))));
}

namespace {

// Texts the game puts into a control of the window, by the control; `network`
// where the window shows them only in a network game (wider).
struct Placed {
    const char* control;
    const char* source;
    bool network;
};

const Placed PlacedTexts[] = {
    // Hints and messages of a game against the computer (and of a network game).
    {"LabelStatus(0)", QT_TRANSLATE_NOOP("Tarnok", "Готов к игре"), false},
    {"LabelStatus(0)",
     QT_TRANSLATE_NOOP("Tarnok", "Расставте свои корабли и нажмите кнопку \"Готово\""), false},
    {"LabelStatus(0)", QT_TRANSLATE_NOOP("Tarnok", "Отмена перемещения корабля"), false},
    {"LabelStatus(0)", QT_TRANSLATE_NOOP("Tarnok", "Перемещайте корабль левой кнопкой мыши"),
     false},
    {"LabelStatus(0)", QT_TRANSLATE_NOOP("Tarnok", "Корабль успешно перемещен"), false},
    {"LabelStatus(0)", QT_TRANSLATE_NOOP("Tarnok", "Здесь корабль повернуть нельзя"), false},
    {"LabelStatus(0)", QT_TRANSLATE_NOOP("Tarnok", "Корабль успешно повернут"), false},
    {"LabelStatus(0)", QT_TRANSLATE_NOOP("Tarnok", "Здесь корабль поместить можно"), false},
    {"LabelStatus(0)", QT_TRANSLATE_NOOP("Tarnok", "Здесь корабль поместить нельзя"), false},
    {"LabelStatus(0)", QT_TRANSLATE_NOOP("Tarnok", "Завершить расстановку кораблей"), false},
    {"LabelStatus(0)", QT_TRANSLATE_NOOP("Tarnok", "Автоматическая расстановка кораблей"), false},
    {"LabelStatus(0)", QT_TRANSLATE_NOOP("Tarnok", "Изменить Ваше имя по двойному щелчку мыши"),
     false},
    {"LabelStatus(0)", QT_TRANSLATE_NOOP("Tarnok", "Введите Ваше имя и нажмите \"Enter\""), false},
    {"LabelStatus(0)", QT_TRANSLATE_NOOP("Tarnok", "Вы стреляете"), false},
    {"LabelStatus(0)", QT_TRANSLATE_NOOP("Tarnok", "Стреляет соперник"), false},
    {"LabelStatus(0)", QT_TRANSLATE_NOOP("Tarnok", "Вы выиграли!"), false},
    {"LabelStatus(0)", QT_TRANSLATE_NOOP("Tarnok", "Вы проиграли!"), false},
    {"LabelStatus(0)", QT_TRANSLATE_NOOP("Tarnok", "Эта клетка пустая"), false},
    {"LabelStatus(0)", QT_TRANSLATE_NOOP("Tarnok", "Вы сюда уже стреляли"), false},
    {"LabelStatus(0)", QT_TRANSLATE_NOOP("Tarnok", "Раненый корабль соперника"), false},
    {"LabelStatus(0)", QT_TRANSLATE_NOOP("Tarnok", "Убитый корабль соперника"), false},
    {"LabelStatus(0)", QT_TRANSLATE_NOOP("Tarnok", "Ваше море"), false},
    {"LabelStatus(0)", QT_TRANSLATE_NOOP("Tarnok", "Сюда стрелял соперник"), false},
    {"LabelStatus(0)", QT_TRANSLATE_NOOP("Tarnok", "Ваш целый корабль"), false},
    {"LabelStatus(0)", QT_TRANSLATE_NOOP("Tarnok", "Ваш раненый корабль"), false},
    {"LabelStatus(0)", QT_TRANSLATE_NOOP("Tarnok", "Ваш убитый корабль"), false},
    // Only a network game says these.
    {"LabelStatus(0)", QT_TRANSLATE_NOOP("Tarnok", "Настройка игры по сети"), true},
    {"LabelStatus(0)", QT_TRANSLATE_NOOP("Tarnok", "Попытка установить соединение..."), true},
    {"LabelStatus(0)",
     QT_TRANSLATE_NOOP("Tarnok", "Соединиться с компьютером соперника не удалось"), true},
    {"LabelStatus(0)", QT_TRANSLATE_NOOP("Tarnok", "Соперник еще не расставил корабли"), true},
    {"LabelStatus(0)", QT_TRANSLATE_NOOP("Tarnok", "Соперник стреляет"), true},
    {"LabelStatus(0)", QT_TRANSLATE_NOOP("Tarnok", "Соперник расставил корабли. Вы стреляете"),
     true},
    {"LabelStatus(0)", QT_TRANSLATE_NOOP("Tarnok", "Соперник расставил корабли. Он стреляет"),
     true},
    // The connection field.
    {"LabelStatus(1)", QT_TRANSLATE_NOOP("Tarnok", "Соединение отсутствует "), true},
    {"LabelStatus(1)", QT_TRANSLATE_NOOP("Tarnok", "Соединение установлено "), true},
    {"LabelStatus(1)", QT_TRANSLATE_NOOP("Tarnok", "Связь восстанавливается "), true},
    // The adversary's panel is captioned with the adversary's name; these the game makes up.
    {"FrameAdver", QT_TRANSLATE_NOOP("Tarnok", "Компьютер (Профессионал)"), false},
    {"FrameAdver", QT_TRANSLATE_NOOP("Tarnok", "Компьютер (Специалист)"), false},
    {"FrameAdver", QT_TRANSLATE_NOOP("Tarnok", "Компьютер (Новичок)"), false},
    {"FrameAdver", QT_TRANSLATE_NOOP("Tarnok", "Соперник "), false},
    {"FrameAdver", QT_TRANSLATE_NOOP("Tarnok", "Соперник (сеть)"), true},
};

// Puts `text` where the game puts it: a status field or a panel's caption.
void place(FormMain& w, const QString& control, const QString& text) {
    if (auto* l = label(w, control))
        l->setText(text);
    else if (auto* p = w.findChild<Panel*>(control))
        p->setCaption(text);
}

} // namespace

void TestTextFit::placedTextsFit_data() {
    QTest::addColumn<Language>("language");
    QTest::addColumn<QString>("control");
    QTest::addColumn<QString>("source");
    QTest::addColumn<bool>("network");
    QTest::addColumn<double>("zoom");
    for (Language language : {Language::Russian, Language::English})
        for (const Placed& p : PlacedTexts) {
            QTest::addRow("%s %s: %s", languageName(language), p.control, p.source)
                << language << QString::fromLatin1(p.control) << QString::fromUtf8(p.source)
                << p.network << 1.0;
            for (double zoom : ZoomsMeasured)
                QTest::addRow("%s %s: %s at %d %%", languageName(language), p.control, p.source,
                              qRound(zoom * 100))
                    << language << QString::fromLatin1(p.control) << QString::fromUtf8(p.source)
                    << p.network << zoom;
        }
}

// Every status text and made-up caption, in the window that shows it, fits
// its field: the field's neighbour shows the widest text it has meanwhile.
void TestTextFit::placedTextsFit() {
    QFETCH(Language, language);
    QFETCH(QString, control);
    QFETCH(QString, source);
    QFETCH(bool, network);
    QFETCH(double, zoom);
    LanguageScope scope(language);
    QVERIFY(scope.ok);
    const QString text = QCoreApplication::translate("Tarnok", source.toUtf8().constData());
    // A source text the game no longer has would measure Russian in English.
    if (language == Language::English) QVERIFY2(text != source, qPrintable(source));
    Ui ui;
    QVERIFY(ui.open());
    FormMain& w = ui.w();
    w.sizing().zoomTo(zoom);
    QTRY_COMPARE(w.sizing().zoomShown(), zoom);
    if (network)
        w.newNetworkGame();
    else
        w.newComputerGame();
    // The game shows both panels during either; the network panel lies over them.
    if (network) frame(w, QStringLiteral("FrameNetParam"))->hide();
    frame(w, QStringLiteral("FrameMe"))->show();
    frame(w, QStringLiteral("FrameAdver"))->show();
    place(w, control, text);
    QApplication::processEvents();
    FitReport report;
    checkTexts(&w, report, w.findChild<QWidget*>(control));
    printMargins(QString::fromUtf8(QTest::currentDataTag()), report);
    if (!report.faults.isEmpty()) QFAIL(qPrintable(report.faults.join(QStringLiteral("\n"))));
}

void TestTextFit::longTextIsCaught_data() {
    QTest::addColumn<QString>("control");
    QTest::addColumn<bool>("network");
    QTest::newRow("push button") << QStringLiteral("CommandConnection") << true;
    QTest::newRow("radio button") << QStringLiteral("OptionServer(0)") << true;
    QTest::newRow("label") << QStringLiteral("Label33") << true;
    QTest::newRow("panel caption") << QStringLiteral("FrameNetParam") << true;
    QTest::newRow("status field") << QStringLiteral("LabelStatus(1)") << true;
    QTest::newRow("statistics caption") << QStringLiteral("LabelStatusMe(1)") << false;
}

// The measure itself: a text too long for its control is reported, whatever
// kind of control holds it.
void TestTextFit::longTextIsCaught() {
    QFETCH(QString, control);
    QFETCH(bool, network);
    Ui ui;
    QVERIFY(ui.open());
    FormMain& w = ui.w();
    if (network) {
        w.newNetworkGame();
        QTest::mouseClick(w.findChild<QRadioButton*>(QStringLiteral("OptionServer(1)")),
                          Qt::LeftButton);
    } else {
        // The statistics show once the battle is on.
        quiet(w);
        w.newComputerGame();
        QVERIFY(autoAndReady(w));
        QVERIFY(frame(w, QStringLiteral("FrameStatusMe"))->isVisible());
    }
    FitReport before;
    checkTexts(&w, before);
    QVERIFY2(before.faults.isEmpty(), qPrintable(before.faults.join(QStringLiteral("\n"))));

    const QString tooLong = QStringLiteral("Соединение с компьютером соперника устанавливается");
    QWidget* c = w.findChild<QWidget*>(control);
    QVERIFY(c);
    if (auto* b = qobject_cast<QPushButton*>(c)) {
        b->setText(tooLong); // its size is fixed
    } else if (auto* b = qobject_cast<QAbstractButton*>(c)) {
        b->setText(tooLong);
        b->adjustSize(); // as one sized to its text is
    } else if (auto* l = qobject_cast<QLabel*>(c)) {
        l->setText(tooLong);
        l->adjustSize();
    } else {
        place(w, control, tooLong);
    }
    QApplication::processEvents();
    FitReport after;
    checkTexts(&w, after);
    QVERIFY(!after.faults.isEmpty());
    QVERIFY2(after.faults.join(u'\n').contains(tooLong), qPrintable(after.faults.join(u'\n')));
}
