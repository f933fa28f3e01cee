#pragma once
#include <string>
#include <string_view>

namespace melvora {

// What a screen reader says for a caption: the caption itself, except that a
// caption spelled out with spaces between its letters ("E S C I ",
// "C h i u d i") reads as its word ("Esci", "Chiudi").
std::string spokenCaption(std::string_view caption);

// A fraction as it is said: "un mezzo", "tre quinti", "otto noni"; beyond the
// denominators and numerators it has words for, "12 su 15".
std::string fractionWords(int numerator, int denominator);

// The square as a sighted pupil sees it: "non diviso in parti", or "diviso
// in 5 parti, 2 colorate" ("nessuna colorata", "1 colorata").
std::string squareDescription(int parts, int coloured);

}  // namespace melvora
