#include "platform/screenfit.h"

#include <QGuiApplication>
#include <QScreen>
#include <QWidget>
#include <QWindow>
#include <algorithm>
#include <cstdlib>

namespace melvora {

namespace {

// Process-wide facts of the display, set once at start-up and when the first
// framed window is shown.
double takenScale = 1.0;
QMargins decoration;  // device pixels; empty until a framed window was seen

// Before a window manager has framed any window: room for a generous title
// bar and border, in device pixels, since window managers draw them so.
constexpr QMargins assumedDecoration(8, 40, 8, 8);

}  // namespace

void takeTeachersScale(int percent) {
    if (percent == 100) return;
    bool ok = false;
    double session = qgetenv("QT_SCALE_FACTOR").toDouble(&ok);
    if (!ok || session <= 0.0) session = 1.0;
    qputenv("QT_SCALE_FACTOR", QByteArray::number(session * percent / 100.0, 'g', 6));
}

void takeScaleBelowOne() {
    const QByteArray asked = qgetenv("QT_SCALE_FACTOR");
    bool ok = false;
    const double scale = asked.toDouble(&ok);
    if (!ok || scale <= 0.0 || scale >= 1.0) return;
    takenScale = scale;
    qputenv("QT_SCALE_FACTOR", "1");
}

void takePupilsScale(int machinePercent, int pupilPercent) {
    if (machinePercent <= 0 || pupilPercent <= 0 || machinePercent == pupilPercent) return;
    takenScale *= static_cast<double>(pupilPercent) / machinePercent;
}

Zoom fitZoom(const WindowSpec& window, int chrome) {
    double factor = takenScale;
    const QScreen* screen = QGuiApplication::primaryScreen();
    if (!screen) return {factor};
    const QRect avail = screen->availableGeometry();
    const qreal dpr = screen->devicePixelRatio();
    const QMargins d = decoration.isNull() ? assumedDecoration : decoration;
    const double roomW = avail.width() - (d.left() + d.right()) / dpr;
    const double roomH = avail.height() - (d.top() + d.bottom()) / dpr;
    const double needW = px(window.clientWidth) * factor;
    const double needH = px(window.clientHeight) * factor;
    const double shrink = std::min({1.0, roomW / needW, (roomH - chrome) / needH});
    // A little under the exact fit, so that rounding never pushes an edge out.
    if (shrink < 1.0) factor *= shrink * 0.995;
    return {factor};
}

void noteDecoration(const QWidget* window) {
    // Asked of the window system, not of the widget: the widget's copy of its
    // frame is brought up to date only when the window moves, and while the
    // window manager frames or resizes a window that copy can be far off (a
    // right border of 56 pixels was seen), which would fit every later
    // window to a room smaller than the screen. A frame not known yet says
    // nothing.
    const QWindow* handle = window->windowHandle();
    if (!handle) return;
    const QMargins m = handle->frameMargins();
    if (m.isNull() || m.left() < 0 || m.top() < 0 || m.right() < 0 || m.bottom() < 0) return;
    const qreal dpr = window->devicePixelRatioF();
    const auto device = [dpr](int logical) { return static_cast<int>(logical * dpr + 0.5); };
    decoration = QMargins(device(m.left()), device(m.top()), device(m.right()), device(m.bottom()));
}

QMargins expectedFrame(const QWidget* window) {
    const QMargins d = decoration.isNull() ? assumedDecoration : decoration;
    const qreal dpr = window->devicePixelRatioF();
    const auto logical = [dpr](int device) { return static_cast<int>(device / dpr + 0.5); };
    return QMargins(logical(d.left()), logical(d.top()), logical(d.right()), logical(d.bottom()));
}

}  // namespace melvora
