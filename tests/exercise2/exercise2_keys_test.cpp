// Exercise 2's keys in each phase: which work, where SPACE goes, the keyboard.
#include "exercise2/exercise2fixture.h"

namespace melvora::exercise2test {
namespace {

// ---- phases ----

TEST_F(Exercise2Test, EnabledKeysInEachPhase) {
    // Each row leads a new window into one phase and gives the state expected there. The keys' own
    // flags and frame4 are separate: during the help question the flags stay as they were and only
    // the keypad as a whole is switched off.
    struct Case {
        std::string name;
        std::function<void()> reach;
        std::array<bool, 9> enabled;  // keys 0..8, their own flags
        bool frame4;
        FocusTarget focus;
    };
    //                         0      1      2      3      4      5      6      7      8
    const std::array<bool, 9> building{true, true, true, true, true, true, false, false, false};
    // The first colour press adds key 6, "Verifica", to the building keys.
    const std::array<bool, 9> coloured{true, true, true, true, true, true, true, false, false};
    // Keys 0 and 3 are the captions, whose flags stay true in every phase. Of the keys that can
    // act, 7 and 8 remain.
    const std::array<bool, 9> finishedKeys{true, false, false, true, false, false, false, true, true};
    // The lambdas run later, in the loop, after open has made the window, so each one acts on that
    // new window.
    const std::vector<Case> cases{
        {"opening", [] {}, building, true, FocusTarget::key(K::PartiPiu)},
        {"after a parts key", [&] { click(K::PartiPiu); }, building, true, FocusTarget::key(K::PartiPiu)},
        {"after a colour key", [&] { click(K::ColorateMeno); }, coloured, true,
         FocusTarget::key(K::ColorateMeno)},
        {"help question", [&] { wrongCheck(); }, coloured, false, FocusTarget::help(0)},
        {"after a first refusal",
         [&] {
             // A refusal clears the picture but leaves key 6 enabled, so the expected flags are
             // those of the coloured phase and not of building.
             wrongCheck();
             refuse();
         },
         coloured, true, FocusTarget::key(K::PartiPiu)},
        {"finished by a right answer", [&] { rightCheck(); }, finishedKeys, true, FocusTarget::key(K::Nuova)},
        {"finished by the help",
         [&] {
             wrongCheck();
             click(FocusTarget::help(0));
         },
         finishedKeys, true, FocusTarget::key(K::Nuova)},
        {"next exercise",
         [&] {
             // The next exercise, unlike a refusal, disables "Verifica" again.
             rightCheck();
             click(K::Nuova);
         },
         building, true, FocusTarget::key(K::PartiPiu)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        open(3, 5);
        c.reach();
        for (int k = 0; k < K::keyCount; ++k)
            EXPECT_EQ(key(k).enabled, c.enabled[static_cast<std::size_t>(k)]) << "key " << k;
        EXPECT_EQ(v().keypadEnabled, c.frame4);
        EXPECT_EQ(v().focus, c.focus);
        // The flag of a caption is true, so a test of the flag alone would let it take the focus.
        EXPECT_FALSE(e->canTakeFocus(FocusTarget::key(K::CaptionNumeratore)));
        EXPECT_FALSE(e->canTakeFocus(FocusTarget::key(K::CaptionDenominatore)));
    }
}

// SPACE visits the keys that can take the focus, in index order, and never
// reaches "Esci".
TEST_F(Exercise2Test, ScanOrderInEachPhase) {
    // The length of focusAfterEachSpace also sets how often SPACE is pressed.
    struct Case {
        std::string name;
        std::function<void()> reach;
        std::vector<int> focusAfterEachSpace;
    };
    // From key 1 the round goes to 2, skips the caption 3, then visits 4 and 5. Key 6 is passed
    // over while disabled, and so are 7 and 8, which brings the focus back to 1.
    const std::vector<Case> cases{
        {"building, Verifica disabled: 5 goes back to 1", [] {}, {2, 4, 5, 1, 2}},
        {"from 2 over the caption key 3 to 4", [&] { click(K::PartiMeno); }, {4, 5, 1}},
        {"building, Verifica enabled: 5, 6, then back to 1",
         [&] { click(K::ColoratePiu); },
         {5, 6, 1, 2, 4, 5, 6}},
        {"after a refusal Verifica is still on the round",
         [&] {
             // The focus is back on key 1 with "Verifica" still enabled, so the round has five
             // stops instead of four.
             wrongCheck();
             refuse();
         },
         {2, 4, 5, 6, 1}},
        {"finished: SPACE stays on Nuova frazione", [&] { rightCheck(); }, {7, 7, 7}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        open(3, 5);
        c.reach();
        std::vector<int> visited;
        for (std::size_t i = 0; i < c.focusAfterEachSpace.size(); ++i) {
            tap(keys::space, ' ');
            // The assertion stops the test before the index is used, as it stands for a key only
            // when the focus is on one.
            ASSERT_EQ(v().focus.kind, FocusTarget::Kind::Key);
            visited.push_back(v().focus.index);
            // The colour must move along with the focus, or the pupil could not see which key
            // ENTER would press.
            EXPECT_EQ(key(v().focus.index).back, colours::keyFocused);
        }
        EXPECT_EQ(visited, c.focusAfterEachSpace);
    }
}

// Digits and letters select a key only when it is enabled; ENTER makes the
// focused key act; N starts the next exercise at once.
TEST_F(Exercise2Test, KeyboardTable) {
    // Coloured means one press of the colour +, so it starts with c = 1. Finished follows a right
    // answer to 3/5, so its rows expect the counters to stay at 4 and 3 unless a new exercise
    // starts.
    enum class Phase { Building, Coloured, Finished };
    struct Case {
        std::string name;
        Phase phase;
        // Each tap is a key code and the character it gives. The main 5 and keypad 5 give the same
        // '5', yet only the keypad one selects "Nuova frazione", so the code decides and not the
        // character.
        std::vector<std::pair<int, int>> taps;
        int focus;
        int k, c;               // the counters afterwards
        std::string operation;  // LblOperazione afterwards
    };
    using namespace keys;
    const std::pair<int, int> enterKey{enter, 13};
    // A refused key is seen by the focus staying where it was. That is why the rows for 3 press 2
    // first: the focus starts on the parts +, and without moving it away a working 3 would look
    // like an ignored one. The digits do not follow the key indices either: 1 and 2 select the
    // colour keys, 3 and 4 the parts keys.
    const std::vector<Case> cases{
        {"1 selects the colour +", Phase::Building, {{digit(1), '1'}}, K::ColoratePiu, 0, 0, "1"},
        {"keypad 1 likewise", Phase::Building, {{keypad(1), '1'}}, K::ColoratePiu, 0, 0, "1"},
        {"2 selects the colour -", Phase::Building, {{digit(2), '2'}}, K::ColorateMeno, 0, 0, "1"},
        {"keypad 2 likewise", Phase::Building, {{keypad(2), '2'}}, K::ColorateMeno, 0, 0, "1"},
        {"3 selects the parts +",
         Phase::Building,
         {{digit(2), '2'}, {digit(3), '3'}},
         K::PartiPiu,
         0,
         0,
         "1"},
        {"keypad 3 likewise", Phase::Building, {{digit(2), '2'}, {keypad(3), '3'}}, K::PartiPiu, 0, 0, "1"},
        {"4 selects the parts -", Phase::Building, {{digit(4), '4'}}, K::PartiMeno, 0, 0, "1"},
        {"keypad 4 likewise", Phase::Building, {{keypad(4), '4'}}, K::PartiMeno, 0, 0, "1"},
        {"ENTER on the parts +", Phase::Building, {enterKey, enterKey}, K::PartiPiu, 2, 0, "1"},
        {"4 then ENTER", Phase::Building, {{digit(4), '4'}, enterKey}, K::PartiMeno, 1, 0, "1"},
        {"1 then ENTER", Phase::Building, {{digit(1), '1'}, enterKey}, K::ColoratePiu, 0, 1, "1"},
        {"2 then ENTER", Phase::Building, {{digit(2), '2'}, enterKey}, K::ColorateMeno, 0, 1, "1"},
        {"8 while Nuova frazione is disabled", Phase::Building, {{digit(8), '8'}}, K::PartiPiu, 0, 0, "1"},
        {"keypad 5 likewise", Phase::Building, {{keypad(5), '5'}}, K::PartiPiu, 0, 0, "1"},
        {"V while Verifica is disabled", Phase::Building, {{letter('V'), 'v'}}, K::PartiPiu, 0, 0, "1"},
        {"V once Verifica is enabled", Phase::Coloured, {{letter('V'), 'v'}}, K::Verifica, 0, 1, "1"},
        {"E while Esci is disabled", Phase::Building, {{letter('E'), 'e'}}, K::PartiPiu, 0, 0, "1"},
        {"N while Nuova frazione is disabled", Phase::Building, {{letter('N'), 'n'}}, K::PartiPiu, 0, 0, "1"},
        {"1 when finished", Phase::Finished, {{digit(1), '1'}}, K::Nuova, 4, 3, "1"},
        {"2 when finished", Phase::Finished, {{digit(2), '2'}}, K::Nuova, 4, 3, "1"},
        {"3 when finished", Phase::Finished, {{digit(3), '3'}}, K::Nuova, 4, 3, "1"},
        {"4 when finished", Phase::Finished, {{digit(4), '4'}}, K::Nuova, 4, 3, "1"},
        {"V when finished", Phase::Finished, {{letter('V'), 'v'}}, K::Nuova, 4, 3, "1"},
        {"E when finished selects Esci", Phase::Finished, {{letter('E'), 'e'}}, K::Esci, 4, 3, "1"},
        {"8 comes back to Nuova frazione",
         Phase::Finished,
         {{letter('E'), 'e'}, {digit(8), '8'}},
         K::Nuova,
         4,
         3,
         "1"},
        {"keypad 5 likewise", Phase::Finished, {{letter('E'), 'e'}, {keypad(5), '5'}}, K::Nuova, 4, 3, "1"},
        {"the main 5 is not keypad 5",
         Phase::Finished,
         {{letter('E'), 'e'}, {digit(5), '5'}},
         K::Esci,
         4,
         3,
         "1"},
        {"N starts the next exercise at once", Phase::Finished, {{letter('N'), 'n'}}, K::PartiPiu, 0, 0, "2"},
        {"N from Esci likewise",
         Phase::Finished,
         {{letter('E'), 'e'}, {letter('N'), 'n'}},
         K::PartiPiu,
         0,
         0,
         "2"},
        {"ENTER on Nuova frazione", Phase::Finished, {enterKey}, K::PartiPiu, 0, 0, "2"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        open(3, 5);
        // This press is what enables "Verifica", which the V row needs.
        if (c.phase == Phase::Coloured) click(K::ColoratePiu);
        if (c.phase == Phase::Finished) rightCheck();
        // The taps may start a new exercise, so its target has to be ready before them.
        world.scriptTarget(3, 5);
        for (auto [code, character] : c.taps) tap(code, character);
        EXPECT_EQ(v().focus, FocusTarget::key(c.focus));
        EXPECT_EQ(e->contaParti(), c.k);
        EXPECT_EQ(e->contaColorate(), c.c);
        // The operation number tells a new exercise from a mere selection: it becomes "2" only in
        // the rows where N or ENTER starts one.
        EXPECT_EQ(v().LblOperazione, c.operation);
        // No row presses ENTER on "Esci", so selecting it must not leave the window.
        EXPECT_TRUE(world.navigator.calls.empty());
    }
}

TEST_F(Exercise2Test, EnterOnVerificaChecks) {
    // The focus starts on the parts +, so 1 moves it to the colour + and ENTER colours one, which
    // enables "Verifica". V then only selects that key, and the second ENTER checks. With c = 1
    // and k = 0 the answer is wrong, so the help opens.
    tap(keys::digit(1), '1');
    tap(keys::enter, 13);
    tap(keys::letter('V'), 'v');
    tap(keys::enter, 13);
    EXPECT_EQ(v().lblEsito, "Errato");
    EXPECT_TRUE(v().helpVisible);
}

}  // namespace
}  // namespace melvora::exercise2test
