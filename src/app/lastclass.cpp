/*
 * Remembers one folder between runs as a single line in a small configuration file: fileOf works
 * out the path, keep rewrites the file whole, and read finds the line again.
 */
#include "app/lastclass.h"

#include <sys/stat.h>

#include <fstream>

#include "app/launcherentry.h"

namespace melvora::lastclass {

namespace {
constexpr std::string_view key = "classe=";
constexpr off_t largest = 64 * 1024;
}  // namespace

std::string fileOf(const char* xdgConfigHome, const char* home) {
    const std::string base = xdgConfigHome && xdgConfigHome[0] == '/'
                                 ? std::string(xdgConfigHome)
                                 : std::string(home ? home : "") + "/.config";
    return base + "/melvora/insegnante.conf";
}

std::string read(const std::string& file) {
    struct stat st {};
    // Checked before opening, since opening a FIFO could block; a file over 64 KiB also counts as
    // no folder.
    if (::stat(file.c_str(), &st) != 0 || !S_ISREG(st.st_mode) || st.st_size > largest) return {};
    std::ifstream in(file, std::ios::binary);
    for (std::string line; std::getline(in, line);) {
        if (!line.empty() && line.back() == '\r') line.pop_back();
        // Only an absolute path is taken: "classe=/scuola/1A" gives "/scuola/1A", while "classe="
        // and "classe=1A" are passed over.
        if (line.starts_with(key) && line.size() > key.size() && line[key.size()] == '/')
            return line.substr(key.size());
    }
    return {};
}

bool keep(const std::string& file, std::string_view folder, std::string& problem) {
    // The value ends with its line, so a folder holding a line break would be read back cut short.
    if (folder.find_first_of("\r\n") != std::string_view::npos) {
        problem = "Il nome della cartella contiene un a capo.";
        return false;
    }
    return launcher::writeFile(file,
                               "# La classe scelta l'ultima volta nella finestra dell'insegnante.\n" +
                                   std::string(key) + std::string(folder) + "\n",
                               false, problem);
}

}  // namespace melvora::lastclass
