// What a window asks of the window manager for its frame, beyond Qt's flags.
#pragma once

class QWidget;

namespace tarnok {

// A fixed frame with the caption alone: no system menu, no minimise, maximise
// or close button, and nothing the window manager offers but moving it. Qt's
// flags cannot say this on X11: a caption without buttons leaves the frame's
// decorations unlimited, so that window managers draw every button. Call it
// after the native window exists and before it is shown (from showEvent);
// elsewhere than on X11 the flags already say enough and nothing happens.
void askCaptionOnlyFrame(QWidget* window);

} // namespace tarnok
