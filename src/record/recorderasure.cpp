// Erasing a pupil's lines or a school year's from the record. The record's
// files are only ever appended to by their own writer; here a file is either
// removed whole or written again beside itself and put in its place at once
// (rename), so that a reader sees the old file or the new one, never half.
// A writer that finds its file replaced gives the new one the lines of its
// run it lacks (filerecord.cpp): a lesson going on loses nothing.
#include "record/recorderasure.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <functional>
#include <set>

#include "record/filelayer.h"
#include "record/recordnames.h"
#include "record/renames.h"
#include "record/storedrecord.h"

namespace melvora::record {

namespace {

std::vector<std::string> recordFilesIn(const std::string& folder) {
    std::vector<std::string> names;
    DIR* dir = ::opendir(folder.c_str());
    if (!dir) return names;
    while (const dirent* e = ::readdir(dir)) {
        const std::string name = e->d_name;
        struct stat st {};
        if (name.ends_with(fileSuffix) && name[0] != '.' &&
            ::lstat((folder + "/" + name).c_str(), &st) == 0 && S_ISREG(st.st_mode))
            names.push_back(name);
    }
    ::closedir(dir);
    std::sort(names.begin(), names.end());
    return names;
}

// The fields of a line as they lie, checked or not: tag, check, time, pupil...
std::vector<std::string_view> rawFields(std::string_view line) {
    std::vector<std::string_view> f;
    while (true) {
        const std::size_t tab = line.find('\t');
        f.push_back(line.substr(0, tab));
        if (tab == std::string_view::npos) break;
        line.remove_prefix(tab + 1);
    }
    return f;
}

void removeFile(const std::string& path, Erased& out) {
    if (::unlink(path.c_str()) == 0)
        out.removed.push_back(path);
    else if (errno != ENOENT)
        out.problems.push_back(path + ": non si pu\u00f2 cancellare (" + errorText(errno) + ")");
}

// Keeps the file without the lines `erase` picks: removed when none is left.
void rewriteWithout(const std::string& path, const std::function<bool(const std::string&)>& erase,
                    Erased& out) {
    FileLayer& files = machineFiles();
    int fd = -1;
    bool made = false;
    if (files.open(path, false, fd, made) != 0) {
        out.problems.push_back(path + ": non si pu\u00f2 leggere");
        return;
    }
    std::vector<std::string> lines;
    const bool read = readLines(files, fd, lines);
    struct stat st {};
    ::fstat(fd, &st);
    files.close(fd);
    if (!read) {
        out.problems.push_back(path + ": non si pu\u00f2 leggere");
        return;
    }
    std::string kept;
    std::size_t erased = 0, left = 0;
    for (const std::string& l : lines) {
        if (erase(l)) {
            ++erased;
            continue;
        }
        if (l.empty()) continue;
        kept += l + "\n";
        ++left;
    }
    if (erased == 0) return;
    // A last line cut short is no answer (readLines leaves it out): it goes.
    if (left == 0) return removeFile(path, out);
    const std::string temporary = path + ".~nuovo";
    const int out_fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
    bool ok = out_fd >= 0;
    if (ok) {
        ok = ::write(out_fd, kept.data(), kept.size()) == static_cast<ssize_t>(kept.size());
        ok = ok && ::fchmod(out_fd, st.st_mode & 07777) == 0 && ::fsync(out_fd) == 0;
        ok = (::close(out_fd) == 0) && ok;
    }
    // A line an older program's writer appended meanwhile is given again by
    // that writer, which finds its file replaced.
    ok = ok && ::rename(temporary.c_str(), path.c_str()) == 0;
    if (!ok) {
        const int error = errno;
        ::unlink(temporary.c_str());
        out.problems.push_back(path + ": non si pu\u00f2 riscrivere (" + errorText(error) + ")");
        return;
    }
    const std::size_t slash = path.rfind('/');
    files.syncFolder(slash == std::string::npos ? "." : path.substr(0, slash));
    out.rewritten.push_back(path);
}

std::vector<std::string> foldersOf(const std::string& classFolder, const std::string& waitingRoot) {
    std::vector<std::string> folders{classFolder};
    if (!waitingRoot.empty()) folders.push_back(waitingFolderOf(waitingRoot, classFolder));
    return folders;
}

}  // namespace

void erasePupilRecords(const std::string& classFolder, const std::string& waitingRoot,
                       const std::string& pupil, Erased& out) {
    // The pupil's lines under every name they had: a rename's lines are
    // followed as the reader follows them, and go with the pupil.
    const Renames renames = Renames::of(classFolder);
    std::set<std::string> names{pupil};
    for (const Rename& r : renames.all())
        if (renames.nameOf(r.from, r.time) == pupil) names.insert(r.from);
    const auto ofPupil = [&](const std::string& line) {
        if (const auto r = parseLine(line)) return renames.nameOf(r->pupil, r->time) == pupil;
        const auto f = rawFields(line);
        return f.size() > 3 && names.count(std::string(f[3])) > 0;
    };
    for (const std::string& folder : foldersOf(classFolder, waitingRoot))
        for (const std::string& name : recordFilesIn(folder)) {
            const std::string path = folder + "/" + name;
            // With renames, a file under one of the names may hold another
            // pupil's lines (one who took a name given up): line by line.
            if (renames.empty() && fileIsOf(name, pupil))
                removeFile(path, out);
            else
                rewriteWithout(path, ofPupil, out);
        }
    if (renames.empty()) return;
    // The renames name the pupil too.
    std::vector<std::string> lists;
    if (DIR* dir = ::opendir(classFolder.c_str())) {
        while (const dirent* e = ::readdir(dir)) {
            const std::string name = e->d_name;
            if (name.starts_with("rinomine~") && name.ends_with(".elenco")) lists.push_back(name);
        }
        ::closedir(dir);
    }
    for (const std::string& name : lists)
        rewriteWithout(
            classFolder + "/" + name,
            [&](const std::string& line) {
                const auto r = parseRename(line);
                return r && (names.count(r->from) > 0 || names.count(r->to) > 0);
            },
            out);
}

void eraseSchoolYear(const std::string& classFolder, const std::string& waitingRoot, const std::string& year,
                     const std::string& today, Erased& out) {
    const std::string now = schoolYearOf(today);
    if (year.empty() || now.empty() || year >= now) {
        out.problems.push_back(
            "l'anno scolastico " + schoolYearShown(year) +
            " non \u00e8 finito: si cancella solo un anno gi\u00e0 chiuso (l'anno in corso \u00e8 " +
            schoolYearShown(now) + ")");
        return;
    }
    const auto ofYear = [&](const std::string& line) {
        if (const auto r = parseLine(line)) return schoolYearOf(r->day()) == year;
        const auto f = rawFields(line);
        return f.size() > 2 && schoolYearOf(f[2]) == year;
    };
    for (const std::string& folder : foldersOf(classFolder, waitingRoot))
        for (const std::string& name : recordFilesIn(folder)) {
            const std::string path = folder + "/" + name;
            const std::string fileYear = schoolYearOfFile(name);
            if (fileYear == year)
                removeFile(path, out);
            else if (fileYear.empty())
                rewriteWithout(path, ofYear, out);
        }
}

}  // namespace melvora::record
