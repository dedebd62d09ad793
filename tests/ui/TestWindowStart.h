#pragma once

#include <QObject>

// The window as it opens, its menus, and the status line at both widths.
class TestWindowStart : public QObject {
    Q_OBJECT
private slots:
    void captionAndFixedSize();
    void menuItems_data();
    void menuItems();
    void colourItemsAgreeWithTheBars();
    void placingControls();
    void emptySeasWithTheirBorders_data();
    void emptySeasWithTheirBorders();
    void barsAtHome_data();
    void barsAtHome();
    void hiddenPanels();
    void enterPressesAuto();
    void statusLine_data();
    void statusLine();
    void nameShownAsWritten();
    void measuredWhenFirstShown_data();
    void measuredWhenFirstShown();
    void nameEditorMadeLate();
    void toolkitStyleKeepsTheDesktopStyle();
};
