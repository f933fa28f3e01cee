#include "platform/serverbackground.h"

#include <xcb/xcb.h>

#include <QGuiApplication>
#include <QWidget>

namespace melvora {

namespace {

// Where an 8-bit channel sits in a pixel, from its mask; false unless the
// mask is eight bits in a row.
bool channelShift(std::uint32_t mask, int& shift) {
    shift = 0;
    while (mask && !(mask & 1u)) {
        mask >>= 1;
        ++shift;
    }
    return mask == 0xFFu;
}

// The pixel value of `colour` in the screen's own true-colour visual (what
// every X server of 24 or 32 bits offers), from the visual's masks.
bool pixelOf(xcb_connection_t* connection, QColor colour, std::uint32_t& pixel) {
    const xcb_screen_t* screen = xcb_setup_roots_iterator(xcb_get_setup(connection)).data;
    if (!screen) return false;
    for (auto depths = xcb_screen_allowed_depths_iterator(screen); depths.rem; xcb_depth_next(&depths)) {
        for (auto v = xcb_depth_visuals_iterator(depths.data); v.rem; xcb_visualtype_next(&v)) {
            if (v.data->visual_id != screen->root_visual) continue;
            int red = 0, green = 0, blue = 0;
            if (v.data->_class != XCB_VISUAL_CLASS_TRUE_COLOR || !channelShift(v.data->red_mask, red) ||
                !channelShift(v.data->green_mask, green) || !channelShift(v.data->blue_mask, blue))
                return false;
            pixel = static_cast<std::uint32_t>(colour.red()) << red |
                    static_cast<std::uint32_t>(colour.green()) << green |
                    static_cast<std::uint32_t>(colour.blue()) << blue;
            return true;
        }
    }
    return false;
}

}  // namespace

bool letServerPaint(QWidget& window, QColor colour) {
    auto* x11 = qApp->nativeInterface<QNativeInterface::QX11Application>();
    if (!x11 || !x11->connection()) return false;
    xcb_connection_t* connection = x11->connection();
    std::uint32_t pixel = 0;
    if (!pixelOf(connection, colour, pixel)) return false;
    window.setAttribute(Qt::WA_PaintOnScreen);
    window.setAttribute(Qt::WA_NoSystemBackground);
    window.setAttribute(Qt::WA_OpaquePaintEvent);
    window.setAutoFillBackground(false);
    const auto id = static_cast<xcb_window_t>(window.winId());
    xcb_change_window_attributes(connection, id, XCB_CW_BACK_PIXEL, &pixel);
    return true;
}

}  // namespace melvora
