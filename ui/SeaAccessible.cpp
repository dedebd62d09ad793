/*
 * Describes the seas, the panels around them and the announcer to a screen reader. factory()
 * chooses an interface for each object Qt asks about: a sea's background label becomes a table,
 * and the labels of its cells become that table's cells. Names are worked out on request from what
 * the labels show, so nothing has to be kept in step with the game. The functions at the end send
 * events when names, the aim or the busy state change, all through tellAccessibility(), which a
 * recorder can take over. Install the factory before Qt first asks for these objects, because Qt
 * keeps the interfaces it has made.
 */
#include "SeaAccessible.h"

#include "Announcer.h"
#include "SeaLabel.h"
#include "SidePanel.h"
#include "core/Texts.h"

#include <QAccessible>
#include <QAccessibleObject>
#include <QAccessibleWidget>
#include <QCoreApplication>
#include <QPointer>

#include <algorithm>
#include <array>

namespace tarnok {

namespace {

SidePanel* panelOf(const QObject* o) {
    // Looks at the direct parent only; a label placed deeper or outside a panel gives null.
    return o ? qobject_cast<SidePanel*>(o->parent()) : nullptr;
}

QRect globalRect(const QWidget* w) {
    // The empty rectangle of a hidden widget contains no point, so the hit test in the table
    // passes over it.
    if (!w || !w->isVisible()) return {};
    return QRect(w->mapToGlobal(QPoint(0, 0)), w->size());
}

// One cell of a sea. Its object is the cell's label, so the interface, and the
// id a reader holds, live as long as the window.
class SeaCellAccessible : public QAccessibleObject, public QAccessibleTableCellInterface {
public:
    SeaCellAccessible(SeaLabel* cell, SidePanel* panel, int index)
        : QAccessibleObject(cell), panel_(panel), index_(index) {}

    // A reader may keep an id while the window is being torn down, so the panel is held by a
    // QPointer and tested before use.
    bool isValid() const override { return QAccessibleObject::isValid() && panel_; }
    QWindow* window() const override { return panel_ ? panel_->window()->windowHandle() : nullptr; }
    QAccessibleInterface* parent() const override {
        // In the widget tree the cell and the sea's background label are siblings under the panel;
        // here the background stands as the cell's parent, matching what the table returns from
        // child().
        return panel_ ? QAccessible::queryAccessibleInterface(panel_->sea()) : nullptr;
    }
    QAccessibleInterface* child(int) const override { return nullptr; }
    int childCount() const override { return 0; }
    int indexOfChild(const QAccessibleInterface*) const override { return -1; }
    QAccessibleInterface* childAt(int, int) const override { return nullptr; }
    QString text(QAccessible::Text t) const override {
        return t == QAccessible::Name && panel_ ? seaCellName(panel_, index_) : QString();
    }
    QRect rect() const override {
        return panel_ ? globalRect(panel_->cells[static_cast<size_t>(index_)]) : QRect();
    }
    QAccessible::Role role() const override { return QAccessible::Cell; }
    QAccessible::State state() const override {
        QAccessible::State s;
        if (!panel_) {
            s.invalid = true;
            return s;
        }
        s.focusable = true;
        s.invisible = !panel_->isVisible();
        s.busy = panel_->busy();
        // The aimed cell is active at all times, but focused only while the sea has the keyboard.
        // The real focus stays on the background label, so without this a reader would find no
        // focused cell.
        if (panel_->aimCell() == index_) {
            s.active = true;
            s.focused = panel_->sea()->hasFocus();
        }
        return s;
    }
    void* interface_cast(QAccessible::InterfaceType t) override {
        // The base object does not know of the table cell interface; unless it is offered here a
        // reader cannot ask for row and column.
        if (t == QAccessible::TableCellInterface)
            return static_cast<QAccessibleTableCellInterface*>(this);
        return nullptr;
    }

