#include "TestKeyboard.h"

#include "UiFixture.h"
#include "ui/Announcer.h"
#include "ui/ChatPanel.h"
#include "ui/NetParamPanel.h"
#include "ui/SeaAccessible.h"
#include "ui/SidePanel.h"

#include <QAccessible>
#include <QApplication>
#include <QtTest>

#include <functional>
#include <set>

using namespace tarnok;
using namespace tarnok::test;

namespace {

QWidget* sea(FormMain& w, bool mine) {
    return w.findChild<QWidget*>(mine ? QStringLiteral("LabelMeBack")
                                      : QStringLiteral("LabelAdverBack"));
}
QAccessibleInterface* iface(QObject* o) {
    return QAccessible::queryAccessibleInterface(o);
}
QString cellName(FormMain& w, bool mine, int cell) {
    QAccessibleInterface* t = iface(sea(w, mine));
    QAccessibleInterface* c = t ? t->child(cell) : nullptr;
    return c ? c->text(QAccessible::Name) : QStringLiteral("<null>");
}
QString coordinate(int cell) {
    return QStringLiteral("АБВГДЕЖЗИК").mid(cell % 10, 1) + QString::number(cell / 10 + 1);
}

// Records the accessibility events sent while it lives, as an assistive
// technology would receive them.
class EventRecorder {
public:
    EventRecorder() {
        self_ = this;
        setAccessibilityRecorder(&EventRecorder::handle);
    }
    ~EventRecorder() {
        setAccessibilityRecorder(nullptr);
        self_ = nullptr;
    }
    EventRecorder(const EventRecorder&) = delete;
    EventRecorder& operator=(const EventRecorder&) = delete;

    struct Event {
        QAccessible::Event type;
        QObject* object;
        QString name;
        bool busy;
    };
    std::vector<Event> events;
    void clear() { events.clear(); }
    std::vector<Event> of(QAccessible::Event type) const {
        std::vector<Event> r;
        for (const Event& e : events)
            if (e.type == type) r.push_back(e);
        return r;
    }

private:
    static void handle(QAccessibleEvent* event) {
        if (!self_) return;
        QAccessibleInterface* i = event->accessibleInterface();
        Event e{event->type(), i ? i->object() : event->object(),
                i ? i->text(QAccessible::Name) : QString(), false};
        if (event->type() == QAccessible::StateChanged)
            e.busy = static_cast<QAccessibleStateChangeEvent*>(event)->changedStates().busy;
        self_->events.push_back(e);
    }
    static inline EventRecorder* self_ = nullptr;
};

// Walks the whole tree from `root`; every child is there, knows its parent and
// its place in it, and every table cell its row and column. Returns the number
// of objects, or -1 with `fault` set.
int walk(QAccessibleInterface* root, QString& fault, std::set<QAccessible::Id>& ids) {
    int count = 1;
    ids.insert(QAccessible::uniqueId(root));
    const int n = root->childCount();
    for (int i = 0; i < n; ++i) {
        QAccessibleInterface* c = root->child(i);
        if (!c) {
            fault = QStringLiteral("%1 child %2 is null").arg(root->text(QAccessible::Name)).arg(i);
            return -1;
        }
        if (!c->isValid()) {
            fault =
                QStringLiteral("%1 child %2 is invalid").arg(root->text(QAccessible::Name)).arg(i);
            return -1;
        }
        if (c->parent() != root || root->indexOfChild(c) != i) {
            fault = QStringLiteral("%1 child %2 (%3) does not lead back")
                        .arg(root->text(QAccessible::Name))
                        .arg(i)
                        .arg(c->text(QAccessible::Name));
            return -1;
        }
        if (QAccessibleTableInterface* t = root->tableInterface()) {
            QAccessibleTableCellInterface* cell = c->tableCellInterface();
            if (!cell || cell->rowIndex() * 10 + cell->columnIndex() != i ||
                t->cellAt(cell->rowIndex(), cell->columnIndex()) != c) {
                fault = QStringLiteral("cell %1 is not where the table says").arg(i);
                return -1;
            }
        }
        const int below = walk(c, fault, ids);
        if (below < 0) return -1;
        count += below;
    }
    return count;
}

} // namespace

