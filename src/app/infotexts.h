#pragma once
#include <string>

#include "common/catalogue.h"

namespace melvora {

// The instructions page, built afresh at every opening of its window, in
// the pupil's language (common/lang/).
std::string istruzioniText(const Words& words = wordsOf(Language::it));

// The author window's paragraph about the other programs.
std::string autoreParagraph(const Words& words = wordsOf(Language::it));

// The author's web address and e-mail, fixed when the program is built.
std::string authorSite();
std::string authorEmail();

}  // namespace melvora
