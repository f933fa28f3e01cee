#pragma once
#include <array>
#include <cstddef>
#include <span>

#include "common/geometry.h"
#include "common/palette.h"

namespace melvora {

// The figure's rectangles are typed here once, exactly as they were drawn for
// the program: the small gaps and overlaps between neighbouring tiles (a few
// twips, less than a pixel) are part of the picture and are kept, so nothing
// here is computed from the side of the square.
//
// Each table is written as it reads on paper: one row per tile, one column per
// layout, each cell left, top, width, height in twips.

namespace layout_tables {

// clang-format off
template <std::size_t Tiles, std::size_t Layouts>
using ByTile = std::array<std::array<Rect, Layouts>, Tiles>;

// Two horizontal halves, two vertical halves.
inline constexpr ByTile<2, 2> disegna2{{
    //       Layout 1                  Layout 2
    /* 1 */ {{{700, 1500, 2600, 1300}, {700, 1500, 1300, 2600}}},
    /* 2 */ {{{700, 2800, 2600, 1300}, {2000, 1500, 1300, 2600}}},
}};

// Horizontal strips, vertical strips.
inline constexpr ByTile<3, 2> disegna3{{
    //       Layout 1                 Layout 2
    /* 1 */ {{{700, 1500, 2600, 866}, {700, 1500, 866, 2600}}},
    /* 2 */ {{{700, 2366, 2600, 866}, {1566, 1500, 866, 2600}}},
    /* 3 */ {{{700, 3232, 2600, 866}, {2432, 1500, 866, 2600}}},
}};

// Horizontal strips, vertical strips, 2 x 2 grid numbered row by row.
inline constexpr ByTile<4, 3> disegna4{{
    //       Layout 1                 Layout 2                 Layout 3
    /* 1 */ {{{700, 1500, 2600, 650}, {700, 1500, 650, 2600}, {700, 1500, 1300, 1300}}},
    /* 2 */ {{{700, 2150, 2600, 650}, {1350, 1500, 650, 2600}, {2000, 1500, 1300, 1300}}},
    /* 3 */ {{{700, 2796, 2600, 650}, {2000, 1500, 650, 2600}, {700, 2800, 1300, 1300}}},
    /* 4 */ {{{700, 3440, 2600, 650}, {2640, 1500, 650, 2600}, {2000, 2800, 1300, 1300}}},
}};

// Horizontal strips, vertical strips.
inline constexpr ByTile<5, 2> disegna5{{
    //       Layout 1                 Layout 2
    /* 1 */ {{{700, 1500, 2600, 520}, {700, 1500, 520, 2600}}},
    /* 2 */ {{{700, 2020, 2600, 520}, {1220, 1500, 520, 2600}}},
    /* 3 */ {{{700, 2540, 2600, 520}, {1740, 1500, 520, 2600}}},
    /* 4 */ {{{700, 3060, 2600, 520}, {2260, 1500, 520, 2600}}},
    /* 5 */ {{{700, 3580, 2600, 520}, {2780, 1500, 520, 2600}}},
}};

// Horizontal strips, vertical strips, 3 columns x 2 rows numbered row by row,
// 2 columns x 3 rows numbered column by column.
inline constexpr ByTile<6, 4> disegna6{{
    //       Layout 1                 Layout 2                 Layout 3                 Layout 4
    /* 1 */ {{{700, 1500, 2600, 433}, {700, 1500, 433, 2600}, {700, 1500, 866, 1300}, {700, 1500, 1300, 866}}},
    /* 2 */ {{{700, 1933, 2600, 433}, {1133, 1500, 433, 2600}, {1566, 1500, 866, 1300}, {700, 2366, 1300, 866}}},
    /* 3 */ {{{700, 2366, 2600, 433}, {1566, 1500, 433, 2600}, {2432, 1500, 866, 1300}, {700, 3232, 1300, 866}}},
    /* 4 */ {{{700, 2799, 2600, 433}, {1999, 1500, 433, 2600}, {700, 2800, 866, 1300}, {2000, 1500, 1300, 866}}},
    /* 5 */ {{{700, 3232, 2600, 433}, {2432, 1500, 433, 2600}, {1566, 2800, 866, 1300}, {2000, 2366, 1300, 866}}},
    /* 6 */ {{{700, 3665, 2600, 433}, {2865, 1500, 433, 2600}, {2432, 2800, 866, 1300}, {2000, 3232, 1300, 866}}},
}};

// Horizontal strips, vertical strips.
inline constexpr ByTile<7, 2> disegna7{{
    //       Layout 1                 Layout 2
    /* 1 */ {{{700, 1500, 2600, 371}, {700, 1500, 371, 2600}}},
    /* 2 */ {{{700, 1871, 2600, 371}, {1071, 1500, 371, 2600}}},
    /* 3 */ {{{700, 2242, 2600, 371}, {1442, 1500, 371, 2600}}},
    /* 4 */ {{{700, 2613, 2600, 371}, {1813, 1500, 371, 2600}}},
    /* 5 */ {{{700, 2984, 2600, 371}, {2184, 1500, 371, 2600}}},
    /* 6 */ {{{700, 3355, 2600, 371}, {2555, 1500, 371, 2600}}},
    /* 7 */ {{{700, 3726, 2600, 371}, {2926, 1500, 371, 2600}}},
}};

// Eight parts are never strips: 2 columns x 4 rows numbered column by column,
// 4 columns x 2 rows numbered row by row.
inline constexpr ByTile<8, 2> disegna8{{
    //       Layout 1                  Layout 2
    /* 1 */ {{{700, 1500, 1300, 650}, {700, 1500, 650, 1300}}},
    /* 2 */ {{{700, 2150, 1300, 650}, {1350, 1500, 650, 1300}}},
    /* 3 */ {{{700, 2796, 1300, 650}, {2000, 1500, 650, 1300}}},
    /* 4 */ {{{700, 3440, 1300, 650}, {2640, 1500, 650, 1300}}},
    /* 5 */ {{{2000, 1500, 1300, 650}, {700, 2800, 650, 1300}}},
    /* 6 */ {{{2000, 2150, 1300, 650}, {1350, 2800, 650, 1300}}},
    /* 7 */ {{{2000, 2796, 1300, 650}, {2000, 2800, 650, 1300}}},
    /* 8 */ {{{2000, 3440, 1300, 650}, {2640, 2800, 650, 1300}}},
}};

// Nine parts are never a 3 x 3 grid: horizontal strips, vertical strips.
inline constexpr ByTile<9, 2> disegna9{{
    //       Layout 1                 Layout 2
    /* 1 */ {{{700, 1500, 2600, 290}, {701, 1500, 291, 2600}}},
    /* 2 */ {{{700, 1790, 2600, 290}, {991, 1500, 291, 2600}}},
    /* 3 */ {{{700, 2075, 2600, 290}, {1281, 1500, 291, 2600}}},
    /* 4 */ {{{700, 2360, 2600, 290}, {1561, 1500, 291, 2600}}},
    /* 5 */ {{{700, 2647, 2600, 290}, {1852, 1500, 291, 2600}}},
    /* 6 */ {{{700, 2930, 2600, 290}, {2133, 1500, 291, 2600}}},
    /* 7 */ {{{700, 3215, 2600, 290}, {2422, 1500, 291, 2600}}},
    /* 8 */ {{{700, 3500, 2600, 290}, {2704, 1500, 291, 2600}}},
    /* 9 */ {{{700, 3785, 2600, 290}, {2992, 1500, 293, 2600}}},
}};

// clang-format on

// PosizionaParti takes one layout's rectangles in tile order: the columns of
// a table, laid out one after the other.
template <std::size_t Tiles, std::size_t Layouts>
constexpr std::array<std::array<Rect, Tiles>, Layouts> byLayout(const ByTile<Tiles, Layouts>& table) {
    std::array<std::array<Rect, Tiles>, Layouts> columns{};
    for (std::size_t tile = 0; tile < Tiles; ++tile)
        for (std::size_t layout = 0; layout < Layouts; ++layout) columns[layout][tile] = table[tile][layout];
    return columns;
}

inline constexpr auto columns2 = byLayout(disegna2);
inline constexpr auto columns3 = byLayout(disegna3);
inline constexpr auto columns4 = byLayout(disegna4);
inline constexpr auto columns5 = byLayout(disegna5);
inline constexpr auto columns6 = byLayout(disegna6);
inline constexpr auto columns7 = byLayout(disegna7);
inline constexpr auto columns8 = byLayout(disegna8);
inline constexpr auto columns9 = byLayout(disegna9);

}  // namespace layout_tables

// The square that holds every layout: 700 <= x <= 3300, 1500 <= y <= 4100.
inline constexpr Rect figureSquare{700, 1500, 2600, 2600};

inline constexpr int maxLayouts = 4;

// The layouts one of Disegna2 .. Disegna9 chooses from, numbered 1..count as
// the random draw numbers them.
struct PartsLayouts {
    int parts = 0;
    int count = 0;
    std::array<std::span<const Rect>, maxLayouts> layouts{};