void TestSeaAccessibility::seasAreTables() {
    Ui ui;
    QVERIFY(ui.open());
    FormMain& w = ui.w();
    for (bool mine : {true, false}) {
        QAccessibleInterface* t = iface(sea(w, mine));
        QVERIFY(t);
        QCOMPARE(t->role(), QAccessible::Table);
        QCOMPARE(t->text(QAccessible::Name),
                 mine ? QStringLiteral("Ваше море") : QStringLiteral("Море соперника"));
        QCOMPARE(t->childCount(), 100);
        QAccessibleTableInterface* table = t->tableInterface();
        QVERIFY(table);
        QCOMPARE(table->rowCount(), 10);
        QCOMPARE(table->columnCount(), 10);
        QCOMPARE(table->columnDescription(0), QStringLiteral("А"));
        QCOMPARE(table->columnDescription(9), QStringLiteral("К"));
        QCOMPARE(table->rowDescription(0), QStringLiteral("1"));
        QCOMPARE(table->rowDescription(9), QStringLiteral("10"));
        // Far outside the table a cell still comes back, the nearest one.
        QVERIFY(table->cellAt(-3, 42));
        for (int c = 0; c < CellCount; ++c) {
            QAccessibleInterface* cell = t->child(c);
            QVERIFY(cell);
            QCOMPARE(cell->role(), QAccessible::Cell);
            QCOMPARE(cell->text(QAccessible::Name), coordinate(c));
            QCOMPARE(cell, table->cellAt(c / 10, c % 10));
            // One interface per cell for the window's lifetime.
            QCOMPARE(cell, iface(mine ? meCell(w, c) : adverCell(w, c)));
        }
        // The panel shows the table, not the hundred labels and the border letters.
        QAccessibleInterface* side = t->parent();
        QVERIFY(side);
        QCOMPARE(side->child(side->indexOfChild(t)), t);
        for (int i = 0; i < side->childCount(); ++i) {
            QObject* o = side->child(i)->object();
            QVERIFY2(!o->objectName().contains(QStringLiteral("Sea(")),
                     qPrintable(o->objectName()));
            QVERIFY2(!o->objectName().contains(QStringLiteral("Alf(")),
                     qPrintable(o->objectName()));
        }
    }
    // The ship bars and the status line are named.
    QCOMPARE(iface(meBar(w, 0))->text(QAccessible::Name), QStringLiteral("Корабль, 4 клетки"));
    QCOMPARE(iface(meBar(w, 2))->text(QAccessible::Name), QStringLiteral("Корабль, 3 клетки"));
    QCOMPARE(iface(meBar(w, 9))->text(QAccessible::Name), QStringLiteral("Корабль, 1 клетка"));
    QCOMPARE(iface(label(w, QStringLiteral("LabelStatus(0)")))->text(QAccessible::Name), status(w));
    QCOMPARE(iface(label(w, QStringLiteral("LabelStatus(0)")))->role(), QAccessible::StaticText);
    QCOMPARE(iface(command(w, 2))->text(QAccessible::Name), QStringLiteral("Авто"));
}

