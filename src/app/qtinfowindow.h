#pragma once
#include <QDialog>
#include <span>

#include "app/infopage.h"
#include "common/controlspec.h"
#include "common/windowspec.h"
#include "platform/controls.h"
#include "platform/keyrouter.h"

namespace melvora {

class SurfaceWidget;

// A small modal window over the start window: the instructions page, or the
// author window. Both are built from their tables and closed by "C h i u d i",
// ENTER on it, or the close box.
class QtInfoWindow : public QDialog {
    Q_OBJECT
public:
    QtInfoWindow(const WindowSpec& window, std::span<const ControlSpec> controls, QWidget* parent);
    Controls& controls() { return controls_; }
    // Under automatic scanning SPACE is the switch too: it presses "C h i u d i";
    // the switch that opened the window, still held, acts here only once let go.
    void setSpaceIsSwitch(bool on) {
        page_.setSpaceIsSwitch(on);
        router_.setIgnoreKeysHeldFromBefore(on);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    SurfaceWidget* client_;
    Controls controls_;
    KeyRouter router_;
    InfoPage page_;
    void closeIfAsked();
};

}  // namespace melvora
