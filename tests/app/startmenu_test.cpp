/*
 * Checks the start window's menu without a window: key events, clicks, Tab and raw button indexes
 * go into a StartMenu, and the focus it ends on and the calls a recording navigator collected are
 * compared with what is expected. The fixture loads the menu before the first event, and the table
 * tests make a new one for each case, so no held key or focus carries over. Presses and releases
 * are replayed separately because a key still held changes what SPACE does. The last tests check
 * fixed texts, whose line breaks are carriage returns.
 */
#include "app/startmenu.h"

#include <gtest/gtest.h>

#include <limits>
#include <string>
#include <utility>
#include <vector>

#include "app/infotexts.h"
#include "common/keycodes.h"
#include "fakes/recorders.h"

namespace melvora {
namespace {

// One keyboard event as the window delivers it to the start window.
struct KeyEvent {
    bool down;
    int code;
    // Used for presses only; a release is delivered with the code alone.
    int character;
};

KeyEvent down(int code, int character) {
    return {true, code, character};
}
KeyEvent up(int code) {
    return {false, code, 0};
}

// A key pressed and released.
std::vector<KeyEvent> tap(int code, int character) {
    return {down(code, character), up(code)};
}

// Takes the first list by value and appends to that copy, so shared sequences such as spaceTap can
// be used again in other cases.
std::vector<KeyEvent> operator+(std::vector<KeyEvent> a, const std::vector<KeyEvent>& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

const std::vector<KeyEvent> spaceTap = tap(keys::space, ' ');
const std::vector<KeyEvent> enterTap = tap(keys::enter, 13);

struct Case {
    std::string name;
    std::vector<KeyEvent> events;
    int focus;                       // the button with the focus afterwards
    std::vector<std::string> calls;  // what the start window asked for
};

// The navigator is declared before the menu because members are built in that order and the menu
// is constructed from it.
struct StartMenuFixture {
    RecordingNavigator navigator;
    StartMenu menu{navigator};
    StartMenuFixture() { menu.Load(); }

    void run(const std::vector<KeyEvent>& events) {
        for (const KeyEvent& e : events) {
            if (e.down)
                menu.keyDown(e.code, e.character);
            else
                menu.keyUp(e.code);
        }
    }
};

// The digits choose, ENTER confirms, SPACE scans once per press.
TEST(StartMenuKeys, ChooseConfirmAndScan) {
    using namespace keys;
    // Buttons count from 0, so the digit 2 gives focus 1. The held-key cases show two rules. A
    // SPACE that repeats without a release moves the focus once: down, down, up, down, down, up
    // ends on 2, not 4. And a SPACE pressed while another key is still down is ignored: after 2
    // goes down the focus is 1, and the SPACE that follows leaves it there until that key has been
    // released.
    const std::vector<Case> cases{
        {"2 chooses exercise 2 without opening it", tap(digit(2), '2'), 1, {}},
        {"keypad 2 likewise", tap(keypad(2), '2'), 1, {}},
        {"3 chooses the exit", tap(digit(3), '3'), 2, {}},
        {"keypad 3 likewise", tap(keypad(3), '3'), 2, {}},
        {"1 comes back to exercise 1", tap(digit(3), '3') + tap(digit(1), '1'), 0, {}},
        {"keypad 1 likewise", tap(digit(2), '2') + tap(keypad(1), '1'), 0, {}},
        {"ENTER on the first button opens exercise 1", enterTap, 0, {"openExercise(1)"}},
        {"2 then ENTER opens exercise 2", tap(digit(2), '2') + enterTap, 1, {"openExercise(2)"}},
        {"3 then ENTER ends the program", tap(digit(3), '3') + enterTap, 2, {"endProgram"}},
        {"SPACE moves to the next button", spaceTap, 1, {}},
        {"SPACE twice reaches the exit", spaceTap + spaceTap, 2, {}},
        {"SPACE on the exit wraps to the first", spaceTap + spaceTap + spaceTap, 0, {}},
        {"SPACE from the exit chosen by 3", tap(digit(3), '3') + spaceTap, 0, {}},
        {"SPACE then ENTER opens exercise 2", spaceTap + enterTap, 1, {"openExercise(2)"}},
        {"a held SPACE moves once", {down(space, ' '), down(space, ' '), down(space, ' '), up(space)}, 1, {}},
        {"a held SPACE released and pressed again moves once more",
         {down(space, ' '), down(space, ' '), up(space), down(space, ' '), down(space, ' '), up(space)},
         2,
         {}},
        {"a held letter makes the SPACE after it do nothing",
         {down(letter('A'), 'a'), down(space, ' '), up(space)},
         0,
         {}},
        {"a held digit makes the SPACE after it do nothing",
         {down(digit(2), '2'), down(space, ' '), up(space)},
         1,
         {}},
        {"the letter's release clears the guard",
         {down(letter('A'), 'a'), up(letter('A')), down(space, ' '), up(space)},
         1,
         {}},
        {"a letter does nothing", tap(digit(2), '2') + tap(letter('S'), 's'), 1, {}},
        {"another letter does nothing", tap(digit(2), '2') + tap(letter('Z'), 'z'), 1, {}},
        {"an arrow does nothing", tap(digit(2), '2') + tap(other, 0), 1, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        StartMenuFixture f;
        f.run(c.events);
        EXPECT_EQ(f.menu.focus(), c.focus);
        EXPECT_EQ(f.navigator.calls, c.calls);
    }
}

// Only 1, 2 and 3 choose a button: 0 and 4 to 9, main keyboard or keypad, do nothing.
TEST(StartMenuKeys, OtherDigitsDoNothing) {
    for (int d : {0, 4, 5, 6, 7, 8, 9}) {
        for (int code : {keys::digit(d), keys::keypad(d)}) {
            SCOPED_TRACE(code);
            StartMenuFixture f;
            // Starts from the middle button, so a digit that wrongly moved the focus to the first
            // button or to the exit would show. The character is computed from the digit: 7 gives
            // '7'.
            f.run(tap(keys::digit(2), '2') + tap(code, '0' + d));
            EXPECT_EQ(f.menu.focus(), 1);
            EXPECT_TRUE(f.navigator.calls.empty());
        }
    }
}

TEST(StartMenuMouse, ClickOpensWhatItSaysAndTheCloseBoxEnds) {
    const std::vector<std::vector<std::string>> expected{
        {"openExercise(1)"}, {"openExercise(2)"}, {"endProgram"}};
    // A click does in one go what the keys do in two steps: it moves the focus and acts at once.
    // Each button gets its own menu, so the list of calls holds just that click's.
    for (int i = 0; i < StartMenu::buttonCount; ++i) {
        StartMenuFixture f;
        f.menu.mouseClick(i);
        EXPECT_EQ(f.menu.focus(), i);
        EXPECT_EQ(f.navigator.calls, expected[static_cast<std::size_t>(i)]);
    }
    StartMenuFixture f;
    f.menu.QueryUnload();
    EXPECT_EQ(f.navigator.calls, std::vector<std::string>{"endProgram"});
}

// A button index the window does not have is ignored by every entry: the
// focus stays on a button (Tab then still finds it) and nothing opens.
TEST(StartMenuButtons, EveryEntryIgnoresAnIndexOutsideTheButtons) {
    using Call = void (*)(StartMenu&, int);
    // Plain function pointers are enough, as the lambdas capture nothing; this lets entries with
    // different parameters share one loop.
    const std::vector<std::pair<std::string, Call>> entries{
        {"mouseClick", [](StartMenu& m, int i) { m.mouseClick(i); }},
        {"Command1_Click", [](StartMenu& m, int i) { m.Command1_Click(i); }},
        {"Command1_KeyDown 2", [](StartMenu& m, int i) { m.Command1_KeyDown(i, keys::digit(2)); }},
        {"Command1_KeyPress SPACE", [](StartMenu& m, int i) { m.Command1_KeyPress(i, keys::space); }},
        {"Command1_KeyUp", [](StartMenu& m, int i) { m.Command1_KeyUp(i); }},
    };
    for (const auto& [name, call] : entries) {
        // The indexes just outside the range on both sides, some further off, and the two ends of
        // int, where arithmetic on the index could overflow.
        for (int i : {-1, -4, StartMenu::buttonCount, 7, std::numeric_limits<int>::min(),
                      std::numeric_limits<int>::max()}) {
            SCOPED_TRACE(name + " at " + std::to_string(i));
            StartMenuFixture f;
            // Puts the focus on the exit first, so a bad index that reset it to the first button
            // would be noticed.
            f.run(tap(keys::digit(3), '3'));
            call(f.menu, i);
            EXPECT_EQ(f.menu.focus(), 2);
            EXPECT_TRUE(f.navigator.calls.empty());
            // Tab goes from 2 to 1, which it can only do if the focus was still a real button.
            f.menu.tab(false);
            EXPECT_EQ(f.menu.focus(), 1);
        }
    }
}

// Tab's order is not SPACE's: forwards it goes 0, 2, 1, 0 and backwards 0, 1, 2, 0. The backward
// run starts where the forward one ended, on the first button.
TEST(StartMenuFocus, TabVisitsFirstExitThenSecond) {
    StartMenuFixture f;
    std::vector<int> forwards;
    for (int step = 0; step < 3; ++step) {
        f.menu.tab(false);
        forwards.push_back(f.menu.focus());
    }
    EXPECT_EQ(forwards, (std::vector<int>{2, 1, 0}));

    std::vector<int> backwards;
    for (int step = 0; step < 3; ++step) {
        f.menu.tab(true);
        backwards.push_back(f.menu.focus());
    }
    EXPECT_EQ(backwards, (std::vector<int>{1, 2, 0}));
}

TEST(StartMenuTexts, Label1ListsVersionAndInputModes) {
    StartMenuFixture f;
    EXPECT_EQ(f.menu.focus(), 0);
    EXPECT_EQ(f.menu.view().label1, "Ver.10\rMouse \rTastiera, Tastierino\rScansione manuale");
}

// Cuts the text at its carriage returns and keeps empty lines: "a\r\r" gives "a" and "". A tail
// without a break is kept as an extra, marked line, so it upsets the count and is easy to see in
// the failure.
std::vector<std::string> splitAfterEachBreak(const std::string& text) {
    std::vector<std::string> lines;
    std::string line;
    for (char ch : text) {
        if (ch == '\r') {
            lines.push_back(line);
            line.clear();
        } else {
            line += ch;
        }
    }
    if (!line.empty()) lines.push_back(line + "<no break after the last line>");
    return lines;
}

// Twenty lines, each closed by a carriage return, so the text ends with an
// empty line and its break.
TEST(InstructionsText, TwentyLinesEachEndedByACarriageReturn) {
    const std::string text = istruzioniText();
    // Must come before the next check, where a shorter text would make size() - 2 wrap round and
    // substr throw.
    ASSERT_GE(text.size(), 2u);
    EXPECT_EQ(text.substr(text.size() - 2), "\r\r");
    EXPECT_EQ(text.find('\n'), std::string::npos);

    const std::vector<std::string> lines = splitAfterEachBreak(text);
    ASSERT_EQ(lines.size(), 20u);
    EXPECT_EQ(lines[0], " I dati possono essere immessi con: ");
    EXPECT_EQ(lines[5], " - la scansione manuale");
    EXPECT_EQ(lines[12], " Oltre il numero 9 premere la lettera iniziale dei pulsanti.");
    EXPECT_EQ(lines[14], " PER UTILIZZARE LA SCANSIONE MANUALE ");
    EXPECT_EQ(lines[15], " Premere la BARRA-SPAZIO per scegliere, premere INVIO per confermare il dato.");
    EXPECT_EQ(lines[18], " Vengono accettati numeri con non più di 2 cifre.");
    for (std::size_t n : {1u, 6u, 9u, 13u, 16u, 19u}) EXPECT_EQ(lines[n], "") << "line " << n + 1;
    for (std::size_t n = 0; n < lines.size(); ++n) {
        // front() and back() may not be called on an empty string.
        if (lines[n].empty()) continue;
        EXPECT_EQ(lines[n].front(), ' ') << "line " << n + 1;
        const bool trailingBlank = lines[n].back() == ' ';
        EXPECT_EQ(trailingBlank, n == 0 || n == 14) << "line " << n + 1;
    }
    EXPECT_EQ(istruzioniText(), text) << "every opening shows the same text, once";
}

}  // namespace
}  // namespace melvora
