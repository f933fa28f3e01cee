// Exercise 1's keys: which work in each phase, and the fraction typed every way.
#include "exercise1/exercise1fixture.h"

namespace melvora::exercise1test {
namespace {

// ---- which keys work, phase by phase ----

TEST_F(Exercise1Test, EnabledKeysInEachPhase) {
    //                                            0..9       LCVNE
    const std::array<bool, K::keyCount> numerator = flagsOf("xxxxxxxxxx xx...");
    const std::array<bool, K::keyCount> fraction = flagsOf("xxxxxxxxxx xxx..");
    struct Case {
        std::string name;
        std::function<void()> reach;
        std::array<bool, K::keyCount> flags;
        bool frame4;
        FocusTarget focus;
    };
    const std::vector<Case> cases{
        {"opening", [] {}, startFlags, true, FocusTarget::key(0)},
        {"numerator typed", [&] { type("12"); }, numerator, true, FocusTarget::key(2)},
        {"fraction typed", [&] { type("1L4"); }, fraction, true, FocusTarget::key(4)},
        {"help offered", [&] { wrongCheck(); }, fraction, false, FocusTarget::help(0)},
        {"first refusal",
         [&] {
             wrongCheck();
             refuse();
         },
         startFlags, true, FocusTarget::key(0)},
        {"second refusal",
         [&] {
             wrongCheck();
             refuse();
             wrongCheck();
             refuse();
         },
         startFlags, true, FocusTarget::key(0)},
        {"closed by a right answer", [&] { rightCheck(); }, closedFlags, true, FocusTarget::key(K::Nuova)},
        {"closed with the answer shown",
         [&] {
             wrongCheck();
             accept();
         },
         closedFlags, true, FocusTarget::key(K::Nuova)},
        {"next exercise",
         [&] {
             rightCheck();
             click(K::Nuova);
         },
         startFlags, true, FocusTarget::key(0)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        open(6);
        c.reach();
        EXPECT_EQ(flags(), c.flags);
        EXPECT_EQ(v().keypadEnabled, c.frame4);
        EXPECT_EQ(v().focus, c.focus);
        expectNoKeyPressed();
    }
}

// ---- typing the fraction ----

// Every way of pressing the keys types the same fraction. 'L' is "Linea",
// 'C' "Cancella", 'B' Backspace.
TEST_F(Exercise1Test, EntryInEveryInputMode) {
    struct Case {
        std::string keys;
        std::string n, d;
        bool bar, linea, verifica;
    };
    const std::vector<Case> cases{
        {"0", "", "", false, false, false},  // a numerator cannot begin with 0
        {"03", "3", "", false, true, false},
        {"30", "30", "", false, true, false},
        {"123", "12", "", false, true, false},  // the third digit is dropped
        {"1L", "1", "", true, true, false},
        {"1LL", "1", "", true, true, false},
        {"123L456", "12", "45", true, true, true},
        {"1L0", "1", "0", true, true, true},
        {"1L04", "1", "04", true, true, true},
        {"12L45C", "12", "?", true, true, false},  // first step: the denominator only
        {"12L45CC", "?", "", false, false, false},
        {"12L45C7", "12", "7", true, true, true},  // a digit replaces the "?"
        {"12L45C78", "12", "78", true, true, true},
        {"12L45CB", "1", "?", true, true, false},
        {"12LC", "?", "", false, false, false},
        {"12C", "?", "", false, false, false},
        {"C", "?", "", false, false, false},
        {"0C", "", "", false, false, false},      // nothing to cancel with an empty numerator
        {"12L45B", "1", "45", true, true, true},  // Backspace shortens the numerator, not the denominator
        {"12L45BB", "", "45", true, false, true},
        {"12L45BBB", "", "45", true, false, true},  // on an empty numerator it does nothing
        {"1L4BC", "", "4", true, false, true},      // nor does "Cancella", with a denominator shown
        {"1L4B5", "", "45", true, false, true},     // digits still go under the bar
        {"1L4BL5", "", "45", true, false, true},
        {"B", "", "", false, false, false},  // from "?" Backspace empties the numerator
        {"BB", "", "", false, false, false},
        {"12B", "1", "", false, true, false},
        {"12BB", "", "", false, false, false},
        {"12BB3", "3", "", false, true, false},
        {"L", "?", "", false, false, false},
        {"0L3", "3", "", false, true, false},
    };
    for (Mode m : {Mode::Mouse, Mode::MainKeyboard, Mode::NumericKeypad, Mode::Enter}) {
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(nameOf(m)) + ": " + c.keys);
            open(6);
            type(m, c.keys);
            expectDisplay(c.n, c.d, c.bar);
            EXPECT_EQ(key(K::Linea).enabled, c.linea);
            EXPECT_EQ(key(K::Verifica).enabled, c.verifica);
            EXPECT_EQ(v().displayColour, firstBlue);
            EXPECT_EQ(v().lblEsito, "");
            EXPECT_FALSE(v().helpVisible);
            expectNoKeyPressed();
        }
    }
}

}  // namespace
}  // namespace melvora::exercise1test
