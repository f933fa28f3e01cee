#pragma once
#include <QWidget>
#include <functional>

#include "common/windowspec.h"
#include "platform/controls.h"
#include "platform/keyrouter.h"

class QMenuBar;

namespace melvora {

class SurfaceWidget;

// A top-level window of the program: a client area of the table's size, a
// close box only, centred on the screen and put back there if it is moved.
// Key events of the window and all its controls go through one KeyRouter.
class TopWindow : public QWidget {
    Q_OBJECT
public:
    explicit TopWindow(const WindowSpec& window, bool withMenuBar = false, QWidget* parent = nullptr);

    SurfaceWidget* client() const { return client_; }
    QMenuBar* menuBar() const { return menuBar_; }
    Controls& controls() { return controls_; }
    KeyRouter& keys() { return router_; }

    // Routes the keys of every control built so far through the router.
    void watchKeys();
    // Tab and Shift+Tab, when the window moves its focus itself.
    std::function<void(bool backwards)> onTab;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    // A key event the window takes before the router (the start window's Tab).
    virtual bool preRoute(QEvent*) { return false; }

private:
    bool tabbed(QEvent* event);
    SurfaceWidget* client_;
    QMenuBar* menuBar_ = nullptr;
    Controls controls_;
    KeyRouter router_;
};

}  // namespace melvora
