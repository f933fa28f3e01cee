#pragma once
#include <QWidget>
#include <functional>

namespace melvora {

// The plain background that covers the screen behind the program's windows.
// It is disabled and never reacts to the pupil; should it ever come forward,
// it brings the program's window back in front of it. Where the window system
// can fill it with its colour (X11), the program never paints it.
class frmSfondo final : public QWidget {
    Q_OBJECT
public:
    frmSfondo();
    std::function<void()> onActivated;

    QPaintEngine* paintEngine() const override;

protected:
    bool event(QEvent* event) override;

private:
    bool serverPaints_ = false;
};

}  // namespace melvora
