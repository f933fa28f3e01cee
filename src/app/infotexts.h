#pragma once
#include <string>

namespace melvora {

// The instructions page, built afresh at every opening of its window.
std::string istruzioniText();

// The author window's paragraph about the other programs.
std::string autoreParagraph();

// The author's web address and e-mail, fixed when the program is built.
std::string authorSite();
std::string authorEmail();

}  // namespace melvora
