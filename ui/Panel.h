// A panel with an etched border and an optional caption on its top edge.
#pragma once

#include <QWidget>

namespace tarnok {

class Panel : public QWidget {
    Q_OBJECT
    Q_PROPERTY(QString caption READ caption WRITE setCaption)
public:
    Panel(QWidget* parent, const QString& name, const QString& caption = QString(),
          bool framed = true);

    QString caption() const { return caption_; }
    void setCaption(const QString& caption);
    void setCaptionColor(const QColor& color);
    QColor captionColor() const { return captionColor_; }
    // Whether the etched border is drawn (a plain block has none).
    bool framed() const { return framed_; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QString caption_;
    QColor captionColor_;
    bool framed_;
};

// An etched line (a dark and a light line), horizontal or vertical.
class EtchedLine : public QWidget {
    Q_OBJECT
public:
    EtchedLine(QWidget* parent, bool horizontal);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    bool horizontal_;
};

} // namespace tarnok
