/*
 * Builds a line edit and the label beside it as children of one parent, tied only by the label's
 * buddy link, which is what captionOf() later searches by.
 */
#include "CaptionedBox.h"

#include "Twips.h"

#include <QLabel>
#include <QLineEdit>

namespace tarnok {

QLineEdit* addCaptionedBox(QWidget* parent, const QString& name, double top, const QString& caption,
                           BoxEditing editing) {
    auto* box = new QLineEdit(parent);
    box->setObjectName(name);
    box->setGeometry(pxRect(180, top, 1875, 315));
    QFont boldBlue = parent->font();
    boldBlue.setBold(true);
    box->setFont(boldBlue);
    QPalette pal = box->palette();
    pal.setColor(QPalette::Text, QColor(0, 0, 255));
    box->setPalette(pal);
    box->setReadOnly(editing == BoxEditing::ReadOnly);
    auto* label = new QLabel(caption, parent);
    // The box ends at 180 + 1875 = 2055 twips, so the caption starts 105 twips past its right
    // edge.
    label->move(px(2160), px(top) + 3);
    // The caption names its box for a screen reader.
    label->setBuddy(box);
    box->setAccessibleName(caption);
    return box;
}

// The box must have a parent; gives null when no sibling label has it as buddy.
QLabel* captionOf(const QLineEdit* box) {
    const auto labels = box->parentWidget()->findChildren<QLabel*>(Qt::FindDirectChildrenOnly);
    for (QLabel* label : labels)
        if (label->buddy() == box) return label;
    return nullptr;
}

} // namespace tarnok
