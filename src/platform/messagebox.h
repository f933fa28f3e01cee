#pragma once
#include <QPushButton>
#include <memory>

class QMessageBox;

namespace melvora {

// A push button of the window system's own look, with the program's focus
// ring over it while it has the focus.
class RingButton final : public QPushButton {
    Q_OBJECT
public:
    using QPushButton::QPushButton;

protected:
    void paintEvent(QPaintEvent* event) override;
};

// The standard message box with the information icon and one OK button,
// ready to run. For a pupil with one switch (`oneSwitch`), SPACE and ENTER
// both press OK as they go down, as the switch acts everywhere else; a key
// already held when the box opened (the switch that brought it) does nothing
// in it, neither its repeats nor its release.
std::unique_ptr<QMessageBox> informationBox(QWidget* parent, const QString& title, const QString& text,
                                            bool oneSwitch = false);

}  // namespace melvora
