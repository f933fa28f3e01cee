// What of the figure's square a layout leaves uncovered, for the layout
// tables of both exercises.
#pragma once
#include <set>
#include <span>
#include <string>
#include <vector>

#include "common/geometry.h"
#include "figure/partslayouts.h"

namespace melvora {

// Together a layout's tiles cover the square: whatever of it no tile covers
// is a sliver thinner than two pixels, one of the gaps the drawing leaves at
// an edge (the widest, 25 twips, under the last band of nine); a missing,
// shrunken or misplaced tile leaves more.
// The square is cut along every tile edge into cells, and each cell no tile
// covers is measured together with the uncovered cells next to it in its row
// and in its column.
inline std::vector<std::string> holesInSquare(std::span<const Rect> rects) {
    constexpr int sliver = 2 * twipsPerPixel;
    std::set<int> xs{figureSquare.left, figureSquare.right()}, ys{figureSquare.top, figureSquare.bottom()};
    for (const Rect& r : rects) {
        xs.insert({r.left, r.right()});
        ys.insert({r.top, r.bottom()});
    }
    const std::vector<int> x(xs.begin(), xs.end()), y(ys.begin(), ys.end());
    const std::size_t columns = x.size() - 1, rows = y.size() - 1;
    std::vector<std::vector<bool>> open(rows, std::vector<bool>(columns, false));
    for (std::size_t j = 0; j < rows; ++j)
        for (std::size_t i = 0; i < columns; ++i) {
            const bool inSquare = x[i] >= figureSquare.left && x[i + 1] <= figureSquare.right() &&
                                  y[j] >= figureSquare.top && y[j + 1] <= figureSquare.bottom();
            bool covered = false;
            for (const Rect& r : rects)
                covered = covered || (r.left <= x[i] && x[i + 1] <= r.right() && r.top <= y[j] &&
                                      y[j + 1] <= r.bottom());
            open[j][i] = inSquare && !covered;
        }
    std::vector<std::string> holes;
    for (std::size_t j = 0; j < rows; ++j)
        for (std::size_t i = 0; i < columns; ++i) {
            if (!open[j][i]) continue;
            std::size_t left = i, right = i, top = j, bottom = j;
            while (left > 0 && open[j][left - 1]) --left;
            while (right + 1 < columns && open[j][right + 1]) ++right;
            while (top > 0 && open[top - 1][i]) --top;
            while (bottom + 1 < rows && open[bottom + 1][i]) ++bottom;
            const int wide = x[right + 1] - x[left], high = y[bottom + 1] - y[top];
            if (wide >= sliver && high >= sliver)
                holes.push_back(std::to_string(wide) + " x " + std::to_string(high) + " twips at " +
                                std::to_string(x[i]) + ", " + std::to_string(y[j]));
        }
    return holes;
}

}  // namespace melvora