// A cell's name says what it shows and no more, through a whole game.
void TestSeaAccessibility::cellNamesFollowTheGame() {
    Ui ui(31);
    QVERIFY(ui.open());
    FormMain& w = ui.w();
    GameState& g = ui.g();
    quiet(w);
    const QAccessible::Id idBefore = QAccessible::uniqueId(iface(adverCell(w, 5)));
    QVERIFY(autoAndReady(w));
    // My own ships are named; the adversary's are not.
    for (int c = 0; c < CellCount; ++c) {
        const bool ship = meShipAt(g, c) >= 0;
        QCOMPARE(cellName(w, true, c), coordinate(c) + (ship ? QStringLiteral(", корабль") : ""));
        QCOMPARE(cellName(w, false, c), coordinate(c));
    }
    // A miss, a wound and a kill, and the ring around the kill.
    const int water = firstWater(g);
    shoot(w, water);
    QCOMPARE(cellName(w, false, water), coordinate(water) + QStringLiteral(", мимо"));
    const std::vector<int> big = adverShipCells(g, 0);
    shoot(w, big[0]);
    QCOMPARE(cellName(w, false, big[0]), coordinate(big[0]) + QStringLiteral(", ранен"));
    QCOMPARE(cellName(w, false, big[1]), coordinate(big[1]));
    const std::vector<int> small = adverShipCells(g, 9);
    shoot(w, small[0]);
    QCOMPARE(cellName(w, false, small[0]), coordinate(small[0]) + QStringLiteral(", убит"));
    int ring = -1;
    for (int c = 0; c < CellCount; ++c)
        if (g.Adver.Cell[static_cast<size_t>(c)] == CellKnownEmpty) ring = c;
    QVERIFY(ring >= 0);
    QCOMPARE(cellName(w, false, ring), coordinate(ring) + QStringLiteral(", пусто"));
    // With "Пустые клетки" off that cell shows nothing, and its name says nothing more.
    setItem(w, QStringLiteral("MnuViewEmptyCell"), false);
    QCOMPARE(cellName(w, false, ring), coordinate(ring));
    setItem(w, QStringLiteral("MnuViewEmptyCell"), true);
    // My sea after the computer's answers: what it shows.
    for (int c = 0; c < CellCount; ++c) {
        const QString mark = meCell(w, c)->text();
        const QString name = cellName(w, true, c);
        if (mark == QStringLiteral("м")) QCOMPARE(name, coordinate(c) + QStringLiteral(", мимо"));
        if (mark == QStringLiteral("р")) QCOMPARE(name, coordinate(c) + QStringLiteral(", ранен"));
    }
    // The ids stay through the game and into the next one.
    QCOMPARE(QAccessible::uniqueId(iface(adverCell(w, 5))), idBefore);
    ui.dialogs.answer = true; // "Закончить текущую игру?"
    QTest::keyClick(&w, Qt::Key_F2);
    QCOMPARE(QAccessible::uniqueId(iface(adverCell(w, 5))), idBefore);
    QCOMPARE(cellName(w, false, water), coordinate(water));
}

// The whole tree, walked as a screen reader does, before, during and after
// shots: no null, invalid or stray child, and the same ids each time.
void TestSeaAccessibility::treeWalkDuringAGame() {
    Ui ui(32);
    QVERIFY(ui.open());
    FormMain& w = ui.w();
    GameState& g = ui.g();
    quiet(w);
    QAccessibleInterface* root = iface(&w);
    QVERIFY(root);
    QString fault;
    std::set<QAccessible::Id> first;
    const int before = walk(root, fault, first);
    QVERIFY2(before > 0, qPrintable(fault));
    QVERIFY(before >= 200); // both tables of 100 cells are in it
    QVERIFY(autoAndReady(w));
    int walked = 0;
    // A walk while a shot is played out, from inside the bomb's cue.
    setItem(w, QStringLiteral("MnuViewSound"), true);
    g.Set.PauseInterval = 20;
    ui.cues.onCue = [&](int cue) {
        if (cue != 8 || walked) return;
        std::set<QAccessible::Id> during;
        walked = walk(root, fault, during);
    };
    shoot(w, firstWater(g));
    QVERIFY2(walked > 0, qPrintable(fault));
    ui.cues.onCue = nullptr;
    winByHits(w);
    QCOMPARE(g.gameMode, GameMode::None);
    std::set<QAccessible::Id> after;
    const int end = walk(root, fault, after);
    QVERIFY2(end > 0, qPrintable(fault));
    // What was there at the start is still there with the same ids.
    for (QAccessible::Id id : first)
        QVERIFY(QAccessible::accessibleInterface(id));
    qInfo("accessible objects: %d at start, %d during a shot, %d after the game", before, walked,
          end);
}

