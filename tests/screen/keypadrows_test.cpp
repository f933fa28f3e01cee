// The keypad's rows: a window that gives its keys in rows has them scanned
// by rows for a pupil with switches, by the rules every window scanned by
// rows follows; SPACE, ENTER and a pupil without switches keep key by key.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "common/keycodes.h"
#include "fakes/fakevoicepacer.h"
#include "screen/keypad.h"

namespace melvora {
namespace {

// Six keys in three rows: 0 1 2, 3 4 (4 counts), 5 alone. Key 0 opens key 5,
// which cannot act before it.
struct Board {
    enum class Hands { twoSwitches, oneSwitch, spaceEnter };
    static TeacherChoices choices(Hands hands, bool rows) {
        TeacherChoices c;
        c.voice = true;
        c.scanRows = rows;
        if (hands == Hands::twoSwitches) c.switches = {"1", "2"};
        if (hands == Hands::oneSwitch) {
            c.switches = {"F7"};
            c.scanStepMs = 1000;
        }
        return c;
    }
    explicit Board(Hands hands, bool rows = true)
        : aids(choices(hands, rows), voice),
          keypad(aids, pacer,
                 {.count = 6,
                  .usable = [this](int i) { return i != 5 || fiveOpen; },
                  .words = [](int i) { return "k" + std::to_string(i); },
                  .press =
                      [this](int i, int) {
                          pressed.push_back(i);
                          if (i == 0) fiveOpen = true;
                      },
                  .rows = {0, 0, 0, 1, 1, 2},
                  .repeating = {4}}) {
        keypad.shown();
    }
    // Where the highlight is: "row 3 4" while a row is lit, "k3" on a key.
    std::string at() const {
        const std::vector<int> row = keypad.litRow();
        if (row.empty()) return "k" + std::to_string(keypad.focus());
        std::string s = "row";
        for (int k : row) s += " " + std::to_string(k);
        return s;
    }
    std::string move(int steps = 1) {
        std::string seen;
        for (int i = 0; i < steps; ++i) {
            keypad.keyDown(keys::scanMove, 0);
            keypad.keyUp(keys::scanMove);
            seen += (seen.empty() ? "" : ", ") + at();
        }
        return seen;
    }
    void press() {
        keypad.keyDown(keys::scanPress, 0);
        keypad.keyUp(keys::scanPress);
    }

