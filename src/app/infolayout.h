/*
 * Describes the two information windows as compile-time tables: a WindowSpec for the window
 * itself, and an array of ControlSpec rows for what stands in it. InfoWindow scales the client
 * size with its zoom, builds the rows and then looks up the one named "Command1" to attach the
 * closing action, so each table needs a row of that name.
 */
#pragma once
#include <array>

#include "common/controlspec.h"
#include "common/windowspec.h"

namespace melvora::infolayout {

// The layout tables are laid out to read like the tables they come from.
// clang-format off

inline constexpr WindowSpec istruzioni{"frmIstruFraz1", "ISTRUZIONI", 9030, 7905, colours::pink, true};

// Each rect is left, top, width and height in the same unit as the window's size. The button, for
// example, ends at 7125 + 585 = 7710, inside the client height of 7905.
inline constexpr std::array istruzioniControls{
    ControlSpec{.name = "Label1", .kind = ControlKind::Label, .rect = {420, 240, 7995, 5025},
                .font = {"Arial", 9.75, true}},
    ControlSpec{.name = "Label2", .kind = ControlKind::Label, .rect = {7830, 135, 900, 285}, .text = "VER.1",
                .font = {"MS Sans Serif", 9.75, true}},
    ControlSpec{.name = "Command1", .kind = ControlKind::PushButton, .rect = {3015, 7125, 2700, 585},
                .text = "C h i u d i", .font = {"Arial", 14.25, true}, .backColour = colours::orchid},
};

inline constexpr WindowSpec autore{"frmAutore", "Autore", 9060, 7935, colours::pink};

// Label5 ends at 2370 + 4380 = 6750, which leaves 375 units before the button's top at 7125; a
// taller paragraph has to stay within that gap.
inline constexpr std::array autoreControls{
    ControlSpec{.name = "Label1", .kind = ControlKind::Label, .rect = {195, 225, 4455, 435},
                .text = "Sito dell'autore:", .font = {"Arial", 18, false}},
    ControlSpec{.name = "Label2", .kind = ControlKind::Label, .rect = {165, 570, 6795, 510},
                .font = {"Arial", 18, true}, .textColour = colours::ink},
    ControlSpec{.name = "Label3", .kind = ControlKind::Label, .rect = {225, 1200, 1350, 435}, .text = "Email:",
                .font = {"Arial", 18, false}},
    ControlSpec{.name = "Label4", .kind = ControlKind::Label, .rect = {180, 1650, 5955, 510},
                .font = {"Arial", 18, true}, .textColour = colours::ink},
    ControlSpec{.name = "Label5", .kind = ControlKind::Label, .rect = {210, 2370, 8625, 4380},
                .font = {"Arial", 12, true}, .textColour = colours::red},
    ControlSpec{.name = "Label6", .kind = ControlKind::Label, .rect = {8040, 45, 900, 285}, .text = "VER.1",
                .font = {"MS Sans Serif", 9.75, true}},
    ControlSpec{.name = "Command1", .kind = ControlKind::PushButton, .rect = {2970, 7125, 2700, 555},
                .text = "C h i u d i", .font = {"Arial", 14.25, true}, .backColour = colours::orchid},
};

// clang-format on

}  // namespace melvora::infolayout
