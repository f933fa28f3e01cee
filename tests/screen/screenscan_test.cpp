// Where the scan takes the highlight, key after key and by rows.
#include "screen/screenscan.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

namespace melvora {
namespace {

// Three rows: keys 0 1 2, keys 3 4 (4 counts), key 5 alone; then the help
// panel's two answers, a row of their own, usable only while it shows.
struct Board {
    std::set<int> off;  // keys that cannot act now
    bool helpShown = false;

    ScreenScan::Usable usable() const {
        return [this](FocusTarget t) {
            if (t.kind == FocusTarget::Kind::Help) return helpShown;
            return !helpShown && !off.contains(t.index);
        };
    }
    static ScreenScan scan(bool rows) {
        std::vector<ScreenScan::Item> order;
        for (int k = 0; k < 6; ++k) order.push_back({FocusTarget::key(k), k < 3 ? 0 : k < 5 ? 1 : 2});
        order.push_back({FocusTarget::help(0), 9});
        order.push_back({FocusTarget::help(1), 9});
        return ScreenScan(order, {FocusTarget::key(4)}, rows);
    }
};

std::string named(FocusTarget t) {
    return (t.kind == FocusTarget::Kind::Help ? "h" : "k") + std::to_string(t.index);
}

// Steps from `focus`, naming where each goes ("row k3" while a row is lit).
std::string walk(ScreenScan& s, const Board& b, FocusTarget& focus, int steps) {
    std::string seen;
    for (int i = 0; i < steps; ++i) {
        focus = s.step(focus, b.usable());
        seen += (s.onRow() ? "row " : "") + named(focus) + " ";
    }
    return seen;
}

TEST(ScreenScanKeys, KeyAfterKeyPassingOverWhatCannotAct) {
    Board b;
    b.off = {1, 5};
    ScreenScan s = Board::scan(false);
    FocusTarget f = FocusTarget::key(0);
    EXPECT_EQ(walk(s, b, f, 5), "k2 k3 k4 k0 k2 ");
    FocusTarget pressed = f;
    EXPECT_TRUE(s.press(pressed, b.usable())) << "without rows every press acts";
    EXPECT_EQ(pressed, f);
    b.helpShown = true;
    EXPECT_EQ(walk(s, b, f, 3), "h0 h1 h0 ");
}

TEST(ScreenScanRows, RowsThenTheKeysOfTheChosenOneThenBackToTheFirstRow) {
    Board b;
    ScreenScan s = Board::scan(true);
    FocusTarget f = FocusTarget::key(0);
    s.moved(f, b.usable());  // the window opens on its first key: its row is lit
    EXPECT_EQ(s.rowShown(b.usable()).size(), 3u);
    EXPECT_EQ(walk(s, b, f, 3), "row k3 row k5 row k0 ");
    // A press enters the row: its first key, then the others.
    EXPECT_FALSE(s.press(f, b.usable()));
    EXPECT_EQ(named(f), "k0");
    EXPECT_TRUE(s.rowShown(b.usable()).empty());
    EXPECT_EQ(walk(s, b, f, 2), "k1 k2 ");
    // A press acts; the rows begin again from the first.
    EXPECT_TRUE(s.press(f, b.usable()));
    s.acted(f, f, b.usable());
    EXPECT_TRUE(s.onRow());
    EXPECT_EQ(named(s.rowShown(b.usable()).front()), "k0");
}

TEST(ScreenScanRows, ARowScannedToItsEndGoesBackToTheRows) {
    Board b;
    ScreenScan s = Board::scan(true);
    FocusTarget f = FocusTarget::key(3);
    s.moved(f, b.usable());
    EXPECT_FALSE(s.press(f, b.usable()));
    EXPECT_EQ(walk(s, b, f, 3), "k4 row k3 row k5 ");
}

// A row entered by mistake: after its last key it is lit once more, and a
// press there leaves it for the rows from the first, not the rest of the
// round; a press on a row lit by the rows' own step still enters it.
TEST(ScreenScanRows, ARowLitOnceMoreAfterItsLastKeyIsLeftByAPress) {
    Board b;
    ScreenScan s = Board::scan(true);
    FocusTarget f = FocusTarget::key(3);
    s.moved(f, b.usable());
    EXPECT_FALSE(s.leavingRow()) << "a row lit by the rows' step is to be entered";
    EXPECT_FALSE(s.press(f, b.usable()));  // into the row of 3 and 4, by mistake
    EXPECT_EQ(walk(s, b, f, 2), "k4 row k3 ");
    EXPECT_TRUE(s.leavingRow());
    EXPECT_FALSE(s.press(f, b.usable())) << "the press that leaves the row acts on no key";
    EXPECT_EQ(named(f), "k0");
    EXPECT_TRUE(s.onRow());
    EXPECT_FALSE(s.leavingRow());
    EXPECT_EQ(named(s.rowShown(b.usable()).front()), "k0");
    EXPECT_EQ(walk(s, b, f, 2), "row k3 row k5 ") << "the rows go on from the first";
    // Pressed again, the first row is entered as any row is.
    s.moved(FocusTarget::key(0), b.usable());
    f = FocusTarget::key(0);
    EXPECT_FALSE(s.press(f, b.usable()));
    EXPECT_EQ(named(f), "k0");
    EXPECT_FALSE(s.onRow());
    // The step after the row lit once more, without a press, is the next row,
    // and a press there enters that row.
    EXPECT_EQ(walk(s, b, f, 4), "k1 k2 row k0 row k3 ");
    EXPECT_FALSE(s.leavingRow());
    EXPECT_FALSE(s.press(f, b.usable()));
    EXPECT_EQ(named(f), "k3");
    EXPECT_FALSE(s.onRow());
}

TEST(ScreenScanRows, ACountingKeyKeepsTheHighlightAndAOneKeyRowActsAtOnce) {
    Board b;
    ScreenScan s = Board::scan(true);
    FocusTarget f = FocusTarget::key(3);
    s.moved(f, b.usable());
    s.press(f, b.usable());
    f = s.step(f, b.usable());
    ASSERT_EQ(named(f), "k4");
    s.acted(f, f, b.usable());
    EXPECT_FALSE(s.onRow()) << "the counting key lost the highlight";
    EXPECT_TRUE(s.press(f, b.usable()));
    // Key 5 is a row of its own: the press on the row is the key's.
    f = FocusTarget::key(5);
    s.moved(f, b.usable());
    EXPECT_TRUE(s.onRow());
    EXPECT_TRUE(s.press(f, b.usable()));
    EXPECT_EQ(named(f), "k5");
    // A row with one key left that can act acts at once too.
    b.off = {1, 2};
    f = FocusTarget::key(0);
    s.moved(f, b.usable());
    EXPECT_TRUE(s.press(f, b.usable()));
    EXPECT_EQ(named(f), "k0");
}

// A press that makes a key able to act (the bar after the numerator) gives
// it the highlight, inside its row; the rows begin again after it acts.
TEST(ScreenScanRows, TheKeyAPressMadeAbleToActTakesTheHighlight) {
    Board b;
    b.off = {5};
    ScreenScan s = Board::scan(true);
    FocusTarget f = FocusTarget::key(0);
    s.moved(f, b.usable());
    EXPECT_FALSE(s.press(f, b.usable()));  // into the first row
    s.beforeAct(b.usable());
    b.off = {};  // key 0 made key 5 able to act
    const auto opened = s.acted(f, f, b.usable());
    ASSERT_TRUE(opened.has_value());
    EXPECT_EQ(named(*opened), "k5");
    EXPECT_FALSE(s.onRow());
    f = *opened;
    EXPECT_TRUE(s.press(f, b.usable()));
    s.beforeAct(b.usable());
    EXPECT_FALSE(s.acted(f, f, b.usable()).has_value());
    EXPECT_TRUE(s.onRow());
    EXPECT_EQ(named(s.rowShown(b.usable()).front()), "k0");
    // Many keys made able to act at once: the rows again, from the first.
    b.off = {3, 4, 5};
    s.beforeAct(b.usable());
    b.off = {};
    EXPECT_FALSE(s.acted(f, f, b.usable()).has_value());
    EXPECT_TRUE(s.onRow());
}

TEST(ScreenScanRows, ASingleRowThatCanActIsScannedKeyByKey) {
    Board b;
    ScreenScan s = Board::scan(true);
    b.helpShown = true;  // only the help panel's row can act
    FocusTarget f = FocusTarget::help(0);
    s.moved(f, b.usable());
    EXPECT_FALSE(s.onRow());
    EXPECT_EQ(walk(s, b, f, 2), "h1 h0 ");
    EXPECT_TRUE(s.press(f, b.usable()));
    // The panel closes: the rows again, from the first.
    b.helpShown = false;
    s.acted(f, FocusTarget::key(0), b.usable());
    EXPECT_TRUE(s.onRow());
    EXPECT_EQ(walk(s, b, f, 1), "row k3 ");
}

}  // namespace
}  // namespace melvora
