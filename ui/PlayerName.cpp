/*
 * Ties the player's name in the game state to its label and to the boxes that type it. Text
 * changed in either box goes through set(), which stores the name and refits the label; nothing is
 * written back to the boxes. edit() opens the box in place, and the event filter turns Enter, lost
 * focus, a press on the bare window or a pointer moving over chosen widgets into endEdit(), which
 * tells the controller and hides the box.
 */
#include "PlayerName.h"

#include "Zoom.h"
#include "core/Texts.h"

#include <QCoreApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMouseEvent>

#include <algorithm>
#include <cmath>

namespace tarnok {

PlayerName::PlayerName(GameState& g, GameController& controller, SidePanel* me, Window window)
    : g_(g), controller_(controller), me_(me), window_(std::move(window)) {
    connect(me_, &SidePanel::nameDoubleClicked, this, &PlayerName::edit);
    connect(me_, &SidePanel::nameHovered, this, [this] {
        g_.StatusText[0] =
            QCoreApplication::translate("Tarnok", "Изменить Ваше имя по двойному щелчку мыши");
        window_.render();
    });
}

QLineEdit& PlayerName::editor() {
    if (QLineEdit* e = me_->nameEdit()) return *e;
    QLineEdit* e = me_->makeNameEdit();
    // Connected once, since later calls return above. setText() sends this signal too, so filling
    // the box in edit() can run set().
    connect(e, &QLineEdit::textChanged, this, &PlayerName::set);
    e->installEventFilter(this);
    return *e;
}

void PlayerName::watch(QLineEdit* box) {
    other_ = box;
    connect(box, &QLineEdit::textChanged, this, &PlayerName::set);
    box->installEventFilter(this);
}

void PlayerName::edit() {
    if (me_->commands[2]->isVisible()) window_.setDefaultButton(nullptr);
    QLineEdit* box = &editor();
    box->setText(g_.Set.CurName);
    g_.StatusText[0] =
        QCoreApplication::translate("Tarnok", "Введите Ваше имя и нажмите \"Enter\"");
    window_.render();
    box->show();
    box->raise();
    box->selectAll();
    box->setFocus();
}

void PlayerName::endEdit() {
    // Callers need not know whether the box is open: a closed one, or one never made, is passed
    // over, and only the status line below is put back.
    if (QLineEdit* nameEdit = me_->nameEdit(); nameEdit && nameEdit->isVisible()) {
        if (me_->commands[2]->isVisible()) window_.setDefaultButton(me_->commands[2]);
        controller_.nameEdited();
        nameEdit->hide();
    }
    if (g_.gameMode == GameMode::None) {
        g_.StatusText[0] = readyToPlayText();
        window_.render();
    }
}

void PlayerName::set(const QString& name) {
    g_.Set.CurName = name.trimmed();
    // A blank name would leave the player nameless; the game's own name stands in.
    if (g_.Set.CurName.isEmpty()) g_.Set.CurName = defaultPlayerName();
    me_->nameLabel->setText(QStringLiteral(" ") + g_.Set.CurName + QStringLiteral(" "));
    fitLabel();
}

void PlayerName::measured() {
    measured_ = true;
    fitLabel();
}

void PlayerName::fitLabel() {
    // As wide as the name; measured once the window can show it.
    if (!measured_) return;
    // Its width in the document's pixels holds the name in the face of the zoom.
    SeaLabel* label = me_->nameLabel;
    const double zoom = zoomOf(label);
    QRect r = documentRect(label);
    // Rounded up so that the name is not cut: a hint of 91 at zoom 1.5 gives 60.67, hence 61. The
    // 1e-9 keeps a quotient a hair above 60 from becoming 61.
    r.setWidth(static_cast<int>(std::ceil(label->sizeHint().width() / zoom - 1e-9)));
    place(label, r);
}

void PlayerName::textBoxFocus(bool in) {
    if (!me_->commands[2]->isVisible()) return;
    window_.setDefaultButton(in ? nullptr : me_->commands[2]);
}

// Qt sends moves with no button held only to widgets that have mouse tracking on, and it is not
// turned on here.
void PlayerName::endOn(QWidget* area, std::initializer_list<QWidget*> ends) {
    area_ = area;
    ends_.assign(ends);
    area->installEventFilter(this);
    for (QWidget* w : ends_)
        w->installEventFilter(this);
}

bool PlayerName::eventFilter(QObject* watched, QEvent* event) {
    const QEvent::Type type = event->type();
    if (watched == area_ && type == QEvent::MouseButtonPress) {
        // No child under the press means the bare window; false lets the press go on to the area
        // itself.
        if (!area_->childAt(static_cast<QMouseEvent*>(event)->position().toPoint())) endEdit();
        return false;
    }
    if (type == QEvent::MouseMove &&
        std::find(ends_.begin(), ends_.end(), watched) != ends_.end()) {
        endEdit();
        return false;
    }
    // The name boxes: focus, and Enter ending the edit in place.
    QLineEdit* nameEdit = me_->nameEdit();
    if (watched != nameEdit && watched != other_) return false;
    if (type == QEvent::FocusIn) textBoxFocus(true);
    if (type == QEvent::FocusOut) endEdit();
    if (type == QEvent::KeyPress && watched == nameEdit) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            endEdit();
            return true; // not on to the default button
        }
    }
    return false;
}

} // namespace tarnok
