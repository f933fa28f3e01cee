#include "screen/exercisescreen.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "common/keycodes.h"
#include "exercise2/exercise2.h"
#include "fakes/exercise2driver.h"

namespace melvora {
namespace {

using K = Exercise2::Key;

// The help panel and the keypad conventions, worked through exercise 2's
// window with the target 3/5.
class ScreenTest : public Exercise2Driver {
protected:
    // A wrong check made with the mouse: one part coloured, no parts.
    void openHelpByMouse() {
        click(K::ColoratePiu);
        click(K::Verifica);
        ASSERT_TRUE(v().helpVisible);
    }

    bool finished() const { return !v().helpVisible && key(K::Nuova).enabled; }
    bool backToBuilding() const { return !v().helpVisible && !key(K::Nuova).enabled; }
};

// ---- help panel ----

TEST_F(ScreenTest, WrongAnswerOffersHelpWithSiHighlightedAndLocksTheKeypad) {
    openHelpByMouse();
    EXPECT_EQ(v().lblEsito, "Errato");
    EXPECT_FALSE(v().keypadEnabled);
    EXPECT_EQ(v().focus, FocusTarget::help(0));
    EXPECT_EQ(help(0).back, colours::keyFocused);
    EXPECT_EQ(help(1).back, colours::keyFace);
    EXPECT_TRUE(help(0).usable && help(1).usable);
    EXPECT_FALSE(help(0).value);
    for (int k = 0; k < K::keyCount; ++k) {
        EXPECT_FALSE(e->canTakeFocus(FocusTarget::key(k))) << "key " << k;
        EXPECT_FALSE(key(k).usable) << "key " << k;
        EXPECT_FALSE(e->mousePress(FocusTarget::key(k))) << "key " << k;
    }
    EXPECT_EQ(e->contaColorate(), 1) << "no keypad key reacted";
    EXPECT_EQ(v().focus, FocusTarget::help(0));
}

// What the help panel does with the keyboard, from a panel just opened with
// "SI" focused. S and N answer at once; "1", "2" and SPACE only move the focus,
// ENTER answers with the focused button; anything else does nothing.
TEST_F(ScreenTest, HelpPanelKeyboard) {
    enum class Outcome { Unanswered, Si, No };
    struct Step {
        bool down;
        int code;
        int character;
    };
    auto tapOf = [](int code, int character) {
        return std::vector<Step>{{true, code, character}, {false, code, 0}};
    };
    auto then = [](std::vector<Step> a, const std::vector<Step>& b) {
        a.insert(a.end(), b.begin(), b.end());
        return a;
    };
    using namespace keys;
    const auto space = tapOf(keys::space, ' ');
    const auto enterKey = tapOf(enter, 13);
    struct Case {
        std::string name;
        std::vector<Step> steps;
        Outcome outcome;
        int helpFocus;  // when unanswered
    };
    const std::vector<Case> cases{
        {"S on SI", tapOf(letter('S'), 's'), Outcome::Si, 0},
        {"S on NO", then(space, tapOf(letter('S'), 's')), Outcome::Si, 0},
        {"N on SI", tapOf(letter('N'), 'n'), Outcome::No, 0},
        {"N on NO", then(space, tapOf(letter('N'), 'n')), Outcome::No, 0},
        {"ENTER on SI", enterKey, Outcome::Si, 0},
        {"2 then ENTER", then(tapOf(digit(2), '2'), enterKey), Outcome::No, 0},
        {"keypad 2 then ENTER", then(tapOf(keypad(2), '2'), enterKey), Outcome::No, 0},
        {"SPACE, 1 then ENTER", then(then(space, tapOf(digit(1), '1')), enterKey), Outcome::Si, 0},
        {"SPACE then ENTER", then(space, enterKey), Outcome::No, 0},
        {"SPACE moves to NO", space, Outcome::Unanswered, 1},
        {"SPACE again back to SI", then(space, space), Outcome::Unanswered, 0},
        {"a held SPACE moves once",
         {{true, keys::space, ' '},
          {true, keys::space, ' '},
          {true, keys::space, ' '},
          {true, keys::space, ' '},
          {false, keys::space, 0}},
         Outcome::Unanswered,
         1},
        {"2 moves to NO without answering", tapOf(digit(2), '2'), Outcome::Unanswered, 1},
        {"1 moves back to SI without answering", then(space, tapOf(digit(1), '1')), Outcome::Unanswered, 0},
        {"Y does nothing", tapOf(letter('Y'), 'y'), Outcome::Unanswered, 0},
        {"an arrow does nothing", tapOf(other, 0), Outcome::Unanswered, 0},
        {"3 does nothing", tapOf(digit(3), '3'), Outcome::Unanswered, 0},
        {"V does nothing", then(space, tapOf(letter('V'), 'v')), Outcome::Unanswered, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        open(3, 5);
        openHelpByMouse();
        for (const Step& s : c.steps) {
            if (s.down)
                down(s.code, s.character);
            else
                up(s.code);
        }
        switch (c.outcome) {
            case Outcome::Si:
                EXPECT_TRUE(finished());
                EXPECT_EQ(e->refusals(), 0);
                break;
            case Outcome::No:
                EXPECT_TRUE(backToBuilding());
                EXPECT_EQ(e->refusals(), 1);
                break;
            case Outcome::Unanswered:
                EXPECT_TRUE(v().helpVisible);
                EXPECT_EQ(e->refusals(), 0);
                EXPECT_EQ(v().focus, FocusTarget::help(c.helpFocus));
                EXPECT_EQ(help(c.helpFocus).back, colours::keyFocused);
                EXPECT_EQ(help(1 - c.helpFocus).back, colours::keyFace);
                EXPECT_FALSE(help(0).value);
                EXPECT_FALSE(help(1).value);
                break;
        }
    }
}

// The answer is taken on the mouse press; the button is up again once the
// mouse button is released.
TEST_F(ScreenTest, HelpPanelMouseAnswersOnThePress) {
    openHelpByMouse();
    ASSERT_TRUE(e->mousePress(FocusTarget::help(1)));
    EXPECT_TRUE(backToBuilding());
    EXPECT_EQ(e->refusals(), 1);
    e->mouseRelease(FocusTarget::help(1));
    EXPECT_FALSE(help(0).value);
    EXPECT_FALSE(help(1).value);

    openHelpByMouse();
    ASSERT_TRUE(e->mousePress(FocusTarget::help(0)));
    EXPECT_TRUE(finished());
    e->mouseRelease(FocusTarget::help(0));
    EXPECT_FALSE(help(0).value);
    EXPECT_FALSE(help(1).value);
    EXPECT_EQ(e->refusals(), 1);
}

TEST_F(ScreenTest, HiddenHelpPanelTakesNoClick) {
    EXPECT_FALSE(e->mousePress(FocusTarget::help(0)));
    EXPECT_FALSE(e->mousePress(FocusTarget::help(1)));
    EXPECT_EQ(v().focus, FocusTarget::key(K::PartiPiu));
    EXPECT_EQ(e->refusals(), 0);
}

// The ENTER that makes the wrong check opens the panel while still held: its
// repeats must not also answer it. Once released, ENTER answers.
TEST_F(ScreenTest, EnterOnAWrongCheckDoesNotAnswerThePanelWhileHeld) {
    tap(keys::digit(1), '1');  // the colour "+"
    tap(keys::enter, 13);
    tap(keys::letter('V'), 'v');
    ASSERT_EQ(v().focus, FocusTarget::key(K::Verifica));

    down(keys::enter, 13);
    ASSERT_TRUE(v().helpVisible);
    EXPECT_EQ(v().focus, FocusTarget::help(0));
    for (int repeat = 0; repeat < 5; ++repeat) down(keys::enter, 13);
    EXPECT_TRUE(v().helpVisible) << "the held ENTER answered the panel";
    EXPECT_EQ(e->score().wrong(), 1);

    up(keys::enter);
    down(keys::enter, 13);
    EXPECT_TRUE(finished());
}

// ---- keypad: mouse ----

TEST_F(ScreenTest, MousePressActsAtOnceAndTheKeyShowsPressedUntilRelease) {
    const FocusTarget plus = FocusTarget::key(K::PartiPiu);
    ASSERT_TRUE(e->mousePress(plus));
    EXPECT_EQ(e->contaParti(), 1) << "the action comes with the press";
    EXPECT_TRUE(key(K::PartiPiu).value);
    for (int k = 0; k < K::keyCount; ++k) {
        if (k == K::PartiPiu) continue;
        EXPECT_FALSE(key(k).value) << "key " << k;
    }

    e->mouseRelease(plus);
    EXPECT_EQ(e->contaParti(), 1) << "the release does not act again";
    EXPECT_FALSE(key(K::PartiPiu).value);
    EXPECT_EQ(key(K::PartiPiu).back, colours::keyFocused);
    EXPECT_EQ(v().focus, plus);
}

TEST_F(ScreenTest, MouseGivesTheFocusAndMovesTheHighlight) {
    click(K::ColorateMeno);
    EXPECT_EQ(v().focus, FocusTarget::key(K::ColorateMeno));
    EXPECT_EQ(key(K::ColorateMeno).back, colours::keyFocused);
    EXPECT_EQ(key(K::PartiPiu).back, colours::keyFace);
}

// The clicked key takes the focus colour on release even when its action has
// sent the focus elsewhere.
TEST_F(ScreenTest, ReleaseHighlightsTheClickedKeyEvenAfterTheFocusMoved) {
    openHelpByMouse();
    EXPECT_EQ(v().focus, FocusTarget::help(0));
    EXPECT_EQ(key(K::Verifica).back, colours::keyFocused);
    EXPECT_FALSE(key(K::Verifica).value);

    click(FocusTarget::help(0));  // the answer: only "Nuova frazione" and "Esci" left
    ASSERT_EQ(v().focus, FocusTarget::key(K::Nuova));
    world.scriptTarget(1, 2);
    const FocusTarget nuova = FocusTarget::key(K::Nuova);
    ASSERT_TRUE(e->mousePress(nuova));
    EXPECT_EQ(v().focus, FocusTarget::key(K::PartiPiu));
    EXPECT_TRUE(key(K::Nuova).value) << "held down by the mouse";
    e->mouseRelease(nuova);
    EXPECT_EQ(key(K::Nuova).back, colours::keyFocused);
    EXPECT_FALSE(key(K::Nuova).value);
    EXPECT_EQ(v().focus, FocusTarget::key(K::PartiPiu));
    EXPECT_EQ(key(K::PartiPiu).back, colours::keyFocused);
}

TEST_F(ScreenTest, DisabledAndCaptionKeysTakeNoClick) {
    for (int k : {K::CaptionNumeratore, K::CaptionDenominatore, K::Verifica, K::Nuova, K::Esci}) {
        EXPECT_FALSE(e->mousePress(FocusTarget::key(k))) << "key " << k;
        EXPECT_EQ(v().focus, FocusTarget::key(K::PartiPiu));
    }
    EXPECT_TRUE(world.navigator.calls.empty());
    EXPECT_EQ(v().LblOperazione, "1");
}

// ---- keypad: key-repeat guards ----

// A held key acts once; its release lets the next press act again.
TEST_F(ScreenTest, HeldEnterActsOnce) {
    for (int repeat = 0; repeat < 4; ++repeat) down(keys::enter, 13);
    EXPECT_EQ(e->contaParti(), 1);
    up(keys::enter);
    down(keys::enter, 13);
    EXPECT_EQ(e->contaParti(), 2);
}

TEST_F(ScreenTest, HeldDigitActsOnceAndBlocksOtherKeysUntilReleased) {
    for (int repeat = 0; repeat < 3; ++repeat) down(keys::digit(1), '1');
    EXPECT_EQ(v().focus, FocusTarget::key(K::ColoratePiu));
    down(keys::digit(2), '2');
    EXPECT_EQ(v().focus, FocusTarget::key(K::ColoratePiu)) << "a key pressed before the release acted";
    up(keys::digit(2));
    down(keys::digit(2), '2');
    EXPECT_EQ(v().focus, FocusTarget::key(K::ColorateMeno));
}

TEST_F(ScreenTest, HeldEnterOnARightCheckDoesNotStartTheNextExercise) {
    open(1, 2);
    tap(keys::enter, 13);      // two parts
    tap(keys::digit(1), '1');  // the colour "+"
    tap(keys::enter, 13);      // one of them red
    tap(keys::letter('V'), 'v');
    for (int repeat = 0; repeat < 4; ++repeat) down(keys::enter, 13);
    EXPECT_EQ(v().lblEsito, "Esatto");
    EXPECT_EQ(v().focus, FocusTarget::key(K::Nuova));
    EXPECT_EQ(v().LblOperazione, "1");
}

// Keys in the window's table that do nothing still count as a press: they set
// the guards, so another key pressed before their release is ignored.
TEST_F(ScreenTest, AcceptedKeysWithoutEffectSetTheGuard) {
    using namespace keys;
    const std::vector<std::pair<int, int>> accepted{
        {digit(5), '5'},    {digit(6), '6'}, {digit(7), '7'}, {digit(9), '9'}, {58, 0},
        {letter('C'), 'c'}, {f2, 0},         {backspace, 8},  {43, 0},         {45, 0},
    };
    for (auto [code, character] : accepted) {
        SCOPED_TRACE(code);
        open(3, 5);
        down(code, character);
        EXPECT_EQ(v().focus, FocusTarget::key(K::PartiPiu));
        EXPECT_EQ(e->contaParti(), 0);
        EXPECT_EQ(e->contaColorate(), 0);
        EXPECT_FALSE(key(K::Verifica).enabled);
        down(digit(1), '1');
        EXPECT_EQ(v().focus, FocusTarget::key(K::PartiPiu)) << "the guard was not set";
        up(digit(1));
        down(digit(1), '1');
        EXPECT_EQ(v().focus, FocusTarget::key(K::ColoratePiu));
    }
}

// Keys outside the table are swallowed and leave the guards alone.
TEST_F(ScreenTest, UnknownKeysAreSwallowedWithoutSettingTheGuard) {
    using namespace keys;
    const std::vector<std::pair<int, int>> unknown{
        {letter('Z'), 'z'}, {letter('S'), 's'}, {digit(0), '0'}, {keypad(0), '0'},
        {keypad(6), '6'},   {keypad(8), '8'},   {other, 0},      {tab, 9},
    };
    for (auto [code, character] : unknown) {
        SCOPED_TRACE(code);
        open(3, 5);
        down(code, character);
        EXPECT_EQ(v().focus, FocusTarget::key(K::PartiPiu));
        EXPECT_EQ(e->contaParti(), 0);
        down(digit(1), '1');
        EXPECT_EQ(v().focus, FocusTarget::key(K::ColoratePiu)) << "the unknown key set the guard";
    }
}

// Every key the keypad accepts also guards the help panel, whose guard only a
// release clears: a key held while the mouse makes a wrong check keeps the
// panel from taking a key-down until a key comes up.
TEST_F(ScreenTest, AcceptedKeypadKeyAlsoGuardsTheHelpPanel) {
    click(K::ColoratePiu);
    down(keys::letter('C'), 'c');
    ASSERT_TRUE(e->mousePress(FocusTarget::key(K::Verifica)));
    ASSERT_TRUE(v().helpVisible);
    down(keys::letter('S'), 's');
    EXPECT_TRUE(v().helpVisible) << "the help key-down guard was not set by the keypad";
    up(keys::letter('S'));
    down(keys::letter('S'), 's');
    EXPECT_TRUE(finished());
}

// ---- keypad: scanning ----

TEST_F(ScreenTest, HeldSpaceScansOneKey) {
    for (int repeat = 0; repeat < 4; ++repeat) down(keys::space, ' ');
    EXPECT_EQ(v().focus, FocusTarget::key(K::PartiMeno));
    up(keys::space);
    tap(keys::space, ' ');
    EXPECT_EQ(v().focus, FocusTarget::key(K::ColoratePiu));
    EXPECT_EQ(key(K::ColoratePiu).back, colours::keyFocused);
    EXPECT_EQ(key(K::PartiMeno).back, colours::keyFace);
    EXPECT_EQ(e->contaParti(), 0) << "scanning only moves the focus";
}

// The focus colour as the pupil sees it, in its own values rather than the
// palette's names: wherever scanning takes the focus, on the keypad or on the
// help panel, that control alone is light orange (#FFC080) and every other key
// keeps the pale key face (#FFE0C0).
TEST_F(ScreenTest, TheFocusedControlAloneIsLightOrange) {
    constexpr std::uint32_t focusedRgb = 0xFFC080, faceRgb = 0xFFE0C0;
    auto expectOnly = [&](FocusTarget focused) {
        for (int k = 0; k < K::keyCount; ++k)
            EXPECT_EQ(key(k).back, Colour::fromRgb(FocusTarget::key(k) == focused ? focusedRgb : faceRgb))
                << "Option2(" << k << ")";
        for (int i = 0; i < 2; ++i)
            EXPECT_EQ(help(i).back, Colour::fromRgb(FocusTarget::help(i) == focused ? focusedRgb : faceRgb))
                << "Option3(" << i << ")";
    };
    for (int k : {K::PartiPiu, K::PartiMeno, K::ColoratePiu, K::ColorateMeno, K::PartiPiu}) {
        SCOPED_TRACE("scanned to Option2(" + std::to_string(k) + ")");
        expectOnly(FocusTarget::key(k));
        tap(keys::space, ' ');
    }
    // One coloured part, "Verifica", ENTER: wrong, and the help takes the focus.
    tap(keys::digit(1), '1');
    tap(keys::enter, 13);
    tap(keys::letter('V'), 'v');
    tap(keys::enter, 13);
    ASSERT_TRUE(v().helpVisible);
    for (int i : {0, 1, 0}) {
        SCOPED_TRACE("scanned to Option3(" + std::to_string(i) + ")");
        expectOnly(FocusTarget::help(i));
        tap(keys::space, ' ');
    }
}

TEST_F(ScreenTest, CharactersOtherThanSpaceDoNotScan) {
    for (int character : {int{'a'}, int{'x'}, int{'+'}, 13}) {
        e->keyDown(keys::other, character);
        e->keyUp(keys::other);
    }
    EXPECT_EQ(v().focus, FocusTarget::key(K::PartiPiu));
}

// ---- indices outside the window's controls ----

// Each entry that takes a control's index, called with an index the window
// does not have: nothing is written, nothing acts, no guard is left set.
TEST_F(ScreenTest, EveryEntryIgnoresAnIndexOutsideItsControls) {
    using namespace keys;
    struct Entry {
        std::string name;
        bool onHelp;  // the entry works on the help panel, which is then open
        std::function<void(ExerciseScreen&, int)> call;
    };
    const std::vector<Entry> entries{
        {"Option2_KeyDown ENTER", false, [](ExerciseScreen& s, int i) { s.Option2_KeyDown(i, enter); }},
        {"Option2_KeyDown 1", false, [](ExerciseScreen& s, int i) { s.Option2_KeyDown(i, digit(1)); }},
        {"Option2_KeyPress SPACE", false, [](ExerciseScreen& s, int i) { s.Option2_KeyPress(i, space); }},
        {"Option2_KeyUp", false, [](ExerciseScreen& s, int i) { s.Option2_KeyUp(i); }},
        {"Option2_MouseDown", false, [](ExerciseScreen& s, int i) { s.Option2_MouseDown(i); }},
        {"Option2_MouseUp", false, [](ExerciseScreen& s, int i) { s.Option2_MouseUp(i); }},
        {"mousePress key", false,
         [](ExerciseScreen& s, int i) { EXPECT_FALSE(s.mousePress(FocusTarget::key(i))); }},
        {"mouseRelease key", false, [](ExerciseScreen& s, int i) { s.mouseRelease(FocusTarget::key(i)); }},
        {"canTakeFocus key", false,
         [](ExerciseScreen& s, int i) { EXPECT_FALSE(s.canTakeFocus(FocusTarget::key(i))); }},
        {"Option3_KeyDown ENTER", true, [](ExerciseScreen& s, int i) { s.Option3_KeyDown(i, enter); }},
        {"Option3_KeyPress SPACE", true, [](ExerciseScreen& s, int i) { s.Option3_KeyPress(i, space); }},
        {"Option3_KeyUp", true, [](ExerciseScreen& s, int i) { s.Option3_KeyUp(i); }},
        {"Option3_MouseDown", true, [](ExerciseScreen& s, int i) { s.Option3_MouseDown(i); }},
        {"mousePress help", true,
         [](ExerciseScreen& s, int i) { EXPECT_FALSE(s.mousePress(FocusTarget::help(i))); }},
        {"mouseRelease help", true, [](ExerciseScreen& s, int i) { s.mouseRelease(FocusTarget::help(i)); }},
        {"canTakeFocus help", true,
         [](ExerciseScreen& s, int i) { EXPECT_FALSE(s.canTakeFocus(FocusTarget::help(i))); }},
    };
    constexpr int bigNegative = std::numeric_limits<int>::min();
    constexpr int bigPositive = std::numeric_limits<int>::max();
    const std::vector<int> keyIndices{-1, -2, K::keyCount, K::keyCount + 1, 4096, bigNegative, bigPositive};
    const std::vector<int> helpIndices{-1, 2, 3, K::keyCount, bigNegative, bigPositive};
    for (const Entry& entry : entries) {
        for (int i : entry.onHelp ? helpIndices : keyIndices) {
            SCOPED_TRACE(entry.name + " at " + std::to_string(i));
            open(3, 5);
            if (entry.onHelp) openHelpByMouse();
            const ExerciseView before = v();
            const int wrong = e->score().wrong();
            entry.call(*e, i);
            EXPECT_EQ(v(), before);
            EXPECT_EQ(e->score().wrong(), wrong);
            // The window goes on as if nothing came: the next key acts.
            if (entry.onHelp) {
                tap(letter('S'), 's');
                EXPECT_TRUE(finished()) << "S answers the panel";
            } else {
                tap(digit(1), '1');
                EXPECT_EQ(v().focus, FocusTarget::key(K::ColoratePiu)) << "1 selects its key";
            }
        }
    }
}

}  // namespace
}  // namespace melvora
