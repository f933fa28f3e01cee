// Exercise 1 under the storm: its own rules and the answers a pupil types.
#include <algorithm>

#include "exercise1/exercise1.h"
#include "storm/exercisesubject.h"

namespace melvora::storm {

// Exercise 1: four quarters shown, one to three of them in the question's
// colour, as many as the expected answer says; the display holds at most two
// digits a side.
template <>
std::string ExerciseSubject<Exercise1>::ownRules() const {
    const auto& tiles = e_->view().tiles;
    int shown = 0, coloured = 0;
    for (const Parte& p : tiles) {
        shown += p.visible;
        coloured += p.visible && p.colour == e_->quarters().questionColour();
    }
    if (shown != 4) return "exercise 1 shows four quarters: " + std::to_string(shown) + " tiles shown";
    const std::string& expected = e_->rispostaAttesa();
    if (expected != "1/4" && expected != "2/4" && expected != "3/4")
        return "exercise 1 colours one to three quarters: the answer is \"" + expected + "\"";
    if (coloured != expected[0] - '0')
        return "exercise 1 colours one to three quarters: " + std::to_string(coloured) +
               " coloured for the answer " + expected;
    const ExerciseView& v = e_->view();
    for (const std::string* text : {&v.lblRisultato1, &v.lblRisultatoB}) {
        const bool digits =
            std::all_of(text->begin(), text->end(), [](char c) { return c >= '0' && c <= '9'; });
        if (!(*text == "?" || (text->size() <= 2 && digits)))
            return "exercise 1's display holds up to two digits: \"" + *text + "\"";
    }
    return {};
}

namespace {

// Exercise 1: one to three quarters over 4, or now and then another fraction.
std::vector<Key> quartersAnswer(Dice& dice) {
    using namespace keys;
    const int top = dice.chance(90) ? 1 + dice.below(3) : dice.below(10);
    const int bottom = dice.chance(90) ? 4 : dice.below(10);
    return {{digit(top), '0' + top},
            {letter('L'), 'l'},
            {digit(bottom), '0' + bottom},
            {letter('V'), 'v'},
            {enter, enter}};
}

}  // namespace

std::unique_ptr<Subject> exercise1() {
    using namespace keys;
    std::vector<Key> answer{{letter('L'), 'l'}, {letter('V'), 'v'}, {enter, enter},     {digit(4), '4'},
                            {keypad(4), '4'},   {letter('S'), 's'}, {letter('N'), 'n'}, {letter('C'), 'c'}};
    for (int d = 1; d <= 3; ++d) answer.push_back({digit(d), '0' + d});
    return std::make_unique<ExerciseSubject<Exercise1>>(
        ExerciseShape{"exercise 1", Exercise1::keyCount, 14, {}, std::move(answer), quartersAnswer});
}

}  // namespace melvora::storm
