// Where the switches' scan takes the highlight in exercise 1, key by key: a
// key whose press would do nothing now is passed over (the numerator's first
// 0), and after a press the key the pupil needs next takes it ("Linea" after
// the numerator, the digits after the bar, "Verifica" after the
// denominator); SPACE keeps its own order over every key.
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "common/keycodes.h"
#include "exercise1/exercise1.h"
#include "fakes/recorders.h"

namespace melvora {
namespace {

struct TwoSwitches {
    RecordingPorts world;
    Exercise1 e;
    static TeacherChoices choices(bool rows) {
        TeacherChoices c;
        c.switches = {"1", "2"};
        c.scanRows = rows;
        return c;
    }
    explicit TwoSwitches(bool rows = false)
        : e(ExerciseScreen::Ports{world.clock, world.random, world.sound, world.dialogs, world.navigator,
                                  RecordingPorts::folder, Aids{choices(rows), Aids::silentVoice()}}) {
        world.random.script({0.1, 0.1, 0.1});
        e.Load();
        e.Activate();
    }
    int focus() const { return e.view().focus.index; }
    void tap(int code, int character = 0) {
        e.keyDown(code, character);
        e.keyUp(code);
    }
    void move() { tap(keys::scanMove); }
    void press() { tap(keys::scanPress); }
    void moveTo(int key) {
        for (int i = 0; i < 20 && focus() != key; ++i) move();
        ASSERT_EQ(focus(), key) << "the move switch never reached it";
    }
};

TEST(NextKey, KeyByKeyTheHighlightGoesWhereThePupilGoesNext) {
    TwoSwitches p;
    EXPECT_EQ(p.focus(), 1) << "the numerator never begins with 0: the window opens on 1";
    std::vector<int> round;
    for (int i = 0; i < 10; ++i) {
        p.move();
        round.push_back(p.focus());
    }
    EXPECT_EQ(round, (std::vector<int>{2, 3, 4, 5, 6, 7, 8, 9, 1, 2}))
        << "0 and \"Cancella\" with nothing to delete are passed over";

    p.moveTo(3);
    p.press();
    EXPECT_EQ(p.e.view().lblRisultato1, "3");
    EXPECT_EQ(p.focus(), Exercise1::Linea) << "after the numerator, the bar";
    p.move();
    EXPECT_EQ(p.focus(), Exercise1::Cancella) << "a second digit and the rest are still in reach";
    p.moveTo(Exercise1::Linea);
    p.press();
    EXPECT_TRUE(p.e.view().fractionBarVisible);
    EXPECT_EQ(p.focus(), 0) << "after the bar, the denominator's digits from the first";
    p.moveTo(4);
    p.press();
    EXPECT_EQ(p.focus(), Exercise1::Verifica) << "after the denominator, \"Verifica\"";
}

// By rows: a row is entered at its first key that acts, and after the
// numerator the bar takes the highlight.
TEST(NextKey, ByRowsARowIsEnteredAtItsFirstKeyThatActs) {
    TwoSwitches p(true);
    const auto& row = p.e.litRow();
    ASSERT_TRUE(std::ranges::find(row, FocusTarget::key(0)) != row.end())
        << "the window opens on its first row";
    p.press();
    EXPECT_EQ(p.focus(), 1) << "into the first row at 1: the numerator never begins with 0";
    p.moveTo(3);
    p.press();
    ASSERT_EQ(p.e.view().lblRisultato1, "3");
    EXPECT_EQ(p.focus(), Exercise1::Linea) << "the bar, the key the numerator made able to act";
}

TEST(NextKey, SpaceAndEnterAloneKeepTheirOrder) {
    RecordingPorts world;
    world.random.script({0.1, 0.1, 0.1});
    Exercise1 e(ExerciseScreen::Ports{world.clock, world.random, world.sound, world.dialogs, world.navigator,
                                      RecordingPorts::folder});
    e.Load();
    e.Activate();
    EXPECT_EQ(e.view().focus.index, 0);
    e.keyDown(keys::digit(3), '3');
    e.keyUp(keys::digit(3));
    e.keyDown(keys::space, keys::space);
    e.keyUp(keys::space);
    EXPECT_EQ(e.view().focus.index, 4) << "SPACE goes on from where the focus is, to the next key";
}

}  // namespace
}  // namespace melvora
