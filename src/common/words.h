#pragma once
#include <string>
#include <string_view>

#include "common/catalogue.h"

namespace melvora::words {

// What the program's own voice says aloud, in Italian, built from what it
// shows. It builds on what a screen reader is given (common/spokentext.h):
// a fraction is said by fractionWords() there, a letter-spaced caption is
// closed up by spokenCaption().

// A whole number as it is said: "zero", "uno", ... "venti"; beyond that the
// digits, which a voice reads as a number anyway.
std::string number(int n);

// A key's caption as a word, the way a voice reads it best: letter-spaced
// captions closed up ("E S C I " is "esci"), arrows and extra blanks
// dropped, lower case, "+" "più", "-" "meno", a lone digit its number,
// "SI" "sì".
std::string caption(std::string_view shown);

// A "+" or "-" key with the caption of its row: "numeratore più".
std::string keyInRow(std::string_view rowCaption, std::string_view keyCaption);

// A message as it is said: line breaks as blanks, numbers as words, no blank
// before a question mark.
std::string sentence(std::string_view shown);

// The same in the pupil's language: a caption as a word ("+" is the
// language's "plus", a lone digit its number, the help's yes its word), and
// a "+" or "-" key with its row's caption.
std::string caption(std::string_view shown, const Words& words);
std::string keyInRow(std::string_view rowCaption, std::string_view keyCaption, const Words& words);

}  // namespace melvora::words
