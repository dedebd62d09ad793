// What an assistive technology (a screen reader through AT-SPI) is told of the
// seas: each sea is one table of 100 cells named by coordinate and by what the
// cell shows; the labels say their text and the ship bars their length.
//
// The interfaces are made only when an assistive technology asks for them, and
// each lives as long as its control, so the ids a reader holds stay valid for
// the window's lifetime. None of them ever hands out a null or a stale child.
#pragma once

#include <QString>

#include <functional>

class QAccessibleEvent;

namespace tarnok {

class SidePanel;

// Registers the interfaces with Qt's accessibility (once per process; cheap: no
// interface is made here).
void installSeaAccessibility();

// A cell's coordinate, "Б5", and what it shows: ", мимо", ", ранен", ", убит",
// ", пусто" or ", корабль" (a ship bar over a cell that was not hit).
QString seaCellName(const SidePanel* panel, int cell);
// The table's own name: "Ваше море" or "Море соперника".
QString seaName(bool mine);
// A ship bar's name: "Корабль, 3 клетки".
QString shipBarName(int cells);

// Whether accessibility events have a listener: an assistive technology, or a
// recorder (Qt passes events on only while a platform bridge is active, which
// a headless test has not).
bool accessibilityListening();
void setAccessibilityRecorder(std::function<void(QAccessibleEvent*)> recorder);
// Sends an event to the listener.
void tellAccessibility(QAccessibleEvent* event);

// Events for a listening assistive technology.
void seaNamesChanged(SidePanel* panel); // cells whose name changed
void seaAimMoved(SidePanel* panel);     // the focused cell moved
void seaBusyChanged(SidePanel* panel);  // a shot began or ended

} // namespace tarnok
