/*
 * Places, shows and colours the tiles of a figure, which live in an array the caller owns.
 * DisegnaParti picks an operation by number of parts, and that passes its layouts to
 * DisegnaLayout, which seeds the generator, draws one layout and shows it in white. Placing never
 * hides surplus tiles, so NascondiParti must run first when the new figure has fewer parts.
 */
#include "figure/figura.h"

#include <algorithm>
#include <cmath>
#include <cstddef>

namespace melvora {

int chooseCase(Random& random, int cases) {
    const double r = random.draw();
    // Negated because comparisons with a NaN are false; it must not reach the int conversion
    // below, which would be undefined.
    if (!(r >= 0.0)) return 1;  // also a NaN
    if (r >= 1.0) return cases;
    return std::clamp(static_cast<int>(std::floor(r * cases)) + 1, 1, cases);
}

Figura::Figura(Tiles& tiles, Rect templateRect, Clock& clock, Random& random)
    : tiles_(tiles), clock_(clock), random_(random) {
    tiles_.fill(Parte{templateRect, false, colours::systemWindow});
}

const Parte& Figura::tile(int k) const {
    // For k = 0 the cast wraps to a huge index, so at() throws just as it does for k = 10.
    return tiles_.at(static_cast<std::size_t>(k - 1));
}

void Figura::NascondiParti() {
    for (Parte& parte : tiles_) parte.visible = false;
}

void Figura::SbiancaParti() {
    for (Parte& parte : tiles_) parte.colour = colours::white;
}

void Figura::PosizionaParti(std::span<const Rect> rects) {
    const std::size_t placed = std::min(rects.size(), tiles_.size());
    for (std::size_t i = 0; i < placed; ++i) {
        tiles_[i].rect = rects[i];
        tiles_[i].visible = true;
    }
}

void Figura::Colora(int k, Colour c) {
    if (k < 1 || k > tileCount) return;
    tiles_[static_cast<std::size_t>(k - 1)].colour = c;
}

void Figura::DisegnaLayout(const PartsLayouts& layouts) {
    random_.seed(clock_.timeOfDay());
    const int layout = chooseCase(random_, layouts.count);
    PosizionaParti(layouts.layout(layout));
    SbiancaParti();
}

void Figura::Disegna2() {
    DisegnaLayout(layoutsOfParts(2));
}
void Figura::Disegna3() {
    DisegnaLayout(layoutsOfParts(3));
}
void Figura::Disegna4() {
    DisegnaLayout(layoutsOfParts(4));
}
void Figura::Disegna5() {
    DisegnaLayout(layoutsOfParts(5));
}
void Figura::Disegna6() {
    DisegnaLayout(layoutsOfParts(6));
}
void Figura::Disegna7() {
    DisegnaLayout(layoutsOfParts(7));
}
void Figura::Disegna8() {
    DisegnaLayout(layoutsOfParts(8));
}
void Figura::Disegna9() {
    DisegnaLayout(layoutsOfParts(9));
}

void Figura::DisegnaParti(int parts) {
    using Operation = void (Figura::*)();
    // The order must follow the number of parts: 5 parts gives index 5 - 2 = 3, which is Disegna5.
    static constexpr std::array<Operation, maxParts - minParts + 1> byParts{
        &Figura::Disegna2, &Figura::Disegna3, &Figura::Disegna4, &Figura::Disegna5,
        &Figura::Disegna6, &Figura::Disegna7, &Figura::Disegna8, &Figura::Disegna9,
    };
    if (parts < minParts || parts > maxParts) return;
    (this->*byParts[static_cast<std::size_t>(parts - minParts)])();
}

}  // namespace melvora
