#pragma once
#include <QColor>

class QWidget;

namespace melvora {

// A window whose whole face is one plain colour can leave the painting to
// the X server: the server fills it on every exposure, and the program keeps
// no picture of it (a full-screen window's picture is several megabytes) and
// spends no time drawing it. True when the window's native window now has
// `colour` as its server-side background; false on other window systems,
// where the window paints itself as usual.
bool letServerPaint(QWidget& window, QColor colour);

}  // namespace melvora
