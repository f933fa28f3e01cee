/*
 * Does the record writer's disk work with POSIX calls, then builds line-level helpers on top of
 * them. Failures travel as return values: a positive errno where 0 means success, a negative one
 * where a byte count is returned. The helpers take whichever FileLayer they are given, so they
 * never reach the disk behind its back. FileRecord makes the folder path first, opens the file in
 * it, and calls appendMissing when the file may lack lines already written. The layer keeps no
 * state between calls, so whoever opens a descriptor must close it.
 */
#include "record/filelayer.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <map>

#include "common/foldermodes.h"

namespace melvora::record {

namespace {

// Owner and group: a class's folder is shared by its teachers' group, never
// by everyone on the machine or the share (common/foldermodes.h).
class MachineFiles final : public FileLayer {
public:
    int makeFolder(const std::string& path) override {
        const FolderModes modes = folderModes(folderOfPath(path));
        if (::mkdir(path.c_str(), static_cast<mode_t>(modes.folder)) == 0) {
            // mkdir takes the umask off, and the setgid bit is not its to give.
            ::chmod(path.c_str(), static_cast<mode_t>(modes.folder));
            return 0;
        }
        // EEXIST also comes back when a plain file has the name, so 0 here does not prove there is
        // a folder; makeFolders checks that at its end.
        return errno == EEXIST ? 0 : errno;
    }
    int identify(const std::string& path, FileId& id, bool& isFolder) override {
        struct stat st {};
        // stat follows symbolic links, so a link and its target give the same id.
        if (::stat(path.c_str(), &st) != 0) return errno;
        id = {static_cast<std::uint64_t>(st.st_dev), static_cast<std::uint64_t>(st.st_ino)};
        isFolder = S_ISDIR(st.st_mode);
        return 0;
    }
    int open(const std::string& path, bool create, int& fd, bool& made) override {
        made = false;
        if (create) {
            const FolderModes modes = folderModes(folderOfPath(path));
            // O_EXCL makes the call fail on a file already there, which is how `made` can be
            // trusted; EEXIST then falls through to the plain open below.
            fd = ::open(path.c_str(), O_RDWR | O_APPEND | O_CREAT | O_EXCL | O_CLOEXEC,
                        static_cast<mode_t>(modes.file));
            if (fd >= 0) {
                ::fchmod(fd, static_cast<mode_t>(modes.file));  // past the umask
                made = true;
                return 0;
            }
            if (errno != EEXIST) return errno;
        }
        // O_APPEND puts each write at the file's current end, and reading is needed too, for the
        // last byte and the lines already held.
        fd = ::open(path.c_str(), O_RDWR | O_APPEND | O_CLOEXEC);
        return fd >= 0 ? 0 : errno;
    }
    int identifyOpen(int fd, FileId& id, std::int64_t& size) override {
        struct stat st {};
        if (::fstat(fd, &st) != 0) return errno;
        id = {static_cast<std::uint64_t>(st.st_dev), static_cast<std::uint64_t>(st.st_ino)};
        // Anything but a regular file counts as empty, so callers that look at the last byte when
        // size > 0 do not try it on a pipe.
        size = S_ISREG(st.st_mode) ? static_cast<std::int64_t>(st.st_size) : 0;
        return 0;
    }
    long readAt(int fd, std::int64_t at, char* into, std::size_t count) override {
        const ssize_t n = ::pread(fd, into, count, static_cast<off_t>(at));
        return n < 0 ? -errno : static_cast<long>(n);
    }
    long write(int fd, std::string_view bytes) override {
        // The count may be smaller than asked; callers compare it with the full length.
        const ssize_t n = ::write(fd, bytes.data(), bytes.size());
        return n < 0 ? -errno : static_cast<long>(n);
    }
    int sync(int fd) override { return ::fsync(fd) == 0 ? 0 : errno; }
    void syncFolder(const std::string& path) override {
        const int dir = ::open(path.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
        if (dir < 0) return;
        ::fsync(dir);
        ::close(dir);
    }
    void close(int fd) override { ::close(fd); }
    int remove(const std::string& path) override { return ::unlink(path.c_str()) == 0 ? 0 : errno; }
    int rename(const std::string& from, const std::string& to) override {
        return ::rename(from.c_str(), to.c_str()) == 0 ? 0 : errno;
    }
    std::vector<std::string> files(const std::string& folder) override {
        std::vector<std::string> names;
        DIR* dir = ::opendir(folder.c_str());
        if (!dir) return names;
        while (const dirent* e = ::readdir(dir)) {
            const std::string name = e->d_name;
            struct stat st {};
            // "." and ".." drop out here as folders, while a link to a plain file is listed.
            if (::stat((folder + "/" + name).c_str(), &st) == 0 && S_ISREG(st.st_mode)) names.push_back(name);
        }
        ::closedir(dir);
        return names;
    }
};

}  // namespace

FileLayer& machineFiles() {
    static MachineFiles files;
    return files;
}

// Lines may span reads: "ab\ncd" followed by "e\n" gives "ab" and "cde". On false, `lines` still
// holds what was read before the error.
bool readLines(FileLayer& files, int fd, std::vector<std::string>& lines) {
    std::string pending;
    char buf[65536];
    for (std::int64_t at = 0;;) {
        const long n = files.readAt(fd, at, buf, sizeof buf);
        if (n < 0) return false;
        if (n == 0) break;
        at += n;
        pending.append(buf, static_cast<std::size_t>(n));
        std::size_t from = 0;
        for (std::size_t end; (end = pending.find('\n', from)) != std::string::npos; from = end + 1)
            lines.push_back(pending.substr(from, end - from));
        // Only the unfinished tail stays, to be joined by the next read.
        pending.erase(0, from);
    }
    return true;
}

// What went wrong, as the teacher reads it.
std::string errorText(int error) {
    switch (error) {
        case EACCES:
        case EPERM:
            return "permesso negato";
        case ENOSPC:
        case EDQUOT:
            return "disco pieno";
        case EROFS:
            return "disco di sola lettura";
        case ENOENT:
            return "la cartella non esiste";
        case ENOTDIR:
            return "nel percorso c'\u00e8 un file al posto di una cartella";
        case EIO:
            return "errore del disco";
        case ETIMEDOUT:
            return "la cartella non risponde";
        case ESTALE:
            return "la cartella di rete \u00e8 stata sostituita";
        case ENOTCONN:
        case ENETDOWN:
        case ENETUNREACH:
        case EHOSTDOWN:
        case EHOSTUNREACH:
        case ECONNRESET:
        case ECONNABORTED:
            return "la rete non raggiunge la cartella";
        case ENAMETOOLONG:
            return "il percorso \u00e8 troppo lungo";
        case EMFILE:
        case ENFILE:
            return "troppi file aperti";
        case ENOMEM:
            return "memoria esaurita";
        default:
            return "errore imprevisto del sistema, numero " + std::to_string(error);
    }
}

// mkdir -p, each folder made for its owner and group.
int makeFolders(FileLayer& files, const std::string& folder) {
    // "/a/b" makes "/a" at 2 and "/a/b" at 4, the end of the path; starting at 1 skips the leading
    // slash.
    for (std::size_t at = 1; at <= folder.size(); ++at) {
        if (at < folder.size() && folder[at] != '/') continue;
        if (const int error = files.makeFolder(folder.substr(0, at))) return error;
    }
    FileId id;
    bool isFolder = false;
    if (const int error = files.identify(folder, id, isFolder)) return error;
    return isFolder ? 0 : ENOTDIR;
}

// Appends to `fd` every line of `lines` the file does not hold yet (a line
// there twice stands for two of them), each whole. 0 or the errno.
int appendMissing(FileLayer& files, int fd, const std::vector<std::string>& lines, std::size_t& added) {
    added = 0;
    std::vector<std::string> present;
    if (!readLines(files, fd, present)) return EIO;
    // The keys are views into `present`, which must not change while the map is in use.
    std::map<std::string_view, int> count;
    for (const std::string& l : present) ++count[l];
    std::string bytes;
    for (const std::string& l : lines) {
        // Lines are kept with their line feed; those read back come without.
        const std::string_view bare(l.data(), l.size() - (l.ends_with('\n') ? 1 : 0));
        // Each match uses up one copy: with A once in the file and twice in `lines`, the second A
        // is appended and `added` is 1.
        if (auto it = count.find(bare); it != count.end() && it->second > 0) {
            --it->second;
            continue;
        }
        bytes += bare;
        bytes += '\n';
        ++added;
    }
    if (bytes.empty()) return 0;
    FileId id;
    std::int64_t size = 0;
    char last = '\n';
    if (files.identifyOpen(fd, id, size) == 0 && size > 0 && files.readAt(fd, size - 1, &last, 1) != 1)
        last = '\n';
    // A file ending "A\nB" yields only A as present, so B is written again as "\nB\n" and the cut
    // piece stays on a line of its own.
    if (last != '\n') bytes.insert(bytes.begin(), '\n');
    const long n = files.write(fd, bytes);
    // A short write carries no errno and is reported as a full disk; `added` was counted before
    // it, so it holds only when 0 is returned.
    if (n != static_cast<long>(bytes.size())) return n < 0 ? static_cast<int>(-n) : ENOSPC;
    return files.sync(fd);
}

}  // namespace melvora::record