    bool isSelected() const override { return false; }
    QList<QAccessibleInterface*> columnHeaderCells() const override { return {}; }
    QList<QAccessibleInterface*> rowHeaderCells() const override { return {}; }
    // Cells run row by row from 0: index 37 is column 7 and row 3.
    int columnIndex() const override { return index_ % 10; }
    int rowIndex() const override { return index_ / 10; }
    int columnExtent() const override { return 1; }
    int rowExtent() const override { return 1; }
    QAccessibleInterface* table() const override { return parent(); }

private:
    QPointer<SidePanel> panel_;
    int index_;
};

// A sea: a table of 10 × 10 cells in row order. Its object is the sea's
// background label, which also takes the keyboard focus.
class SeaTableAccessible : public QAccessibleWidget, public QAccessibleTableInterface {
public:
    SeaTableAccessible(QWidget* sea, SidePanel* panel)
        : QAccessibleWidget(sea, QAccessible::Table), panel_(panel) {}

    QString text(QAccessible::Text t) const override {
        if (t == QAccessible::Name && panel_) return seaName(panel_->mine());
        return QAccessibleWidget::text(t);
    }
    QAccessible::State state() const override {
        QAccessible::State s = QAccessibleWidget::state();
        if (panel_) s.busy = panel_->busy();
        return s;
    }
    int childCount() const override { return panel_ ? CellCount : 0; }
    QAccessibleInterface* child(int index) const override {
        // The index comes from outside the program, so it is checked before it reaches the array.
        if (!panel_ || index < 0 || index >= CellCount) return nullptr;
        return QAccessible::queryAccessibleInterface(panel_->cells[static_cast<size_t>(index)]);
    }
    int indexOfChild(const QAccessibleInterface* child) const override {
        return child && panel_ ? panel_->cellIndex(child->object()) : -1;
    }
    QAccessibleInterface* childAt(int x, int y) const override {
        if (!panel_) return nullptr;
        // x and y are screen coordinates, as are the rectangles compared. A point on the border,
        // or a sea that is hidden, ends in null.
        for (int i = 0; i < CellCount; ++i)
            if (globalRect(panel_->cells[static_cast<size_t>(i)]).contains(x, y)) return child(i);
        return nullptr;
    }
    QAccessibleInterface* focusChild() const override {
        // The aim is the current cell: there always is one.
        if (!panel_ || !panel_->sea()->hasFocus()) return nullptr;
        // Leads a reader that asks the focused table for its place on to the aimed cell.
        return child(panel_->aimCell());
    }
    void* interface_cast(QAccessible::InterfaceType t) override {
        if (t == QAccessible::TableInterface) return static_cast<QAccessibleTableInterface*>(this);
        return QAccessibleWidget::interface_cast(t);
    }

    QAccessibleInterface* caption() const override { return nullptr; }
    QAccessibleInterface* summary() const override { return nullptr; }
    QAccessibleInterface* cellAt(int row, int column) const override {
        // Out of range comes back as the nearest cell, never as nothing.
        return child(std::clamp(row, 0, 9) * 10 + std::clamp(column, 0, 9));
    }
    int selectedCellCount() const override { return 0; }
    QList<QAccessibleInterface*> selectedCells() const override { return {}; }
    QString columnDescription(int column) const override { return columnLetter(column); }
    QString rowDescription(int row) const override {
        // Counted from 1, as in the cell names: row 0 is read as "1" and row 9 as "10".
        return row >= 0 && row < 10 ? QString::number(row + 1) : QString();
    }
    int selectedColumnCount() const override { return 0; }
    int selectedRowCount() const override { return 0; }
    int columnCount() const override { return 10; }
    int rowCount() const override { return 10; }
    QList<int> selectedColumns() const override { return {}; }
    QList<int> selectedRows() const override { return {}; }
    bool isColumnSelected(int) const override { return false; }
    bool isRowSelected(int) const override { return false; }
    bool selectRow(int) override { return false; }
    bool selectColumn(int) override { return false; }
    bool unselectRow(int) override { return false; }
    bool unselectColumn(int) override { return false; }
    // The sea stays 10 by 10, so there is no change of rows or columns to follow.
    void modelChange(QAccessibleTableModelChangeEvent*) override {}

