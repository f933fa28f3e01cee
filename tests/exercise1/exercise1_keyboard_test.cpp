// Exercise 1's keyboard: what each key code does, and held keys.
#include "exercise1/exercise1fixture.h"

namespace melvora::exercise1test {
namespace {

// The keyboard table: what each key code does, and where it leaves the focus.
TEST_F(Exercise1Test, KeyboardTable) {
    // The state the row's keys meet: Entry is the freshly opened window, ClosedRight follows a
    // correct check, and AnswerShown follows a wrong check whose offer of help was accepted.
    enum class Phase { Entry, ClosedRight, AnswerShown };
    struct Case {
        std::string name;
        Phase phase;
        std::string typed;  // by mouse, before the keys
        std::vector<Step> steps;
        FocusTarget focus;
        // Numerator and denominator as displayed. "?" and "" are different states: "?" stands at
        // the opening and after Cancella, while "" is left when Backspace or a leading 0 empties
        // the numerator. A row that mixes them up expects the wrong behaviour from C, which acts
        // on "?" but not on "".
        std::string n, d;
        bool bar;
        std::string operation, esito;
    };
    // Both ways of closing the exercise put the focus here, so a closed row that expects nuova
    // says that its keys did not move it.
    const FocusTarget nuova = FocusTarget::key(K::Nuova);
    // In the entry rows that do nothing, the expected focus is simply the last key clicked: "1L4"
    // leaves it on 4, and a letter that is ignored must keep it there. With V and then ENTER the
    // same 1/4 is checked against the expected 2/4, which gives "Errato" and moves the focus to
    // the first help button.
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
        // Pattern 6 makes the expected answer 2/4, which is why the closed rows show 2 over 4. The
        // window is new for each row, but the recording ports in world are shared by them all.
        open(6);
        if (c.phase == Phase::ClosedRight) rightCheck();
        // The help has to be on offer before it can be accepted, so the wrong check comes first.
        // Accepting replaces the pupil's 1/2 with 2/4 and leaves lblEsito empty, which is what
        // tells these rows from the "Esatto" ones.
        if (c.phase == Phase::AnswerShown) {
            wrongCheck();
            accept();
        }
        // Must follow the phase set-up and precede the steps: the clicks decide which key has the
        // focus when the first keyboard event arrives, and so what ENTER would press.
        type(c.typed);
        run(c.steps);
        EXPECT_EQ(v().focus, c.focus);
        expectDisplay(c.n, c.d, c.bar);
        // The exercise number shows whether a key went on to the next question: it stays "1" after
        // a key that is ignored or only selects, and becomes "2" after N or after ENTER on Nuova
        // frazione.
        EXPECT_EQ(v().LblOperazione, c.operation);
        EXPECT_EQ(v().lblEsito, c.esito);
        // Selecting Esco with E must not leave the window. As the recorder is not cleared between
        // rows, a call made in an earlier row would fail here too.
        EXPECT_TRUE(world.navigator.calls.empty());
        expectNoKeyPressed();
        // Rows that reached exercise "2" are left out because their keypad is back in its starting
        // state. In the others the exercise is still closed, even where Backspace has changed the
        // numerator shown, so no digit may have become usable again.
        if (c.phase != Phase::Entry && c.operation == "1") {
            EXPECT_EQ(usableKeys(), onlyNuovaAndEsco);
        }
    }
}

// A held key acts once; a swallowed key leaves the guards alone, an accepted
// one (F2 included) sets them until its release.
TEST_F(Exercise1Test, HeldKeysActOnce) {
    // Builds auto-repeat as the window receives it: several key-downs with no key-up between them,
    // then one release. With repeats = 5 that is six steps, of which just the first may act.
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
        // A check that fails puts the focus on the help's first button, so a repeated ENTER that
        // got through would accept the help and hide it. True here means that the repeats were
        // held back.
        bool helpShown;
    };
    // The expected text shows how often the key acted: a held 3 gives "3", where a second action
    // would give "33". For ENTER on key 3, three SPACEs first move the focus from 0 to 3. The
    // arrow and F2 rows press a second key while the first is still down, so they differ only in
    // whether the 3 is taken.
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
        // The F2 row ends without releasing F2, so the next row needs a new window to begin with
        // no key held.
        open(6);
        type(c.typed);
        run(c.steps);
        // The bar has no column of its own: it is expected when there is a denominator or when
        // typed contains an L. Steps are not looked at, so a row that draws the bar with a letter
        // tap and leaves the denominator empty would need its own column.
        expectDisplay(c.n, c.d, !c.d.empty() || c.typed.find('L') != std::string::npos);
        EXPECT_EQ(v().LblOperazione, c.operation);
        EXPECT_EQ(v().lblEsito, c.esito);
        EXPECT_EQ(v().helpVisible, c.helpShown);
        EXPECT_EQ(e->refusals(), 0);
        // Counts the checks made. A row with an outcome must have exactly one, so a held ENTER
        // that checked twice would give 2 here even if the labels looked right; a row without an
        // outcome must have none.
        EXPECT_EQ(e->score().right() + e->score().wrong(), c.esito.empty() ? 0 : 1);
    }
}

}  // namespace
}  // namespace melvora::exercise1test
