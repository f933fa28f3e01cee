// Lines the class folder could not take when the program ended wait in a
// folder of this computer's, and are carried to the class folder at the next
// start, each once.
#include "record/filerecordshared.h"
#include "record/storedrecord.h"

namespace melvora::record {

void FileRecord::Shared::carryWaiting() {
    if (setup.waitingFolder.empty()) return;
    const std::string from = waitingFolderOf(setup.waitingFolder, folder);
    std::size_t carried = 0;
    for (const std::string& name : files.files(from)) {
        if (!name.ends_with(fileSuffix)) continue;
        int in = -1;
        bool made = false;
        if (files.open(from + "/" + name, false, in, made) != 0) continue;
        std::vector<std::string> lines;
        const bool read = readLines(files, in, lines);
        files.close(in);
        if (!read) continue;
        std::erase_if(lines, [](const std::string& l) { return !parseLine(l); });
        if (makeFolders(files, folder) != 0) return;  // told when the file is opened
        int out = -1;
        if (files.open(folder + "/" + name, true, out, made) != 0) return;
        if (made) files.syncFolder(folder);
        std::size_t added = 0;
        const int error = appendMissing(files, out, lines, added);
        files.close(out);
        if (error != 0) return;
        files.remove(from + "/" + name);
        carried += added;
    }
    if (carried > 0)
        tell("Registro: " + std::to_string(carried) +
             " righe rimaste in attesa su questo computer sono ora salvate in " + folder + ".");
}

void FileRecord::Shared::leaveWaiting(const std::vector<std::string>& lines) {
    const auto lost = [&](const std::string& why) {
        std::fprintf(stderr, "melvora: Registro: %zu righe non salvate in %s (%s).\n", lines.size(),
                     path.c_str(), why.c_str());
    };
    if (setup.waitingFolder.empty()) return lost("la cartella non le ha prese");
    const std::string to = waitingFolderOf(setup.waitingFolder, folder);
    if (const int error = makeFolders(files, to)) return lost(errorText(error));
    int out = -1;
    bool made = false;
    if (const int error = files.open(to + "/" + fileName(pupil, machine), true, out, made))
        return lost(errorText(error));
    std::size_t added = 0;
    const int error = appendMissing(files, out, lines, added);
    files.close(out);
    if (error != 0) return lost(errorText(error));
    if (made) files.syncFolder(to);
    std::fprintf(stderr,
                 "melvora: Registro: %zu righe non ancora salvate in %s restano su questo computer, in %s, "
                 "e saranno salvate al prossimo avvio.\n",
                 lines.size(), folder.c_str(), to.c_str());
}

}  // namespace melvora::record