    // Sends the name change of every cell whose name is not the one last told.
    void tellNames() {
        if (!panel_) return;
        for (int i = 0; i < CellCount; ++i) {
            QString name = seaCellName(panel_, i);
            QString& known = told_[static_cast<size_t>(i)];
            if (known == name) continue;
            // A null string marks a cell never told. On the first pass the names are only
            // remembered, or a reader would be sent a hundred changes for a sea that has merely
            // appeared.
            const bool first = known.isNull();
            // Stored before the event goes out, so a repeated call with the same marks sends
            // nothing more.
            known = std::move(name);
            if (first && !everTold_) continue;
            QAccessibleEvent ev(panel_->cells[static_cast<size_t>(i)], QAccessible::NameChanged);
            tellAccessibility(&ev);
        }
        // Set after the loop, so that the whole first pass stays silent and not just its first
        // cell.
        everTold_ = true;
    }

private:
    QPointer<SidePanel> panel_;
    std::array<QString, CellCount> told_{};
    bool everTold_ = false;
};

// A side panel shows its sea as the one table: the cells and the border
// letters and numbers, which the table's headers say, are not its children.
class SidePanelAccessible : public QAccessibleWidget {
public:
    explicit SidePanelAccessible(SidePanel* panel)
        : QAccessibleWidget(panel, QAccessible::Grouping), panel_(panel) {}

