// The toolkit's style and settings, and message boxes that fit their caption.
#pragma once

#include <QMessageBox>

#include <memory>

namespace tarnok {

// Settings of the toolkit that must be made before the application object
// exists. On X11 the window's small updates (a bomb step repaints two squares
// of a few pixels) reach the server cheaper through the socket than through
// shared memory, which waits for the server after every paint; a setting the
// person made in the environment is kept.
void prepareToolkit();

// Puts the application's style in place before the first widget: the desktop's
// style (or the one the person chose with -style), with the menu bar's overflow
// arrow drawn here. The toolkit would read that arrow from an image file at the
// first menu bar, asking every image plug-in of the system on the way whether
// it reads PNG; the game's menus always fit, so the arrow is hardly ever seen.
void installToolkitStyle();

// Where a window of client size `clientSize` goes (the position of its frame)
// so that its frame is centred on `owner`'s frame. Its frame is taken to be as
// thick as the owner's, since one window manager draws both; Qt's own
// placement over the parent leaves it a caption height above the centre.
QPoint centredOver(const QWidget* owner, QSize clientSize);

// A modal box that the window manager minimises (some draw a minimise button on
// every dialog, whatever it asks for, and take its owner down with it) comes
// back at once with its owner: with no task bar there would be no way back.
void keepFromMinimising(QWidget* box);

// A message box with the application's title as caption, at least wide enough
// for that caption under a window manager, opened centred over its parent.
std::unique_ptr<QMessageBox> makeMessageBox(QMessageBox::Icon icon, const QString& text,
                                            QMessageBox::StandardButtons buttons, QWidget* parent);

// The application title, the caption of the window and of every message box.
QString applicationTitle();

} // namespace tarnok
