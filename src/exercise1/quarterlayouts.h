#pragma once
#include <array>
#include <cstddef>
#include <span>
#include <string_view>

#include "common/palette.h"
#include "figure/partslayouts.h"

namespace melvora {

// Exercise 1's question: how the square is cut in quarters, the colours, and
// which quarters are coloured.

// clang-format off

// Exercise 1's quarters: four horizontal bands, four vertical bands, 2 x 2
// grid numbered row by row. The third band of layout 1 starts at 2790, not at
// 2796 as in disegna4: the two figures were drawn apart and are kept apart.
inline constexpr layout_tables::ByTile<4, 3> quarti{{
    //       Layout 1                 Layout 2                 Layout 3
    /* 1 */ {{{700, 1500, 2600, 650}, {700, 1500, 650, 2600}, {700, 1500, 1300, 1300}}},
    /* 2 */ {{{700, 2150, 2600, 650}, {1350, 1500, 650, 2600}, {2000, 1500, 1300, 1300}}},
    /* 3 */ {{{700, 2790, 2600, 650}, {2000, 1500, 650, 2600}, {700, 2800, 1300, 1300}}},
    /* 4 */ {{{700, 3440, 2600, 650}, {2640, 1500, 650, 2600}, {2000, 2800, 1300, 1300}}},
}};
// clang-format on

inline constexpr auto quarterColumns = layout_tables::byLayout(quarti);

// Exercise 1's three ways of cutting the square in quarters.
inline constexpr PartsLayouts quarterLayouts = layout_tables::partsLayoutsOf(quarterColumns);

// One colour per question of exercise 1, numbered as the draw numbers them.
inline constexpr std::array<Colour, 5> quarterColours{
    colours::green,    // 1
    colours::yellow,   // 2
    colours::red,      // 3
    colours::cyan,     // 4
    colours::magenta,  // 5
};

// Which quarters a question colours, in the order they are coloured, and the
// answer the pupil must write. Unused places are 0, which is no tile.
struct QuarterPattern {
    std::array<int, 3> tiles{};
    std::string_view rispostaAttesa;

    constexpr std::span<const int> colouredTiles() const {
        std::size_t n = 0;
        while (n < tiles.size() && tiles[n] != 0) ++n;
        return std::span<const int>(tiles).first(n);
    }
};

// Pattern 10 has no pair of its own: all six pairs of quarters already have
// a pattern, so it repeats one of them, and which one changes nothing the
// pupil is asked or judged on (the check compares the answer text "2/4"
// only). It repeats pattern 6, tiles 1 and 3: two quarters that are not
// side by side in the bands, so the pupil has to count the parts rather than
// see a half at a glance; in the grid they are the left column, a plain half.
inline constexpr int patternRepeatedByPattern10 = 6;

// Tiles 1, 3 and 4 are never coloured together: only three patterns colour
// three quarters, and none colours all four or none.
// clang-format off
inline constexpr std::array<QuarterPattern, 14> quarterPatterns{{
    {{1}, "1/4"},        // 1
    {{2}, "1/4"},        // 2
    {{3}, "1/4"},        // 3
    {{4}, "1/4"},        // 4
    {{1, 2}, "2/4"},     // 5
    {{1, 3}, "2/4"},     // 6
    {{1, 4}, "2/4"},     // 7
    {{2, 3}, "2/4"},     // 8
    {{2, 4}, "2/4"},     // 9
    {{1, 3}, "2/4"},     // 10: the same pair as pattern 6, see above
    {{3, 4}, "2/4"},     // 11
    {{1, 2, 3}, "3/4"},  // 12
    {{1, 2, 4}, "3/4"},  // 13
    {{2, 3, 4}, "3/4"},  // 14
}};
// clang-format on

}  // namespace melvora
