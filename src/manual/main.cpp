// Writes the manual page at build time: the page's fixed words with the
// choices of the table in their place.
#include <fstream>
#include <iostream>
#include <sstream>

#include "app/manualpage.h"

int main(int argc, char* argv[]) {
    if (argc != 3) {
        std::cerr << "uso: melvora-manual MODELLO.1.in PAGINA.1\n";
        return 2;
    }
    std::ifstream in(argv[1], std::ios::binary);
    if (!in.is_open()) {
        std::cerr << "melvora-manual: non riesco a leggere " << argv[1] << "\n";
        return 1;
    }
    std::stringstream page;
    page << in.rdbuf();
    if (in.bad()) {
        std::cerr << "melvora-manual: non riesco a leggere " << argv[1] << "\n";
        return 1;
    }
    std::ofstream out(argv[2], std::ios::binary | std::ios::trunc);
    out << melvora::settings::manualPage(page.str());
    out.close();
    if (!out) {
        std::cerr << "melvora-manual: non riesco a scrivere " << argv[2] << "\n";
        return 1;
    }
    return 0;
}
