// The window's menu bar, with a height given rather than measured.
//
// A plain menu bar measures its titles as soon as its window asks for its size
// or shows it, and the first text measured loads the desktop's whole font set-up
// (its configuration files, the font list, the faces): before the window can
// appear at all. This bar keeps the height it was given and lays its titles out
// only when it is first painted, touched, or told to by fitToTitles(), so a
// window built with it appears first and meets the fonts in its first frame,
// as every window that measures nothing beforehand does.
#pragma once

#include <QMenuBar>

namespace tarnok {

class MenuBar : public QMenuBar {
public:
    MenuBar(int height, QWidget* parent);

    // Lays the titles out and takes the height they need. True when that height
    // differs from the one the bar had, so that its window can size itself again.
    bool fitToTitles();
    // Shows the titles and every menu in their faces times `zoom` and tells
    // the height the bar then takes. Before the titles are laid out the faces
    // wait for it (nothing is measured before the window appears) and the
    // height is the given one at the zoom.
    int showAt(double zoom);

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;
    int heightForWidth(int width) const override;

protected:
    bool event(QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    void showFaces();

    int given_;
    double zoom_ = 1.0;
    int height_;
    bool laidOut_ = false;
};

} // namespace tarnok
