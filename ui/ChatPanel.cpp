/*
 * Builds two text boxes, one typed in and one read-only, and reports edits and focus changes of
 * the first as signals. Each edit is measured by its length on the wire; one that is too long is
 * cut first, and only the text that fits is announced.
 */
#include "ChatPanel.h"

#include "Twips.h"

#include <QCoreApplication>
#include <QLabel>
#include <QPlainTextEdit>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>

namespace tarnok {

namespace {

// Where a text longer than ChatPanel::MaxLength on the wire is cut: the
// position after the last character that still fits, line breaks counted twice.
int cutPosition(const QTextDocument* doc) {
    // pos counts document positions, where a line break is one; wire counts what is sent, where it
    // is two.
    int pos = 0;
    int wire = 0;
    for (QTextBlock b = doc->begin(); b.isValid(); b = b.next()) {
        // A block's length includes its separator, so one less is its text.
        const int text = b.length() - 1;
        // With lines of 65490 and 20 characters, the second starts at pos 65491 and wire 65492; 8
        // more fit, so the cut is at 65499.
        if (wire + text > ChatPanel::MaxLength) return pos + (ChatPanel::MaxLength - wire);
        wire += text;
        pos += text;
        // A break is kept only if both its characters fit; otherwise the cut falls before it.
        if (!b.next().isValid() || wire + 2 > ChatPanel::MaxLength) break;
        wire += 2;
        pos += 1;
    }
    return pos;
}

// Recolours the whole box through its palette, leaving the document untouched, so no text change
// is reported.
void setTextColor(QPlainTextEdit* box, const QColor& c) {
    QPalette pal = box->palette();
    pal.setColor(QPalette::Text, c);
    box->setPalette(pal);
}

} // namespace

ChatPanel::ChatPanel(QWidget* parent)
    : Panel(parent, QStringLiteral("FrameChat"), QCoreApplication::translate("Tarnok", "Чат")) {
    setGeometry(pxRect(6780, 120, 3075, 4395));
    auto* fromMeCaption =
        new QLabel(QCoreApplication::translate("Tarnok", "Ваши сообщения:"), this);
    fromMeCaption->move(px(180), px(300));
    fromMe_ = new QPlainTextEdit(this);
    fromMe_->setObjectName(QStringLiteral("TextMessageFromMe"));
    fromMe_->setGeometry(pxRect(180, 540, 2715, 1635));
    fromMe_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    fromMeCaption->setBuddy(fromMe_);
    fromMe_->setAccessibleName(fromMeCaption->text());
    auto* fromAdverCaption =
        new QLabel(QCoreApplication::translate("Tarnok", "Сообщения соперника:"), this);
    fromAdverCaption->move(px(180), px(2340));
    fromAdver_ = new QPlainTextEdit(this);
    fromAdver_->setObjectName(QStringLiteral("TextMessageFromAdver"));
    fromAdver_->setGeometry(pxRect(180, 2580, 2715, 1635));
    fromAdver_->setReadOnly(true);
    fromAdver_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    fromAdverCaption->setBuddy(fromAdver_);
    fromAdver_->setAccessibleName(fromAdverCaption->text());
    setTextColor(fromMe_, QColor(0, 128, 0));
    setTextColor(fromAdver_, QColor(0, 0, 255));
    connect(fromMe_, &QPlainTextEdit::textChanged, this, [this] {
        // The box holds at most MaxLength characters, a line break counting as
        // the two it takes on the wire (CR LF): a longer paste is cut, so the
        // whole box always reaches the peer.
        const QTextDocument* doc = fromMe_->document();
        // characterCount() includes the final separator, hence the first - 1; blockCount() - 1
        // adds the second character of each break. "ab", break, "cd" gives 6 - 1 + 2 - 1 = 6.
        if (doc->characterCount() - 1 + doc->blockCount() - 1 > MaxLength) {
            QTextCursor cur(fromMe_->document());
            cur.setPosition(cutPosition(doc));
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

// The limit here counts the string's characters as they come, without doubling line breaks.
void ChatPanel::showAdverText(const QString& text) {
    fromAdver_->setPlainText(text.left(MaxLength));
    fromAdver_->moveCursor(QTextCursor::End);
}

// Emptying my box also goes through textChanged, so myTextChanged() is emitted as for typing.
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
    // The focus events are only observed here; the box still gets them unless the base filter
    // stops them.
    if (watched == fromMe_) {
        if (event->type() == QEvent::FocusIn) emit myFocusIn();
        if (event->type() == QEvent::FocusOut) emit myFocusOut();
    }
    return Panel::eventFilter(watched, event);
}

} // namespace tarnok
