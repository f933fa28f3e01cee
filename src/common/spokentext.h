#pragma once
#include <string>
#include <string_view>

namespace melvora {

// What a screen reader says for a caption: the caption itself, except that a
// caption spelled out with spaces between its letters ("E S C I ",
// "C h i u d i") reads as its word ("Esci", "Chiudi").
std::string spokenCaption(std::string_view caption);

}  // namespace melvora
