#include "AdmiralsView.h"

#include "Colors.h"
#include "Twips.h"
#include "Zoom.h"

#include <QApplication>
#include <QKeyEvent>

namespace tarnok {

AdmiralsView::AdmiralsView(GameState& g, ResultSpeech& speech, Window window)
    : g_(g), speech_(speech), window_(std::move(window)) {}

AdmiralsPanel& AdmiralsView::panel() {
    if (panel_) return *panel_;
    panel_ = new AdmiralsPanel(window_.parent);
    window_.made(panel_);
    panel_->redraw(g_, 11, QColor(), false);
    connect(panel_->ok, &QPushButton::clicked, this, &AdmiralsView::close);
    for (int row = 1; row <= LiderRows; ++row)
        connect(panel_->names[static_cast<size_t>(row)], &QLineEdit::textChanged, this,
                [this, row] { nameChanged(row); });
    return *panel_;
}

void AdmiralsView::place(AdmiralsPanel& table) {
    const QRect r = documentRect(&table);
    tarnok::place(
        &table,
        QRect(QPoint((documentRect(window_.parent).width() - r.width()) / 2, r.y()), r.size()));
    table.show();
    speech_.announceAdmirals(panel_);
}

void AdmiralsView::showEntry(const QColor& winnerColor, bool meWon) {
    panel().redraw(g_, g_.LiderNewRow, winnerColor, meWon);
}

void AdmiralsView::showGameEnd(const QString& text) {
    speech_.announceScore();
    window_.inform(text);
    window_.endDrag();
    focusBefore_ = window_.parent->window()->focusWidget();
    window_.hideSeas(true);
    window_.newGameItems(false);
    AdmiralsPanel& table = panel();
    place(table);
    g_.LiderShowRow = g_.LiderNewRow;
    window_.unlockInput();
    // The winner's name when it may be typed, else "ОК" (a row the adversary
    // won is read-only); the name offered is selected, so that what the winner
    // types replaces it.
    if (QLineEdit* name = table.writableName()) name->selectAll();
    window_.placeFocus();
}

void AdmiralsView::show() {
    window_.endDrag();
    window_.newGameItems(false);
    AdmiralsPanel& table = panel();
    table.setAllReadOnly();
    const int row = g_.LiderShowRow;
    if (row >= 1 && row <= LiderRows)
        table.setRowBack(row, window_.sideColor(g_.LiderWinner ? g_.Me : g_.Adver));
    if (QWidget* f = window_.parent->window()->focusWidget(); f && !table.isAncestorOf(f))
        focusBefore_ = f;
    window_.hideSeas(false);
    place(table);
    table.ok->setFocus();
}

void AdmiralsView::close() {
    window_.showSeas();
    window_.newGameItems(true);
    // The focus goes back where it was before the table, or where the person
    // acts next, before the table hides: Qt would pass it on as by Tab.
    if (panel_) {
        QWidget* back = focusBefore_;
        if (!back || back == window_.parent || back == window_.statusLine || !back->isVisible() ||
            !back->isEnabled() || panel_->isAncestorOf(back))
            back = window_.nextFocus();
        back->setFocus(Qt::OtherFocusReason);
        panel_->hide();
    }
    focusBefore_ = nullptr;
}

bool AdmiralsView::key(const QKeyEvent& event) {
    if (!shown()) return false;
    const int key = event.key();
    // Enter not taken by the table's focused button closes it, from the
    // winner's name too.
    if (key == Qt::Key_Return || key == Qt::Key_Enter) {
        auto* focused = qobject_cast<QPushButton*>(QApplication::focusWidget());
        (focused && panel_->isAncestorOf(focused) ? focused : panel_->ok)->click();
        return true;
    }
    if (key == Qt::Key_Escape) {
        panel_->ok->click();
        return true;
    }
    return false;
}

QWidget* AdmiralsView::focusTarget() const {
    // The winner's name while it may be typed, else "ОК".
    if (QLineEdit* name = panel_->writableName()) return name;
    return panel_->ok;
}

void AdmiralsView::storeInto(GameState& g) const {
    for (int row = 1; panel_ && row <= LiderRows; ++row) {
        const auto r = static_cast<size_t>(row);
        g.LiderName[r] = panel_->names[r]->text();
        bool ok = false;
        const int shots = panel_->counts[r]->text().toInt(&ok);
        if (ok) g.LiderRat[r] = static_cast<Integer>(shots);
    }
}

void AdmiralsView::redraw() {
    if (panel_) panel_->redraw(g_, 11, QColor(), false);
}

void AdmiralsView::hide() {
    if (panel_) panel_->hide();
}

void AdmiralsView::nameChanged(int row) {
    const auto r = static_cast<size_t>(row);
    g_.LiderName[r] = panel_->names[r]->text();
    if (g_.gameMode != GameMode::None || g_.gameOn || !panel_->isVisible() || !g_.LiderWinner ||
        row != g_.LiderNewRow)
        return;
    window_.winnerNamed(g_.LiderName[r]);
}

} // namespace tarnok
