#pragma once
#include <QFont>
#include <QPushButton>
#include <QRect>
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
// ready to run: its text in `font`, and, where `keepClear` (global
// coordinates) is not empty, placed on the screen so that it covers none
// of it. For a pupil with one switch (`oneSwitch`), SPACE and ENTER
// both press OK as they go down, as the switch acts everywhere else; a key
// already held when the box opened (the switch that brought it) does nothing
// in it, neither its repeats nor its release.
std::unique_ptr<QMessageBox> informationBox(QWidget* parent, const QString& title, const QString& text,
                                            const QFont& font = QFont(), const QRect& keepClear = QRect(),
                                            bool oneSwitch = false);

// Where a window of `size` (its frame's margins included) goes: the first
// of a few places around `preferred` (centred on it, then below and beside
// `keepClear`) that lies on `screen` and clear of `keepClear`; the place
// centred on `preferred` when none does.
QPoint placeClearOf(const QSize& size, const QRect& preferred, const QRect& keepClear, const QRect& screen);

}  // namespace melvora