// With a listener: the aim's moves are focus events on the cell, changed cells
// send their new names, the status line its text, and the seas are busy
// while a shot is played out.
void TestSeaAccessibility::eventsForAListener() {
    Ui ui(33);
    QVERIFY(ui.open());
    FormMain& w = ui.w();
    GameState& g = ui.g();
    quiet(w);
    QVERIFY(autoAndReady(w));
    EventRecorder rec;
    // The listener reads the sea once, as a screen reader does on start.
    QVERIFY(iface(sea(w, false))->child(0));
    QTest::keyClick(sea(w, false), Qt::Key_Right); // 44 -> 45
    auto focus = rec.of(QAccessible::Focus);
    QVERIFY2(!focus.empty(), qPrintable(QStringLiteral("%1 events, active %2, focus %3")
                                            .arg(rec.events.size())
                                            .arg(QAccessible::isActive())
                                            .arg(sea(w, false)->hasFocus())));
    QCOMPARE(focus.back().object, adverCell(w, 45));
    QCOMPARE(focus.back().name, QStringLiteral("Е5"));
    const int water = firstWater(g);
    rec.clear();
    shoot(w, water);
    bool named = false;
    for (const auto& e : rec.of(QAccessible::NameChanged))
        if (e.object == adverCell(w, water))
            named = e.name == coordinate(water) + QStringLiteral(", мимо");
    QVERIFY(named);
    bool statusTold = false;
    for (const auto& e : rec.of(QAccessible::NameChanged))
        if (e.object == label(w, QStringLiteral("LabelStatus(0)")) &&
            e.name == QStringLiteral("Стреляет соперник"))
            statusTold = true;
    QVERIFY(statusTold);
    int busyChanges = 0;
    for (const auto& e : rec.of(QAccessible::StateChanged))
        if (e.object == sea(w, false) && e.busy) ++busyChanges;
    QCOMPARE(busyChanges, 2); // busy, then not
    // A cell whose name did not change is not told of.
    for (const auto& e : rec.of(QAccessible::NameChanged))
        QVERIFY(e.object != adverCell(w, firstWater(g)));
}

namespace {

// The texts the announcer told while `rec` listened: the names of the
// notifications shown, in order.
QStringList announced(const EventRecorder& rec, FormMain& w) {
    QStringList said;
    for (const auto& e : rec.of(QAccessible::ObjectShow)) {
        QAccessibleInterface* i = iface(e.object);
        if (i && i->role() == QAccessible::Notification &&
            e.object->parent() == w.findChild<Announcer*>(QStringLiteral("Announcer")))
            said << e.name;
    }
    return said;
}

} // namespace

// A whole game: my shots, the computer's shots on my sea, the turn passing
// and the end with the score and the Admirals table are told by themselves,
// each once, in the order they happen; moving the aim tells nothing.
void TestSeaAccessibility::announcementsInOrder() {
    Ui ui(34);
    QVERIFY(ui.open());
    FormMain& w = ui.w();
    GameState& g = ui.g();
    quiet(w);
    QVERIFY(autoAndReady(w));
    EventRecorder rec;
    QTest::keyClick(sea(w, false), Qt::Key_Right);
    QTest::keyClick(sea(w, false), Qt::Key_Down);
    QVERIFY2(announced(rec, w).isEmpty(),
             qPrintable(announced(rec, w).join(QStringLiteral(" | "))));

    // A miss: the cell, the turn to the computer, each of its shots, the turn back.
    const int water = firstWater(g);
    const Integer hisBefore = g.Me.Status.Shots;
    shoot(w, water);
    QStringList said = announced(rec, w);
    const int his = g.Me.Status.Shots - hisBefore;
    QVERIFY(his >= 1);
    QCOMPARE(said.size(), 3 + his);
    QCOMPARE(said.front(), coordinate(water) + QStringLiteral(", мимо"));
    QCOMPARE(said[1], QStringLiteral("Стреляет соперник"));
    for (int k = 0; k < his; ++k)
        QVERIFY2(said[2 + k].startsWith(QStringLiteral("Компьютер: ")), qPrintable(said[2 + k]));
    // The computer's last shot is the miss that gave the turn back.
    QCOMPARE(said[1 + his],
             QStringLiteral("Компьютер: ") + coordinate(g.Me.CurCell) + QStringLiteral(", мимо"));
    QCOMPARE(said.back(), QStringLiteral("Вы стреляете"));

    // Hits keep the turn: only the results, then the end.
    rec.clear();
    const Integer mine = g.Adver.Status.Shots;
    winByHits(w);
    said = announced(rec, w);
    const int hits = g.Adver.Status.Shots - mine;
    QCOMPARE(said.size(), hits + 2);
    for (int k = 0; k < hits; ++k)
        QVERIFY2(said[k].endsWith(QStringLiteral(", ранен")) ||
                     said[k].endsWith(QStringLiteral(", убит")),
                 qPrintable(said[k]));
    QCOMPARE(said[hits - 1], coordinate(g.Adver.CurCell) + QStringLiteral(", убит"));
    QCOMPARE(said[hits], QStringLiteral("Счёт 10 : %1, выстрелов %2")
                             .arg(g.Me.Status.ShipsKilled)
                             .arg(g.Adver.Status.Shots));
    QVERIFY2(said[hits + 1].startsWith(QStringLiteral("Адмиралы. 1, ")),
             qPrintable(said[hits + 1]));
    QVERIFY(said[hits + 1].contains(QStringLiteral("выстрелов %1").arg(g.Adver.Status.Shots)));
    // The score comes before the end box, the table after it.
    QCOMPARE(ui.dialogs.boxes.last(), QStringLiteral("Вы выиграли!"));
    for (int k = 1; k < said.size(); ++k)
        QVERIFY(said[k] != said[k - 1]);
}

