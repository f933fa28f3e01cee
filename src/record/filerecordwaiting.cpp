// Lines the class folder has not taken yet wait in a folder of this
// computer's: copied there as each answer shows while the folder does not
// answer, left there when the program ends, and carried to the class folder
// once it answers, or at the next start, each once.
#include <algorithm>
#include <map>
#include <set>

#include "record/filerecordshared.h"
#include "record/storedrecord.h"

namespace melvora::record {

namespace {

// A file of the waiting folder taken away to be carried: a kill while it is
// carried leaves it for the next start, which carries it again, once.
constexpr std::string_view carrying = ".invio";

}  // namespace

// Carries every line of a waiting file to the class folder's file it
// belongs to, skipping those the file already holds, then removes it. Only
// whole lines that pass their check are carried: a line cut short or damaged,
// or a file that holds no record, never reaches the class folder. Lines of
// this run are the writer's own, written from its queue. False when the
// class folder did not take everything.
bool FileRecord::Shared::carryFile(const std::string& from, std::size_t& carried) {
    int in = -1;
    bool made = false;
    if (files.open(from, false, in, made) != 0) return true;
    std::vector<std::string> lines;
    const bool read = readLines(files, in, lines);
    files.close(in);
    if (!read) return true;
    // This run's own lines, handed to the writer or written by it.
    std::multiset<std::string> own;
    {
        std::lock_guard lock(mutex);
        for (const std::string& l : kept) own.insert(l.substr(0, l.size() - (l.ends_with('\n') ? 1 : 0)));
        for (const Pending& p : queue)
            own.insert(p.line.substr(0, p.line.size() - (p.line.ends_with('\n') ? 1 : 0)));
    }
    std::map<std::string, std::vector<std::string>> byFile;
    bool anyRecord = false;
    for (const std::string& line : lines) {
        const auto r = parseLine(line);
        if (!r) continue;
        anyRecord = true;
        if (const auto it = own.find(line); it != own.end()) {
            own.erase(it);
            continue;
        }
        byFile[fileName(r->pupil, r->machine, schoolYearOf(r->day()))].push_back(line);
    }
    // A file of another kind left in the folder is not the record's to remove.
    if (!anyRecord) return true;
    for (auto& [name, group] : byFile) {
        if (makeFolders(files, folder) != 0) return false;  // told when the file is opened
        // Lines an older version of the program wrote to the file of the
        // older layout (one for every year) are there already.
        const auto r = parseLine(group.front());
        int older = -1;
        if (files.open(folder + "/" + fileName(r->pupil, r->machine), false, older, made) == 0) {
            std::vector<std::string> there;
            const bool readOlder = readLines(files, older, there);
            files.close(older);
            if (!readOlder) return false;
            std::multiset<std::string> present(there.begin(), there.end());
            std::erase_if(group, [&](const std::string& l) {
                const auto it = present.find(l);
                if (it == present.end()) return false;
                present.erase(it);
                return true;
            });
        }
        if (group.empty()) continue;
        int out = -1;
        if (files.open(folder + "/" + name, true, out, made) != 0) return false;
        if (made) files.syncFolder(folder);
        std::size_t added = 0;
        const int error = appendMissing(files, out, group, added);
        files.close(out);
        if (error != 0) return false;
        carried += added;
    }
    files.remove(from);
    return true;
}

void FileRecord::Shared::carryWaiting(bool onlyOwn) {
    if (setup.waitingFolder.empty()) return;
    const std::string from = localFolder();
    std::size_t carried = 0;
    std::vector<std::string> names;
    {
        // Each file is first taken away under a name of this run's, so that
        // a line the window copies meanwhile goes to a file of its own.
        std::lock_guard local(localMutex);
        for (const std::string& name : files.files(from)) {
            if (!name.ends_with(fileSuffix)) continue;
            if (onlyOwn && from + "/" + name != localPath()) continue;
            if (name.find(carrying) != std::string::npos) {
                names.push_back(name);
                continue;
            }
            const std::string taken = name + "." + session + std::string(carrying) + std::string(fileSuffix);
            if (files.rename(from + "/" + name, from + "/" + taken) == 0) names.push_back(taken);
        }
    }
    // Those in transit since an earlier run hold the older lines.
    std::stable_partition(names.begin(), names.end(),
                          [&](const std::string& n) { return n.find(session) == std::string::npos; });
    for (const std::string& name : names)
        if (!carryFile(from + "/" + name, carried)) break;
    if (carried > 0)
        tell("Registro: " + std::to_string(carried) +
             " righe rimaste in attesa su questo computer sono ora salvate in " + folder + ".");
}

// Every line of this run is in the class folder: this pupil's copy on this
// computer is taken away, with whatever an earlier run left in it (carried
// first). Another pupil's copy may be a lesson's of this computer's, going on.
void FileRecord::Shared::settleLocally() {
    {
        std::lock_guard lock(mutex);
        keptLocally = false;
    }
    carryWaiting(true);
}

void FileRecord::Shared::keepLocally(const std::vector<std::string>& lines) {
    std::lock_guard local(localMutex);
    const std::string to = localFolder();
    int error = makeFolders(files, to);
    int out = -1;
    bool made = false;
    if (error == 0) error = files.open(localPath(), true, out, made);
    if (error == 0) {
        std::size_t added = 0;
        error = appendMissing(files, out, lines, added);
        files.close(out);
        if (made) files.syncFolder(to);
    }
    if (error == 0) {
        std::lock_guard lock(mutex);
        keptLocally = true;
        wake.notify_all();
    } else if (!localTold) {
        localTold = true;
        std::fprintf(stderr,
                     "melvora: Registro: non riesco a tenere le risposte su questo computer, in %s (%s).\n",
                     to.c_str(), errorText(error).c_str());
    }
}

void FileRecord::Shared::leaveWaiting(const std::vector<std::string>& lines) {
    std::string file;
    {
        std::lock_guard lock(mutex);
        file = path;
    }
    const auto lost = [&](const std::string& why) {
        std::fprintf(stderr, "melvora: Registro: %zu righe non salvate in %s (%s).\n", lines.size(),
                     file.c_str(), why.c_str());
    };
    if (setup.waitingFolder.empty()) return lost("la cartella non le ha prese");
    std::lock_guard local(localMutex);
    const std::string to = localFolder();
    if (const int error = makeFolders(files, to)) return lost(errorText(error));
    int out = -1;
    bool made = false;
    if (const int error = files.open(localPath(), true, out, made)) return lost(errorText(error));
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
