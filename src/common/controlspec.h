#pragma once
#include <span>
#include <string_view>

#include "common/geometry.h"
#include "common/palette.h"

namespace melvora {

// One row of a window's layout table. Positions are in twips relative to the
// container (the window's client area when container is empty).
enum class ControlKind {
    Label,         // text; opaque or transparent
    PushButton,    // coloured push button
    OptionKey,     // graphical option button: a keypad or help key
    Frame,         // frame, with or without caption and border
    Line,          // straight line, from/to, lineWidth pixels thick
    RoundedShape,  // filled rounded rectangle with a solid border
    Image,         // picture with a single-line border
};

enum class Align { Left, Centre };

enum class LineEnds { Flat, Square };

struct Font {
    std::string_view family = "Arial";
    double points = 9.75;
    bool bold = false;
};

struct ControlSpec {
    std::string_view name{};  // the control's name, "Command1(0)" for an array element
    ControlKind kind = ControlKind::Label;
    std::string_view container{};  // name of the frame that holds it; empty: the window
    Rect rect{};                   // every kind but Line
    Point from{};                  // Line only
    Point to{};                    // Line only
    std::string_view text{};       // caption; for a Frame, empty means no caption
    Font font{};
    Colour textColour = colours::systemButtonText;
    Colour backColour = colours::systemButtonFace;  // fill colour for shapes, line colour for lines
    bool opaque = false;                            // labels: opaque or transparent
    Align align = Align::Left;                      // labels; button captions are always centred
    bool border = false;                            // frames: standard border; images: single-line border
    int lineWidth = 1;                              // lines and shape borders, in pixels
    std::string_view tooltip{};
    bool visible = true;
    std::string_view description{};  // for screen readers: what a symbol key does; a picture's name
    LineEnds ends = LineEnds::Flat;  // lines: cut flat at their ends, or square to close a corner
    std::span<const int> columns{};  // labels: each word of the text centred on one of these x (twips)
};

}  // namespace melvora
