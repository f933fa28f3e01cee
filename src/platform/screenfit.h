#pragma once
#include <QMargins>

#include "common/windowspec.h"
#include "platform/binding.h"

class QWidget;

namespace melvora {

// The teacher's scale (100 to 300 hundredths) on top of any QT_SCALE_FACTOR
// the session sets: Qt then draws every window that much larger, and
// fitZoom() still keeps each one on its screen. Call before the application
// object exists, and before takeScaleBelowOne().
void takeTeachersScale(int percent);

// Qt's widgets cannot be drawn at fewer device pixels than pixels: asked for
// a scale below 1 (QT_SCALE_FACTOR), the program takes that scale over into
// its own layout, so that the contents shrink with the windows. Call before
// the application object exists.
void takeScaleBelowOne();

// The pupil who said who they are in "Chi sei?" has a scale of their own:
// Qt already draws at the machine's, so the windows made from now on take
// the rest into their own layout (a pupil's 2 on a machine's 1,5 lays them
// out a third larger).
void takePupilsScale(int machinePercent, int pupilPercent);

// The zoom at which a window of this client area (and `chrome` pixels more
// in height, in the window's own pixels, that do not follow the zoom: a menu
// bar measured at the zoom it will be drawn at) lies wholly on its screen,
// its title bar and frame included: the scale taken over, smaller still
// where the screen cannot hold the window; never larger than the layout
// itself.
Zoom fitZoom(const WindowSpec& window, int chrome = 0);

// What the window manager adds around a window, once one has been seen.
void noteDecoration(const QWidget* window);

// The frame this window can expect, in its own pixels, before its window
// manager has framed it: the one seen around the windows before it, or a
// generous guess when none was seen yet.
QMargins expectedFrame(const QWidget* window);

}  // namespace melvora
