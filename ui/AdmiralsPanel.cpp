/*
 * Lays out a table of places, name boxes and shot counts once, then refills and recolours the same
 * controls. The three arrays share the row number as their index, from 1, with slot 0 left null.
 * redraw() copies the game state in and decides which row is lit and open to typing;
 * writableName() later finds that row by its read-only flag. AdmiralsView reads the typed names
 * through the public arrays.
 */
#include "AdmiralsPanel.h"

#include "Twips.h"

#include <QCoreApplication>

namespace tarnok {

AdmiralsPanel::AdmiralsPanel(QWidget* parent)
    : Panel(parent, QStringLiteral("FrameLiders"),
            QCoreApplication::translate("Tarnok", "Адмиралы")) {
    setGeometry(pxRect(3990, 120, 5175, 4395));
    QFont bold = font();
    bold.setBold(true);

    auto heading = [&](const QString& text, double left, double width) {
        auto* h = new SeaLabel(this, QString(), true);
        h->setText(text);
        h->setGeometry(pxRect(left, 300, width, 285));
        h->setOpaque(false);
    };
    heading(QCoreApplication::translate("Tarnok", "Место"), 180, 585);
    heading(QCoreApplication::translate("Tarnok", "Имя"), 780, 3255);
    heading(QCoreApplication::translate("Tarnok", "Выстрелы"), 4050, 975);

    for (int row = 1; row <= LiderRows; ++row) {
        // Rows are 285 twips high at a pitch of 300: row 1 starts at 600 and row 10 at 3300,
        // ending at 3585, above the button at 3780.
        const double top = 600 + 300 * (row - 1);
        const auto r = static_cast<size_t>(row);
        auto* place = new SeaLabel(this, QStringLiteral("Label3(%1)").arg(row), true);
        place->setGeometry(pxRect(180, top, 585, 285));
        place->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        place->setFont(bold);
        place->setText(QStringLiteral("%1.").arg(row));
        places[r] = place;

        auto* name = new QLineEdit(this);
        name->setObjectName(QStringLiteral("TextLiders(%1)").arg(row));
        name->setGeometry(pxRect(780, top, 3255, 285));
        name->setFont(bold);
        name->setAutoFillBackground(true);
        // A screen reader reads the box as its row: the place, the name, the
        // shots (the description, set with the shots).
        name->setAccessibleName(QCoreApplication::translate("Tarnok", "Место %1").arg(row));
        names[r] = name;
        setWritable(row, false);

        auto* count = new SeaLabel(this, QStringLiteral("LabelRat(%1)").arg(row), true);
        count->setGeometry(pxRect(4050, top, 975, 285));
        count->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        count->setFont(bold);
        counts[r] = count;
        // Recolours all three controls of the row, so it can run only once the last of them is
        // stored.
        setRowLook(row, Qt::black, Qt::white);
    }

    ok = new QPushButton(QCoreApplication::translate("Tarnok", "ОК"), this);
    ok->setObjectName(QStringLiteral("CommandLiders"));
    ok->setGeometry(pxRect(1740, 3780, 1635, 375));
    // An explicit hide() keeps the panel out of sight when its parent is shown.
    hide();
}

void AdmiralsPanel::setRowLook(int row, const QColor& fore, const QColor& back) {
    const auto r = static_cast<size_t>(row);
    places[r]->setColors(fore, back);
    counts[r]->setColors(fore, back);
    QPalette pal = names[r]->palette();
    pal.setColor(QPalette::Text, fore);
    // Base fills the edit field and Window the auto-filled background behind it; both are set so
    // that the box is one colour.
    pal.setColor(QPalette::Base, back);
    pal.setColor(QPalette::Window, back);
    names[r]->setPalette(pal);
}

void AdmiralsPanel::setRowBack(int row, const QColor& back) {
    const auto r = static_cast<size_t>(row);
    places[r]->setBack(back);
    counts[r]->setBack(back);
    QPalette pal = names[r]->palette();
    pal.setColor(QPalette::Base, back);
    pal.setColor(QPalette::Window, back);
    names[r]->setPalette(pal);
}

void AdmiralsPanel::redraw(const GameState& g, int newRow, const QColor& highlight, bool writable) {
    for (int row = 1; row <= LiderRows; ++row) {
        const auto r = static_cast<size_t>(row);
        // setText() drops the selection and moves the cursor, and a change fires textChanged, to
        // which AdmiralsView listens; equal text is left alone.
        if (names[r]->text() != g.LiderName[r]) names[r]->setText(g.LiderName[r]);
        counts[r]->setText(QString::number(g.LiderRat[r]));
        // Each change is an event for a screen reader: only real ones are sent.
        const QString shots =
            QCoreApplication::translate("Tarnok", "выстрелов %1").arg(g.LiderRat[r]);
        if (names[r]->accessibleDescription() != shots) names[r]->setAccessibleDescription(shots);
        // A number outside the table, such as the 11 AdmiralsView passes, matches no row; then
        // every row turns black on white and read-only.
        if (row == newRow) {
            setRowLook(row, Qt::white, highlight);
            setWritable(row, writable);
        } else {
            setRowLook(row, Qt::black, Qt::white);
            setWritable(row, false);
        }
    }
}

// Leaves the colours alone, so a lit row stays lit.
void AdmiralsPanel::setAllReadOnly() {
    for (int row = 1; row <= LiderRows; ++row)
        setWritable(row, false);
}

void AdmiralsPanel::setWritable(int row, bool writable) {
    QLineEdit* name = names[static_cast<size_t>(row)];
    name->setReadOnly(!writable);
    name->setFocusPolicy(writable ? Qt::StrongFocus : Qt::NoFocus);
}

// redraw() opens at most one row, so the first box found is the only one.
QLineEdit* AdmiralsPanel::writableName() const {
    for (int row = 1; row <= LiderRows; ++row)
        if (QLineEdit* name = names[static_cast<size_t>(row)]; !name->isReadOnly()) return name;
    return nullptr;
}

// Compares pointers; null or an object that is no name box gives -1.
int AdmiralsPanel::rowOf(const QObject* nameBox) const {
    for (int row = 1; row <= LiderRows; ++row)
        if (names[static_cast<size_t>(row)] == nameBox) return row;
    return -1;
}

} // namespace tarnok
