/*
 * Keeps pupils' renames as self-checking lines in a class folder and finds the name a record line
 * is now read under. keepRename appends one stamped line to the machine's own file. Renames::of
 * gathers the lines that parseRename accepts, and the constructor puts them in time order. nameOf
 * walks that order once, so it depends on the sort.
 */
#include "record/renames.h"

#include <dirent.h>

#include <algorithm>

#include "record/filelayer.h"
#include "record/recordnames.h"

namespace melvora::record {

namespace {

// As long as the record's tag "MLV1": formatRename and parseRename swap one for the other by
// length alone.
constexpr std::string_view tag = "MLVR";

// A rename is kept as a record line would be, so that it checks itself the
// same way: its three texts in the asked, answer and time fields of a line
// of its own tag.
StoredRecord asRecord(const Rename& r) {
    StoredRecord s;
    s.time = r.time;
    // The new name goes in twice, here and as the answer; parseRename refuses a line where the two
    // differ.
    s.pupil = r.to;
    s.machine = "";
    s.session = "";
    s.event.asked = r.from;
    s.event.answer = r.to;
    return s;
}

}  // namespace

std::string renamesFileName(const std::string& machine) {
    std::string name = fileName("rinomine", machine);  // "rinomine~HASH@MACHINE~HASH.registro"
    name.resize(name.size() - fileSuffix.size());
    return name + ".elenco";
}

std::string formatRename(const Rename& r) {
    std::string line = formatLine(asRecord(r));
    // The record's tag gives way to the rename's: a reader of record lines
    // never takes a rename for an answer.
    return std::string(tag) + line.substr(tag.size());
}

std::optional<Rename> parseRename(std::string_view line) {
    if (!line.starts_with(tag)) return std::nullopt;
    // With the record's tag back in place, parseLine can check the line as it would a record.
    std::string asLine = "MLV1" + std::string(line.substr(tag.size()));
    const auto s = parseLine(asLine);
    if (!s || s->event.answer != s->pupil || s->event.asked.empty() || s->pupil.empty()) return std::nullopt;
    return Rename{s->time, s->event.asked, s->pupil};
}

std::string keepRename(const std::string& classFolder, const std::string& from, const std::string& to,
                       const std::string& machine) {
    FileLayer& files = machineFiles();
    if (const int error = makeFolders(files, classFolder)) return errorText(error);
    int fd = -1;
    bool made = false;
    if (const int error = files.open(classFolder + "/" + renamesFileName(machine), true, fd, made))
        return errorText(error);
    std::size_t added = 0;
    const int error = appendMissing(files, fd, {formatRename({isoTimeNow(), from, to})}, added);
    // Closed before the error is looked at, so a failed append does not leave the descriptor open.
    files.close(fd);
    if (made) files.syncFolder(classFolder);
    return error ? errorText(error) : std::string();
}

Renames::Renames(std::vector<Rename> renames) {
    // A rename whose time cannot be read has no place in the order and is dropped, from all() too.
    for (Rename& r : renames)
        if (const auto at = secondsOf(r.time)) timed_.push_back({*at, std::move(r)});
    std::stable_sort(timed_.begin(), timed_.end(),
                     [](const Timed& a, const Timed& b) { return a.at < b.at; });
    for (const Timed& t : timed_) renames_.push_back(t.rename);
}

Renames Renames::of(const std::string& classFolder) {
    std::vector<Rename> found;
    DIR* dir = ::opendir(classFolder.c_str());
    if (!dir) return {};
    std::vector<std::string> names;
    while (const dirent* e = ::readdir(dir)) {
        const std::string name = e->d_name;
        if (name.starts_with("rinomine~") && name.ends_with(".elenco")) names.push_back(name);
    }
    ::closedir(dir);
    FileLayer& files = machineFiles();
    for (const std::string& name : names) {
        int fd = -1;
        bool made = false;
        if (files.open(classFolder + "/" + name, false, fd, made) != 0) continue;
        std::vector<std::string> lines;
        readLines(files, fd, lines);
        files.close(fd);
        for (const std::string& l : lines)
            if (auto r = parseRename(l)) found.push_back(std::move(*r));
    }
    return Renames(std::move(found));
}

std::string Renames::nameOf(const std::string& pupil, const std::string& lineTime) const {
    if (timed_.empty()) return pupil;
    // An unreadable time counts as 0, so the line is taken as older than the renames.
    const std::int64_t at = secondsOf(lineTime).value_or(0);
    std::string name = pupil;
    // With Anna to Bea at 100 and Bea to Carla at 200, Anna's line of 50 becomes Bea, then Carla,
    // while Anna's line of 150 stays Anna. A rename at the line's very time applies.
    for (const Timed& t : timed_)
        if (t.at >= at && t.rename.from == name) name = t.rename.to;
    return name;
}

}  // namespace melvora::record
