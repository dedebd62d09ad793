#include "ChatPanel.h"

#include "Twips.h"

#include <QLabel>
#include <QPlainTextEdit>
#include <QTextCursor>

namespace tarnok {

namespace {

void setTextColor(QPlainTextEdit* box, const QColor& c) {
    QPalette pal = box->palette();
    pal.setColor(QPalette::Text, c);
    box->setPalette(pal);
}

} // namespace

ChatPanel::ChatPanel(QWidget* parent)
    : Panel(parent, QStringLiteral("FrameChat"), QStringLiteral("Чат")) {
    setGeometry(pxRect(6780, 120, 3075, 4395));
    auto* fromMeCaption = new QLabel(QStringLiteral("Ваши сообщения:"), this);
    fromMeCaption->move(px(180), px(300));
    fromMe_ = new QPlainTextEdit(this);
    fromMe_->setObjectName(QStringLiteral("TextMessageFromMe"));
    fromMe_->setGeometry(pxRect(180, 540, 2715, 1635));
    fromMe_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    auto* fromAdverCaption = new QLabel(QStringLiteral("Сообщения соперника:"), this);
    fromAdverCaption->move(px(180), px(2340));
    fromAdver_ = new QPlainTextEdit(this);
    fromAdver_->setObjectName(QStringLiteral("TextMessageFromAdver"));
    fromAdver_->setGeometry(pxRect(180, 2580, 2715, 1635));
    fromAdver_->setReadOnly(true);
    fromAdver_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    setTextColor(fromMe_, QColor(0, 128, 0));
    setTextColor(fromAdver_, QColor(0, 0, 255));
    connect(fromMe_, &QPlainTextEdit::textChanged, this, [this] {
        // The box holds at most MaxLength characters: a longer paste is cut.
        if (fromMe_->document()->characterCount() - 1 > MaxLength) {
            QTextCursor cur(fromMe_->document());
            cur.setPosition(MaxLength);
            cur.movePosition(QTextCursor::End, QTextCursor::KeepAnchor);
            cur.removeSelectedText();
            return; // the removal reports the change again
        }
        emit myTextChanged();
    });
    fromMe_->installEventFilter(this);
    hide();
}

QString ChatPanel::myText() const {
    return fromMe_->toPlainText();
}

void ChatPanel::showAdverText(const QString& text) {
    fromAdver_->setPlainText(text.left(MaxLength));
    fromAdver_->moveCursor(QTextCursor::End);
}

void ChatPanel::clear() {
    fromMe_->clear();
    fromAdver_->clear();
}

void ChatPanel::setMyColor(const QColor& c) {
    setTextColor(fromMe_, c);
}

void ChatPanel::setAdverColor(const QColor& c) {
    setTextColor(fromAdver_, c);
}

bool ChatPanel::eventFilter(QObject* watched, QEvent* event) {
    if (watched == fromMe_) {
        if (event->type() == QEvent::FocusIn) emit myFocusIn();
        if (event->type() == QEvent::FocusOut) emit myFocusOut();
    }
    return Panel::eventFilter(watched, event);
}

} // namespace tarnok
