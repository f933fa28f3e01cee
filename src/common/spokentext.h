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
// in cinque parti, due colorate" ("nessuna colorata", "una colorata").
std::string squareDescription(int parts, int coloured);

// A key's name as a screen reader should say it: its caption closed up, the
// arrows that point at its row dropped, and the symbols and short words a
// voice would spell said as words: "+" "pi\u00f9", "-" "meno", "SI" "s\u00ec".
std::string spokenName(std::string_view caption);

// A line of the window in capitals read as a sentence, not spelled: "
// Compito:  COSTRUISCI LA RAPPRESENTAZIONE" is "Compito: costruisci la
// rappresentazione". Runs of blanks become one.
std::string spokenLine(std::string_view line);

}  // namespace melvora
