/*
 * Decides the permission bits of new folders and files from the folder they go into, and applies
 * them. folderModes climbs with folderOfPath to the nearest folder that exists; makeFolderIn,
 * keepPrivate and FileModesFor all take their modes from that answer. FileModesFor changes the
 * umask of the whole process and puts the former one back when destroyed, so objects of this class
 * must end in the reverse order of their making.
 */
#include "common/foldermodes.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

namespace melvora {

namespace {

FolderModes modesOfExisting(const struct stat& st) {
    const bool group = S_ISDIR(st.st_mode) && (st.st_mode & S_ISGID) && (st.st_mode & S_IRWXG) == S_IRWXG;
    if (group) return {02770, 0660, true};
    return {};
}

}  // namespace

std::string folderOfPath(std::string_view path) {
    while (path.size() > 1 && path.back() == '/') path.remove_suffix(1);
    const std::size_t slash = path.rfind('/');
    if (slash == std::string_view::npos) return ".";
    if (slash == 0) return "/";
    return std::string(path.substr(0, slash));
}

FolderModes folderModes(std::string_view folder) {
    std::string at(folder.empty() ? "." : folder);
    for (int depth = 0; depth < 64; ++depth) {
        struct stat st {};
        if (::stat(at.c_str(), &st) == 0) return modesOfExisting(st);
        // Only a missing folder sends the search upwards; any other error, or reaching / or .,
        // ends it with the defaults.
        if (errno != ENOENT || at == "/" || at == ".") break;
        at = folderOfPath(at);
    }
    return {};
}

unsigned fileMode(std::string_view folder) {
    return folderModes(folder).file;
}

int makeFolderIn(const std::string& folder) {
    const FolderModes modes = folderModes(folderOfPath(folder));
    if (::mkdir(folder.c_str(), modes.folder) == 0) {
        // mkdir takes the umask off, and the setgid bit is not its to give.
        ::chmod(folder.c_str(), modes.folder);
        return 0;
    }
    // Saved first, since the stat below may overwrite errno.
    const int error = errno;
    struct stat st {};
    if (error != EEXIST || ::stat(folder.c_str(), &st) != 0) return error;
    if (!S_ISDIR(st.st_mode)) return ENOTDIR;
    // Only what an older copy of the program made, the owner's alone: a
    // folder set up otherwise by hand keeps its modes.
    const unsigned now = st.st_mode & 07777;
    if (modes.group && st.st_uid == ::geteuid() && (now == 02750 || now == 0750))
        ::chmod(folder.c_str(), modes.folder);
    return 0;
}

int keepPrivate(const std::string& path) {
    return ::chmod(path.c_str(), fileMode(folderOfPath(path))) == 0 ? 0 : errno;
}

// Mode 0640 gives umask 0137, and 0660 gives 0117.
FileModesFor::FileModesFor(std::string_view folder)
    : before_(::umask(static_cast<mode_t>(~fileMode(folder) & 0777))) {}

FileModesFor::~FileModesFor() {
    ::umask(static_cast<mode_t>(before_));
}

}  // namespace melvora
