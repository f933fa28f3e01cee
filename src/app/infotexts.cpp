/*
 * Gives the wording of the instructions and author windows from the phrase catalogue passed in,
 * and the author's contacts from macros the build may define.
 */
#include "app/infotexts.h"

#ifndef MELVORA_AUTHOR_SITE
#define MELVORA_AUTHOR_SITE ""
#endif
#ifndef MELVORA_AUTHOR_EMAIL
#define MELVORA_AUTHOR_EMAIL ""
#endif

namespace melvora {

std::string istruzioniText(const Words& words) {
    return words.said(Phrase::InstructionsPage);
}
std::string autoreParagraph(const Words& words) {
    return words.said(Phrase::AuthorPage);
}
std::string authorSite() {
    return MELVORA_AUTHOR_SITE;
}
std::string authorEmail() {
    return MELVORA_AUTHOR_EMAIL;
}

}  // namespace melvora
