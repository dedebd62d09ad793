// A label of the seas, the bars and the status lines: plain text on its own
// colours, with an optional black border. It paints itself: the
// window holds some three hundred of them, and a full label would cost the
// start a palette, a text document and a frame each.
#pragma once

#include <QColor>
#include <QString>
#include <QWidget>

#include <optional>

namespace tarnok {

class SeaLabel : public QWidget {
    Q_OBJECT
public:
    explicit SeaLabel(QWidget* parent, const QString& name, bool border = false);

    // The text is drawn as written: no markup, no mnemonic.
    void setText(const QString& text);
    QString text() const { return text_; }
    void setAlignment(Qt::Alignment alignment);
    Qt::Alignment alignment() const { return alignment_; }

    // Colours not set here are the parent's, as a widget inherits them.
    void setColors(const QColor& fore, const QColor& back);
    void setFore(const QColor& fore);
    void setBack(const QColor& back);
    QColor fore() const;
    QColor back() const;
    // Background painting is off for labels that lie transparently on their panel.
    void setOpaque(bool opaque);
    // The black border is drawn over the label's outermost pixels.
    bool bordered() const { return border_; }

    // A listening assistive technology hears of a new text as a new name;
    // sea cells are told of by their sea, which names them.
    void setTellsText(bool tells) { tellsText_ = tells; }

    // The size of the text in the label's font.
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QString text_;
    Qt::Alignment alignment_ = Qt::AlignCenter;
    std::optional<QColor> fore_;
    std::optional<QColor> back_;
    bool opaque_ = true;
    bool border_;
    bool tellsText_ = true;
};

} // namespace tarnok
