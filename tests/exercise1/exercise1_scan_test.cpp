// Exercise 1's focus: where SPACE takes it, and where it goes from a key disabled.
#include "exercise1/exercise1fixture.h"

namespace melvora::exercise1test {
namespace {

// SPACE visits the keys that can take the focus, in index order; "Esco" is
// never reached.
// Backspace can disable the key that has the focus ("Linea", when the
// numerator goes): the focus passes on to the next key, and the keyboard
// goes on working.
TEST_F(Exercise1Test, DisablingTheFocusedKeyPassesTheFocusOn) {
    run(join({digitTap(3), letterTap('L')}));
    ASSERT_EQ(v().focus, FocusTarget::key(K::Linea));
    run(backspaceTap);
    EXPECT_FALSE(key(K::Linea).enabled);
    EXPECT_EQ(v().focus, FocusTarget::key(K::Cancella));
    EXPECT_EQ(key(K::Linea).back, colours::keyFace);
    EXPECT_EQ(key(K::Cancella).back, colours::keyFocused);
    run(digitTap(4));
    expectDisplay("", "4", true);
}

TEST_F(Exercise1Test, ScanOrderInEachPhase) {
    struct Case {
        std::string name;
        std::function<void()> reach;
        std::vector<int> focusAfterEachSpace;
    };
    const std::vector<Case> cases{
        {"opening: 9 goes to Cancella, Cancella back to 0", [] {}, {1, 2, 3, 4, 5, 6, 7, 8, 9, 11, 0, 1}},
        {"numerator typed: 9 goes to Linea",
         [&] {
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
            ASSERT_EQ(v().focus.kind, FocusTarget::Kind::Key);
            visited.push_back(v().focus.index);
            EXPECT_EQ(key(v().focus.index).back, colours::keyFocused);
            expectNoKeyPressed();
        }
        EXPECT_EQ(visited, c.focusAfterEachSpace);
    }
}

}  // namespace
}  // namespace melvora::exercise1test