    bool fiveOpen = false;
    std::vector<int> pressed;
    RecordingVoice voice;
    ManualPacer pacer;
    Aids aids;
    Keypad keypad;
};

TEST(KeypadRows, TwoSwitchesLightRowsEnterOneAndTheRowsBeginAgainAfterAKey) {
    Board b(Board::Hands::twoSwitches);
    ASSERT_TRUE(b.keypad.byRows());
    EXPECT_EQ(b.at(), "row 0 1 2") << "the window opens on its first row";
    EXPECT_EQ(b.move(2), "row 3 4, row 0 1 2") << "key 5 cannot act: its row is passed over";
    EXPECT_EQ(b.voice.said.back(), "k0 k1 k2") << "a row is said by what it holds";
    b.press();
    EXPECT_TRUE(b.pressed.empty()) << "the press that enters a row presses nothing";
    EXPECT_EQ(b.at(), "k0");
    b.press();
    EXPECT_EQ(b.pressed, std::vector<int>{0});
    EXPECT_EQ(b.at(), "k5") << "the key the press made able to act takes the highlight";
    b.press();
    EXPECT_EQ(b.pressed, (std::vector<int>{0, 5}));
    EXPECT_EQ(b.at(), "row 0 1 2") << "after a key, the rows again from the first";
}

TEST(KeypadRows, ARowEnteredByMistakeIsLeftAndACountingKeyKeepsTheHighlight) {
    Board b(Board::Hands::twoSwitches);
    b.move();
    b.press();  // into 3 4, by mistake
    EXPECT_EQ(b.move(2), "k4, row 3 4") << "after its last key the row is lit once more";
    b.press();
    EXPECT_TRUE(b.pressed.empty());
    EXPECT_EQ(b.at(), "row 0 1 2") << "the press left the row for the first";
    // The row entered on purpose: 4 counts, and keeps the highlight.
    b.move();
    b.press();
    b.move();
    b.press();
    b.press();
    EXPECT_EQ(b.pressed, (std::vector<int>{4, 4}));
    EXPECT_EQ(b.at(), "k4");
}

TEST(KeypadRows, OneSwitchScansTheRowsByItself) {
    Board b(Board::Hands::oneSwitch);
    b.voice.hearAll();
    b.pacer.advance(1000);
    b.voice.hearAll();
    EXPECT_EQ(b.at(), "row 3 4");
    b.keypad.keyDown(keys::enter, 0);  // the one switch
    b.keypad.keyUp(keys::enter);
    EXPECT_EQ(b.at(), "k3");
    b.voice.hearAll();
    b.pacer.advance(1000);
    EXPECT_EQ(b.at(), "k4");
    b.keypad.keyDown(keys::enter, 0);
    EXPECT_EQ(b.pressed, std::vector<int>{4});
}

// Rows are the switches' only: without the teacher's rows, or by SPACE and
// ENTER, the keys go one by one, as they always did.
TEST(KeypadRows, WithoutRowsOrBySpaceTheKeysGoOneByOne) {
    Board plain(Board::Hands::twoSwitches, false);
    EXPECT_FALSE(plain.keypad.byRows());
    EXPECT_EQ(plain.move(3), "k1, k2, k3");
    Board space(Board::Hands::spaceEnter);
    EXPECT_FALSE(space.keypad.byRows());
    space.keypad.keyDown(keys::space, keys::space);
    space.keypad.keyUp(keys::space);
    EXPECT_EQ(space.at(), "k1");
}

// Key by key, the switches pass over a key that would do nothing now and go
// to the key a press made able to act; SPACE still visits every key.
TEST(KeypadPassOver, TheSwitchesGoWhereThePupilNeedsNext) {
    struct Keys {
        bool threeOpen = false;
        std::vector<int> pressed;
    } k;
    RecordingVoice voice;
    ManualPacer pacer;
    const auto keysOf = [&k] {
        return Keypad::Keys{.count = 5,
                            .usable = [&k](int i) { return i != 3 || k.threeOpen; },
                            .words = [](int i) { return "k" + std::to_string(i); },
                            .press =
                                [&k](int i, int) {
                                    k.pressed.push_back(i);
                                    if (i == 1) k.threeOpen = true;
                                },
                            .acts = [](int i) { return i != 0; }};  // 0 does nothing now
    };
    Aids two(Board::choices(Board::Hands::twoSwitches, false), voice);
    Keypad keypad(two, pacer, keysOf());
    keypad.shown();
    EXPECT_EQ(keypad.focus(), 1) << "the first key that acts";
    keypad.keyDown(keys::scanMove, 0);
    EXPECT_EQ(keypad.focus(), 2);
    keypad.keyDown(keys::scanMove, 0);
    keypad.keyDown(keys::scanMove, 0);
    EXPECT_EQ(keypad.focus(), 1) << "past 4, round again, over 0";
    keypad.keyDown(keys::scanPress, 0);
    EXPECT_EQ(k.pressed, std::vector<int>{1});
    EXPECT_EQ(keypad.focus(), 3) << "the key the press made able to act";
    // SPACE and ENTER keep their order: every key, 0 too.
    Aids space(TeacherChoices{}, voice);
    k = {};
    Keypad bySpace(space, pacer, keysOf());
    bySpace.shown();
    EXPECT_EQ(bySpace.focus(), 0);
    bySpace.keyDown(keys::space, keys::space);
    EXPECT_EQ(bySpace.focus(), 1);
}

}  // namespace
}  // namespace melvora
