#pragma once
#include <QString>
#include <map>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "common/controlspec.h"

class QLabel;
class QWidget;

namespace melvora {

class KeyWidget;
class SurfaceWidget;

// The widgets of one window, made from its layout tables in drawing order
// (each row lies above the rows before it), found again by the control's name.
class Controls {
public:
    explicit Controls(SurfaceWidget* client);

    void build(std::span<const ControlSpec> rows);

    QWidget* widget(std::string_view name) const;
    QLabel* label(std::string_view name) const;
    KeyWidget* key(std::string_view name) const;
    SurfaceWidget* surface(std::string_view name) const;  // empty name: the client area
    std::pair<SurfaceWidget*, int> line(std::string_view name) const;
    const std::vector<QWidget*>& all() const { return all_; }

    void setLineVisible(std::string_view name, bool visible);

private:
    void add(const ControlSpec& row);

    SurfaceWidget* client_;
    std::map<std::string, QWidget*, std::less<>> widgets_;
    std::map<std::string, std::pair<SurfaceWidget*, int>, std::less<>> lines_;
    std::vector<QWidget*> all_;
};

// Shows `text` in a label; line breaks come as carriage returns.
void setLabelText(QLabel* label, const std::string& text);

}  // namespace melvora
