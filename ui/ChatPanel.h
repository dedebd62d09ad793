// The chat panel "Чат": my messages above, the adversary's below.
#pragma once

#include "Panel.h"

class QPlainTextEdit;

namespace tarnok {

class ChatPanel : public Panel {
    Q_OBJECT
public:
    // Most characters a chat box holds.
    static constexpr int MaxLength = 65500;

    explicit ChatPanel(QWidget* parent);

    QPlainTextEdit* fromMe() const { return fromMe_; }       // TextMessageFromMe
    QPlainTextEdit* fromAdver() const { return fromAdver_; } // TextMessageFromAdver

    QString myText() const;
    // The adversary's whole text, with the caret at its end.
    void showAdverText(const QString& text);
    void clear();
    // Text colours: mine and the adversary's ship colours.
    void setMyColor(const QColor& c);
    void setAdverColor(const QColor& c);

signals:
    void myTextChanged();
    void myFocusIn();
    void myFocusOut();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QPlainTextEdit* fromMe_ = nullptr;
    QPlainTextEdit* fromAdver_ = nullptr;
};

} // namespace tarnok
