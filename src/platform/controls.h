#pragma once
#include <QString>
#include <map>
#include <span>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "common/controlspec.h"
#include "platform/binding.h"

class QLabel;
class QRect;
class QSize;
class QPixmap;
class QWidget;

namespace melvora {

class KeyWidget;
class SurfaceWidget;

// One line of a surface: lines are drawn by their surface, not widgets.
struct LineRef {
    SurfaceWidget* surface;
    int index;
};

// The widgets of one window, made from its layout tables in drawing order
// (each row lies above the rows before it), found again by the control's name.
// A window finds its controls once, when it is built: a name that is missing,
// or names a control of another kind, throws std::logic_error naming it.
class Controls {
public:
    explicit Controls(SurfaceWidget* client, Zoom zoom = {});

    const Zoom& zoom() const { return zoom_; }

    void build(std::span<const ControlSpec> rows);
    // Where a rectangle of the layout (twips, in `container`; empty: the
    // client area) lies in pixels: mirrored in a window that reads from the
    // right, so that what comes first in the table is met first by the eye.
    QRect rect(const Rect& twips, std::string_view container = {}) const;
    bool mirrored() const { return mirrored_; }

    // Never null.
    QWidget* widget(std::string_view name) const;
    QLabel* label(std::string_view name) const;
    KeyWidget* key(std::string_view name) const;
    SurfaceWidget* surface(std::string_view name) const;  // empty name: the client area
    LineRef line(std::string_view name) const;
    const std::vector<QWidget*>& all() const { return all_; }

private:
    void add(const ControlSpec& row);
    template <class T>
    T* as(std::string_view name, const char* kind) const;
    std::vector<int> columnsIn(const ControlSpec& row) const;
    QPixmap sharpPicture(const QString& file, QWidget* on) const;

    SurfaceWidget* client_;
    Zoom zoom_;
    bool mirrored_ = false;  // a window that reads from the right: every position mirrored
    std::map<std::string, QWidget*, std::less<>> widgets_;
    std::map<std::string, LineRef, std::less<>> lines_;
    std::vector<QWidget*> all_;
};

// The label's font made smaller, a twentieth at a time and to no less than
// three fifths, until its text fits `room`, wrapped as the label wraps it.
void fitText(QLabel* label, QSize room);

// Shows `text` in a label; line breaks come as carriage returns.
void setLabelText(QLabel* label, const std::string& text);

}  // namespace melvora
