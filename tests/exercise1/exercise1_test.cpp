/*
 * Drives an Exercise1 window from outside and compares what its view shows after the presses. The
 * fixture hands it recording ports: scripted draws fix the question, a clock moved by hand fixes
 * the times, and sounds, dialogs and window changes are noted down. A typical test opens a window,
 * types a fraction and presses "Verifica"; a right answer closes the exercise, a wrong one offers
 * help, which is refused or accepted. A question that matters to a test has to be scripted before
 * the window opens or "Nuova frazione" is pressed, since that is when it is drawn.
 */
#include "exercise1/exercise1.h"

#include <gtest/gtest.h>

#include <array>
#include <functional>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "common/keycodes.h"
#include "fakes/recorders.h"

namespace melvora {
namespace {

using K = Exercise1::Key;

// Written out here rather than taken from the class, so that a wrong constant
// there shows.
constexpr Colour firstBlue = Colour::fromRgb(0x0000C0);  // the first exercise after opening
constexpr Colour nextBrown = Colour::fromRgb(0xC04000);  // every later exercise
constexpr Colour answerRed = Colour::fromRgb(0xFF0000);  // the answer shown by the program

const std::string applause = "/opt/melvora/Applause.wav";
const std::string threeRefusalsTitle = "Attenzione";
// The carriage return and the blank at the end belong to the text, which is compared whole.
const std::string threeRefusalsText = "Hai già fatto 3 tentativi. \rOra intervengo io. ";

// What is left to press once an exercise is closed, by a right answer or by the program showing
// the answer.
const std::vector<int> onlyNuovaAndEsco{K::Nuova, K::Esco};

// A draw in the middle of case `chosen`'s share of [0, 1).
double mid(int chosen, int cases) {
    // Case 1 of 3 gives 0.5 / 3, about 0.17, and case 3 gives about 0.83. The middle keeps well
    // away from both edges, so rounding cannot push the draw into the neighbouring case.
    return (chosen - 0.5) / cases;
}

// The ways of pressing a keypad key: a click, its digit on the main keyboard
// or on the numeric keypad, ENTER on the focused key.
enum class Mode { Mouse, MainKeyboard, NumericKeypad, Enter };

const char* nameOf(Mode m) {
    switch (m) {
        case Mode::Mouse:
            return "mouse";
        case Mode::MainKeyboard:
            return "main keyboard";
        case Mode::NumericKeypad:
            return "numeric keypad";
        case Mode::Enter:
            return "SPACE to the key, then ENTER";
    }
    // Reached only with a value outside the enumeration; the switch has no default, so a compiler
    // can warn when a new mode is not named above.
    return "?";
}

// One keyboard event: a key-down with its character, or a key-up.
struct Step {
    bool down;
    int code;
    // Zero on a release, and for keys such as the arrows that write nothing.
    int character;
};

std::vector<Step> tapOf(int code, int character) {
    return {{true, code, character}, {false, code, 0}};
}

std::vector<Step> join(std::initializer_list<std::vector<Step>> parts) {
    std::vector<Step> all;
    for (const auto& p : parts) all.insert(all.end(), p.begin(), p.end());
    return all;
}

const std::vector<Step> enterTap = tapOf(keys::enter, 13);
const std::vector<Step> spaceTap = tapOf(keys::space, ' ');
const std::vector<Step> backspaceTap = tapOf(keys::backspace, 8);
std::vector<Step> digitTap(int k) {
    return tapOf(keys::digit(k), '0' + k);
}
std::vector<Step> keypadTap(int k) {
    // Only the code tells this apart from digitTap(): the character is '0' + k in both.
    return tapOf(keys::keypad(k), '0' + k);
}
std::vector<Step> letterTap(char capital) {
    // The code is found from the capital, the character is the small letter, as typed without
    // Shift: 'L' gives 'L' - 'A' + 'a' = 'l'.
    return tapOf(keys::letter(capital), capital - 'A' + 'a');
}

// GoogleTest builds a new fixture for each test, so calls, draws and time recorded in one do not
// reach the next. Within a test, open() replaces only the exercise: what world has recorded stays
// until it is cleared.
class Exercise1Test : public ::testing::Test {
protected:
    // Declared before the exercise, so that it is destroyed after it: the exercise works through
    // the ports taken from here.
    RecordingPorts world;
    std::unique_ptr<Exercise1> e;

    // Two quarters coloured, tiles 1 and 3: "2/4".
    void SetUp() override { open(6); }

    // A freshly opened window whose first question is `pattern` in `layout`
    // and `colour`.
    void open(int pattern, int layout = 1, int colour = 1) {
        // Scripted first, because opening the window already takes the draws of its first
        // question.
        scriptQuestion(pattern, layout, colour);
        e = std::make_unique<Exercise1>(world.ports());
        e->Load();
        e->Activate();
    }
    // The draws of the next question.
    void scriptQuestion(int pattern, int layout = 1, int colour = 1) {
        // The order is the order in which a question takes its draws: layout out of 3, colour out
        // of 5, pattern out of 14. open(6) gives about 0.17, 0.1 and 0.39.
        world.random.script({mid(layout, 3), mid(colour, 5), mid(pattern, 14)});
    }

    // Asked for anew at each use: open() replaces the exercise, and a reference kept from before
    // would dangle.
    const ExerciseView& v() const { return e->view(); }
    const KeyFace& key(int i) const { return v().keys[static_cast<std::size_t>(i)]; }

