// The Admirals table in the window: made when first shown, shown in place of
// the seas by "Адмиралы" and at a game's end (with the row just entered and the
// winner's name to type), closed by "ОК", Enter or Escape, the focus going back
// where it was; the names typed into it go into the state.
#pragma once

#include "AdmiralsPanel.h"
#include "ResultSpeech.h"
#include "core/GameState.h"

#include <QObject>
#include <QPointer>

#include <functional>

class QKeyEvent;

namespace tarnok {

class AdmiralsView : public QObject {
    Q_OBJECT
public:
    // What the table asks of the window around it.
    struct Window {
        QWidget* parent = nullptr;                  // the table's place
        QWidget* statusLine = nullptr;              // no place to give the focus back to
        std::function<void(QWidget*)> made;         // a table just made takes its place
        std::function<void()> endDrag;              // a drag under way ends as refused
        std::function<void(bool gameEnd)> hideSeas; // the seas (and the chat) give way
        std::function<void()> showSeas;
        // The new-game items off while the table is shown, as they were after.
        std::function<void(bool enabled)> newGameItems;
        std::function<QWidget*()> nextFocus; // where the person acts next, past the table
        std::function<void()> placeFocus;
        std::function<void(const QString&)> inform;
        std::function<void()> unlockInput;
        // The winner typed a name into the new row.
        std::function<void(const QString&)> winnerNamed;
        // The winner's row is lit in the side's colour of the window's look.
        std::function<QColor(const Side&)> sideColor;
    };

    AdmiralsView(GameState& g, ResultSpeech& speech, Window window);

    AdmiralsPanel& panel();
    AdmiralsPanel* madePanel() const { return panel_; }
    bool shown() const { return panel_ && panel_->isVisible(); }

    // "Адмиралы": the table read-only, the last row entered marked.
    void show();
    // "ОК": the seas come back and the focus where it was.
    void close();
    // The row just entered (LiderNewRow) shown in the winner's colour.
    void showEntry(const QColor& winnerColor, bool meWon);
    // The game's end: its box, then the table in place of the seas.
    void showGameEnd(const QString& text);
    // Enter and Escape while the table is shown; true when taken.
    bool key(const QKeyEvent& event);
    // The control the person acts on in the table.
    QWidget* focusTarget() const;
    // The table's names and counts into the state (a table never shown holds
    // what the state holds).
    void storeInto(GameState& g) const;
    // The settings read again: the table shows them with no row marked.
    void redraw();
    void hide();

private:
    void nameChanged(int row);
    void place(AdmiralsPanel& table);

    GameState& g_;
    ResultSpeech& speech_;
    Window window_;
    AdmiralsPanel* panel_ = nullptr;
    QPointer<QWidget> focusBefore_; // goes back there when the table closes
};

} // namespace tarnok
