// A one-line text box of the network panels with its caption to its right:
// the box in bold blue, the caption naming it for a screen reader.
#pragma once

class QLabel;
class QLineEdit;
class QString;
class QWidget;

namespace tarnok {

enum class BoxEditing { Editable, ReadOnly };

// Makes the box `name` at `top` (twips) in `parent`, 1875 twips wide, and its
// caption beside it. The box comes before its caption in the tab order.
QLineEdit* addCaptionedBox(QWidget* parent, const QString& name, double top, const QString& caption,
                           BoxEditing editing = BoxEditing::Editable);

// The caption made beside `box` by addCaptionedBox().
QLabel* captionOf(const QLineEdit* box);

} // namespace tarnok