    void run(const std::vector<Step>& steps) {
        for (const Step& s : steps) {
            if (s.down)
                e->keyDown(s.code, s.character);
            else
                e->keyUp(s.code);
        }
    }
    void click(FocusTarget target) {
        // An ASSERT ends only the function it stands in: after a refused press the release is
        // skipped, but the calling test goes on with the failure recorded.
        ASSERT_TRUE(e->mousePress(target)) << "the control took no click";
        e->mouseRelease(target);
    }
    void click(int k) { click(FocusTarget::key(k)); }

    // SPACE until key k has the focus; false when scanning does not reach it.
    bool scanTo(int k) {
        // Up to 16 presses of SPACE for 15 keys, enough for one full round from wherever the focus
        // is. No SPACE is sent when the key already has it.
        for (int i = 0; i <= K::keyCount; ++i) {
            if (v().focus == FocusTarget::key(k)) return true;
            run(spaceTap);
        }
        return v().focus == FocusTarget::key(k);
    }

    // One press as the pupil makes it: a digit, 'L' for "Linea", 'C' for
    // "Cancella" and 'B' for Backspace (a keyboard key in every mode). A key
    // that cannot be used at the moment is simply not pressed.
    void press(Mode m, char token) {
        if (token == 'B') return run(backspaceTap);
        const bool digit = token >= '0' && token <= '9';
        // Backspace has already returned above, so what is neither a digit nor 'L' is taken as
        // 'C'.
        const int k = digit ? token - '0' : token == 'L' ? K::Linea : K::Cancella;
        switch (m) {
            case Mode::Mouse:
                // Unlike click(), a refused press is no failure here: the tables press disabled
                // keys on purpose, as in "L" with nothing typed.
                if (e->mousePress(FocusTarget::key(k))) e->mouseRelease(FocusTarget::key(k));
                break;
            case Mode::MainKeyboard:
                run(digit ? digitTap(k) : letterTap(token));
                break;
            case Mode::NumericKeypad:
                // The numeric keypad has no letters, so "Linea" and "Cancella" go by their letter
                // keys in this mode too.
                run(digit ? keypadTap(k) : letterTap(token));
                break;
            case Mode::Enter:
                // SPACE stops only at keys that can take the focus, so a disabled key is not
                // reached and ENTER is not sent.
                if (scanTo(k)) run(enterTap);
                break;
        }
    }
    void type(Mode m, std::string_view tokens) {
        for (char t : tokens) press(m, t);
    }
    void type(std::string_view tokens) { type(Mode::Mouse, tokens); }

    void check() { click(K::Verifica); }
    // 1/2 is never a quarter fraction.
    void wrongCheck() {
        // The display must be at "?" beforehand: after a fraction already typed, these presses
        // would add to it or be dropped.
        type("1L2");
        check();
        ASSERT_TRUE(v().helpVisible);
    }
    void rightCheck() {
        // Takes the numerator from the expected answer: "2/4" becomes the presses 2, "Linea", 4.
        // This works because the questions asked here have one digit above the bar and 4 below.
        type(e->rispostaAttesa().substr(0, 1) + "L4");
        check();
        ASSERT_EQ(v().lblEsito, "Esatto");
    }
    // Button 1 of the help panel says no, button 0 in accept() says yes.
    void refuse() { click(FocusTarget::help(1)); }
    void accept() { click(FocusTarget::help(0)); }