// The announcer is a status bar in the window's tree whose notifications lead
// back to it; the one told last alone is showing and carries the text.
void TestSeaAccessibility::announcerInTheTree() {
    Ui ui(35);
    QVERIFY(ui.open());
    FormMain& w = ui.w();
    auto* announcer = w.findChild<Announcer*>(QStringLiteral("Announcer"));
    QVERIFY(announcer);
    QAccessibleInterface* bar = iface(announcer);
    QVERIFY(bar);
    QCOMPARE(bar->role(), QAccessible::StatusBar);
    QCOMPARE(bar->childCount(), Announcer::RingSize);
    QVERIFY(iface(&w)->indexOfChild(bar) < 0 || bar->parent());
    QStringList texts;
    for (int k = 0; k < Announcer::RingSize + 3; ++k) {
        texts << QStringLiteral("текст %1").arg(k);
        announcer->say(texts.back());
        QAccessibleInterface* note = bar->child(announcer->current());
        QVERIFY(note);
        QCOMPARE(note->role(), QAccessible::Notification);
        QCOMPARE(note->text(QAccessible::Name), texts.back());
        QCOMPARE(note->parent(), bar);
        QCOMPARE(bar->indexOfChild(note), announcer->current());
        QVERIFY(!note->state().invisible);
        int showing = 0;
        for (int i = 0; i < bar->childCount(); ++i)
            if (!bar->child(i)->state().invisible) ++showing;
        QCOMPARE(showing, 1);
    }
    // An empty text tells nothing.
    const int before = announcer->current();
    announcer->say(QStringLiteral("  "));
    QCOMPARE(announcer->current(), before);
    QCOMPARE(announcer->lastText(), texts.back());
}

// Every text box is named by its caption; the Admirals rows read as place,
// name and shots.
void TestSeaAccessibility::controlsHaveNames() {
    Ui ui(36);
    QVERIFY(ui.open());
    FormMain& w = ui.w();
    w.netParam();
    w.chat();
    const std::vector<std::pair<QString, QString>> boxes = {
        {QStringLiteral("TextMeName(0)"), QStringLiteral("Ваше имя")},
        {QStringLiteral("TextIPMe"), QStringLiteral("IP Вашего компьютера")},
        {QStringLiteral("TextIPAdver"), QStringLiteral("IP компьютера соперника")},
        {QStringLiteral("TextMessageFromMe"), QStringLiteral("Ваши сообщения:")},
        {QStringLiteral("TextMessageFromAdver"), QStringLiteral("Сообщения соперника:")},
    };
    for (const auto& [name, caption] : boxes) {
        auto* widget = w.findChild<QWidget*>(name);
        QVERIFY2(widget, qPrintable(name));
        QAccessibleInterface* i = iface(widget);
        QVERIFY(i);
        QCOMPARE(i->text(QAccessible::Name), caption);
        // The caption is the box's label for a reader that follows relations.
        bool labelled = false;
        for (const auto& [other, rel] : i->relations(QAccessible::Label))
            labelled = labelled || other->text(QAccessible::Name) == caption;
        QVERIFY2(labelled, qPrintable(name));
    }
    AdmiralsPanel& table = w.admirals();
    for (int row = 1; row <= LiderRows; ++row) {
        QAccessibleInterface* i = iface(table.names[static_cast<size_t>(row)]);
        QCOMPARE(i->text(QAccessible::Name), QStringLiteral("Место %1").arg(row));
        QCOMPARE(i->text(QAccessible::Description),
                 QStringLiteral("выстрелов %1").arg(ui.g().LiderRat[static_cast<size_t>(row)]));
    }
}
