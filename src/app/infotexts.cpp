/*
 * Keeps the wording of the information windows as arrays of lines and joins them into one string
 * at each call, with a carriage return as the line break. The author's addresses come from macros
 * instead, so the build can set them.
 */
#include "app/infotexts.h"

#include <array>
#include <string_view>

#ifndef MELVORA_AUTHOR_SITE
// Used only when the build defines no address of its own.
#define MELVORA_AUTHOR_SITE ""
#endif
#ifndef MELVORA_AUTHOR_EMAIL
#define MELVORA_AUTHOR_EMAIL ""
#endif

namespace melvora {

namespace {

// The array's size has to follow the rows: too small does not compile, too large adds blank lines
// at the end.
constexpr std::array<std::string_view, 20> istruzioniLines{
    " I dati possono essere immessi con: ",
    "",
    " - il tastierino",
    " - la tastiera",
    " - il mouse",
    " - la scansione manuale",
    "",
    " PER UTILIZZARE IL MOUSE",
    " Clicca sul tastierino virtuale.",
    "",
    " PER UTILIZZARE LA TASTIERA",
    " Premere il numero ordinale del pulsante.",
    " Oltre il numero 9 premere la lettera iniziale dei pulsanti.",
    "",
    " PER UTILIZZARE LA SCANSIONE MANUALE ",
    " Premere la BARRA-SPAZIO per scegliere, premere INVIO per confermare il dato.",
    "",
    " ATTENZIONE",
    " Vengono accettati numeri con non pi\u00f9 di 2 cifre.",
    "",
};

constexpr std::array<std::string_view, 8> autoreLines{
    "Nel sito dell'autore puoi trovare altri programmi",
    "di matematica per la scuola primaria:",
    "",
    " - i numeri naturali e il valore posizionale",
    " - le quattro operazioni e le tabelline",
    " - le frazioni e i numeri decimali",
    " - le misure e la geometria",
    " - i problemi",
};

template <std::size_t N>
std::string joinLines(const std::array<std::string_view, N>& lines, bool breakAfterLast) {
    std::string text;
    for (std::size_t i = 0; i < N; ++i) {
        text += lines[i];
        // Lines "a" and "b" give "a\rb", or "a\rb\r" when the last line is to be broken too.
        if (breakAfterLast || i + 1 < N) text += '\r';
    }
    return text;
}

}  // namespace

// The last entry is empty and is broken as well, so the text ends in two carriage returns.
std::string istruzioniText() {
    return joinLines(istruzioniLines, true);
}
std::string autoreParagraph() {
    return joinLines(autoreLines, false);
}
std::string authorSite() {
    return MELVORA_AUTHOR_SITE;
}
std::string authorEmail() {
    return MELVORA_AUTHOR_EMAIL;
}

}  // namespace melvora
