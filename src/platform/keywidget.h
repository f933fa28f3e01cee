#pragma once
#include <QColor>
#include <QString>
#include <QWidget>
#include <functional>

namespace melvora {

// A key drawn as the program's keys look: a push button or a graphical
// option key in its back colour, raised, or sunken while pressed. It only
// handles its looks and reports the mouse; the logic decides everything else,
// the focus included.
class KeyWidget : public QWidget {
    Q_OBJECT
public:
    KeyWidget(QWidget* parent, QString caption, QColor back, QColor text, QFont font, double zoom = 1.0);

    void setFace(bool enabled, bool pressed, QColor back);
    void setFocusLook(bool focused);
    // Whether the key can be used now: its own flag, and the frames around it.
    // A key in a disabled frame keeps its look but tells screen readers.
    void setUsable(bool usable);
    bool usable() const { return usable_; }
    bool lookEnabled() const { return enabled_; }
    bool lookPressed() const { return pressed_; }
    bool lookFocused() const { return focused_; }
    QColor back() const { return back_; }
    QString caption() const { return caption_; }
    // A key whose caption changes with the window's data (a pupil's name).
    void setCaption(const QString& caption);

    std::function<void()> onPress;               // a mouse button went down on the key
    std::function<void(bool inside)> onRelease;  // and came up, on the key or elsewhere

    // How far the pointer's rest on the key has come, 0 to 1: a dark bar fills
    // the foot of the key from left to right.
    void setDwellFill(double fraction);
    double dwellFill() const { return dwellFill_; }

    // What a mouse click on the key does, for assistive software that presses
    // it: nothing while the key cannot be used or a modal window lies over it.
    void click();

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    // The focus look is the logic's (setFocusLook): gaining or losing Qt's
    // focus alone changes no pixel, so it repaints nothing.
    void focusInEvent(QFocusEvent*) override {}
    void focusOutEvent(QFocusEvent*) override {}

private:
    QFont fittedFont(const QRect& room, int flags) const;

    QString caption_;
    bool merged_ = false;  // the caption's font takes letters from other fonts
    double zoom_;
    QColor back_;
    QColor text_;
    bool enabled_ = true;
    bool usable_ = true;
    bool pressed_ = false;
    bool focused_ = false;
    bool mouseDown_ = false;
    double dwellFill_ = 0;
};

// Where and in what colour a dwell's fill is drawn on a key of this rectangle:
// the program's dark ink, at least 7:1 against every key face.
QRect dwellFillRect(const QRect& key, double fraction);
QColor dwellFillColour();

}  // namespace melvora
