#pragma once
#include <array>

#include "common/controlspec.h"
#include "common/windowspec.h"

namespace melvora::chiseilayout {

// The layout tables are laid out to read like the tables they come from.
// clang-format off

inline constexpr WindowSpec window{"frmChiSei", "Chi sei?", 9000, 6900, colours::lightCyan};

// Eight names in two columns, read across as a page is, then "Altri nomi"
// and the page it shows.
inline constexpr std::array controls{
    ControlSpec{.name = "lblChiSei", .kind = ControlKind::Label, .rect = {0, 240, 9000, 600}, .text = "Chi sei?",
                .font = {"Arial", 18, true}, .textColour = colours::ink, .align = Align::Centre},
    ControlSpec{.name = "Nome(0)", .kind = ControlKind::PushButton, .rect = {360, 1080, 3960, 900},
                .font = {"Arial", 12, true}, .backColour = colours::paleYellow},
    ControlSpec{.name = "Nome(1)", .kind = ControlKind::PushButton, .rect = {4680, 1080, 3960, 900},
                .font = {"Arial", 12, true}, .backColour = colours::paleYellow},
    ControlSpec{.name = "Nome(2)", .kind = ControlKind::PushButton, .rect = {360, 2130, 3960, 900},
                .font = {"Arial", 12, true}, .backColour = colours::paleYellow},
    ControlSpec{.name = "Nome(3)", .kind = ControlKind::PushButton, .rect = {4680, 2130, 3960, 900},
                .font = {"Arial", 12, true}, .backColour = colours::paleYellow},
    ControlSpec{.name = "Nome(4)", .kind = ControlKind::PushButton, .rect = {360, 3180, 3960, 900},
                .font = {"Arial", 12, true}, .backColour = colours::paleYellow},
    ControlSpec{.name = "Nome(5)", .kind = ControlKind::PushButton, .rect = {4680, 3180, 3960, 900},
                .font = {"Arial", 12, true}, .backColour = colours::paleYellow},
    ControlSpec{.name = "Nome(6)", .kind = ControlKind::PushButton, .rect = {360, 4230, 3960, 900},
                .font = {"Arial", 12, true}, .backColour = colours::paleYellow},
    ControlSpec{.name = "Nome(7)", .kind = ControlKind::PushButton, .rect = {4680, 4230, 3960, 900},
                .font = {"Arial", 12, true}, .backColour = colours::paleYellow},
    ControlSpec{.name = "cmdAltriNomi", .kind = ControlKind::PushButton, .rect = {2520, 5580, 3960, 795},
                .text = "Altri nomi", .font = {"Arial", 12, true}, .backColour = colours::paleCyan},
    ControlSpec{.name = "lblPagina", .kind = ControlKind::Label, .rect = {6600, 5790, 2280, 400},
                .font = {"Arial", 9.75, true}, .textColour = colours::ink, .align = Align::Centre},
};

// clang-format on

}  // namespace melvora::chiseilayout
