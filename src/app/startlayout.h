#pragma once
#include <array>

#include "common/controlspec.h"
#include "common/windowspec.h"

namespace melvora::startlayout {

// The layout tables are laid out to read like the tables they come from.
// clang-format off

inline constexpr WindowSpec window{"frmInizio", "FRAZIONI DI QUANTITA' CONTINUE", 11910, 8340, colours::lightCyan};

// Drawn in this order, from the bottom up: each blue rectangle shows as a
// shadow along the right and bottom edges of the light one laid on it.
inline constexpr std::array controls{
    ControlSpec{.name = "frmTitolo", .kind = ControlKind::Frame, .rect = {30, 240, 11745, 2295},
                .backColour = colours::lightCyan},
    ControlSpec{.name = "Shape4", .kind = ControlKind::RoundedShape, .container = "frmTitolo",
                .rect = {8745, 90, 2985, 1935}, .backColour = colours::blue},
    ControlSpec{.name = "Shape1", .kind = ControlKind::RoundedShape, .container = "frmTitolo",
                .rect = {135, 90, 8535, 1935}, .backColour = colours::blue, .lineWidth = 2},
    ControlSpec{.name = "Shape2", .kind = ControlKind::RoundedShape, .container = "frmTitolo",
                .rect = {90, 105, 8520, 1875}, .backColour = colours::lightCyan},
    ControlSpec{.name = "Label4", .kind = ControlKind::Label, .container = "frmTitolo",
                .rect = {120, 375, 8445, 780}, .text = "MELVORA.1", .font = {"Arial", 26.25, true},
                .textColour = colours::ink, .backColour = colours::lightCyan, .opaque = true, .align = Align::Centre},
    ControlSpec{.name = "Shape3", .kind = ControlKind::RoundedShape, .container = "frmTitolo",
                .rect = {8745, 105, 2880, 1875}, .backColour = colours::lightCyan},
    ControlSpec{.name = "Label7", .kind = ControlKind::Label, .container = "frmTitolo",
                .rect = {8970, 1530, 2520, 375}, .text = "Esercitazione", .font = {"Arial", 15.75, true},
                .textColour = colours::ink},
    ControlSpec{.name = "Label1", .kind = ControlKind::Label, .container = "frmTitolo",
                .rect = {8955, 255, 2295, 1140}, .font = {"Arial", 12, true}, .textColour = colours::ink,
                .align = Align::Left},
    ControlSpec{.name = "Label6", .kind = ControlKind::Label, .container = "frmTitolo",
                .rect = {0, 1125, 7755, 405}, .text = "FRAZIONI  DI  QUANTITA'   CONTINUE",
                .font = {"Arial", 12, true}, .textColour = colours::ink, .align = Align::Centre},
    ControlSpec{.name = "Image1", .kind = ControlKind::Image, .rect = {360, 2820, 4545, 3810},
                .text = "illustrazione.png", .border = true,
                .description = "Illustrazione: un rettangolo diviso in 5 parti, 2 colorate di rosso, e la frazione due quinti"},
    ControlSpec{.name = "Frame1", .kind = ControlKind::Frame, .rect = {5115, 3765, 6210, 2655},
                .backColour = colours::lightCyan},
    ControlSpec{.name = "Command1(0)", .kind = ControlKind::PushButton, .container = "Frame1",
                .rect = {-30, 60, 5910, 795}, .text = "SCRIVERE IL VALORE DELLE PARTI COLORATE",
                .font = {"Arial", 9.75, true}, .backColour = colours::paleYellow},
    ControlSpec{.name = "Command1(1)", .kind = ControlKind::PushButton, .container = "Frame1",
                .rect = {-30, 960, 5910, 795}, .text = "COSTRUIRE LA  RAPPRESENTAZIONE  GRAFICA",
                .font = {"Arial", 9.75, true}, .backColour = colours::paleYellow},
    ControlSpec{.name = "Command1(2)", .kind = ControlKind::PushButton, .container = "Frame1",
                .rect = {-15, 1860, 5910, 795}, .text = "E S C I ", .font = {"Arial", 9.75, true},
                .backColour = colours::paleYellow},
    ControlSpec{.name = "Label3", .kind = ControlKind::Label, .rect = {270, 7365, 11265, 495},
                .font = {"Arial", 18, true}, .textColour = colours::black, .backColour = colours::paleCyan,
                .opaque = true},
    ControlSpec{.name = "Label5", .kind = ControlKind::Label, .rect = {7350, 7380, 4155, 465},
                .font = {"Arial", 18, true}, .textColour = colours::darkRed, .backColour = colours::paleCyan,
                .opaque = true},
};

// clang-format on

}  // namespace melvora::startlayout
