#pragma once

#include <QObject>

// The window at any size: the document's geometry times the zoom for every
// named control, the zoom's keys and items in the middle of a drag and of a
// flight, the size, zoom and place kept across a restart, and the menus and
// boxes at the zoom chosen.
class TestWindowZoom : public QObject {
    Q_OBJECT
private slots:
    void geometryAtZoom_data();
    void geometryAtZoom();
    void zoomSteps();
    void zoomKeepsTheWindowOnItsScreen();
    void zoomNoLargerThanTheScreen();
    void zoomInTheMiddleOfADrag();
    void zoomDuringAFlight();
    void keptAcrossARestart_data();
    void keptAcrossARestart();
    void menusAndBoxesAtZoom_data();
    void menusAndBoxesAtZoom();
    void menuByKeysThenABox();
};
