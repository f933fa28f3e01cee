/*
 * Checks the layout tables for two to nine parts and the figure that shows them on its nine tiles.
 * The table tests measure the rectangles against the square directly. The others build a Figura on
 * a manual clock and a scripted random source, so that a chosen draw leads to a known layout, and
 * then look at the tiles' place, visibility and colour. Tiles and layouts are numbered from 1,
 * while the arrays copied for comparison start at 0. Drawing does not hide an earlier figure, so a
 * caller who wants it gone hides it first.
 */
#include "figure/figura.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstddef>
#include <ostream>
#include <set>
#include <string>
#include <tuple>
#include <vector>

#include "fakes/fakeclockrandom.h"
#include "figure/partslayouts.h"
#include "figure/squareholes.h"

namespace melvora {

// Readable failures for the figure's values.
static void PrintTo(const Rect& r, std::ostream* os) {
    *os << "{" << r.left << ", " << r.top << ", " << r.width << ", " << r.height << "}";
}
static void PrintTo(const Parte& p, std::ostream* os) {
    // The colour goes out in hex; std::hex stays set on a stream, so std::dec must follow before
    // the role and whatever is printed next.
    PrintTo(p.rect, os);
    *os << (p.visible ? " visible" : " hidden") << " colour " << std::hex << p.colour.rgb << std::dec
        << " role " << static_cast<int>(p.colour.role);
}

namespace {

constexpr Rect templateRect{2280, 7005, 1830, 660};  // frmOperativo2's pic10(0)
constexpr Colour blue = Colour::fromRgb(0x0000FF);

// Touching an edge of the square counts as inside; a rectangle without width or height does not.
bool insideSquare(const Rect& r) {
    return r.width > 0 && r.height > 0 && r.left >= figureSquare.left && r.right() <= figureSquare.right() &&
           r.top >= figureSquare.top && r.bottom() <= figureSquare.bottom();
}

// A draw well inside layout `layout`'s share of [0, 1).
double drawFor(int layout, int count) {
    // Layout 2 of 3 gives (2 - 0.5) / 3 = 0.5, the middle of its share from 1/3 to 2/3, so
    // rounding cannot tip the draw into a neighbour.
    return (layout - 0.5) / count;
}

// std::span has no operator==, so the rectangles are copied into a vector that can be compared
// with firstRects.
std::vector<Rect> rectsOf(std::span<const Rect> rects) {
    return {rects.begin(), rects.end()};
}

// GoogleTest builds this fixture anew for each test, so a test starts with tiles that no other has
// drawn on.
class FiguraTest : public ::testing::Test {
protected:
    ManualClock clock{36000.25f};
    ScriptedRandom random;
    // The figure's constructor is handed the tiles, the clock and the random source. Members are
    // built in the order they are declared, so these three must stay above it.
    Figura::Tiles tiles;
    Figura figura{tiles, templateRect, clock, random};

    // The draw has to be scripted before DisegnaParti asks for it. Nothing is hidden here: tiles
    // beyond `parts` keep what they showed.
    void disegna(int parts, double r) {
        random.script({r});
        figura.DisegnaParti(parts);
    }

    // Reads places only, whether or not the tiles are visible.
    std::vector<Rect> firstRects(int parts) const {
        std::vector<Rect> rects;
        for (int k = 1; k <= parts; ++k) rects.push_back(figura.tile(k).rect);
        return rects;
    }