    constexpr std::span<const Rect> layout(int number) const {
        return layouts[static_cast<std::size_t>(number - 1)];
    }
};

namespace layout_tables {
template <std::size_t Tiles, std::size_t Layouts>
constexpr PartsLayouts partsLayoutsOf(const std::array<std::array<Rect, Tiles>, Layouts>& columns) {
    static_assert(Layouts <= maxLayouts);
    PartsLayouts set{static_cast<int>(Tiles), static_cast<int>(Layouts), {}};
    for (std::size_t layout = 0; layout < Layouts; ++layout) set.layouts[layout] = columns[layout];
    return set;
}
}  // namespace layout_tables

inline constexpr int minParts = 2;
inline constexpr int maxParts = 9;

// Indexed by parts - minParts.
inline constexpr std::array<PartsLayouts, maxParts - minParts + 1> partsLayouts{
    layout_tables::partsLayoutsOf(layout_tables::columns2),
    layout_tables::partsLayoutsOf(layout_tables::columns3),
    layout_tables::partsLayoutsOf(layout_tables::columns4),
    layout_tables::partsLayoutsOf(layout_tables::columns5),
    layout_tables::partsLayoutsOf(layout_tables::columns6),
    layout_tables::partsLayoutsOf(layout_tables::columns7),
    layout_tables::partsLayoutsOf(layout_tables::columns8),
    layout_tables::partsLayoutsOf(layout_tables::columns9),
};

// The layouts of a number of parts from minParts to maxParts.
constexpr const PartsLayouts& layoutsOfParts(int parts) {
    return partsLayouts[static_cast<std::size_t>(parts - minParts)];
}

}  // namespace melvora
