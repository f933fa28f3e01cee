#pragma once
#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "common/controlspec.h"
#include "common/windowspec.h"

namespace melvora::screenlayout {

// The layout tables are laid out to read like the tables they come from.
// clang-format off

// The help panel's question.
inline constexpr std::string_view helpQuestion = "Ti aiuto ?";

// What the two exercise windows do not share.
struct Variant {
    WindowSpec window;
    std::string_view label1;
    std::string_view label10;
    std::string_view lblRisultato1;
    Rect frmElaborazione;
    Point fraAiuto;
    Colour lblAiutoBack;
    int outlineWidth;                   // pixels
    std::array<Point, 8> outlineLines;  // Line6..Line9: from, to
};

inline constexpr Variant exercise1{
    .window = {"frmOperativo1", "Frazioni di quantit\u00e0 continue 1", 11880, 8610, colours::systemButtonFace,
               true},
    .label1 = "  Oggetto:      LE FRAZIONI DI QUANTITA' CONTINUE",
    .label10 = "  Compito:     SCRIVI IL VALORE DELLE PARTI COLORATE",
    .lblRisultato1 = "?",
    .frmElaborazione = {90, 6690, 4215, 1695},
    .fraAiuto = {4500, 6720},
    .lblAiutoBack = colours::paleYellow,
    .outlineWidth = 5,
    .outlineLines = {{{690, 1470}, {3285, 1470},
                      {660, 1470}, {660, 4080},
                      {690, 4095}, {3285, 4095},
                      {3315, 1470}, {3315, 4095}}},
};

inline constexpr Variant exercise2{
    .window = {"frmOperativo2", "Frazioni di quantit\u00e0 continue 2", 11880, 8610, colours::lightCyan, false},
    .label1 = "   Oggetto:   LE FRAZIONI DI QUANTITA' CONTINUE",
    .label10 = "   Compito:  COSTRUISCI LA RAPPRESENTAZIONE GRAFICA",
    .lblRisultato1 = "",
    .frmElaborazione = {105, 6810, 4425, 1695},
    .fraAiuto = {4575, 6795},
    .lblAiutoBack = colours::paleCyan,
    .outlineWidth = 8,
    // The bottom edge falls by 15 twips from left to right.
    .outlineLines = {{{645, 1470}, {3315, 1470},
                      {660, 1485}, {660, 4095},
                      {645, 4110}, {3285, 4125},
                      {3315, 1485}, {3315, 4110}}},
};

// The common screen of an exercise window, in drawing order from the bottom
// up: the window's own labels and lines, then the score panel, then the help
// panel above it. The keypad follows in each exercise's own table.
std::vector<ControlSpec> controls(const Variant& variant);
// A text of the help panel, as both exercise windows show it.
std::string helpText(std::string_view name);

// The square with its outline: the box that holds the four outline lines.
Rect squareBounds(const Variant& variant);

// clang-format on

}  // namespace melvora::screenlayout
