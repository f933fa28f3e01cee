#pragma once
#include <array>
#include <span>

#include "common/geometry.h"
#include "common/palette.h"
#include "common/ports.h"
#include "figure/parte.h"
#include "figure/partslayouts.h"

namespace melvora {

// A choice among `cases` numbered 1..cases from one draw r in [0, 1):
// floor(r * cases) + 1. A generator that strayed out of [0, 1) is held at the
// first or last case, so a table is never read outside its rows.
int chooseCase(Random& random, int cases);

// The figure of one exercise window: the nine tiles pic10(1) .. pic10(9) that
// divide the square into parts. The outline around it never changes and
// belongs to the window's layout table.
class Figura {
public:
    static constexpr int tileCount = 9;
    using Tiles = std::array<Parte, tileCount>;

    // The tiles are made as copies of the window's hidden tile template: its
    // place, hidden, in the system window colour, until a layout moves them.
    // They live where the window's view keeps them.
    Figura(Tiles& tiles, Rect templateRect, Clock& clock, Random& random);

    const Parte& tile(int k) const;  // k = 1..9
    const Tiles& tiles() const { return tiles_; }

    void NascondiParti();
    void SbiancaParti();
    // Tile i takes rect i, then shows; tiles past the list are left alone.
    void PosizionaParti(std::span<const Rect> rects);
    void Colora(int k, Colour c);  // k outside 1..9 is ignored

    void Disegna2();
    void Disegna3();
    void Disegna4();
    void Disegna5();
    void Disegna6();
    void Disegna7();
    void Disegna8();
    void Disegna9();
    // The layout of `parts` parts, 2..9; any other number draws nothing.
    void DisegnaParti(int parts);

private:
    void DisegnaLayout(const PartsLayouts& layouts);

    Tiles& tiles_;
    Clock& clock_;
    Random& random_;
};

}  // namespace melvora