    // Looks at usable, not at enabled as flags() does. While help is offered the frame is locked:
    // no key is usable, yet the keys keep their own flags.
    std::vector<int> usableKeys() const {
        std::vector<int> usable;
        for (int k = 0; k < K::keyCount; ++k)
            if (v().keys[static_cast<std::size_t>(k)].usable) usable.push_back(k);
        return usable;
    }
    // Tiles are numbered from 1 and hidden ones are searched too, so a coloured tile that does not
    // show would be found.
    std::vector<int> tilesIn(Colour c) const {
        std::vector<int> tiles;
        for (int t = 1; t <= Figura::tileCount; ++t)
            if (e->figura().tile(t).colour == c) tiles.push_back(t);
        return tiles;
    }
    void expectDisplay(const std::string& n, const std::string& d, bool bar) const {
        EXPECT_EQ(v().lblRisultato1, n);
        EXPECT_EQ(v().lblRisultatoB, d);
        EXPECT_EQ(v().fractionBarVisible, bar);
    }
    void expectNoKeyPressed() const {
        for (int k = 0; k < K::keyCount; ++k) EXPECT_FALSE(key(k).value) << "key " << k << " shows pressed";
    }
    // The keys' own flags: 0..9, "Linea", "Cancella", "Verifica", "Nuova frazione", "Esco".
    std::array<bool, K::keyCount> flags() const {
        std::array<bool, K::keyCount> f{};
        for (int k = 0; k < K::keyCount; ++k) f[static_cast<std::size_t>(k)] = key(k).enabled;
        return f;
    }
};

// The keys' own flags, one mark per key: "0" to "9", then "Linea",
// "Cancella", "Verifica", "Nuova frazione", "Esco"; 'x' enabled, '.' not.
// Blanks are only for reading.
std::array<bool, K::keyCount> flagsOf(std::string_view marks) {
    std::array<bool, K::keyCount> f{};
    std::size_t k = 0;
    for (char m : marks)
        if (m != ' ') f.at(k++) = m == 'x';
    // at() throws on a mark too many and this test on one too few. The two constants below are
    // built before the tests run, so a miscounted row there stops the program at the start.
    if (k != f.size()) throw std::logic_error("one mark per key: " + std::string(marks));
    return f;
}

//                                         0..9       LCVNE
const std::array<bool, K::keyCount> startFlags = flagsOf("xxxxxxxxxx .x...");
const std::array<bool, K::keyCount> closedFlags = flagsOf(".......... ...xx");

// ---- opening and the question ----

TEST_F(Exercise1Test, OpeningShowsAQuestionMarkOverNothing) {
    EXPECT_EQ(v().LblOperazione, "1");
    expectDisplay("?", "", false);
    EXPECT_EQ(v().displayColour, firstBlue);
    EXPECT_EQ(flags(), startFlags);
    EXPECT_TRUE(v().keypadEnabled);
    EXPECT_FALSE(v().helpVisible);
    EXPECT_EQ(v().focus, FocusTarget::key(0));
    EXPECT_EQ(key(0).back, colours::keyFocused);
    expectNoKeyPressed();
    // Results and times stay blank, not "0", until the first check.
    for (const std::string* label :
         {&v().lblEsito, &v().lblRisEsatte, &v().lblRisErrate, &v().LblTempoParziale, &v().LblTempoTotale})
        EXPECT_EQ(*label, "");
    EXPECT_EQ(e->refusals(), 0);
    EXPECT_TRUE(world.dialogs.shown.empty());
    EXPECT_TRUE(world.sound.paths.empty());
}

// Exactly tiles 1 to 4 show, and as many of them wear the question's colour
// as the expected numerator says; the rest are white.
TEST_F(Exercise1Test, OpeningQuestionFromTheDraws) {
    struct Case {
        int layout, colour, pattern;
        Colour questionColour;
        std::string rispostaAttesa;
        std::optional<std::vector<int>> coloured;  // pattern 10's pair is the program's own choice
    };
    const std::vector<Case> cases{
        {1, 1, 1, Colour::fromRgb(0x00FF00), "1/4", std::vector<int>{1}},
        {2, 2, 4, Colour::fromRgb(0xFFFF00), "1/4", std::vector<int>{4}},
        {1, 1, 6, Colour::fromRgb(0x00FF00), "2/4", std::vector<int>{1, 3}},
        {3, 3, 9, Colour::fromRgb(0xFF0000), "2/4", std::vector<int>{2, 4}},
        {2, 4, 10, Colour::fromRgb(0x00FFFF), "2/4", std::nullopt},
        {3, 5, 12, Colour::fromRgb(0xFF00FF), "3/4", std::vector<int>{1, 2, 3}},
        {1, 2, 13, Colour::fromRgb(0xFFFF00), "3/4", std::vector<int>{1, 2, 4}},
        {3, 5, 14, Colour::fromRgb(0xFF00FF), "3/4", std::vector<int>{2, 3, 4}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message()
                     << "layout " << c.layout << ", colour " << c.colour << ", pattern " << c.pattern);
        open(c.pattern, c.layout, c.colour);
        EXPECT_EQ(e->rispostaAttesa(), c.rispostaAttesa);
        EXPECT_EQ(e->quarters().questionColour(), c.questionColour);
        for (int t = 1; t <= Figura::tileCount; ++t)
            EXPECT_EQ(e->figura().tile(t).visible, t <= 4) << "tile " << t;
        const std::vector<int> coloured = tilesIn(c.questionColour);
        EXPECT_EQ(static_cast<int>(coloured.size()), c.rispostaAttesa[0] - '0');
        if (c.coloured) {
            EXPECT_EQ(coloured, *c.coloured);
        }
        // White tiles and coloured ones must add up to tileCount, so hidden tiles are white too; a
        // tile in a third colour would break the sum.
        EXPECT_EQ(tilesIn(colours::white).size(), Figura::tileCount - coloured.size());
        for (int t : coloured) EXPECT_LE(t, 4);
        expectDisplay("?", "", false);
    }
}

// ---- which keys work, phase by phase ----

TEST_F(Exercise1Test, EnabledKeysInEachPhase) {
    //                                            0..9       LCVNE
    const std::array<bool, K::keyCount> numerator = flagsOf("xxxxxxxxxx xx...");
    const std::array<bool, K::keyCount> fraction = flagsOf("xxxxxxxxxx xxx..");
    // reach brings a freshly opened window into the phase; the rest is what must then hold. frame4
    // stands for the keypad as a whole, flags for each key's own state.
    struct Case {
        std::string name;
        std::function<void()> reach;
        std::array<bool, K::keyCount> flags;
        bool frame4;
        FocusTarget focus;
    };
    // A mouse click also moves the focus, which is why "12" leaves it on key 2 and "1L4" on key 4.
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
        // Reopened for every row, so that score, refusals and typed digits of one phase do not
        // leak into the next.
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
    // linea is true in the rows whose numerator shows a digit, verifica in those with a digit
    // under the bar. In "12L45BB" the numerator is gone but 45 stays: no "Linea", yet "Verifica".
    // In "0L3" the 0 is refused and "Linea" is off, so the 3 becomes the numerator.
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
            // All four modes must give the same display, so each row starts again from the "?".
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

// The keyboard table: what each key code does, and where it leaves the focus.
TEST_F(Exercise1Test, KeyboardTable) {
    // Entry is the phase of typing. ClosedRight and AnswerShown both leave just "Nuova frazione"
    // and "Esco" to press, but only the first keeps "Esatto" on show.
    enum class Phase { Entry, ClosedRight, AnswerShown };
    // typed prepares the display, steps are the keyboard events under test, and the rest describes
    // the window after them; operation tells whether the next exercise has begun.
    struct Case {
        std::string name;
        Phase phase;
        std::string typed;  // by mouse, before the keys
        std::vector<Step> steps;
        FocusTarget focus;
        std::string n, d;
        bool bar;
        std::string operation, esito;
    };
    const FocusTarget nuova = FocusTarget::key(K::Nuova);
    const std::vector<Case> cases{
        {"a main digit selects its key", Phase::Entry, "", digitTap(7), FocusTarget::key(7), "7", "", false,
         "1", ""},
        {"a keypad digit likewise", Phase::Entry, "", keypadTap(7), FocusTarget::key(7), "7", "", false, "1",
         ""},
        {"ENTER types the focused digit again", Phase::Entry, "", join({digitTap(7), enterTap}),
         FocusTarget::key(7), "77", "", false, "1", ""},
        {"a dropped third digit still selects its key", Phase::Entry, "12", digitTap(5), FocusTarget::key(5),
         "12", "", false, "1", ""},
        {"Backspace leaves the focus where it is", Phase::Entry, "12", join({digitTap(5), backspaceTap}),
         FocusTarget::key(5), "1", "", false, "1", ""},
        {"L draws the bar and selects Linea", Phase::Entry, "3", letterTap('L'), FocusTarget::key(K::Linea),
         "3", "", true, "1", ""},
        {"L while Linea is disabled does nothing", Phase::Entry, "", letterTap('L'), FocusTarget::key(0), "?",
         "", false, "1", ""},
        {"C at the start selects Cancella", Phase::Entry, "", letterTap('C'), FocusTarget::key(K::Cancella),
         "?", "", false, "1", ""},
        {"C with the numerator empty does nothing", Phase::Entry, "0", letterTap('C'), FocusTarget::key(0),
         "", "", false, "1", ""},
        {"C clears the denominator", Phase::Entry, "1L4", letterTap('C'), FocusTarget::key(K::Cancella), "1",
         "?", true, "1", ""},
        {"V while Verifica is disabled does nothing", Phase::Entry, "1L", letterTap('V'),
         FocusTarget::key(K::Linea), "1", "", true, "1", ""},
        {"V only selects Verifica", Phase::Entry, "1L4", letterTap('V'), FocusTarget::key(K::Verifica), "1",
         "4", true, "1", ""},
        {"ENTER after V checks", Phase::Entry, "1L4", join({letterTap('V'), enterTap}), FocusTarget::help(0),
         "1", "4", true, "1", "Errato"},
        {"E during the entry does nothing", Phase::Entry, "1L4", letterTap('E'), FocusTarget::key(4), "1",
         "4", true, "1", ""},
        {"N during the entry does nothing", Phase::Entry, "1L4", letterTap('N'), FocusTarget::key(4), "1",
         "4", true, "1", ""},
        {"letters outside the table do nothing", Phase::Entry, "1L4",
         join({letterTap('A'), letterTap('S'), letterTap('X'), letterTap('Y'), letterTap('Z')}),
         FocusTarget::key(4), "1", "4", true, "1", ""},
        {"arrows, TAB and F2 do nothing", Phase::Entry, "1L4",
         join({tapOf(keys::other, 0), tapOf(keys::tab, 9), tapOf(keys::f2, 0)}), FocusTarget::key(4), "1",
         "4", true, "1", ""},
        {"closed: a digit does nothing", Phase::ClosedRight, "", digitTap(5), nuova, "2", "4", true, "1",
         "Esatto"},
        {"closed: a keypad digit does nothing", Phase::ClosedRight, "", keypadTap(3), nuova, "2", "4", true,
         "1", "Esatto"},
        {"closed: L, C and V do nothing", Phase::ClosedRight, "",
         join({letterTap('L'), letterTap('C'), letterTap('V')}), nuova, "2", "4", true, "1", "Esatto"},
        {"closed: a digit leaves the focus on Nuova frazione, so ENTER starts the next exercise",
         Phase::ClosedRight, "", join({digitTap(2), enterTap}), FocusTarget::key(0), "?", "", false, "2", ""},
        {"closed: Backspace edits the numerator shown", Phase::ClosedRight, "", backspaceTap, nuova, "", "4",
         true, "1", "Esatto"},
        {"closed: Backspace twice", Phase::ClosedRight, "", join({backspaceTap, backspaceTap}), nuova, "",
         "4", true, "1", "Esatto"},
        {"closed: E selects Esco only", Phase::ClosedRight, "", letterTap('E'), FocusTarget::key(K::Esco),
         "2", "4", true, "1", "Esatto"},
        {"closed: N starts the next exercise at once", Phase::ClosedRight, "", letterTap('N'),
         FocusTarget::key(0), "?", "", false, "2", ""},
        {"closed: N from Esco likewise", Phase::ClosedRight, "", join({letterTap('E'), letterTap('N')}),
         FocusTarget::key(0), "?", "", false, "2", ""},
        {"closed: ENTER on Nuova frazione", Phase::ClosedRight, "", enterTap, FocusTarget::key(0), "?", "",
         false, "2", ""},
        {"answer shown: digits, L, C, V do nothing", Phase::AnswerShown, "",
         join({digitTap(1), keypadTap(4), letterTap('L'), letterTap('C'), letterTap('V')}), nuova, "2", "4",
         true, "1", ""},
        {"answer shown: Backspace edits the numerator shown", Phase::AnswerShown, "", backspaceTap, nuova, "",
         "4", true, "1", ""},
        {"answer shown: N starts the next exercise", Phase::AnswerShown, "", letterTap('N'),
         FocusTarget::key(0), "?", "", false, "2", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        open(6);
        // Both closings are reached with the mouse, and leave the focus on "Nuova frazione" before
        // the first keyboard step.
        if (c.phase == Phase::ClosedRight) rightCheck();
        if (c.phase == Phase::AnswerShown) {
            wrongCheck();
            accept();
        }
        type(c.typed);
        run(c.steps);
        EXPECT_EQ(v().focus, c.focus);
        expectDisplay(c.n, c.d, c.bar);
        EXPECT_EQ(v().LblOperazione, c.operation);
        EXPECT_EQ(v().lblEsito, c.esito);
        // E only selects "Esco", so no row may have left the window.
        EXPECT_TRUE(world.navigator.calls.empty());
        expectNoKeyPressed();
        // Rows with operation "2" have gone on to a new exercise, whose digits work again; the
        // two-key rule is for those still closed.
        if (c.phase != Phase::Entry && c.operation == "1") {
            EXPECT_EQ(usableKeys(), onlyNuovaAndEsco);
        }
    }
}

// A held key acts once; a swallowed key leaves the guards alone, an accepted
// one (F2 included) sets them until its release.
TEST_F(Exercise1Test, HeldKeysActOnce) {
    // A held key sends its key-down again and again and then one release: held(keys::digit(3),
    // '3', 5) is five downs and an up, and must type a single 3.
    auto held = [](int code, int character, int repeats) {
        std::vector<Step> s(static_cast<std::size_t>(repeats), Step{true, code, character});
        s.push_back({false, code, 0});
        return s;
    };
    struct Case {
        std::string name;
        std::string typed;
        std::vector<Step> steps;
        std::string n, d;
        std::string operation, esito;
        bool helpShown;
    };
    // Three taps of SPACE carry the focus from key 0 to key 3 in the held ENTER row. In the two
    // check rows V selects "Verifica" and the first of four ENTERs presses it; the other three
    // must not press whatever the focus has moved to.
    const std::vector<Case> cases{
        {"a held main digit", "", held(keys::digit(3), '3', 5), "3", "", "1", "", false},
        {"a held keypad digit", "", held(keys::keypad(3), '3', 5), "3", "", "1", "", false},
        {"released and pressed again", "", join({held(keys::digit(3), '3', 3), held(keys::digit(3), '3', 3)}),
         "33", "", "1", "", false},
        {"a held ENTER on key 3", "", join({spaceTap, spaceTap, spaceTap, held(keys::enter, 13, 4)}), "3", "",
         "1", "", false},
        {"a held digit under the bar", "1L", held(keys::digit(4), '4', 3), "1", "4", "1", "", false},
        {"a held Backspace", "12", held(keys::backspace, 8, 3), "1", "", "1", "", false},
        {"a swallowed arrow does not block the next key",
         "",
         {{true, keys::other, 0}, {true, keys::digit(3), '3'}, {false, keys::digit(3), 0}},
         "3",
         "",
         "1",
         "",
         false},
        {"F2 is accepted, so it blocks until released",
         "",
         {{true, keys::f2, 0}, {true, keys::digit(3), '3'}, {false, keys::digit(3), 0}},
         "?",
         "",
         "1",
         "",
         false},
        {"a held ENTER on a right check does not start the next exercise", "2L4",
         join({letterTap('V'), held(keys::enter, 13, 4)}), "2", "4", "1", "Esatto", false},
        {"a held ENTER on a wrong check does not answer the help", "1L2",
         join({letterTap('V'), held(keys::enter, 13, 4)}), "1", "2", "1", "Errato", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        open(6);
        type(c.typed);
        run(c.steps);
        // The rows have no field for the bar: it is expected if a denominator shows or if 'L' was
        // typed, as in "1L" before the held 4.
        expectDisplay(c.n, c.d, !c.d.empty() || c.typed.find('L') != std::string::npos);
        EXPECT_EQ(v().LblOperazione, c.operation);
        EXPECT_EQ(v().lblEsito, c.esito);
        EXPECT_EQ(v().helpVisible, c.helpShown);
        EXPECT_EQ(e->refusals(), 0);
        // A check adds one to right or wrong, so four ENTERs on "Verifica" must still add up to 1,
        // and rows that do not check to 0.
        EXPECT_EQ(e->score().right() + e->score().wrong(), c.esito.empty() ? 0 : 1);
    }
}

// SPACE visits the keys that can take the focus, in index order; "Esco" is
// never reached.
// Backspace can disable the key that has the focus ("Linea", when the
// numerator goes): the focus passes on to the next key, and the keyboard
// goes on working.
TEST_F(Exercise1Test, DisablingTheFocusedKeyPassesTheFocusOn) {
    run(join({digitTap(3), letterTap('L')}));
    ASSERT_EQ(v().focus, FocusTarget::key(K::Linea));
    // Takes away the only digit of the numerator, and "Linea" needs one to be enabled.
    run(backspaceTap);
    EXPECT_FALSE(key(K::Linea).enabled);
    EXPECT_EQ(v().focus, FocusTarget::key(K::Cancella));
    EXPECT_EQ(key(K::Linea).back, colours::keyFace);
    EXPECT_EQ(key(K::Cancella).back, colours::keyFocused);
    run(digitTap(4));
    // The bar has stayed, so the 4 goes into the denominator although the numerator is empty.
    expectDisplay("", "4", true);
}

TEST_F(Exercise1Test, ScanOrderInEachPhase) {
    struct Case {
        std::string name;
        std::function<void()> reach;
        // Indexes of the keys: 0 to 9 are the digits, 10 "Linea", 11 "Cancella", 12 "Verifica", 13
        // "Nuova frazione", 14 "Esco". One SPACE is sent per entry.
        std::vector<int> focusAfterEachSpace;
    };
    const std::vector<Case> cases{
        {"opening: 9 goes to Cancella, Cancella back to 0", [] {}, {1, 2, 3, 4, 5, 6, 7, 8, 9, 11, 0, 1}},
        {"numerator typed: 9 goes to Linea",
         [&] {
             // Typed on the keyboard, so the 9 both completes the numerator 19 and leaves the
             // focus on key 9, just before "Linea".
             run(join({digitTap(1), digitTap(9)}));
         },
         {10, 11, 0, 1}},
        {"fraction typed: Cancella goes to Verifica",
         [&] {
             run(join({digitTap(1), letterTap('L'), digitTap(4)}));
         },
         {5, 6, 7, 8, 9, 10, 11, 12, 0}},
        {"first step of Cancella: Verifica is passed over",
         [&] {
             // The denominator is back to "?", so "Verifica" is off; from "Cancella", 11, the
             // round goes straight to 0.
             run(join({digitTap(1), letterTap('L'), digitTap(4), letterTap('C')}));
         },
         {0, 1}},
        {"closed by a right answer: stays on Nuova frazione", [&] { rightCheck(); }, {13, 13, 13}},
        {"closed with the answer shown: likewise",
         [&] {
             wrongCheck();
             accept();
         },
         {13, 13}},
        {"closed, from Esco: back to Nuova frazione",
         [&] {
             rightCheck();
             run(letterTap('E'));
         },
         {13, 13}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        open(6);
        c.reach();
        std::vector<int> visited;
        for (std::size_t i = 0; i < c.focusAfterEachSpace.size(); ++i) {
            run(spaceTap);
            // The index is used below to look up a keypad key, which makes sense only while the
            // focus is not on a help button.
            ASSERT_EQ(v().focus.kind, FocusTarget::Kind::Key);
            visited.push_back(v().focus.index);
            EXPECT_EQ(key(v().focus.index).back, colours::keyFocused);
            expectNoKeyPressed();
        }
        EXPECT_EQ(visited, c.focusAfterEachSpace);
    }
}

// ---- the check ----

TEST_F(Exercise1Test, RightAnswerApplaudsAndClosesTheExercise) {
    // One pattern for each numerator: 1, 6 and 14 ask for 1/4, 2/4 and 3/4.
    for (int pattern : {1, 6, 14}) {
        SCOPED_TRACE(pattern);
        // The recorder lives as long as the fixture, so the applause of the previous pattern would
        // still be in it.
        world.sound.paths.clear();
        open(pattern);
        const std::string expected = e->rispostaAttesa();
        const auto figure = v().tiles;
        // 7.8 seconds must show as " 7": the fraction is cut off, not rounded, and a blank stands
        // in front.
        world.clock.advance(7.8f);
        type(expected.substr(0, 1) + "L4");
        check();
        EXPECT_EQ(e->rispostaAlunno(), expected);
        EXPECT_EQ(world.sound.paths, std::vector<std::string>{applause});
        EXPECT_EQ(v().lblEsito, "Esatto");
        EXPECT_EQ(usableKeys(), onlyNuovaAndEsco);
        EXPECT_EQ(v().focus, FocusTarget::key(K::Nuova));
        expectNoKeyPressed();
        expectDisplay(expected.substr(0, 1), "4", true);
        EXPECT_EQ(v().displayColour, firstBlue);
        EXPECT_FALSE(v().helpVisible);
        EXPECT_TRUE(v().keypadEnabled);
        EXPECT_EQ(v().lblRisEsatte, "1");
        // After a right first answer the wrong count stays blank, while a wrong first answer
        // writes "0" for the right ones, as the next test expects.
        EXPECT_EQ(v().lblRisErrate, "");
        EXPECT_EQ(v().LblTempoParziale, " 7");
        EXPECT_EQ(v().LblTempoTotale, " 7");
        EXPECT_EQ(v().tiles, figure);
    }
}

// The texts are compared, not the numbers.
TEST_F(Exercise1Test, WrongAnswersOfferHelp) {
    struct Case {
        std::string keys;
        std::string typed;
    };
    // 2/04 has the same value as 2/4 and still counts as wrong. "2L4B" types 2/4 and takes the 2
    // away again, so the answer checked is "/4".
    const std::vector<Case> cases{
        {"1L2", "1/2"}, {"2L04", "2/04"}, {"2L4B", "/4"}, {"3L4", "3/4"}, {"2L40", "2/40"}, {"20L4", "20/4"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        open(6);
        ASSERT_EQ(e->rispostaAttesa(), "2/4");
        type(c.keys);
        // Copied before the check, to show that neither the fraction nor the keys' own flags
        // change when the help comes up.
        const std::string n = v().lblRisultato1, d = v().lblRisultatoB;
        const auto keysBefore = flags();
        world.clock.advance(4.2f);
        check();
        EXPECT_EQ(e->rispostaAlunno(), c.typed);
        EXPECT_EQ(v().lblEsito, "Errato");
        EXPECT_TRUE(v().helpVisible);
        EXPECT_EQ(v().focus, FocusTarget::help(0));
        EXPECT_FALSE(v().help[0].value);
        EXPECT_FALSE(v().keypadEnabled);
        EXPECT_TRUE(usableKeys().empty());
        EXPECT_EQ(flags(), keysBefore) << "only the frame is locked";
        expectDisplay(n, d, true);
        EXPECT_TRUE(world.sound.paths.empty());
        EXPECT_EQ(v().lblRisEsatte, "0");
        EXPECT_EQ(v().lblRisErrate, "1");
        EXPECT_EQ(v().LblTempoParziale, " 4");
        // With the frame locked a press must be refused outright, key by key, and the second look
        // at the display shows that nothing got through.
        for (int k = 0; k < K::keyCount; ++k) EXPECT_FALSE(e->mousePress(FocusTarget::key(k))) << "key " << k;
        expectDisplay(n, d, true);
    }
}

// ---- the help outcome ----

TEST_F(Exercise1Test, FirstAndSecondRefusalGiveTheSameQuestionAgain) {
    const std::string expected = e->rispostaAttesa();
    const auto figure = v().tiles;
    // Counted after the opening has taken its own draws; a refusal must not add to it.
    const int draws = world.random.draws();
    for (int refusal = 1; refusal <= 2; ++refusal) {
        SCOPED_TRACE(refusal);
        wrongCheck();
        refuse();
        EXPECT_EQ(e->refusals(), refusal);
        EXPECT_FALSE(v().helpVisible);
        EXPECT_TRUE(v().keypadEnabled);
        EXPECT_EQ(v().lblEsito, "");
        expectDisplay("?", "", false);
        EXPECT_EQ(v().displayColour, firstBlue);
        EXPECT_EQ(v().focus, FocusTarget::key(0));
        EXPECT_EQ(flags(), startFlags);
        EXPECT_EQ(e->rispostaAttesa(), expected);
        EXPECT_EQ(v().tiles, figure);
        EXPECT_EQ(world.random.draws(), draws) << "no new question was drawn";
        EXPECT_EQ(v().LblOperazione, "1");
        EXPECT_EQ(v().lblRisErrate, std::to_string(refusal));
        EXPECT_TRUE(world.dialogs.shown.empty());
    }
    // The same question is still there to answer.
    rightCheck();
    EXPECT_EQ(v().lblRisEsatte, "1");
}

// A refusal does not restart the answer clock: the next check counts from
// the moment the figure was drawn, and both checks add to the total.
TEST_F(Exercise1Test, RefusalKeepsTheAnswerClockRunning) {
    world.clock.advance(10.5f);
    wrongCheck();
    EXPECT_EQ(v().LblTempoParziale, " 10");
    refuse();
    // 10.5 + 14.7 = 25.2 seconds since the figure was drawn, shown as " 25"; the total is 10 + 25
    // = 35. A clock restarted by the refusal would show " 14".
    world.clock.advance(14.7f);
    rightCheck();
    EXPECT_EQ(v().LblTempoParziale, " 25");
    EXPECT_EQ(v().LblTempoTotale, " 35");
}

// The third refusal: the message comes while the help panel is still shown
// behind it, and only then the answer in red.
TEST_F(Exercise1Test, ThirdRefusalShowsTheMessageThenTheAnswer) {
    // The window as it stands while the message is open, copied because the view changes once it
    // closes.
    struct Seen {
        bool panel = false;
        bool frame4 = true;
        std::string n, d, esito;
        Colour colour;
        bool nuova = true;
    };
    std::optional<Seen> seen;
    // Runs inside the third refuse(), while the dialog is on show. seen stays empty if no message
    // comes, which the ASSERT below catches before it is read.
    world.dialogs.whileOpen = [&] {
        seen = Seen{v().helpVisible, v().keypadEnabled, v().lblRisultato1,    v().lblRisultatoB,
                    v().lblEsito,    v().displayColour, key(K::Nuova).enabled};
    };
    for (int refusal = 1; refusal <= 3; ++refusal) {
        wrongCheck();
        refuse();
    }
    ASSERT_EQ(world.dialogs.shown.size(), 1u);
    EXPECT_EQ(world.dialogs.shown[0], (RecordingDialogs::Message{threeRefusalsTitle, threeRefusalsText}));
    ASSERT_TRUE(seen.has_value());
    EXPECT_TRUE(seen->panel) << "the help panel stays behind the message";
    EXPECT_FALSE(seen->frame4);
    EXPECT_EQ(seen->n, "1") << "the answer is shown only once the message is closed";
    EXPECT_EQ(seen->d, "2");
    EXPECT_EQ(seen->colour, firstBlue);
    EXPECT_FALSE(seen->nuova);

    expectDisplay("2", "4", true);
    EXPECT_EQ(v().displayColour, answerRed);
    EXPECT_EQ(v().lblEsito, "");
    // The count is back at 0 with the third refusal itself, before any new exercise is started.
    EXPECT_EQ(e->refusals(), 0);
    EXPECT_FALSE(v().helpVisible);
    EXPECT_TRUE(v().keypadEnabled);
    EXPECT_EQ(usableKeys(), onlyNuovaAndEsco);
    EXPECT_EQ(v().focus, FocusTarget::key(K::Nuova));
    // Showing the answer adds nothing to the score: the three wrong checks stay three.
    EXPECT_EQ(e->score().wrong(), 3);
    EXPECT_EQ(e->score().right(), 0);
    EXPECT_TRUE(world.sound.paths.empty());
}

// Each exercise counts its own refusals: two, a right answer, a new exercise,
// and the next refusal is the first again.
TEST_F(Exercise1Test, RefusalsStartAgainInEachExercise) {
    for (int refusal = 1; refusal <= 2; ++refusal) {
        wrongCheck();
        refuse();
    }
    rightCheck();
    // Scripted before the click, since "Nuova frazione" draws the question at once.
    scriptQuestion(6);
    click(K::Nuova);
    for (int refusal = 1; refusal <= 2; ++refusal) {
        SCOPED_TRACE(refusal);
        wrongCheck();
        refuse();
        EXPECT_EQ(e->refusals(), refusal);
        // If the two earlier refusals still counted, the first one here would be the third and
        // bring the message.
        EXPECT_TRUE(world.dialogs.shown.empty());
        EXPECT_FALSE(v().helpVisible);
    }
    // The fifth refusal in all but the third of this exercise, and so the first to bring the
    // message.
    wrongCheck();
    refuse();
    EXPECT_EQ(world.dialogs.shown.size(), 1u);
}

// "SI" writes the expected fraction in red; it counts nothing and plays nothing.
TEST_F(Exercise1Test, AcceptedHelpShowsTheAnswerInRed) {
    struct Case {
        int pattern;
        std::string n;
    };
    for (const Case& c : std::vector<Case>{{14, "3"}, {6, "2"}, {1, "1"}}) {
        SCOPED_TRACE(c.pattern);
        open(c.pattern);
        world.clock.advance(6.3f);
        wrongCheck();
        const std::string partial = v().LblTempoParziale, total = v().LblTempoTotale;
        // Time spent on the help question must not reach the times already written, which are
        // compared below.
        world.clock.advance(20.0f);
        accept();
        expectDisplay(c.n, "4", true);
        EXPECT_EQ(v().displayColour, answerRed);
        EXPECT_EQ(v().lblEsito, "");
        EXPECT_EQ(e->score().right(), 0);
        EXPECT_EQ(e->score().wrong(), 1);
        EXPECT_EQ(v().lblRisEsatte, "0");
        EXPECT_EQ(v().lblRisErrate, "1");
        EXPECT_EQ(v().LblTempoParziale, partial);
        EXPECT_EQ(v().LblTempoTotale, total);
        EXPECT_EQ(e->refusals(), 0);
        EXPECT_TRUE(world.sound.paths.empty());
        EXPECT_TRUE(world.dialogs.shown.empty());
        EXPECT_FALSE(v().helpVisible);
        EXPECT_TRUE(v().keypadEnabled);
        EXPECT_EQ(usableKeys(), onlyNuovaAndEsco);
        EXPECT_EQ(v().focus, FocusTarget::key(K::Nuova));

        // The next exercise brings the question mark back, in the later colour.
        click(K::Nuova);
        expectDisplay("?", "", false);
        EXPECT_EQ(v().displayColour, nextBrown);
    }
}

// ---- the next exercise and leaving ----

TEST_F(Exercise1Test, NuovaFrazioneStartsTheNextExerciseAndKeepsTheTotals) {
    // ENTER needs no scanning first: a right answer has left the focus on "Nuova frazione".
    const std::vector<std::pair<std::string, std::function<void()>>> ways{
        {"mouse", [&] { click(K::Nuova); }},
        {"N key", [&] { run(letterTap('N')); }},
        {"ENTER on Nuova frazione", [&] { run(enterTap); }},
    };
    for (const auto& [name, startNext] : ways) {
        SCOPED_TRACE(name);
        // A new window for each way starts the exercise number and the totals from scratch, while
        // the clock in world runs on; only differences of time count.
        open(6);
        world.clock.advance(5.5f);
        wrongCheck();
        refuse();
        world.clock.advance(6.8f);
        rightCheck();
        // Wrong after 5.5 seconds, right after 5.5 + 6.8 = 12.3: 5 + 12 = 17.
        ASSERT_EQ(v().LblTempoTotale, " 17");
        ASSERT_EQ(e->refusals(), 1);

        scriptQuestion(14, 3, 5);
        // Time between the right answer and the next question belongs to neither exercise; these 2
        // seconds must not show in the later " 3".
        world.clock.advance(2.0f);
        const int seeds = world.random.seeds();
        startNext();
        EXPECT_EQ(v().LblOperazione, "2");
        EXPECT_EQ(v().lblEsito, "");
        EXPECT_EQ(v().LblTempoParziale, "");
        EXPECT_EQ(v().LblTempoTotale, " 17");
        EXPECT_EQ(v().lblRisEsatte, "1");
        EXPECT_EQ(v().lblRisErrate, "1");
        EXPECT_EQ(e->refusals(), 0);
        EXPECT_EQ(v().displayColour, nextBrown);
        expectDisplay("?", "", false);
        EXPECT_EQ(v().focus, FocusTarget::key(0));
        EXPECT_EQ(flags(), startFlags);
        expectNoKeyPressed();
        EXPECT_GT(world.random.seeds(), seeds) << "the new question is seeded from the clock";
        EXPECT_EQ(e->rispostaAttesa(), "3/4");
        EXPECT_EQ(tilesIn(Colour::fromRgb(0xFF00FF)), (std::vector<int>{2, 3, 4}));
        for (int t = 1; t <= Figura::tileCount; ++t)
            EXPECT_EQ(e->figura().tile(t).visible, t <= 4) << "tile " << t;

        // The clock started again with the new question.
        world.clock.advance(3.6f);
        // 3.6 seconds show as 3 and the total goes from 17 to 20. Adding the uncut times, 5.5 +
        // 12.3 + 3.6 = 21.4, would give 21, so it is whole seconds that are summed.
        rightCheck();
        EXPECT_EQ(v().LblTempoParziale, " 3");
        EXPECT_EQ(v().LblTempoTotale, " 20");
        EXPECT_EQ(v().lblRisEsatte, "2");
        EXPECT_EQ(v().displayColour, nextBrown);

        // A third exercise shows that the colour stays brown after the second instead of changing
        // each time.
        scriptQuestion(1);
        startNext();
        EXPECT_EQ(v().LblOperazione, "3");
        EXPECT_EQ(v().displayColour, nextBrown);
        EXPECT_TRUE(world.navigator.calls.empty());
    }
}

TEST_F(Exercise1Test, EscoShowsTheStartWindowThenClosesThisOne) {
    // Compared with its order, so closing this window before the start window is shown would fail.
    const std::vector<std::string> leave{"showStartWindow", "closeThisWindow"};
    rightCheck();
    click(K::Esco);
    EXPECT_EQ(world.navigator.calls, leave);
    EXPECT_TRUE(e->closed());

    open(6);
    // The recorder still holds the two calls of the first exit, as open() renews only the
    // exercise.
    world.navigator.calls.clear();
    wrongCheck();
    accept();
    run(letterTap('E'));
    EXPECT_TRUE(world.navigator.calls.empty()) << "E only selects";
    run(enterTap);
    EXPECT_EQ(world.navigator.calls, leave);
    EXPECT_TRUE(e->closed());
}

}  // namespace
}  // namespace melvora
