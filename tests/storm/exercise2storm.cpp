// Exercise 2 under the storm: its own rules and the pictures a pupil builds.
#include "exercise2/exercise2.h"
#include "storm/exercisesubject.h"

namespace melvora::storm {

// Exercise 2: the target is a proper fraction n/d with d from 2 to 9, shown
// as it is; the picture is red and white only, its red parts first.
template <>
std::string ExerciseSubject<Exercise2>::ownRules() const {
    const int n = e_->numeratoreDato(), d = e_->denominatoreDato();
    if (d < 2 || d > 9 || n < 1 || n >= d)
        return "exercise 2's target is a proper fraction: " + std::to_string(n) + "/" + std::to_string(d);
    const ExerciseView& v = e_->view();
    if (v.lblRisultato1 != std::to_string(n) || v.lblRisultatoB != std::to_string(d))
        return "exercise 2 shows its target: " + v.lblRisultato1 + " over " + v.lblRisultatoB + " for " +
               std::to_string(n) + "/" + std::to_string(d);
    if (e_->rispostaAttesa() != std::to_string(n) + "/" + std::to_string(d - 1))
        return "exercise 2 expects its target: \"" + e_->rispostaAttesa() + "\"";
    const auto& tiles = e_->view().tiles;
    bool whiteSeen = false;
    for (int k = 0; k < Figura::tileCount; ++k) {
        const Parte& p = tiles[static_cast<std::size_t>(k)];
        if (!p.visible) continue;
        if (p.colour != colours::red && p.colour != colours::white)
            return "exercise 2 colours red: tile " + std::to_string(k + 1) + " in another colour";
        if (p.colour == colours::red && whiteSeen)
            return "exercise 2 colours the first parts: tile " + std::to_string(k + 1) +
                   " red after a white one";
        whiteSeen = whiteSeen || p.colour == colours::white;
    }
    return {};
}

namespace {

// Exercise 2: some parts, some of them coloured, and the check.
std::vector<Key> pictureAnswer(Dice& dice) {
    using namespace keys;
    std::vector<Key> keys{{digit(3), '3'}};
    const int parts = 1 + dice.below(8);
    for (int i = 0; i < parts; ++i) keys.push_back({enter, enter});
    keys.push_back({digit(1), '1'});
    const int coloured = 1 + dice.below(parts + 1);
    for (int i = 0; i < coloured; ++i) keys.push_back({enter, enter});
    keys.push_back({letter('V'), 'v'});
    keys.push_back({enter, enter});
    return keys;
}

}  // namespace

std::unique_ptr<Subject> exercise2() {
    using namespace keys;
    std::vector<Key> answer{{digit(1), '1'},    {digit(3), '3'},    {enter, enter},     {enter, enter},
                            {letter('V'), 'v'}, {letter('S'), 's'}, {letter('N'), 'n'}, {space, space}};
    return std::make_unique<ExerciseSubject<Exercise2>>(
        ExerciseShape{"exercise 2",
                      Exercise2::keyCount,
                      8,
                      {Exercise2::CaptionNumeratore, Exercise2::CaptionDenominatore},
                      std::move(answer),
                      pictureAnswer});
}

}  // namespace melvora::storm
