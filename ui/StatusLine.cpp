// The status line.
#include "StatusLine.h"

#include "Twips.h"
#include "Zoom.h"

namespace tarnok {

// The labels are created under `parent`; this class keeps plain pointers and never deletes them.
StatusLine::StatusLine(QWidget* parent, const QString& text) {
    labels_[0] = new SeaLabel(parent, QStringLiteral("LabelStatus(0)"));
    labels_[0]->setGeometry(pxRect(60, 4680, 4695, 255));
    labels_[0]->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    labels_[0]->setOpaque(false);
    labels_[0]->setText(text);
    labels_[1] = new SeaLabel(parent, QStringLiteral("LabelStatus(1)"));
    labels_[1]->setGeometry(pxRect(4860, 4680, 2415, 255));
    labels_[1]->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    labels_[1]->setOpaque(false);
}

void StatusLine::layout(int clientWidth) {
    SeaLabel* l = labels_[0];
    SeaLabel* r = labels_[1];
    // 2500 twips round to 167 pixels: at a client width of 500 the right label starts at 333, and
    // a left one at x = 4 gets 329, ending there too.
    const int right = px(2500);
    // Earlier widths are not read back, so repeated calls don't accumulate.
    const QRect left = documentRect(l);
    const int top = documentRect(r).y();
    const int height = documentRect(r).height();
    place(r, QRect(clientWidth - right, top, right, height));
    place(l, QRect(left.x(), left.y(), clientWidth - right - left.x(), left.height()));
}

void StatusLine::show(const std::array<QString, 2>& texts) {
    // A label already showing its text is left untouched.
    for (size_t i = 0; i < 2; ++i)
        if (labels_[i]->text() != texts[i]) labels_[i]->setText(texts[i]);
}

} // namespace tarnok