    // Nine visible tiles, all coloured: whatever a layout leaves behind shows.
    void dirty() {
        disegna(9, 0.0);
        // Colouring comes after the drawing, which paints the tiles white.
        for (int k = 1; k <= Figura::tileCount; ++k) figura.Colora(k, blue);
    }
};

TEST(LayoutTables, EveryRectangleLiesInsideTheSquare) {
    for (const PartsLayouts& set : partsLayouts) {
        for (int layout = 1; layout <= set.count; ++layout) {
            // A layout of the wrong length ends the test at once, since the tests below pair tiles
            // 1 to `parts` with its rectangles one for one.
            ASSERT_EQ(set.layout(layout).size(), static_cast<std::size_t>(set.parts));
            for (const Rect& r : set.layout(layout))
                EXPECT_TRUE(insideSquare(r)) << set.parts << " parts, layout " << layout;
        }
    }
}

TEST(LayoutTables, EveryLayoutCoversTheSquareButForSliversAtItsEdges) {
    using Holes = std::vector<std::string>;
    // Comparing with an empty list, rather than asking for a size of zero, makes a failure print
    // each hole's size and place.
    for (const PartsLayouts& set : partsLayouts)
        for (int layout = 1; layout <= set.count; ++layout)
            EXPECT_EQ(holesInSquare(set.layout(layout)), Holes{}) << set.parts << " parts, layout " << layout;
    // The measure itself: a tile taken out of a layout leaves its hole.
    const auto halves = partsLayouts[0].layout(1);
    // Without this, a measure that never found a hole would pass the loop above. One half alone
    // leaves the other as a single open area.
    EXPECT_EQ(holesInSquare(halves.first(1)).size(), 1u);
}

TEST_F(FiguraTest, TilesStartHiddenAtTheTemplateInTheWindowColour) {
    for (const Parte& parte : figura.tiles())
        EXPECT_EQ(parte, (Parte{templateRect, false, colours::systemWindow}));
}

// Every layout of every number of parts, reached through DisegnaParti as
// exercise 2 reaches it, over a figure that had nine coloured tiles.
TEST_F(FiguraTest, EachLayoutShowsExactlyItsTilesAllWhite) {
    for (int parts = minParts; parts <= maxParts; ++parts) {
        const PartsLayouts& set = layoutsOfParts(parts);
        for (int layout = 1; layout <= set.count; ++layout) {
            SCOPED_TRACE(::testing::Message() << parts << " parts, layout " << layout);
            dirty();
            figura.NascondiParti();
            // Read after dirty(), whose own drawing seeds the random source too.
            const int seedsBefore = random.seeds();
            disegna(parts, drawFor(layout, set.count));

            // Each drawing seeds once, from the clock's time at that moment.
            EXPECT_EQ(random.seeds(), seedsBefore + 1);
            EXPECT_EQ(random.lastSeed(), clock.timeOfDay());
            EXPECT_EQ(firstRects(parts), rectsOf(set.layout(layout)));
            // The loop runs over all nine tiles, not just the shown ones: those left hidden must
            // have lost their blue as well.
            for (int k = 1; k <= Figura::tileCount; ++k) {
                EXPECT_EQ(figura.tile(k).visible, k <= parts) << "tile " << k;
                EXPECT_EQ(figura.tile(k).colour, colours::white) << "tile " << k;
            }
        }
    }
}

TEST_F(FiguraTest, DrawsAtTheEndsOfTheRangeGiveTheFirstAndLastLayouts) {
    // The largest double below 1, the highest draw the range [0, 1) allows.
    const double justBelowOne = std::nextafter(1.0, 0.0);
    for (int parts = minParts; parts <= maxParts; ++parts) {
        const PartsLayouts& set = layoutsOfParts(parts);
        // The 0.5 row uses integer division: with 2 layouts it expects 2 / 2 + 1 = 2 and with 4 it
        // expects 3, each the share that begins at 0.5. With 3 it expects 3 / 2 + 1 = 2, whose
        // share has 0.5 in its middle.
        const struct {
            double r;
            int layout;
        } cases[] = {
            {0.0, 1},
            {0.5, set.count / 2 + 1},  // a share's lower end belongs to it
            {justBelowOne, set.count},
            {1.0, set.count},  // out of contract: held at the last layout
            {-0.25, 1},        // out of contract: held at the first layout
        };
        for (const auto& c : cases) {
            disegna(parts, c.r);
            EXPECT_EQ(firstRects(parts), rectsOf(set.layout(c.layout))) << parts << " parts, r = " << c.r;
        }
    }
}

TEST_F(FiguraTest, SixPartsHaveFourPicturesFourPartsThreeTheOthersTwo) {
    for (int parts = minParts; parts <= maxParts; ++parts) {
        // Tuples bring the ordering std::set needs, and the set keeps one copy of each different
        // picture.
        std::set<std::vector<std::tuple<int, int, int, int>>> pictures;
        // A thousand even steps through [0, 1) land in the share of every layout many times over.
        for (int i = 0; i < 1000; ++i) {
            disegna(parts, i / 1000.0);
            std::vector<std::tuple<int, int, int, int>> picture;
            for (const Rect& r : firstRects(parts)) picture.emplace_back(r.left, r.top, r.width, r.height);
            pictures.insert(picture);
        }
        // The numbers are written out instead of taken from set.count, so a layout dropped from a
        // table, or entered twice, is noticed.
        const std::size_t expected = parts == 6 ? 4 : parts == 4 ? 3 : 2;
        EXPECT_EQ(pictures.size(), expected) << parts << " parts";
    }
}

enum class Shape { HorizontalStrips, VerticalStrips, RowByRow, ColumnByColumn, Other };

// Strips are sorted out before grids because they would pass as grids: in horizontal strips the
// top always grows, and in vertical ones the top stays while the left grows, and both satisfy the
// row by row test.
Shape shapeOf(const std::vector<Rect>& tiles) {
    // Tests each tile against the next. Writing i + 1 < size, not i < size - 1, keeps an empty
    // list from wrapping round; with fewer than two tiles the answer is true.
    auto all = [&](auto pred) {
        for (std::size_t i = 0; i + 1 < tiles.size(); ++i)
            if (!pred(tiles[i], tiles[i + 1])) return false;
        return true;
    };
    auto fullWidth = [](const Rect& r) { return r.width == figureSquare.width; };
    auto fullHeight = [](const Rect& r) { return r.height == figureSquare.height; };
    auto below = [](const Rect& a, const Rect& b) { return b.top > a.top; };
    auto rightOf = [](const Rect& a, const Rect& b) { return b.left > a.left; };
    bool allFullWidth = true, allFullHeight = true;
    for (const Rect& r : tiles) {
        allFullWidth = allFullWidth && fullWidth(r);
        allFullHeight = allFullHeight && fullHeight(r);
    }
    if (allFullWidth) return all(below) ? Shape::HorizontalStrips : Shape::Other;
    if (allFullHeight) return all(rightOf) ? Shape::VerticalStrips : Shape::Other;
    // Reading order: along the row, then down to the start of the next row.
    if (all([](const Rect& a, const Rect& b) { return b.top == a.top ? b.left > a.left : b.top > a.top; }))
        return Shape::RowByRow;
    // The same rule with the axes swapped. A 2 x 2 grid numbered down its columns goes back up
    // from tile 2 to tile 3, so it fails the row test and is recognised here.
    if (all([](const Rect& a, const Rect& b) { return b.left == a.left ? b.top > a.top : b.left > a.left; }))
        return Shape::ColumnByColumn;
    return Shape::Other;
}

// Colouring tiles 1..n must colour the top bands, the left bands, or the
// first cells in reading order: that holds when each tile follows the one
// before it. Any grid not listed here, such as a 3 x 3 grid of nine parts,
// or strips of eight parts, fails.
TEST_F(FiguraTest, TilesAreNumberedFromTheTopFromTheLeftOrInReadingOrder) {
    // The exceptions to the rule below that layout 1 is horizontal strips and any later one
    // vertical strips. Both layouts of eight parts are grids, so that number has no strips at all.
    const struct {
        int parts;
        int layout;
        Shape grid;
    } grids[] = {
        {4, 3, Shape::RowByRow},       {6, 3, Shape::RowByRow}, {6, 4, Shape::ColumnByColumn},
        {8, 1, Shape::ColumnByColumn}, {8, 2, Shape::RowByRow},
    };
    for (int parts = minParts; parts <= maxParts; ++parts) {
        const PartsLayouts& set = layoutsOfParts(parts);
        for (int layout = 1; layout <= set.count; ++layout) {
            disegna(parts, drawFor(layout, set.count));
            const std::vector<Rect> tiles = firstRects(parts);
            Shape expected = layout == 1 ? Shape::HorizontalStrips : Shape::VerticalStrips;
            for (const auto& g : grids)
                if (g.parts == parts && g.layout == layout) expected = g.grid;
            EXPECT_EQ(shapeOf(tiles), expected) << parts << " parts, layout " << layout;
            EXPECT_EQ(tiles.front().top, figureSquare.top);
            EXPECT_LE(tiles.front().left - figureSquare.left, 1);  // nine columns start one twip in
        }
    }
}

TEST_F(FiguraTest, NascondiPartiHidesAndKeepsPlaceAndColour) {
    disegna(5, 0.0);
    figura.Colora(2, blue);
    // The expected tiles are a copy with one field changed, so comparing the whole array also
    // catches a tile that moved or lost its colour.
    std::array<Parte, Figura::tileCount> expected = figura.tiles();
    for (Parte& parte : expected) parte.visible = false;

    figura.NascondiParti();
    EXPECT_EQ(figura.tiles(), expected);
    // Hiding tiles that are already hidden changes nothing.
    figura.NascondiParti();
    EXPECT_EQ(figura.tiles(), expected);
}

TEST_F(FiguraTest, SbiancaPartiPaintsWhiteAndKeepsPlaceAndVisibility) {
    disegna(3, 0.0);  // tiles 4..9 stay hidden at the template
    // The hidden tiles are coloured too, which shows that whitening reaches them without making
    // them visible.
    for (int k = 1; k <= Figura::tileCount; ++k) figura.Colora(k, blue);
    std::array<Parte, Figura::tileCount> expected = figura.tiles();
    for (Parte& parte : expected) parte.colour = colours::white;

    figura.SbiancaParti();
    EXPECT_EQ(figura.tiles(), expected);
    EXPECT_FALSE(figura.tile(4).visible);
}

TEST_F(FiguraTest, PosizionaPartiWithFewerRectanglesLeavesTheLaterTilesAsTheyWere) {
    dirty();
    // One tile in another colour than the rest: each must keep its own, not merely end up blue.
    figura.Colora(1, colours::red);
    const std::array<Parte, Figura::tileCount> before = figura.tiles();
    // Vertical strips, while dirty() left horizontal ones, so the three tiles really have to move.
    const std::span<const Rect> three = layoutsOfParts(3).layout(2);

    figura.PosizionaParti(three);

    for (int k = 1; k <= 3; ++k) {
        EXPECT_EQ(figura.tile(k), (Parte{three[static_cast<std::size_t>(k - 1)], true, before[k - 1].colour}))
            << "tile " << k;
    }
    for (int k = 4; k <= Figura::tileCount; ++k) EXPECT_EQ(figura.tile(k), before[k - 1]) << "tile " << k;
}

TEST_F(FiguraTest, PosizionaPartiShowsHiddenTilesWithoutPaintingThem) {
    // No drawing has come before, so the tiles still have their starting colour. Placing them
    // leaves it alone; the white comes only with DisegnaParti.
    const std::span<const Rect> two = layoutsOfParts(2).layout(1);
    figura.PosizionaParti(two);
    EXPECT_EQ(figura.tile(1), (Parte{two[0], true, colours::systemWindow}));
    EXPECT_EQ(figura.tile(2), (Parte{two[1], true, colours::systemWindow}));
    EXPECT_EQ(figura.tile(3), (Parte{templateRect, false, colours::systemWindow}));
}

// A figure of more parts stays where the caller did not hide it.
TEST_F(FiguraTest, FewerPartsWithoutHidingLeaveTheEarlierTilesShowing) {
    disegna(7, 0.0);
    const std::array<Parte, Figura::tileCount> seven = figura.tiles();
    disegna(4, 0.0);
    // These tiles were white after the first drawing, so the second one's whitening leaves them
    // equal to the copy.
    for (int k = 5; k <= 7; ++k) EXPECT_EQ(figura.tile(k), seven[k - 1]) << "tile " << k;
    EXPECT_FALSE(figura.tile(8).visible);
}

TEST_F(FiguraTest, NumbersOfPartsOutsideTwoToNineDrawNothing) {
    // Starting from nine visible blue tiles, any hiding, moving or whitening by a refused number
    // would show.
    dirty();
    const std::array<Parte, Figura::tileCount> before = figura.tiles();
    // Both counters are read after dirty() has used the random source. A refused number must
    // neither seed nor draw, or it would shift the draws that follow.
    const int seeds = random.seeds();
    const int draws = random.draws();
    for (int parts : {-1, 0, 1, 10}) {
        figura.DisegnaParti(parts);
        EXPECT_EQ(figura.tiles(), before) << parts << " parts";
    }
    EXPECT_EQ(random.seeds(), seeds);
    EXPECT_EQ(random.draws(), draws);
}

TEST_F(FiguraTest, ColoraColoursOneTileAndIgnoresOthers) {
    const std::array<Parte, Figura::tileCount> before = figura.tiles();
    // 0 and 10 are the nearest numbers outside the tiles' range of 1 to 9.
    figura.Colora(0, blue);
    figura.Colora(10, blue);
    EXPECT_EQ(figura.tiles(), before);

    // The last valid number, where an index off by one would colour tile 8 or nothing.
    figura.Colora(9, blue);
    for (int k = 1; k <= Figura::tileCount; ++k)
        EXPECT_EQ(figura.tile(k).colour, k == 9 ? blue : colours::systemWindow) << "tile " << k;
}

}  // namespace
}  // namespace melvora