    QString text(QAccessible::Text t) const override {
        if (t == QAccessible::Name && panel_) {
            // My panel goes by the player's name. PlayerName puts a space on each side of it in
            // the label, hence the trimming.
            if (panel_->mine())
                return panel_->nameLabel ? panel_->nameLabel->text().trimmed() : QString();
            return panel_->caption().trimmed();
        }
        return QAccessibleWidget::text(t);
    }
    // The list is built anew on each call. Count, child and index agree because they share shown()
    // and its order, so a child to be left out must be left out there.
    int childCount() const override { return static_cast<int>(shown().size()); }
    QAccessibleInterface* child(int index) const override {
        const QList<QWidget*> list = shown();
        if (index < 0 || index >= list.size()) return nullptr;
        return QAccessible::queryAccessibleInterface(list[index]);
    }
    int indexOfChild(const QAccessibleInterface* child) const override {
        if (!child) return -1;
        QObject* o = child->object();
        // An object that is not a widget casts to null, which the list never holds, so the answer
        // is -1.
        return static_cast<int>(shown().indexOf(qobject_cast<QWidget*>(o)));
    }

private:
    QList<QWidget*> shown() const {
        QList<QWidget*> list;
        if (!panel_) return list;
        for (QObject* o : panel_->children()) {
            auto* w = qobject_cast<QWidget*>(o);
            // Cells are reached through the sea's table and must not appear a second time here.
            // Hidden children are not filtered out; their own state tells that they are invisible.
            if (!w || w->isWindow() || panel_->cellIndex(w) >= 0 || panel_->alfIndex(w) >= 0 ||
                w == panel_->noShoot || w->objectName() == QLatin1String("AimFrame"))
                continue;
            list.append(w);
        }
        return list;
    }
    QPointer<SidePanel> panel_;
};

// Labels read as static text with their caption; a ship bar says its length.
class SeaLabelAccessible : public QAccessibleWidget {
public:
    explicit SeaLabelAccessible(SeaLabel* label)
        : QAccessibleWidget(label, QAccessible::StaticText) {}
    QString text(QAccessible::Text t) const override {
        if (t != QAccessible::Name) return QAccessibleWidget::text(t);
        auto* l = static_cast<SeaLabel*>(widget());
        // A bar is known by its place in the panel's list, and the same index gives its length
        // from ShipSize. Other labels, and labels outside a panel, fall through to their caption.
        if (SidePanel* p = panelOf(l); p && p->barIndex(l) >= 0)
            return shipBarName(ShipSize[static_cast<size_t>(p->barIndex(l))]);
        return l->text();
    }
};

// The announcer: a status bar whose children are the notifications that
// carry what was told; only the one told last is showing.
class AnnouncerAccessible : public QAccessibleWidget {
public:
    explicit AnnouncerAccessible(Announcer* announcer)
        : QAccessibleWidget(announcer, QAccessible::StatusBar) {}
    // The number of children is fixed: the notifications form a ring that is used again, so a
    // reader can keep hold of them.
    int childCount() const override { return Announcer::RingSize; }
    QAccessibleInterface* child(int index) const override {
        QObject* note = announcer()->notification(index);
        return note ? QAccessible::queryAccessibleInterface(note) : nullptr;
    }
    int indexOfChild(const QAccessibleInterface* child) const override {
        return child ? announcer()->indexOf(child->object()) : -1;
    }
    QAccessibleInterface* childAt(int, int) const override { return nullptr; }

private:
    Announcer* announcer() const { return static_cast<Announcer*>(widget()); }
};

// One place in the announcer's ring. Its object is a plain QObject with no widget behind it, so
// the window is taken from the announcer and the rectangle is empty.
class AnnouncementAccessible : public QAccessibleObject {
public:
    explicit AnnouncementAccessible(QObject* notification) : QAccessibleObject(notification) {}
    QAccessibleInterface* parent() const override {
        return QAccessible::queryAccessibleInterface(object()->parent());
    }
    QAccessibleInterface* child(int) const override { return nullptr; }
    int childCount() const override { return 0; }
    int indexOfChild(const QAccessibleInterface*) const override { return -1; }
    QAccessibleInterface* childAt(int, int) const override { return nullptr; }
    QWindow* window() const override {
        Announcer* a = announcer();
        return a ? a->window()->windowHandle() : nullptr;
    }
    QString text(QAccessible::Text t) const override {
        Announcer* a = announcer();
        // Looked up at the moment of asking, since the same notification carries another text when
        // the ring comes round to it.
        return t == QAccessible::Name && a ? a->textOf(a->indexOf(object())) : QString();
    }
    QRect rect() const override { return {}; }
    QAccessible::Role role() const override { return QAccessible::Notification; }
    QAccessible::State state() const override {
        QAccessible::State s;
        Announcer* a = announcer();
        // Only the current notification shows; the others stay as children but invisible, so that
        // old texts are not read as present ones.
        s.invisible = !a || a->indexOf(object()) != a->current();
        return s;
    }

private:
    Announcer* announcer() const { return qobject_cast<Announcer*>(object()->parent()); }
};

// Qt asks first with the object's own class name, then with those of its base classes, and null
// lets it go on to the next. The names must therefore match exactly, namespace included, and each
// match is what makes the static_cast valid. Qt takes ownership of the returned interface.
QAccessibleInterface* factory(const QString& className, QObject* object) {
    if (className == QLatin1String("tarnok::Announcer"))
        return new AnnouncerAccessible(static_cast<Announcer*>(object));
    // The base class of every object comes by as "QObject", so the object's name and its parent
    // must both match before it is taken for a notification.
    if (className == QLatin1String("QObject") && object &&
        object->objectName() == QLatin1String("AnnouncerText") &&
        qobject_cast<Announcer*>(object->parent()))
        return new AnnouncementAccessible(object);
    if (className == QLatin1String("tarnok::SidePanel"))
        return new SidePanelAccessible(static_cast<SidePanel*>(object));
    if (className != QLatin1String("tarnok::SeaLabel")) return nullptr;
    auto* label = static_cast<SeaLabel*>(object);
    if (SidePanel* panel = panelOf(label)) {
        // The sea's background and its cells are SeaLabels too, so they are picked out before the
        // plain label below.
        if (label == panel->sea()) return new SeaTableAccessible(label, panel);
        if (int i = panel->cellIndex(label); i >= 0) return new SeaCellAccessible(label, panel, i);
    }
    return new SeaLabelAccessible(label);
}

} // namespace

namespace {
std::function<void(QAccessibleEvent*)>& recorder() {
    // Inside the function, so that it exists from the first call, whatever the order in which
    // other statics are set up.
    static std::function<void(QAccessibleEvent*)> r;
    return r;
}
} // namespace

bool accessibilityListening() {
    // A recorder counts as a listener, so callers that ask here first still send their events with
    // no reader running.
    return recorder() || QAccessible::isActive();
}

void setAccessibilityRecorder(std::function<void(QAccessibleEvent*)> r) {
    recorder() = std::move(r);
}

void tellAccessibility(QAccessibleEvent* event) {
    // The recorder replaces Qt's delivery, it does not add to it. The callers in this code build
    // the event on the stack, so a recorder must copy what it needs and not keep the pointer.
    if (recorder())
        recorder()(event);
    else
        QAccessible::updateAccessibility(event);
}

void installSeaAccessibility() {
    static bool installed = false;
    if (installed) return;
    installed = true;
    QAccessible::installFactory(factory);
}

QString seaName(bool mine) {
    return mine ? QCoreApplication::translate("Tarnok", "Ваше море")
                : QCoreApplication::translate("Tarnok", "Море соперника");
}

QString shipBarName(int cells) {
    // %n is replaced by the number and lets a translation choose the plural form by it.
    return QCoreApplication::translate("Tarnok", "Корабль, %n клетка", nullptr, cells);
}

// Speaks the screen, not the game state: the mark is read from the label, so a ship not shown is
// not given away. Cell 37 starts with columnLetter(7) and the number 4. A mark comes before a bar,
// so a hit cell of a visible ship is called wounded or killed, not just a ship.
QString seaCellName(const SidePanel* panel, int cell) {
    if (!panel || cell < 0 || cell >= CellCount) return QString();
    QString name = columnLetter(cell % 10) + QString::number(cell / 10 + 1);
    const SeaLabel* label = panel->cells[static_cast<size_t>(cell)];
    const QString mark = label->text();
    if (mark == markText(MarkMiss))
        return QCoreApplication::translate("Tarnok", "%1, мимо").arg(name);
    if (mark == markText(MarkWound))
        return QCoreApplication::translate("Tarnok", "%1, ранен").arg(name);
    if (mark == markText(MarkKilled))
        return QCoreApplication::translate("Tarnok", "%1, убит").arg(name);
    if (mark == markText(MarkEmpty))
        return QCoreApplication::translate("Tarnok", "%1, пусто").arg(name);
    // A bar over a cell that shows no mark: a ship the person can see.
    const QPoint centre = label->geometry().center();
    for (const SeaLabel* bar : panel->bars)
        if (bar->isVisibleTo(panel) && bar->geometry().contains(centre))
            return QCoreApplication::translate("Tarnok", "%1, корабль").arg(name);
    return name;
}

void seaNamesChanged(SidePanel* panel) {
    // The sea has this table only when the factory made its interface; otherwise the cast gives
    // null and nothing is told. Call this after the labels have changed, as the names are read
    // from them.
    auto* table =
        dynamic_cast<SeaTableAccessible*>(QAccessible::queryAccessibleInterface(panel->sea()));
    if (table) table->tellNames();
}

void seaAimMoved(SidePanel* panel) {
    QAccessibleInterface* cell =
        QAccessible::queryAccessibleInterface(panel->cells[static_cast<size_t>(panel->aimCell())]);
    if (!cell) return;
    // Sent for the cell although the keyboard focus stays on the sea: this is what makes a reader
    // speak the cell the aim has come to.
    QAccessibleEvent ev(cell, QAccessible::Focus);
    tellAccessibility(&ev);
}

void seaBusyChanged(SidePanel* panel) {
    QAccessible::State changed;
    // Marks which state changed, not its new value. A reader then asks state(), which reads
    // panel->busy(), so the panel must already hold the new value when this is called.
    changed.busy = true;
    QAccessibleStateChangeEvent ev(panel->sea(), changed);
    tellAccessibility(&ev);
}

} // namespace tarnok
